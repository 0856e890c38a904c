/*
 * Lays out the page's entries row by row in fixed cells and sizes the widget to hold all the rows,
 * so a scroll area can scroll it. Painting visits only the rows of the exposed rectangle and asks
 * pictureOf for each visible cell. pictureOf reads through the supplied reader and keeps the image
 * in a cache of at most 400. Clicks map back to an entry through the same cell geometry.
 */
#include "RegisterGrid.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace qiro {

RegisterGrid::RegisterGrid(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RegisterGrid"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setCursor(Qt::PointingHandCursor);
}

int RegisterGrid::columnsFor(int areaWidth)
{
    // For a 400-pixel area this gives (400 − 24) / 99 = 3 columns; an area narrower than 123
    // pixels still gets one.
    return std::max(1, (areaWidth - 24) / 99);
}

void RegisterGrid::setColumns(int columns)
{
    columns_ = std::max(1, columns);
    resizeToContent();
    update();
}

void RegisterGrid::setEntries(std::vector<int> entries)
{
    entries_ = std::move(entries);
    resizeToContent();
    update();
}

void RegisterGrid::resizeToContent()
{
    // Rounds up, so 7 entries in 3 columns need 3 rows, 342 pixels high.
    const int rows = (int(entries_.size()) + columns_ - 1) / columns_;
    setMinimumSize(kLeft + columns_ * kColumnStep, rows * kRowStep);
    // Any width the scroll area gave beyond the minimum is kept, while the height follows the rows
    // exactly.
    resize(std::max(width(), minimumWidth()), rows * kRowStep);
}

QRect RegisterGrid::cellRect(int place) const
{
    const int row = place / columns_;
    const int column = place - row * columns_;
    return QRect(column * kColumnStep + kLeft, row * kRowStep, kCellWidth, kCellHeight);
}

int RegisterGrid::entryAt(QPoint p) const
{
    if (p.x() < kLeft || p.y() < 0) return -1;
    const int column = (p.x() - kLeft) / kColumnStep;
    const int row = p.y() / kRowStep;
    if (column >= columns_) return -1;
    const int place = row * columns_ + column;
    // The 6-pixel column gaps and 4-pixel row gaps lie inside a step but outside the cell, so a
    // click there gives -1.
    if (place >= int(entries_.size()) || !cellRect(place).contains(p)) return -1;
    return entries_[std::size_t(place)];
}

const QImage* RegisterGrid::pictureOf(int entry)
{
    if (QImage* cached = cache_.object(entry)) return cached;
    if (!reader_) return nullptr;
    ++read_;
    auto* img = new QImage(reader_(entry));
    // A null image is stored as well, so an entry without a picture is not read again while it
    // stays in the cache.
    cache_.insert(entry, img);
    return cache_.object(entry);
}

void RegisterGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect r = event->rect();
    const int firstRow = std::max(0, r.top() / kRowStep);
    const int lastRow = r.bottom() / kRowStep;
    for (int row = firstRow; row <= lastRow; ++row)
        for (int column = 0; column < columns_; ++column) {
            const int place = row * columns_ + column;
            // Places run row by row, so once one lies past the last entry every later one does
            // too.
            if (place >= int(entries_.size())) return;
            const QRect cell = cellRect(place);
            // Only cells that meet the exposed rectangle read their picture, which keeps the
            // reading lazy.
            if (!cell.intersects(r)) continue;
            const QImage* img = pictureOf(entries_[std::size_t(place)]);
            if (img && !img->isNull()) painter.drawImage(cell, *img);
        }
}

void RegisterGrid::mousePressEvent(QMouseEvent* event)
{
    const int entry = entryAt(event->position().toPoint());
    if (entry >= 0) Q_EMIT entryClicked(entry);
}

} // namespace qiro
