/*
 * Converts the twelve format rows to and from the lines of their text file, fills and empties
 * rows, and applies one row to a drawing's selected image by parsing its fields, moving the image,
 * then cropping and resampling it inside one open change.
 */
#include "layers/Formats.h"

#include "Bitmap.h"
#include "Fields.h"
#include "LanguageTable.h"
#include "TextFile.h"
#include "document/DrawingChange.h"
#include "layers/ImageTransformer.h"
#include "layers/LayerOperations.h"

#include <QFileInfo>

namespace qiro {

namespace {

// The caption of "Appliquer un format" names the step.
constexpr int kStepFormat = 622;

} // namespace

std::array<Forma, Formats::kRows> Formats::fromLines(const QStringList& lines)
{
    std::array<Forma, kRows> out;
    // Lines past kRows are ignored and rows without a line stay empty; value() gives an empty
    // string for a missing field, so a line holding only a name and X yields empty Y, width and
    // height.
    for (int i = 0; i < kRows && i < lines.size(); ++i) {
        const QStringList f = Fields::split(lines[i]);
        Forma& row = out[size_t(i)];
        row.name = f.value(0);
        row.x = f.value(1);
        row.y = f.value(2);
        row.width = f.value(3);
        row.height = f.value(4);
    }
    return out;
}

QString Formats::cleaned(const QString& field)
{
    QString s = field;
    // Removing the separator and line breaks keeps each field to one field of one line, so toLines
    // always writes kRows lines that fromLines reads back as the same rows.
    s.remove(Fields::kSeparator);
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

QStringList Formats::toLines(const std::array<Forma, kRows>& rows)
{
    QStringList lines;
    for (const Forma& r : rows)
        lines << Fields::join(
            {cleaned(r.name), cleaned(r.x), cleaned(r.y), cleaned(r.width), cleaned(r.height)});
    return lines;
}

bool Formats::load(const QString& path)
{
    // Rows are emptied first, so a failed read leaves all twelve empty, and a missing file is
    // created by writing those empty rows.
    rows = {};
    if (!QFileInfo::exists(path)) return save(path);
    const std::optional<QStringList> lines = TextFile::readLines(path);
    if (!lines) return false;
    rows = fromLines(*lines);
    return true;
}

bool Formats::save(const QString& path) const
{
    return TextFile::writeLines(path, toLines(rows));
}

int Formats::add(const ImageLayer& image)
{
    // Example: rows 0 and 1 named and row 2 empty gives 2; row 11 is never filled here.
    for (int i = 0; i < kAddableRows; ++i) {
        Forma& r = rows[size_t(i)];
        if (!r.name.isEmpty()) continue;
        r = {image.name, QString::number(image.x), QString::number(image.y),
             QString::number(image.width()), QString::number(image.height())};
        return i;
    }
    return -1;
}

void Formats::clear()
{
    rows = {};
}

bool Formats::apply(Drawing& d, const Forma& format)
{
    const auto x = LayerOperations::parseInteger(format.x);
    const auto y = LayerOperations::parseInteger(format.y);
    const auto w = LayerOperations::parseInteger(format.width);
    const auto h = LayerOperations::parseInteger(format.height);
    if (!x || !y || !w || !h || !sizeAcceptable(*w, *h)) return false;
    const int index = d.selected();
    // Image 0 and hidden images are refused before any change opens, so nothing is recorded for
    // them.
    if (index <= 0 || index > d.lastIndex() || !d.image(index).visible) return false;

    // The size is checked above, so the resampling does not refuse it after
    // the crop has run; the steps are one step of the history.
    DrawingChange change(d, tag(kStepFormat));
    change->image(index).x = *x;
    change->image(index).y = *y;
    if (ImageTransformer::autoCrop(d, index).kind == TransformStatus::Kind::Failed) return false;
    return ImageTransformer::resampleSelected(d, *w, *h).done();
}

} // namespace qiro
