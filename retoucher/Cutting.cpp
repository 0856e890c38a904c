/*
 * Plans and writes the cutting of a picture into pieces, from guides drawn over its fitted view.
 * fitIntoPanel gives where the picture lies in the panel. CutGuides keeps the guides the user
 * adds, picks and removes, with at most one of them active. planLineCut and planRectangleCut map
 * the guides' panel coordinates to picture rectangles numbered from 1, and writePieces saves each
 * rectangle as a 24-bit BMP named from the picture's file name and the piece number. The guide
 * list keeps its order of creation, and that order numbers the rectangle pieces.
 */
#include "Cutting.h"

#include "Bitmap.h"
#include "Pictures.h"
#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace keldoran {

FittedRect fitIntoPanel(QSize picture, QSize panel)
{
    // Any empty size returns this rectangle as it was constructed.
    FittedRect f;
    const qint64 pw = picture.width(), ph = picture.height();
    const qint64 qw = panel.width(), qh = panel.height();
    if (pw <= 0 || ph <= 0 || qw <= 0 || qh <= 0) return f;
    // a = ph / pw against b = qh / qw, cross-multiplied.
    if (ph * qw > qh * pw) {
        f.height = int(qh);
        f.top = 0;
        f.width = int(std::max<qint64>(1, qh * pw / ph)); // a sliver keeps one column
        f.left = int((qw - f.width) / 2);
    } else {
        f.width = int(qw);
        f.left = 0;
        f.height = int(std::max<qint64>(1, qw * ph / pw));
        f.top = int((qh - f.height) / 2);
    }
    return f;
}

// ---- Guides ----------------------------------------------------------------

int CutGuides::lineCount() const
{
    // Lines are the vertical and horizontal guides; everything else counts as a rectangle.
    return int(
        std::count_if(guides_.begin(), guides_.end(), [](const Guide& g) { return g.isLine(); }));
}

int CutGuides::rectangleCount() const
{
    return size() - lineCount();
}

int CutGuides::addVertical(int left, int top, int height)
{
    // The counter only grows, so a name is not reused after removals. A vertical guide is 2 pixels
    // wide, and the new guide becomes active with its index returned.
    guides_.push_back(
        {QStringLiteral("tv%1").arg(++counter_), GuideKind::Vertical, left, top, 2, height});
    return active_ = size() - 1;
}

int CutGuides::addHorizontal(int top, int left, int width)
{
    guides_.push_back(
        {QStringLiteral("th%1").arg(++counter_), GuideKind::Horizontal, left, top, width, 2});
    return active_ = size() - 1;
}

int CutGuides::addRectangle(QPoint at, bool keepOthers)
{
    // Lines stay; only the other rectangles go.
    if (!keepOthers) removeRectangles();
    guides_.push_back(
        {QStringLiteral("rc%1").arg(++counter_), GuideKind::Rectangle, at.x(), at.y(), 1, 1});
    return active_ = size() - 1;
}

int CutGuides::pick(QPoint at, int tolerance, bool lineMode) const
{
    // Searched newest first, so of the guides within reach the one drawn last is taken. Line mode
    // looks only at lines, the other mode only at rectangles.
    for (int i = size() - 1; i >= 0; --i) {
        const Guide& g = guides_[size_t(i)];
        if (g.isLine() != lineMode) continue;
        if (g.kind == GuideKind::Vertical) {
            // A vertical line is taken by its x within tolerance; a horizontal line or a rectangle
            // is taken by its top y.
            if (at.x() - tolerance <= g.left && g.left <= at.x() + tolerance) return i;
        } else if (at.y() - tolerance <= g.top && g.top <= at.y() + tolerance) {
            return i;
        }
    }
    return -1;
}

void CutGuides::remove(bool (*doomed)(const Guide&))
{
    std::vector<Guide> kept;
    int newActive = -1;
    for (int i = 0; i < size(); ++i) {
        if (doomed(guides_[size_t(i)])) continue;
        // The active guide follows to its new index, or the active index becomes -1 when that
        // guide is removed.
        if (i == active_) newActive = int(kept.size());
        kept.push_back(guides_[size_t(i)]);
    }
    guides_ = std::move(kept);
    active_ = newActive;
}

void CutGuides::dropOffPanel(QSize panel)
{
    std::vector<Guide> kept;
    int newActive = -1;
    for (int i = 0; i < size(); ++i) {
        const Guide& g = guides_[size_t(i)];
        // A line exactly at the panel's width or height stays; rectangles are never dropped here.
        const bool off =
            (g.kind == GuideKind::Vertical && (g.left < 0 || g.left > panel.width())) ||
            (g.kind == GuideKind::Horizontal && (g.top < 0 || g.top > panel.height()));
        if (off) continue;
        if (i == active_) newActive = int(kept.size());
        kept.push_back(g);
    }
    guides_ = std::move(kept);
    active_ = newActive;
}

