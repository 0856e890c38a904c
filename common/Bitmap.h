#pragma once
// 24-bit working bitmaps, their row tables and opacity maps.
//
// Every bitmap a drawing holds is a QImage in Format_BGR888: three bytes per
// pixel in the order blue, green, red, row 0 at the top. Pixel loops go
// through row pointers (RowTable), never through QImage::pixel()/setPixel().

#include <QByteArray>
#include <QImage>
#include <QtGlobal>
#include <cstdint>
#include <vector>

namespace qiro {

// Largest side and pixel count accepted from any outside source (files,
// clipboard, edits). Anything larger is refused before it is allocated.
inline constexpr int kMaxSide = 20000;
inline constexpr qint64 kMaxPixels = 64LL * 1024 * 1024;

inline bool sizeAcceptable(qint64 w, qint64 h)
{
    return w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// A new 24-bit bitmap of w x h filled with (r, g, b); a null image when the size
// is not acceptable.
QImage newBitmap(int w, int h, quint8 r = 255, quint8 g = 255, quint8 b = 255);

// The same picture as a 24-bit bitmap (alpha dropped over nothing: the colour
// channels are kept as they are).
QImage to24(const QImage& img);

// Row table: one pointer per row to the first byte of that row. Valid as long as
// the bitmap is neither detached nor resized.
class RowTable {
public:
    RowTable() = default;
    explicit RowTable(QImage& img);
    quint8* operator[](int row) const { return rows_[static_cast<size_t>(row)]; }
    int height() const { return static_cast<int>(rows_.size()); }
    int width() const { return width_; }

private:
    std::vector<quint8*> rows_;
    int width_ = 0;
};

// Read-only row table.
class ConstRows {
public:
    ConstRows() = default;
    explicit ConstRows(const QImage& img);
    const quint8* operator[](int row) const { return rows_[static_cast<size_t>(row)]; }
    int height() const { return static_cast<int>(rows_.size()); }
    int width() const { return width_; }

private:
    std::vector<const quint8*> rows_;
    int width_ = 0;
};

// Opacity map: h rows by w columns, one byte per pixel.
// 0 transparent, 100 opaque, 1..99 partly opaque in percent.
// Copies share their bytes until one of them is written (like QImage), so a
// snapshot of a drawing's maps costs nothing until the drawing changes them.
class OpacityMap {
public:
    static constexpr quint8 kOpaque = 100;

    OpacityMap() = default;
    OpacityMap(int h, int w, quint8 fill = 0)
        : h_(h), w_(w), data_(qsizetype(h) * qsizetype(w), char(fill))
    {
    }

    int height() const { return h_; }
    int width() const { return w_; }
    bool isEmpty() const { return data_.isEmpty(); }
    quint8& at(int row, int col) { return bytes()[size_t(row) * size_t(w_) + size_t(col)]; }
    quint8 at(int row, int col) const { return cbytes()[size_t(row) * size_t(w_) + size_t(col)]; }
    quint8* row(int r) { return bytes() + size_t(r) * size_t(w_); }
    const quint8* row(int r) const { return cbytes() + size_t(r) * size_t(w_); }
    void fill(quint8 v) { data_.fill(char(v)); }
    bool operator==(const OpacityMap& o) const
    {
        return h_ == o.h_ && w_ == o.w_ && data_ == o.data_;
    }
    // Identity of the shared bytes: equal for copies not written since.
    const void* identity() const { return data_.constData(); }
    qint64 byteCount() const { return data_.size(); }

private:
    quint8* bytes() { return reinterpret_cast<quint8*>(data_.data()); }
    const quint8* cbytes() const { return reinterpret_cast<const quint8*>(data_.constData()); }

    int h_ = 0;
    int w_ = 0;
    QByteArray data_;
};

} // namespace qiro
