/*
 * Keeps the filter models in memory and mirrors them to the models file. read() loads the file,
 * and add() and remove() rewrite it whole through save(). Each line is built by modelLine and read
 * back by parseLine. Thumbnails are found only through the bare name of their stored path. apply()
 * copies a model's lines into a drawing as one history step, writes them to the drawing's working
 * folder and recomputes its results.
 */
#include "FilterModels.h"

#include "FilterResults.h"
#include "FilterSettings.h"

#include "document/DrawingChange.h"
#include "document/DrawingHistory.h"

#include "Bitmap.h"
#include "LanguageTable.h"
#include "Pictures.h"
#include "Prompter.h"
#include "SafeFile.h"
#include "TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

namespace qiro {

QString FilterModels::Model::thumbnailName() const
{
    return FilterSettings::bareName(thumbnailPath);
}

FilterModels::FilterModels(QString programFolder) : folder_(std::move(programFolder))
{
    // The trailing slash lets the plain concatenations below form paths, e.g. "C:/prog" becomes
    // "C:/prog/".
    if (!folder_.endsWith(QLatin1Char('/'))) folder_ += QLatin1Char('/');
}

QString FilterModels::modelsFile() const
{
    return folder_ + QStringLiteral("modfiltxt/Models.txt");
}

QString FilterModels::thumbnailFile(const Model& m) const
{
    const QString name = m.thumbnailName();
    // An empty name gives an empty path, which remove() checks before deleting anything.
    return name.isEmpty() ? QString() : folder_ + QStringLiteral("modfiltxt/") + name;
}

QString FilterModels::modelLine(bool shield, const QString& path, const QStringList& lines)
{
    // Example: shield, path "\modfiltxt\x.jpg", lines L1 and L2 give "E\modfiltxt\x.jpg%L1%L2".
    QString out = (shield ? QStringLiteral("E") : QStringLiteral("A")) + path;
    for (const QString& l : lines)
        out += QLatin1Char('%') + l;
    return out;
}

std::optional<FilterModels::Model> FilterModels::parseLine(const QString& line)
{
    if (line.isEmpty() || (line[0] != QLatin1Char('E') && line[0] != QLatin1Char('A')))
        return std::nullopt;
    // After the kind letter, the first piece is the path; empty pieces (from "%%" or a trailing
    // "%") are dropped from the settings.
    const QStringList parts = line.mid(1).split(QLatin1Char('%'));
    Model m;
    m.shield = line[0] == QLatin1Char('E');
    m.thumbnailPath = parts.value(0);
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (!parts[i].isEmpty()) m.lines << parts[i];
    return m;
}

void FilterModels::read()
{
    models_.clear();
    const auto lines = TextFile::readLines(modelsFile());
    // An unreadable file is replaced by an empty one, since models_ was just cleared; its folder
    // is created first.
    if (!lines) {
        QDir().mkpath(QFileInfo(modelsFile()).path());
        save();
        return;
    }
    for (const QString& line : *lines)
        if (auto m = parseLine(line)) models_.push_back(*m);
}

bool FilterModels::save(QString* error) const
{
    QStringList lines;
    for (const Model& m : models_)
        lines << modelLine(m.shield, m.thumbnailPath, m.lines);
    QByteArray bytes;
    if (!TextFile::writeLines(modelsFile(), lines, &bytes)) {
        if (error) *error = QStringLiteral("cannot write %1").arg(modelsFile());
        return false;
    }
    return true;
}

QRect FilterModels::armsPlacement(int w, int h)
{
    if (w <= 0 || h <= 0) return {0, 0, kThumbWidth, kThumbHeight};
    // w / h <= 122 / 156  <=>  156 w <= 122 h
    if (qint64(kThumbHeight) * w <= qint64(kThumbWidth) * h) {
        // The max keeps at least one pixel for very thin pictures.
        const int pw = std::max(1, int(qint64(w) * kThumbHeight / h));
        return {(kThumbWidth - pw) / 2, 0, pw, kThumbHeight};
    }
    const int ph = std::max(1, int(qint64(h) * kThumbWidth / w));
    return {0, (kThumbHeight - ph) / 2, kThumbWidth, ph};
}

QImage FilterModels::thumbnail(const QImage& composite, bool shield)
{
    QImage out = newBitmap(kThumbWidth, kThumbHeight);
    // A null composite leaves the thumbnail as newBitmap made it.
    if (composite.isNull() || out.isNull()) return out;
    const QRect place = shield ? QRect(0, 0, kThumbWidth, kThumbHeight)
                               : armsPlacement(composite.width(), composite.height());
    const QImage scaled =
        composite.scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&out);
    p.drawImage(place.topLeft(), scaled);
    p.end();
    return out;
}

