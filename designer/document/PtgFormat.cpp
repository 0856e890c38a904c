/*
 * Reads and writes the pieces of a ".ptg" drawing archive. It finds the base name the members
 * carry, and turns a Drawing into description lines and parses them back with range checks. It
 * also encodes signed numbers and the general filter line, sizes thumbnails, and packs opacity
 * maps into the red bytes of 24-bit BMPs. Parsing rests on the local decimal helper, which accepts
 * only ASCII digits with an optional leading minus. refusalOfTextMembers runs the same parser the
 * reader uses on the bytes about to be written, so a writer can refuse before anything is written.
 */
#include "PtgFormat.h"

#include "Arith.h"
#include "Fields.h"
#include "ImageNames.h"
#include "Pictures.h"
#include "TextFile.h"

#include <QFileInfo>
#include <QHash>

#include <cstring>
#include <limits>

namespace qiro {

namespace {

std::optional<int> decimal(const QString& text, qint64 min, qint64 max)
{
    // The 12-character cap keeps the accumulated value far below the qint64 limit, so the range
    // check sees the true value. "-" alone, "+5", " 5" and "5x" all give nothing; "-12" with min
    // -1 fails the range check.
    if (text.isEmpty() || text.size() > 12) return std::nullopt;
    qint64 v = 0;
    qsizetype i = 0;
    const bool negative = text.front() == QLatin1Char('-');
    if (negative) ++i;
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    if (negative) v = -v;
    if (v < min || v > max) return std::nullopt;
    return int(v);
}

// Whether the seven lines from `at` have the shape of an image block: sizes,
// two signed positions, a selection line and a visibility line with its
// association list. A blazon does not look like that.
bool looksLikeImageBlock(const QStringList& lines, qsizetype at)
{
    // A name line needs at least one name character, the two origin characters and the kind
    // letter.
    if (lines[at].size() < 4) return false;
    if (!decimal(lines[at + 1].trimmed(), 1, kMaxSide) ||
        !decimal(lines[at + 2].trimmed(), 1, kMaxSide))
        return false;
    if (!PtgFormat::decodeSigned(lines[at + 3].trimmed()) ||
        !PtgFormat::decodeSigned(lines[at + 4].trimmed()))
        return false;
    const QString selected = lines[at + 5].trimmed();
    if (selected != QLatin1String("0") && selected != QLatin1String("1")) return false;
    const QString& vis = lines[at + 6];
    // Unlike the parser, this test does not trim the visibility line and only counts the
    // association values: "1," followed by kSlots comma-separated values holds exactly kSlots
    // commas.
    return vis == QLatin1String("0") || vis == QLatin1String("1") ||
           ((vis.startsWith(QLatin1String("0,")) || vis.startsWith(QLatin1String("1,"))) &&
            vis.count(QLatin1Char(',')) == ImageLayer::kSlots);
}

} // namespace

QString PtgFormat::fileFor(const QString& path)
{
    const QFileInfo fi(path);
    // The suffix test ignores case, so "dir/B.PTG" comes back unchanged.
    if (fi.suffix().compare(QLatin1String("ptg"), Qt::CaseInsensitive) == 0) return path;
    // The folder part keeps its trailing separator: "dir/x.png" becomes "dir/" plus baseNameOf's
    // result plus ".ptg".
    const QString folder = path.left(path.size() - fi.fileName().size());
    return folder + Drawing::baseNameOf(path) + QStringLiteral(".ptg");
}

std::optional<QString> PtgFormat::memberBase(const std::vector<ZipEntry>& entries,
                                             const QString& fileBase, QString* why)
{
    const QString own = fileBase + QStringLiteral(".tmp");
    QStringList descriptions;
    for (const ZipEntry& e : entries) {
        if (e.isDir) continue;
        const QString bare = ZipArchive::bareName(e.name);
        // The file's own description wins at once, even beside other ".tmp" members. This test is
        // case-sensitive, while the fallback collects ".tmp" in any case.
        if (bare == own) return fileBase;
        if (bare.endsWith(QLatin1String(".tmp"), Qt::CaseInsensitive)) descriptions << bare;
    }
    // chopped(4) drops the suffix whatever its case, so "Old.TMP" gives "Old".
    if (descriptions.size() == 1) return descriptions.front().chopped(4);
    if (why) {
        if (descriptions.isEmpty())
            *why = QStringLiteral("no member %1").arg(own);
        else
            *why = QStringLiteral("no member %1 and %2 descriptions (%3)")
                       .arg(own)
                       .arg(descriptions.size())
                       .arg(descriptions.mid(0, 4).join(QStringLiteral(", ")));
    }
    return std::nullopt;
}

std::optional<QString> PtgFormat::memberBaseOf(const QString& archivePath, QString* why)
{
    ZipArchive zip(archivePath);
    const auto entries = zip.entries();
    if (!entries) {
        if (why) *why = zip.errorString();
        return std::nullopt;
    }
    return memberBase(*entries, Drawing::baseNameOf(archivePath), why);
}

QString PtgFormat::storedMember(const QString& archivePath, const QString& suffix)
{
    ZipArchive zip(archivePath);
    const auto entries = zip.entries();
    if (!entries) return {};
    const auto base = memberBase(*entries, Drawing::baseNameOf(archivePath));
    if (!base) return {};
    const QString wanted = *base + suffix;
    for (const ZipEntry& e : *entries)
        if (!e.isDir && ZipArchive::bareName(e.name).compare(wanted, Qt::CaseInsensitive) == 0)
            return e.name;
    return {};
}

QString PtgFormat::encodeSigned(qint64 n)
{
    // Examples: 7 gives "17", -7 gives "07", 0 gives "10".
    return n >= 0 ? QStringLiteral("1%1").arg(n) : QStringLiteral("0%1").arg(-n);
}

std::optional<int> PtgFormat::decodeSigned(const QString& text)
{
    if (text.size() < 2) return std::nullopt;
    // Only "0" (minus) and "1" (plus) are ever written: "-7" or "x5" are
    // not numbers of this encoding.
    if (text.front() != QLatin1Char('0') && text.front() != QLatin1Char('1')) return std::nullopt;
    const QString digits = text.mid(1);
    // decimal itself accepts a minus, so "0-5" has to be refused here rather than read as a double
    // negative.
    if (digits.startsWith(QLatin1Char('-'))) return std::nullopt;
    const auto v = decimal(digits, 0, std::numeric_limits<int>::max());
    if (!v) return std::nullopt;
    // "07" gives -7; both "00" and "10" give 0.
    return text.front() == QLatin1Char('0') ? -*v : *v;
}

QSize PtgFormat::thumbnailSize(int width, int height)
{
    if (width <= 0 || height <= 0) return {};
    const qint64 w = width, h = height;
    // r = H / W > 1.2273  <=>  10000 H > 12273 W
    if (10000 * h > 12273 * w) return QSize(int(std::max<qint64>(1, 180 * w / h)), 180);
    return QSize(140, int(std::max<qint64>(1, 140 * h / w)));
}

QImage PtgFormat::thumbnail(const QImage& preview)
{
    const QSize size = thumbnailSize(preview.width(), preview.height());
    // A null or zero-sided preview gives a null thumbnail.
    if (size.isEmpty()) return {};
    return to24(preview.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

QString PtgFormat::generalFilterLine(const DisplayOptions& o)
{
    // When the filter is off, the line is a space, the separator and a space; the parser
    // recognises the single leading space.
    if (!o.generalFilterOn) return QStringLiteral(" ") + Fields::kSeparator + QStringLiteral(" ");
    return QString::number(o.generalFilterNumber) + Fields::kSeparator +
           QString::number(o.generalFilterApplication);
}

std::pair<int, int> PtgFormat::parseGeneralFilterLine(const QString& line)
{
    const qsizetype sep = line.indexOf(Fields::kSeparator);
    const QString before = sep < 0 ? line : line.left(sep);
    // Only a lone space before the separator means "off". Anything else must give two numbers in
    // -1..2^20, or the pair falls back to -1, -1.
    if (before == QLatin1String(" ")) return {-1, -1};
    const auto number = decimal(before.trimmed(), -1, 1 << 20);
    const auto application =
        decimal(sep < 0 ? QString() : line.mid(sep + 1).trimmed(), -1, 1 << 20);
    if (!number || !application) return {-1, -1};
    return {*number, *application};
}

QStringList PtgFormat::describe(const Drawing& d)
{
    QStringList lines;
    // The header gives the last index, then the height before the width.
    lines << QString::number(d.lastIndex()) << QString::number(d.height())
          << QString::number(d.width());
    const QChar kind = d.kindLetter();
    for (int i = 0; i <= d.lastIndex(); ++i) {
        const ImageLayer& im = d.image(i);
        lines << im.name + im.origin + kind;
        lines << QString::number(im.height()) << QString::number(im.width());
        // Y comes before X, in the same order parseDescription reads them.
        lines << encodeSigned(im.y) << encodeSigned(im.x);
        lines << QString(i == d.selected() ? QLatin1Char('1') : QLatin1Char('0'));
        QString last = im.visible ? QStringLiteral("1") : QStringLiteral("0");
        for (int v : im.links)
            last += QLatin1Char(',') + QString::number(v);
        lines << last;
    }
    QString blazon = d.blazon();
    // CR LF and lone CR become LF, so each blazon line is one list item. An empty blazon still
    // adds one empty line.
    blazon.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    blazon.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    lines << blazon.split(QLatin1Char('\n'));
    return lines;
}

std::optional<PtgFormat::Description> PtgFormat::parseDescription(const QStringList& lines,
                                                                  QString* error)
{
    auto fail = [&](const QString& why) -> std::optional<Description> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (lines.size() < 3) return fail(QStringLiteral("the description is too short"));
    Description desc;
    // A last index of -1 is allowed, which describes a drawing with no images.
    const auto last = decimal(lines[0].trimmed(), -1, kMaxImages - 1);
    const auto h = decimal(lines[1].trimmed(), 1, kMaxSide);
    const auto w = decimal(lines[2].trimmed(), 1, kMaxSide);
    if (!last) return fail(QStringLiteral("bad last index \"%1\"").arg(lines[0].left(40)));
    if (!h || !w || !sizeAcceptable(*w, *h))
        return fail(
            QStringLiteral("bad canvas size %1 x %2").arg(lines[2].left(20), lines[1].left(20)));
    desc.lastIndex = *last;
    desc.height = *h;
    desc.width = *w;
    // Three header lines plus seven an image: a last index of 1 needs 17 lines before the blazon.
    const qsizetype needed = 3 + 7 * qsizetype(*last + 1);
    if (lines.size() < needed)
        return fail(QStringLiteral("the description ends after %1 lines, %2 expected")
                        .arg(lines.size())
                        .arg(needed));

    qint64 totalPixels = 0;
    QHash<QString, int> names;
    for (int i = 0; i <= *last; ++i) {
        const qsizetype at = 3 + 7 * qsizetype(i);
        ImageEntry e;
        const QString& head = lines[at];
        if (head.size() < 4) return fail(QStringLiteral("image %1: bad name line").arg(i));
        // The last three characters split off the origin and kind: "Lion00e" gives name "Lion",
        // origin "00" and kind 'e'.
        e.name = head.left(head.size() - 3);
        e.origin = head.mid(head.size() - 3, 2);
        e.kind = head.back();
        if (!ImageNames::isSafeForFiles(e.name))
            return fail(QStringLiteral("image %1: the name \"%2\" cannot be a file name")
                            .arg(i)
                            .arg(e.name.left(60)));
        // Their bitmaps would be the same members.
        if (const auto other = names.constFind(e.name); other != names.cend())
            return fail(QStringLiteral("images %1 and %2 are both named \"%3\"")
                            .arg(*other)
                            .arg(i)
                            .arg(e.name.left(60)));
        names.insert(e.name, i);
        const auto ih = decimal(lines[at + 1].trimmed(), 1, kMaxSide);
        const auto iw = decimal(lines[at + 2].trimmed(), 1, kMaxSide);
        if (!ih || !iw || !sizeAcceptable(*iw, *ih))
            return fail(QStringLiteral("image %1: bad size").arg(i));
        totalPixels += qint64(*iw) * *ih;
        // The sum is checked after every image, so a description is refused as soon as its images
        // together pass the cap.
        if (totalPixels > kMaxTotalPixels)
            return fail(QStringLiteral("the images hold more pixels than accepted"));
        e.height = *ih;
        e.width = *iw;
        const auto y = decodeSigned(lines[at + 3].trimmed());
        const auto x = decodeSigned(lines[at + 4].trimmed());
        if (!x || !y || !withinMagnitude(*x, kMaxPosition) || !withinMagnitude(*y, kMaxPosition))
            return fail(QStringLiteral("image %1: bad position").arg(i));
        e.x = *x;
        e.y = *y;
        const QString selectedLine = lines[at + 5].trimmed();
        if (selectedLine != QLatin1String("0") && selectedLine != QLatin1String("1"))
            return fail(QStringLiteral("image %1: the selection line \"%2\" is neither 0 nor 1")
                            .arg(i)
                            .arg(selectedLine.left(20)));
        e.selected = selectedLine == QLatin1String("1");
        const QString& vis = lines[at + 6];
        // Every slot starts at -1 and slot 0 holds the image's own index, so the older form yields
        // only the self link.
        e.links.fill(-1);
        e.links[0] = i;
        const QChar flag = vis.isEmpty() ? QChar() : vis.front();
        if (flag != QLatin1Char('0') && flag != QLatin1Char('1'))
            return fail(QStringLiteral("image %1: the visibility \"%2\" is neither 0 nor 1")
                            .arg(i)
                            .arg(vis.left(20)));
        if (vis.size() == 1) {
            // The older form, without the association list.
            e.visible = flag == QLatin1Char('1');
        } else {
            e.visible = flag == QLatin1Char('1');
            if (vis[1] != QLatin1Char(','))
                return fail(QStringLiteral("image %1: no comma after the visibility").arg(i));
            const QStringList fields = vis.mid(2).split(QLatin1Char(','));
            if (fields.size() != ImageLayer::kSlots)
                return fail(QStringLiteral("image %1: bad association list").arg(i));
            for (int s = 0; s < ImageLayer::kSlots; ++s) {
                const QString field = fields[s].trimmed();
                if (s == 0) {
                    // Replaced by the image's own index: any number will do.
                    if (!decimal(field, std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max()))
                        return fail(QStringLiteral("image %1: bad association list").arg(i));
                    continue;
                }
                // Besides the indices of the drawing, -1 is accepted, the same value unfilled
                // slots hold.
                const auto v = decimal(field, -1, *last);
                if (!v)
                    return fail(QStringLiteral("image %1: association entry \"%2\" is not an "
                                               "image of the drawing")
                                    .arg(i)
                                    .arg(field.left(20)));
                e.links[size_t(s)] = *v;
            }
        }
        // Each image overwrites the kind, so the last image's letter decides. Any letter but 'e'
        // gives Arms; with no images the default Shield stays.
        desc.kind = e.kind == QLatin1Char('e') ? Drawing::Kind::Shield : Drawing::Kind::Arms;
        desc.images.push_back(std::move(e));
    }
    // One more image block where the blazon should be: the last index
    // counts fewer images than the file holds.
    if (lines.size() >= needed + 7 && looksLikeImageBlock(lines, needed))
        return fail(
            QStringLiteral("the last index %1 counts fewer images than the file holds").arg(*last));
    // With no lines left the blazon is empty.
    desc.blazon = lines.mid(needed).join(QLatin1Char('\n'));
    return desc;
}

QString PtgFormat::refusalOfTextMembers(const QString& base, const QByteArray& settings,
                                        const QByteArray& general, const QByteArray& description)
{
    const auto tooLarge = [](const QString& member, qint64 size, qint64 cap) {
        return QStringLiteral("%1 would take %2 bytes, more than the %3 a drawing file holds")
            .arg(member)
            .arg(size)
            .arg(cap);
    };
    if (settings.size() > kMaxSettingsSize)
        return tooLarge(base + QStringLiteral(".fil"), settings.size(), kMaxSettingsSize);
    if (general.size() > kMaxSettingsSize)
        return tooLarge(base + QStringLiteral(".fge"), general.size(), kMaxSettingsSize);
    const QString tmp = base + QStringLiteral(".tmp");
    if (description.size() > kMaxDescriptionSize)
        return tooLarge(tmp, description.size(), kMaxDescriptionSize);
    // The same checks as the reader's, on the same bytes.
    QString why;
    const auto desc = parseDescription(TextFile::decodeLines(description), &why);
    if (!desc) return QStringLiteral("%1: %2").arg(tmp, why);
    // The blazon's line count is what remains of the raw lines after the header and the seven
    // lines of each image.
    const qsizetype blazonLines =
        TextFile::lineCount(description) - 3 - 7 * qsizetype(desc->images.size());
    if (blazonLines > kMaxBlazonLines)
        return QStringLiteral("%1: the blazon would hold %2 lines, more than the %3 a drawing "
                              "file holds")
            .arg(tmp)
            .arg(blazonLines)
            .arg(kMaxBlazonLines);
    return {};
}

qint64 PtgFormat::bmpFileSize(qint64 w, qint64 h)
{
    // A 54-byte header, then rows of 3 bytes a pixel padded to a multiple of 4. For w 5: (15 + 3)
    // & ~3 = 16, so a 5 x 2 file takes 86 bytes.
    return 54 + ((w * 3 + 3) & ~qint64(3)) * h;
}

qint64 PtgFormat::maxBitmapFileSize(qint64 w, qint64 h)
{
    return 4 * w * h + 2048;
}

QByteArray PtgFormat::encodeOpacity(const OpacityMap& map)
{
    const int w = map.width(), h = map.height();
    if (w <= 0 || h <= 0) return {};
    const qint64 stride = (qint64(w) * 3 + 3) & ~qint64(3);
    const qint64 size = bmpFileSize(w, h);
    // A size beyond the 32-bit range gives an empty result, since the header field is 32 bits.
    if (size > std::numeric_limits<qint32>::max()) return {};
    QByteArray out(qsizetype(size), '\0');
    auto* p = reinterpret_cast<uchar*>(out.data());
    auto put32 = [](uchar* at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            at[i] = uchar((v >> (8 * i)) & 0xFF);
    };
    p[0] = 'B';
    p[1] = 'M';
    put32(p + 2, quint32(size));
    // The remaining header fields give the pixel offset 54, an info header of 40 bytes, one plane,
    // 24 bits, the pixel size and 2835 pixels a metre both ways. Compression stays 0, so the
    // bitmap is uncompressed.
    put32(p + 10, 54);
    put32(p + 14, 40);
    put32(p + 18, quint32(w));
    put32(p + 22, quint32(h)); // bottom-up
    p[26] = 1;
    p[28] = 24;
    put32(p + 34, quint32(size - 54));
    put32(p + 38, 2835);
    put32(p + 42, 2835);
    uchar* pixels = p + 54;
    for (int y = 0; y < h; ++y) {
        const quint8* src = map.row(y);
        // The height is stored positive, so rows run bottom-up: map row y goes to file row h - 1 -
        // y. Offset 2 is the red byte of a BGR pixel, and blue and green stay 0.
        uchar* dst = pixels + qint64(h - 1 - y) * stride + 2; // the red byte
        for (int x = 0; x < w; ++x)
            dst[3 * x] = src[x];
    }
    return out;
}

OpacityMap PtgFormat::decodeOpacity(const QImage& bitmap)
{
    const QImage img = to24(bitmap);
    if (img.isNull()) return {};
    const int w = img.width(), h = img.height();
    // The map is built with the height first, as OpacityMap takes it.
    OpacityMap map(h, w);
    for (int y = 0; y < h; ++y) {
        const quint8* src = img.constScanLine(y) + 2;
        quint8* dst = map.row(y);
        for (int x = 0; x < w; ++x)
            dst[x] = std::min<quint8>(src[3 * x], OpacityMap::kOpaque);
    }
    return map;
}

} // namespace qiro
