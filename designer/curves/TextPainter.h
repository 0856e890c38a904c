#pragma once
// Drawing the texts of traces: the font of a format, the letters laid out
// along the curve (TextLayout) and each letter drawn as a glyph outline,
// filled with the text colour or a pattern and stroked with the border.
//
// The font: face `fontName`, size `fontSize` points (96 pixels an inch, so
// 40 points are 53 pixels), weight `weight` (at least 700 when the style is
// bold), italic, underline and strike-out from the style code, and the
// character width `widthValue` (0: natural) as a stretch of the average
// character width. The letters are measured with the same font they are
// drawn with, so a wide or heavy font does not run its letters together.
// Faces missing from the system come through the system's substitutes
// (Arial: Liberation Sans, Times New Roman: Liberation Serif...).

#include "TextLayout.h"
#include "TraceDrawing.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRect>
#include <vector>

namespace qiro::curves {

// The metrics of a real font.
class FontLetters : public LetterMetrics {
public:
    explicit FontLetters(const QFont& font) : metrics_(font) {}
    int width(const QString& c) const override { return metrics_.horizontalAdvance(c); }
    int height() const override { return metrics_.height(); }
    int ascent() const { return metrics_.ascent(); }

private:
    QFontMetrics metrics_;
};

class TextPainter {
public:
    // The font of a format at a zoom (size nearest(fontSize x zoom) points).
    static QFont font(const TextFormat& format, double zoom = 1.0);

    // The letters of a trace laid out with its own font, at the zoom of its
    // view pixels.
    static std::vector<PlacedLetter> layout(const Trace& trace, double zoom = 1.0);

    // The outline of each placed letter of a trace, in the text's order:
    // written at its top-left reference and turned counter-clockwise by its
    // rotation about that point.
    static std::vector<QPainterPath> letterPaths(const Trace& trace, double zoom = 1.0);

    // The fill patterns of the letters ("motif"): pattern n as a 50 x 30,
    // 24-bit picture in the text colour (a colour word).
    static constexpr int kPatternCount = 10;
    static QImage pattern(int n, int colour);

    // Draws the texts of every trace of the drawing (its view pixels at
    // `zoom`), the offset subtracted from every point. A text colour below
    // zero takes `defaultColour`. A trace whose text cannot be drawn is
    // skipped; the others are still drawn.
    static void draw(QPainter& painter, const TraceDrawing& drawing, double zoom,
                     const QPoint& offset = {}, int defaultColour = 0);

    // True when some trace of at least one segment carries a text.
    static bool hasText(const TraceDrawing& drawing);

    // The letters the texts of a drawing would lay out at most (each trace
    // of a segment or more, kMaxLetters of its text), counted without laying
    // them out. Beyond kMaxLettersInAll the texts are neither laid out nor
    // drawn: a motto holds tens of letters, and each letter costs an outline
    // to lay out and to fill, so a file of 200 traces of 1000 letters would
    // otherwise take seconds at every redraw.
    static qint64 letterCount(const TraceDrawing& drawing);
    static constexpr qint64 kMaxLettersInAll = 20000;
    static bool tooManyLetters(const TraceDrawing& drawing)
    {
        return letterCount(drawing) > kMaxLettersInAll;
    }

    // The exported text picture: the texts laid out at zoom 100 % on the
    // background colour, in the export box grown to hold every letter, then
    // cropped to what was drawn with a border of 10 pixels. Null when no
    // letter is drawn, when the texts hold too many letters (tooManyLetters),
    // or when the box is beyond the caps of every picture
    // (then `refused`, when given, receives its size). 24-bit.
    static QImage textPicture(const TraceDrawing& drawing, int grid, int backgroundColour,
                              int defaultColour = 0, QSize* refused = nullptr);
};

} // namespace qiro::curves
