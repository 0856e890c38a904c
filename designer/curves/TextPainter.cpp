/*
 * Turns the laid-out letters of traces into painted text. font() builds a QFont from a TextFormat
 * at a zoom. letterPaths() gets placements from TextLayout with that font's metrics and maps one
 * cached outline per distinct letter onto each. draw() fills and then borders those paths trace by
 * trace, and textPicture() renders a drawing at unit view into an image cropped to what was drawn.
 * Both draw() and textPicture() do nothing when tooManyLetters() holds for the drawing.
 */
#include "TextPainter.h"

#include "Arith.h"
#include "TraceBox.h"
#include "TraceRenderer.h"

#include "ColorWord.h"

#include <QHash>
#include <QTransform>
#include <algorithm>

namespace qiro::curves {

QFont TextPainter::font(const TextFormat& f, double zoom)
{
    QFont font(f.fontName.isEmpty() ? QStringLiteral("Arial") : f.fontName);
    const long long points = std::max<long long>(1, roundHalfEven(f.fontSize * zoom));
    // Points to pixels at 96 pixels an inch, rounded as the system does.
    font.setPixelSize(int(std::max<long long>(1, (points * 96 + 36) / 72)));
    // Each decimal digit of styleCode is one flag: 110 is bold and italic. Bold raises the weight
    // to at least 700.
    const bool bold = (f.styleCode / 10) % 10 != 0;
    font.setWeight(QFont::Weight(std::clamp(bold ? std::max(f.weight, 700) : f.weight, 100, 900)));
    font.setItalic((f.styleCode / 100) % 10 != 0);
    font.setUnderline((f.styleCode / 1000) % 10 != 0);
    font.setStrikeOut((f.styleCode / 10000) % 10 != 0);
    // Letters are measured and placed one at a time, so pair kerning is turned off.
    font.setKerning(false);
    if (f.widthValue > 0) {
        const int natural = QFontMetrics(font).averageCharWidth();
        const double width = f.widthValue * zoom;
        if (natural > 0)
            font.setStretch(std::clamp(int(roundHalfEven(100.0 * width / natural)), 1, 4000));
    }
    return font;
}

std::vector<PlacedLetter> TextPainter::layout(const Trace& trace, double zoom)
{
    if (trace.text.isEmpty()) return {};
    // The layout's metrics come from the same scaled font that letterPaths() outlines with.
    return TextLayout::layout(trace, FontLetters(font(trace.format, zoom)), zoom);
}

std::vector<QPainterPath> TextPainter::letterPaths(const Trace& trace, double zoom)
{
    std::vector<QPainterPath> paths;
    if (trace.text.isEmpty()) return paths;
    const QFont f = font(trace.format, zoom);
    const FontLetters metrics(f);
    // Each letter's outline is made once and then placed: a motto repeats
    // few letters many times.
    QHash<QString, QPainterPath> glyphs;
    for (const PlacedLetter& l : TextLayout::layout(trace, metrics, zoom)) {
        auto it = glyphs.find(l.letter);
        if (it == glyphs.end()) {
            QPainterPath glyph;
            // With the baseline at the ascent, the outline's origin is its top-left corner, the
            // reference point of PlacedLetter.
            glyph.addText(0, metrics.ascent(), f, l.letter);
            it = glyphs.insert(l.letter, glyph);
        }
        QTransform turn;
        turn.translate(l.x, l.y);
        // The rotation turns counter-clockwise on screen, where y grows
        // downwards.
        turn.rotate(-l.rotation / 10.0);
        paths.push_back(turn.map(*it));
    }
    return paths;
}

QImage TextPainter::pattern(int n, int colour)
{
    // A 50 x 30 tile: an even n has a white ground, an odd n the lightened ink.
    QImage img(50, 30, QImage::Format_RGB32);
    const QColor ink = colorFromWord(std::uint32_t(std::max(0, colour)));
    // When lightening leaves the ink unchanged, white is used so that ground and ink still differ.
    const QColor light = ink.lighter(180) == ink ? QColor(Qt::white) : ink.lighter(180);
    img.fill(n % 2 == 0 ? QColor(Qt::white) : light);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // The double modulo brings a negative n into 0 to kPatternCount - 1; each pair of cases shares
    // a shape, with parity choosing the ground.
    switch (((n % kPatternCount) + kPatternCount) % kPatternCount) {
    case 0: // horizontal stripes
    case 1:
        for (int y = 0; y < 30; y += 6)
            p.drawRect(0, y, 50, 3);
        break;
    case 2: // vertical stripes
    case 3:
        for (int x = 0; x < 50; x += 5)
            p.drawRect(x, 0, 2, 30);
        break;
    case 4: // checks
    case 5:
        for (int y = 0; y < 30; y += 5)
            for (int x = (y / 5) % 2 * 5; x < 50; x += 10)
                p.drawRect(x, y, 5, 5);
        break;
    case 6: // diagonal hatching
    case 7:
        p.setPen(QPen(ink, 2));
        for (int x = -30; x < 50; x += 6)
            p.drawLine(x, 30, x + 30, 0);
        break;
    default: { // dots
        for (int y = 2; y < 30; y += 6)
            for (int x = (y / 6) % 2 * 3 + 1; x < 50; x += 6)
                p.drawEllipse(x, y, 3, 3);
        break;
    }
    }
    p.end();
    return img.convertToFormat(QImage::Format_BGR888);
}

bool TextPainter::hasText(const TraceDrawing& drawing)
{
    return std::any_of(drawing.traces.begin(), drawing.traces.end(), [](const Trace& t) {
        // layoutText() is applied first, so a text of only tabs and line breaks counts as no text.
        return t.segmentCount() >= 1 && !TextLayout::layoutText(t.text).isEmpty();
    });
}

qint64 TextPainter::letterCount(const TraceDrawing& drawing)
{
    qint64 count = 0;
    for (const Trace& t : drawing.traces) {
        if (t.text.isEmpty() || t.segmentCount() < 1) continue;
        const QString text = TextLayout::layoutText(t.text);
        qint64 letters = 0;
        // Letters are counted as letters() would cut them, at most kMaxLetters per trace, without
        // building the strings.
        for (qsizetype i = 0; i < text.size() && letters < TextLayout::kMaxLetters; ++i, ++letters)
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
        count += letters;
    }
    return count;
}

void TextPainter::draw(QPainter& painter, const TraceDrawing& drawing, double zoom,
                       const QPoint& offset, int defaultColour)
{
    if (tooManyLetters(drawing)) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const Trace& t : drawing.traces) {
        try {
            if (t.text.isEmpty() || t.segmentCount() < 1) continue;
            std::vector<QPainterPath> letters = letterPaths(t, zoom);
            if (letters.empty()) continue;
            const TextFormat& f = t.format;
            // A negative text colour means "not set", and the caller's default colour is used.
            const int colour = f.textColour < 0 ? defaultColour : f.textColour;
            // Every letter is filled, then every letter bordered, as one
            // path would be; but small paths are rasterised many times
            // faster than one spanning the whole curve, and letters that
            // overlap on a tight bend both stay whole.
            painter.setPen(Qt::NoPen);
            // A pattern index at or above 0 fills the letters with its tile in the text colour.
            if (f.patternIndex >= 0)
                painter.setBrush(QBrush(pattern(f.patternIndex, colour)));
            else
                painter.setBrush(colorFromWord(std::uint32_t(colour)));
            for (QPainterPath& letter : letters) {
                // The paths are moved in place, so the border pass below draws the same shifted
                // outlines.
                letter.translate(-offset);
                painter.drawPath(letter);
            }
            if (f.borderWidth > 0) {
                // The border width is scaled by the zoom, and a positive width never rounds below
                // 1.
                const int w = std::max<int>(1, int(roundHalfEven(f.borderWidth * zoom)));
                QPen pen(colorFromWord(std::uint32_t(f.borderColour)), w);
                pen.setJoinStyle(Qt::RoundJoin);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                for (const QPainterPath& letter : letters)
                    painter.drawPath(letter);
            }
        } catch (...) {
            // This trace's text is left out; the others are still drawn.
        }
    }
    painter.restore();
}