void CutGuides::automaticGrid(const FittedRect& fitted, int columns, int rows)
{
    clear();
    if (columns > 1) {
        // Steps are whole numbers. A fitted width of 300 in 4 columns puts lines at left + 75, 150
        // and 225; any remainder goes to the last column.
        const int step = fitted.width / columns;
        for (int k = 1; k < columns; ++k)
            addVertical(fitted.left + k * step, fitted.top, fitted.height);
    }
    if (rows > 1) {
        const int step = fitted.height / rows;
        for (int k = 1; k < rows; ++k)
            addHorizontal(fitted.top + k * step, fitted.left, fitted.width);
    }
    // Each add makes its new line active, so a fresh grid is reset to having none.
    active_ = -1;
}

void CutGuides::removeLines()
{
    // A lambda without captures converts to the function pointer that remove takes.
    remove([](const Guide& g) { return g.isLine(); });
}

void CutGuides::removeRectangles()
{
    remove([](const Guide& g) { return !g.isLine(); });
}

void CutGuides::clear()
{
    guides_.clear();
    active_ = -1;
}

// ---- Planning --------------------------------------------------------------

namespace {

// A panel length measured from the fitted picture's corner, in picture
// pixels: trunc(length x picture height / fitted height), exactly.
qint64 toPicture(qint64 length, const FittedRect& fitted, QSize picture)
{
    // The height ratio serves both directions, since the fitted rectangle keeps the picture's
    // proportions; usable() ensures that fitted.height is not zero. Example: 75 panel pixels with
    // a picture height of 600 and a fitted height of 270 give 75 × 600 / 270 = 166.
    return length * picture.height() / fitted.height;
}

// The cut positions of one direction, sorted, without duplicates, 0 first.
std::vector<int> cutPositions(const std::vector<Guide>& guides, GuideKind kind, int start,
                              int length)
{
    // 0 stands for the fitted picture's near edge, so the first piece starts there.
    std::vector<int> positions{0};
    for (const Guide& g : guides) {
        if (g.kind != kind) continue;
        const int at = kind == GuideKind::Vertical ? g.left : g.top;
        const int thickness = kind == GuideKind::Vertical ? g.width : g.height;
        // Only guides strictly inside the fitted span cut. The position taken is the guide's
        // centre: 1 pixel past its start for a 2-pixel line.
        if (at > start && at < start + length) positions.push_back(at - start + thickness / 2);
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

// The picture boundaries of the cut positions: each mapped once and clamped
// to the picture, the last one the picture's edge.
std::vector<int> boundaries(const std::vector<int>& positions, const FittedRect& fitted,
                            QSize picture, int side)
{
    std::vector<int> b;
    // Positions here are at least 1, so only the far side needs clamping. A guide mapped beyond
    // the picture yields a boundary equal to the edge.
    for (int p : positions)
        b.push_back(int(std::min<qint64>(side, toPicture(p, fitted, picture))));
    // The picture's edge closes the last piece, and may repeat the previous boundary.
    b.push_back(side);
    return b;
}

bool usable(QSize picture, const FittedRect& fitted)
{
    return picture.width() > 0 && picture.height() > 0 && fitted.width > 0 && fitted.height > 0;
}

} // namespace

std::vector<CutPiece> planLineCut(QSize picture, const FittedRect& fitted,
                                  const std::vector<Guide>& guides)
{
    std::vector<CutPiece> pieces;
    if (!usable(picture, fitted)) return pieces;
    const std::vector<int> xs =
        boundaries(cutPositions(guides, GuideKind::Vertical, fitted.left, fitted.width), fitted,
                   picture, picture.width());
    const std::vector<int> ys =
        boundaries(cutPositions(guides, GuideKind::Horizontal, fitted.top, fitted.height), fitted,
                   picture, picture.height());
    // Pieces are numbered row by row, left to right, and skipped empty areas leave no gaps in the
    // numbers.
    int n = 1;
    for (size_t i = 0; i + 1 < ys.size(); ++i)
        for (size_t j = 0; j + 1 < xs.size(); ++j) {
            const QRect area(QPoint(xs[j], ys[i]), QPoint(xs[j + 1] - 1, ys[i + 1] - 1));
            // Equal neighbouring boundaries give an area of zero width or height, which is
            // skipped.
            if (area.isEmpty()) continue;
            pieces.push_back({n++, area});
        }
    return pieces;
}

std::vector<CutPiece> planRectangleCut(QSize picture, const FittedRect& fitted,
                                       const std::vector<Guide>& guides)
{
    std::vector<CutPiece> pieces;
    if (!usable(picture, fitted)) return pieces;
    const QRect whole(QPoint(0, 0), picture);
    int n = 1;
    // In reverse order, so the rectangle drawn last becomes piece 1.
    for (auto g = guides.rbegin(); g != guides.rend(); ++g) {
        if (g->kind != GuideKind::Rectangle || g->width <= 0 || g->height <= 0) continue;
        const qint64 w = toPicture(g->width, fitted, picture);
        const qint64 h = toPicture(g->height, fitted, picture);
        // trunc toward zero, also left of or above the picture.
        const qint64 sx = toPicture(g->left - fitted.left, fitted, picture);
        const qint64 sy = toPicture(g->top - fitted.top, fitted, picture);
        const qint64 x0 = std::max<qint64>(sx, 0), y0 = std::max<qint64>(sy, 0);
        const qint64 x1 = std::min<qint64>(sx + w, picture.width());
        const qint64 y1 = std::min<qint64>(sy + h, picture.height());
        // A rectangle lying wholly outside the picture gives no piece and takes no number.
        if (x1 <= x0 || y1 <= y0) continue;
        const QRect area(int(x0), int(y0), int(x1 - x0), int(y1 - y0));
        pieces.push_back({n++, area.intersected(whole)});
    }
    return pieces;
}

// ---- Names and files -------------------------------------------------------

QString pieceStem(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name whose only dot comes first, such as ".hidden", is kept whole. Otherwise only the last
    // extension goes: "b.photo.png" gives "b.photo".
    return dot > 0 ? name.left(dot) : name;
}

QString pieceFileName(const QString& fileName, int number, int digits)
{
    // "pic.png" with number 7 and 3 digits gives "pic_007.bmp"; a number with more digits than
    // asked is not cut.
    return pieceStem(fileName) + QLatin1Char('_') +
           QString::number(number).rightJustified(digits, QLatin1Char('0')) +
           QStringLiteral(".bmp");
}

bool isPieceOf(const QString& name, const QString& stem)
{
    // The stem and the underscore must match case-sensitively; only the ".bmp" ending ignores
    // case.
    if (!name.startsWith(stem + QLatin1Char('_')) ||
        !name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        return false;
    // Skips the stem, the underscore and the 4 characters of ".bmp": "pic_007.bmp" with stem "pic"
    // leaves "007".
    const QStringView number =
        QStringView(name).mid(stem.size() + 1, name.size() - stem.size() - 5);
    return !number.isEmpty() &&
           std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); });
}

