#pragma once
// The selection of a retoucher picture: a 24-bit bitmap of the picture's
// size, white (255, 255, 255) where selected and black elsewhere. There is a
// selection when at least one pixel is white. Masks on disk are pictures of
// the same size whose white pixels are selected; any other colour counts as
// not selected.

#include <QImage>
#include <QRect>
#include <QString>

namespace keldoran {

class SelectionMask {
public:
    SelectionMask() = default;
    // A black mask of w x h; null when the size is beyond the caps.
    SelectionMask(int w, int h);
    // The mask held by a 24-bit bitmap (other formats are converted); null
    // when the picture is null.
    static SelectionMask fromImage(const QImage& picture);
    // Reads a mask file that must have the given size; a null mask with
    // error set ("... is not a picture", "... is W x H, not ...") otherwise.
    static SelectionMask read(const QString& path, QSize size, QString* error = nullptr);

    bool isNull() const { return bits_.isNull(); }
    int width() const { return bits_.width(); }
    int height() const { return bits_.height(); }
    QSize size() const { return bits_.size(); }
    // The bitmap itself (Format_BGR888), for drawing shapes into it.
    QImage& image() { return bits_; }
    const QImage& image() const { return bits_; }

    bool selected(int x, int y) const
    {
        const uchar* p = bits_.constScanLine(y) + 3 * x;
        return p[0] == 255 && p[1] == 255 && p[2] == 255;
    }
    void set(int x, int y, bool on)
    {
        uchar* p = bits_.scanLine(y) + 3 * x;
        p[0] = p[1] = p[2] = on ? 255 : 0;
    }

    // "Désélectionner", "Tout sélectionner", "Inverser la sélection".
    void clear();
    void selectAll();
    void invert();

    bool hasSelection() const;
    qint64 count() const;
    // The smallest rectangle holding every selected pixel (empty when none).
    QRect bounds() const;

    bool operator==(const SelectionMask& other) const { return bits_ == other.bits_; }

private:
    QImage bits_;
};

} // namespace keldoran