FilterModels::Outcome FilterModels::add(const Drawing& d, const QImage& composite)
{
    const QString name = d.baseName() + QStringLiteral(".jpg");
    const QString file = folder_ + QStringLiteral("modfiltxt/") + name;
    // A base name that bareName rejects, such as one holding control characters, fails before any
    // file is touched.
    if (FilterSettings::bareName(name).isEmpty()) return Outcome::Failed;
    // No and Cancel both abandon the add.
    if (QFileInfo::exists(file) &&
        prompts().yesNoCancel(msg(309).arg(file)) != Prompter::Answer::Yes)
        return Outcome::Abandoned;
    QDir().mkpath(QFileInfo(file).path());
    if (!SafeFile::write(file, Pictures::encodeJpeg(thumbnail(composite, d.isShield()), 75)))
        return Outcome::Failed;
    Model m;
    m.shield = d.isShield();
    // Only the bare name of this path is used when it is read back.
    m.thumbnailPath = QStringLiteral("\\modfiltxt\\") + name;
    m.lines = d.filterSettings();
    models_.push_back(m);
    // Popping the model keeps the list equal to the file when saving fails.
    if (!save()) {
        models_.pop_back();
        return Outcome::Failed;
    }
    return Outcome::Done;
}

bool FilterModels::remove(int index)
{
    if (index < 0 || size_t(index) >= models_.size()) return false;
    const QString thumb = thumbnailFile(models_[size_t(index)]);
    // Another model may show the same thumbnail (two models made from one
    // drawing): it stays while one still names it.
    bool shared = false;
    for (size_t i = 0; i < models_.size(); ++i)
        if (int(i) != index && thumbnailFile(models_[i]) == thumb) shared = true;
    if (!thumb.isEmpty() && !shared) QFile::remove(thumb);
    models_.erase(models_.begin() + index);
    // The model is gone from the list even when the file cannot be rewritten; the return tells
    // which.
    return save();
}

bool FilterModels::matches(const Model& m, const Drawing& d)
{
    // Only the kind is compared, shield against arms.
    return m.shield == d.isShield();
}

bool FilterModels::apply(int index, Drawing& d) const
{
    if (index < 0 || size_t(index) >= models_.size()) return false;
    const Model& m = models_[size_t(index)];
    if (!matches(m, d)) return false;
    FilterResults::lastValidated() = m.lines;
    // The settings change is recorded as one history step under kStepFilters.
    DrawingChange change(d, kStepFilters);
    change->filterSettings = m.lines;
    // The settings member of the drawing's working folder follows.
    if (!d.workingFolder.isEmpty()) {
        const QString fil = d.workingFolder + d.baseName() + QStringLiteral(".fil");
        QDir().mkpath(d.workingFolder);
        change.aboutToWrite(fil);
        TextFile::writeLines(fil, m.lines);
    }
    // With silently false, storing the recomputed results is recorded as a step.
    FilterResults::recompute(d, QDir(folder_).absolutePath(), false);
    return true;
}

} // namespace qiro
