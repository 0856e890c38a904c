/*
 * Writes a TextFormat as "$"-joined items and brings its integers into range. signatureItems()
 * builds the shared prefix, the font name and 17 integers. signature() joins that prefix alone,
 * while toText() goes on with the curve position, the four reserved integers and the five reserved
 * texts.
 */
#include "TextFormat.h"

#include <QStringList>
#include <algorithm>

namespace qiro::curves {

namespace {

QStringList signatureItems(const TextFormat& f)
{
    // The order of this list is the item order of the file, and the same list feeds both
    // signature() and toText().
    QStringList items{f.fontName};
    for (int v :
         {f.fontSize, f.styleCode, f.textColour, f.patternIndex, f.borderWidth, f.borderColour,
          f.inclination, f.fixedAngleOn, f.fixedAngle, f.approach, f.marginOn, f.margin, f.spacesOn,
          f.spaceWidth, f.weight, f.widthValue, f.alignment})
        items << QString::number(v);
    return items;
}

} // namespace

QString TextFormat::toText() const
{
    QStringList items = signatureItems(*this);
    // The curve position follows the signature items, so two formats that differ only in it have
    // equal signatures.
    items << QString::number(curvePosition);
    for (int v : reservedInts)
        items << QString::number(v);
    for (const QString& t : reservedTexts)
        items << t;
    return items.join(QLatin1Char('$'));
}

QString TextFormat::signature() const
{
    return signatureItems(*this).join(QLatin1Char('$'));
}

void TextFormat::clamp()
{
    // Every pair below has lo <= hi, as std::clamp requires.
    const auto c = [](int& v, int lo, int hi) { v = std::clamp(v, lo, hi); };
    c(fontSize, 2, 300);
    // 11110 is the code with all four style flags set; any value in between passes unchanged.
    c(styleCode, 0, 11110);
    c(patternIndex, -1, kMaxPattern);
    c(borderWidth, 0, 30);
    c(inclination, -90, 90);
    c(fixedAngleOn, 0, 1);
    c(fixedAngle, -90, 90);
    c(approach, -100, 200);
    c(marginOn, 0, 1);
    c(margin, 1, 500);
    c(spacesOn, 0, 1);
    c(spaceWidth, -30, 100);
    c(weight, 100, 900);
    c(widthValue, 0, 200);
    c(alignment, -1, 1);
    c(curvePosition, -1, 1);
    // Colours are 24-bit words; a negative text colour means "not set".
    textColour = std::clamp(textColour, -1, 0xFFFFFF);
    // The border colour has no "not set" value, so its floor is 0 rather than -1.
    borderColour = std::clamp(borderColour, 0, 0xFFFFFF);
}

} // namespace qiro::curves
