#pragma once
// The text format of one trace: how the text laid along it is drawn.
//
// The format travels in the trace file as one "$"-joined text: the font name,
// 22 integers in field order, then five carried texts (28 items). Two formats
// are "the same" when their signatures (font name and the 17 integers from
// the size to the alignment) are equal.

#include <QString>
#include <array>

namespace qiro::curves {

struct TextFormat {
    QString fontName = QStringLiteral("Arial");
    int fontSize = 40;
    int styleCode = 0;           // 10 bold + 100 italic + 1000 underline + 10000 strike-out
    int textColour = 0;          // colour word; below zero: not set yet
    int patternIndex = -1;       // fill pattern of the letters, -1 plain
    int borderWidth = 0;         // letter outline width
    int borderColour = 0xFF0000; // blue (colour word: red in the low byte)
    int inclination = 0;
    int fixedAngleOn = 0;
    int fixedAngle = 0;
    int approach = 0;
    int marginOn = 0;
    int margin = 10;
    int spacesOn = 0;
    int spaceWidth = 0;
    int weight = 400;
    int widthValue = 0;
    int alignment = -1;
    int curvePosition = -1;
    std::array<int, 4> reservedInts{};
    std::array<QString, 5> reservedTexts;

    // The largest pattern index a file may name.
    static constexpr int kMaxPattern = 99;

    // The "$"-joined text of the trace file.
    QString toText() const;
    QString signature() const;
    // Brings every integer into its documented range (files are untrusted).
    void clamp();

    bool operator==(const TextFormat&) const = default;
};

} // namespace qiro::curves
