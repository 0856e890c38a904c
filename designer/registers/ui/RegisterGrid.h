#pragma once
// The picture area of the registers viewer: the pictures of the shown page,
// 95 × 110 each, in rows of as many as the area's width holds (at least
// one). Cells are painted, not made of widgets, and a picture is read only
// when its cell comes into view, so a page of thousands of results costs
// nothing until it is scrolled to.

#include <QCache>
#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace qiro {

class RegisterGrid : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellWidth = 95, kCellHeight = 110;
    static constexpr int kColumnStep = 101, kRowStep = 114, kLeft = 2;

    explicit RegisterGrid(QWidget* parent = nullptr);

    // Reads the picture of an entry (a null image when it has none).
    void setPictureReader(std::function<QImage(int entry)> reader) { reader_ = std::move(reader); }
    // The pictures columns for an area of that width: (width − 24) / 99, at
    // least one.
    static int columnsFor(int areaWidth);
    void setColumns(int columns);
    int columns() const { return columns_; }
    // The entries of the page, in order; an empty list removes the pictures.
    void setEntries(std::vector<int> entries);
    const std::vector<int>& entries() const { return entries_; }
    // The pictures read so far (for tests: the lazy reading).
    int picturesRead() const { return read_; }
    // The place of a cell, and the entry under a point (-1 for none).
    QRect cellRect(int place) const;
    int entryAt(QPoint p) const;

Q_SIGNALS:
    void entryClicked(int entry);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void resizeToContent();
    const QImage* pictureOf(int entry);

    std::function<QImage(int)> reader_;
    std::vector<int> entries_;
    int columns_ = 1;
    int read_ = 0;
    QCache<int, QImage> cache_{400};
};

} // namespace qiro
