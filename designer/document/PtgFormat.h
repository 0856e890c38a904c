#pragma once
// The layout of a drawing file (".ptg"): a ZIP archive whose members all
// begin with the base name B of the file:
//
//   B.fil              filter settings, one filter a line (may be empty)
//   B.fge              general filter: "number¤application" or " ¤ "
//   B.tmp              description of the drawing (below)
//   B N cl.bmp         colour bitmap of image N (24-bit), every image
//   B N sv.bmp         source drawing of image N, images 1..last
//   B N at.bmp         colour copy of image N, images 1..last
//   B N T.bmp          opacity map of image N in the red bytes, every image
//   B ap.bmp           full preview, W x H
//   B ap.jpg           thumbnail of the full preview, JPEG quality 75
//
// The members are written in this order, image 0 first. The description,
// one item a line (Windows-1252, CR LF):
//
//   last index, H, W; then per image: name + origin (2 characters) + kind
//   letter ("e" écu, "a" armes); h; w; Y and X in the signed encoding; "1"
//   when selected else "0"; "1"/"0" for visible followed by the 30 slots of
//   the association list, each as "," + value; finally the blazon.
//
// Signed encoding: "1" + digits for n >= 0, "0" + digits of -n for n < 0.

#include "DisplayOptions.h"
#include "Drawing.h"
#include "ZipArchive.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace qiro {

class PtgFormat {
public:
    // Caps on what a description may announce (sizes are also checked
    // against the caps of Bitmap.h).
    static constexpr int kMaxImages = 4096;
    static constexpr qint64 kMaxTotalPixels = 4 * kMaxPixels; // all images together
    static constexpr int kMaxPosition = 1 << 24;              // |X|, |Y|
    // Caps on the declared size of each kind of member, checked before
    // anything is read: the text members hold a few lines (the description
    // at most seven short lines an image and a blazon), the thumbnail is a
    // small JPEG, the bitmaps hold their picture (maxBitmapFileSize), and a
    // member the format does not name (added by another tool) stays small.
    static constexpr qint64 kMaxDescriptionSize = 1 << 20;
    static constexpr qint64 kMaxSettingsSize = 64 << 10;
    static constexpr qint64 kMaxThumbnailSize = 16 << 20;
    static constexpr qint64 kMaxThumbnailPixels = 4096 * 4096;
    static constexpr qint64 kMaxOtherMemberSize = 1 << 20;
    // Lines of a description: seven an image, the blazon's few.
    static constexpr qsizetype kMaxBlazonLines = 4096;

    // The drawing file for path: path itself when it ends in ".ptg" (any
    // case), else the same folder and base name with ".ptg".
    static QString fileFor(const QString& path);

    // The base name the members of a drawing archive carry. A file keeps its
    // members' names when it is copied, renamed or downloaded under another
    // name, so the members are those of the file's own base name when its
    // description "<fileBase>.tmp" is there, else those of the archive's one
    // description member (any "*.tmp", compared without regard to case).
    // Nothing, with why set, when there is no description or several.
    static std::optional<QString> memberBase(const std::vector<ZipEntry>& entries,
                                             const QString& fileBase, QString* why = nullptr);
    // The same for a drawing file on disk (nothing when it cannot be read).
    static std::optional<QString> memberBaseOf(const QString& archivePath, QString* why = nullptr);
    // The stored name of the member `suffix` of a drawing file ("ap.jpg",
    // ".tmp"…) after the archive's member base, compared without regard to
    // case; "" when the file cannot be read or has no such member.
    static QString storedMember(const QString& archivePath, const QString& suffix);

    static QString encodeSigned(qint64 n);
    // The value of an encoded number; nothing when it is not one (an empty
    // text, a first character other than "0" or "1", no digits, anything
    // but digits after it, a value beyond the int range).
    static std::optional<int> decodeSigned(const QString& text);

    // Size of the "ap.jpg" thumbnail for a W x H drawing: with r = H / W,
    // 180 high and trunc(180 / r) wide when r > 1.2273, otherwise 140 wide
    // and trunc(140 r) high (computed exactly; never less than 1).
    static QSize thumbnailSize(int width, int height);
    // The thumbnail picture of a preview.
    static QImage thumbnail(const QImage& preview);

    // The ".fge" line from the options at save time.
    static QString generalFilterLine(const DisplayOptions& options);
    // Number and application of a ".fge" line; -1, -1 for " ¤ " or a line
    // that holds no numbers.
    static std::pair<int, int> parseGeneralFilterLine(const QString& line);

    // The lines of the description of a drawing.
    static QStringList describe(const Drawing& drawing);

    struct ImageEntry {
        QString name;
        QString origin;
        QChar kind;
        int height = 0, width = 0;
        int x = 0, y = 0;
        bool selected = false;
        bool visible = true;
        ImageLayer::Associations links{}; // slot 0 as in the file
    };
    struct Description {
        int lastIndex = -1;
        int height = 0, width = 0;
        std::vector<ImageEntry> images;
        QString blazon; // the lines after the image blocks, joined by "\n"
        Drawing::Kind kind = Drawing::Kind::Shield;
    };
    // Parses and checks a description: numbers, sizes against the caps,
    // association entries against the stack, names usable as file names
    // and distinct, selection and visibility lines of "0" or "1", one comma
    // after the visibility, no image block left after the last index. On
    // failure error says what is wrong. Tolerated, as older versions and
    // other tools write them: spaces around numbers, a visibility line
    // without its association list, any number in slot 0 of the list.
    static std::optional<Description> parseDescription(const QStringList& lines, QString* error);
    // Why the reader would refuse a drawing file of base name `base` holding
    // these text members (the filter settings, the general filter line and
    // the description, as written); "" when it reads them. The writers ask
    // before they write anything, so that they never replace a drawing by
    // a file that cannot be opened again.
    static QString refusalOfTextMembers(const QString& base, const QByteArray& settings,
                                        const QByteArray& general, const QByteArray& description);

    // The "T.bmp" member of an opacity map: a 24-bit BMP whose red bytes
    // hold the values (blue and green 0).
    static QByteArray encodeOpacity(const OpacityMap& map);
    // The opacity map held in the red bytes of a bitmap (values above 100
    // are read as 100).
    static OpacityMap decodeOpacity(const QImage& bitmap);

    // Size in bytes of a 24-bit BMP file of w x h.
    static qint64 bmpFileSize(qint64 w, qint64 h);
    // The largest BMP file of w x h a reader accepts: 32 bits a pixel and
    // room for the larger headers and a palette (files written by other
    // programs).
    static qint64 maxBitmapFileSize(qint64 w, qint64 h);
};

} // namespace qiro