QImage TextPainter::textPicture(const TraceDrawing& drawing, int grid, int backgroundColour,
                                int defaultColour, QSize* refused)
{
    if (tooManyLetters(drawing)) return {};
    // The drawing is copied and put into a default ViewTransform, so the picture is made from the
    // copy and the caller's view stays as it was.
    TraceDrawing unit = drawing;
    unit.toView(ViewTransform{});
    std::vector<QRect> letters;
    for (const Trace& t : unit.traces) {
        QRectF r;
        // A trace's letter bounds are united and then widened by its border width on each side,
        // enough for the pen drawn at zoom 1.
        for (const QPainterPath& letter : letterPaths(t))
            r |= letter.boundingRect();
        if (!r.isEmpty())
            letters.push_back(
                r.toAlignedRect().adjusted(-t.format.borderWidth, -t.format.borderWidth,
                                           t.format.borderWidth, t.format.borderWidth));
    }
    if (letters.empty()) return {};
    const auto box = TraceBox::exported(unit, grid, 1, letters);
    if (!box) return {};
    // A picture too large to make is refused before it is allocated.
    if (TraceRenderer::limitOf(box->width(), box->height()) != TraceRenderer::Limit::None) {
        // The refused size is reported only through refused; the picture itself is a null image.
        if (refused) *refused = box->size();
        return {};
    }
    QImage picture(box->size(), QImage::Format_RGB32);
    const QColor background = colorFromWord(std::uint32_t(backgroundColour));
    picture.fill(background);
    {
        QPainter p(&picture);
        // The painter is closed by its scope before the picture is read, and the offset puts the
        // box's corner at pixel (0, 0).
        draw(p, unit, 1.0, box->topLeft(), defaultColour);
    }
    const auto drawn = TraceRenderer::content(picture, background.rgb(), 10);
    // Nothing found drawn gives a null image; otherwise the picture is cropped to the drawn
    // rectangle.
    if (!drawn) return {};
    return picture.copy(*drawn).convertToFormat(QImage::Format_BGR888);
}

} // namespace qiro::curves
