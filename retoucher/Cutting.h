#pragma once
// Cutting a picture into pieces: the picture fitted into the cutting
// window's view panel, the guides drawn over it (line guides that divide the
// picture into a grid, or free rectangles), the pieces those guides give and
// the files the pieces are written to.
//
// Guide positions are panel pixels; the picture keeps its own size. Panel
// lengths become picture pixels through the ratio picture height / fitted
// height, computed exactly in integers, and the pieces of a line cut tile
// the picture: each boundary is mapped once, the last piece of a row or
// column ends on the picture's edge, so no row or column is lost or shared.

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace keldoran {

// The view panel of the cutting window.
inline constexpr int kCutPanelWidth = 980;
inline constexpr int kCutPanelHeight = 710;
inline constexpr QSize kCutPanelSize{kCutPanelWidth, kCutPanelHeight};

// Where the picture is shown in the panel (panel pixels).
struct FittedRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FittedRect&) const = default;
};

// The largest rectangle of the picture's proportions that fits the panel,
// centred on the other axis, at least one pixel on each side (a sliver of a
// picture stays visible and cuttable). An empty picture gives an empty
// rectangle.
FittedRect fitIntoPanel(QSize picture, QSize panel = kCutPanelSize);

enum class GuideKind { Vertical, Horizontal, Rectangle };

struct Guide {
    QString name; // "tv", "th" or "rc" followed by the window's running number
    GuideKind kind = GuideKind::Vertical;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool isLine() const { return kind != GuideKind::Rectangle; }
};

// The guides of a cutting window, in creation order, with the running number
// that names them (never reset) and the one guide being dragged.
class CutGuides {
public:
    const std::vector<Guide>& all() const { return guides_; }
    Guide& at(int index) { return guides_[size_t(index)]; }
    int size() const { return int(guides_.size()); }
    int lineCount() const;
    int rectangleCount() const;

    // The guide being dragged, or -1.
    int active() const { return active_; }
    void setActive(int index) { active_ = index; }

    // A press on the left ruler (vertical line, the full panel height) or on
    // the top ruler (horizontal line, the full panel width); it becomes active.
    int addVertical(int left, int top, int height);
    int addHorizontal(int top, int left, int width);
    // A rectangle of 1 x 1 at the point, active; without keepOthers every
    // other rectangle goes first.
    int addRectangle(QPoint at, bool keepOthers);

    // The newest guide of the mode's kind within tolerance of the point: a
    // vertical line by its left, any other by its top. -1 when none.
    int pick(QPoint at, int tolerance, bool lineMode) const;

    // Deletes the line guides dragged off the panel (a vertical line whose
    // left is below 0 or beyond the panel width, a horizontal one whose top
    // is below 0 or beyond the panel height).
    void dropOffPanel(QSize panel = kCutPanelSize);
    // The automatic grid: every guide goes, then columns - 1 vertical and
    // rows - 1 horizontal lines at equal steps over the fitted picture.
    void automaticGrid(const FittedRect& fitted, int columns, int rows);

    void removeLines();
    void removeRectangles();
    void clear();

private:
    void remove(bool (*doomed)(const Guide&));

    std::vector<Guide> guides_;
    int counter_ = 0;
    int active_ = -1;
};

// One piece of a cut: its number (from 1) and the part of the picture it
// copies.
struct CutPiece {
    int number = 0;
    QRect source;
};

// The pieces of a line cut, row by row from the top and left to right; the
// lines outside the picture or on its left or top edge are ignored and lines
// at the same place cut once. With no line the whole picture is piece 1.
std::vector<CutPiece> planLineCut(QSize picture, const FittedRect& fitted,
                                  const std::vector<Guide>& guides);
// The pieces of a rectangle cut, the newest rectangle first; each is clipped
// to the picture, and a rectangle with nothing left (or drawn with no
// positive size) is skipped without using a number.
std::vector<CutPiece> planRectangleCut(QSize picture, const FittedRect& fitted,
                                       const std::vector<Guide>& guides);

// The file name of piece n of the picture file fileName: its name up to the
// last dot (the whole name when it has no extension), "_", n zero-padded to
// digits (a wider number keeps all its digits) and ".bmp".
QString pieceFileName(const QString& fileName, int number, int digits);
// fileName without its extension, as the piece names use it.
QString pieceStem(const QString& fileName);
// Whether name is the name of a piece of the picture whose stem is given.
bool isPieceOf(const QString& name, const QString& stem);

// Where the pieces of a document go: the "decoupe" folder beside its file,
// or, for a picture never saved, the "decoupe" folder of the images folder.
QString documentOutputFolder(const QString& documentPath, const QString& imagesFolder);

struct CutOutcome {
    QStringList written; // the piece files, in piece order
    QString error;       // empty when every piece was written
};

// Copies each piece into a 24-bit picture of its own and writes it as a BMP
// file of outputFolder (created with its parents). The first failure stops
// the cut; the pieces written before it stay.
CutOutcome writePieces(const QImage& picture, const std::vector<CutPiece>& pieces,
                       const QString& outputFolder, const QString& fileName, int digits);

} // namespace keldoran