QString documentOutputFolder(const QString& documentPath, const QString& imagesFolder)
{
    const QFileInfo info(documentPath);
    // A relative or folderless document path falls back to the images folder; "/work/plan" gives
    // "/work/decoupe".
    const QString folder = info.isAbsolute() && !info.path().isEmpty() ? info.path() : imagesFolder;
    return QDir::cleanPath(folder + QStringLiteral("/decoupe"));
}

CutOutcome writePieces(const QImage& picture, const std::vector<CutPiece>& pieces,
                       const QString& outputFolder, const QString& fileName, int digits)
{
    CutOutcome outcome;
    // With no pieces, there is neither an error nor a folder created.
    if (pieces.empty()) return outcome;
    // The pieces folder sits beside the pictures, where anyone may have
    // planted a link to elsewhere: a link is never written through.
    if (QFileInfo(outputFolder).isSymLink()) {
        outcome.error =
            QStringLiteral("%1 is a link: no piece is written through it").arg(outputFolder);
        return outcome;
    }
    if (!QDir().mkpath(outputFolder)) {
        outcome.error = QStringLiteral("cannot create %1").arg(outputFolder);
        return outcome;
    }
    // Converted once, so that every piece copies 3 bytes a pixel.
    const QImage source = qiro::to24(picture);
    for (const CutPiece& piece : pieces) {
        // Clipping to the picture keeps the row copies inside its lines.
        const QRect area = piece.source.intersected(source.rect());
        QImage part = qiro::newBitmap(area.width(), area.height());
        // The first piece that cannot be made stops the whole write. Pieces already written stay
        // on disk and are listed in written.
        if (area.isEmpty() || part.isNull()) {
            outcome.error = QStringLiteral("piece %1 has no size").arg(piece.number);
            return outcome;
        }
        const qsizetype bytes = qsizetype(area.width()) * 3;
        // Each row copies width × 3 bytes, starting x × 3 bytes into the source line.
        for (int y = 0; y < area.height(); ++y)
            std::memcpy(part.scanLine(y),
                        source.constScanLine(area.y() + y) + qsizetype(area.x()) * 3,
                        size_t(bytes));
        const QString path =
            outputFolder + QLatin1Char('/') + pieceFileName(fileName, piece.number, digits);
        QString error;
        // A piece file that is a link is replaced, not written through.
        if (!qiro::SafeFile::write(path, qiro::Pictures::encodeBmp(part), &error,
                                   qiro::SafeFile::Sync::Yes, qiro::SafeFile::Links::Replace)) {
            // A failed write also stops the loop, and the error text comes from SafeFile.
            outcome.error = error;
            return outcome;
        }
        // A path is listed only after its file was written.
        outcome.written << path;
    }
    return outcome;
}

} // namespace keldoran
