/*
 * Keeps a language number as the first line of a text file and leaves the other lines unchanged;
 * resolve() creates an empty file when it cannot be read and writes the result back.
 */
#include "UserLanguageFile.h"

#include "Languages.h"
#include "TextFile.h"

namespace qiro {

int UserLanguageFile::resolve(const QString& path, const std::function<int()>& chooser)
{
    auto lines = TextFile::readLines(path);
    if (!lines) {
        TextFile::writeLines(path, {});
        lines = QStringList{};
    }
    int language = Languages::kFrench;
    if (lines->isEmpty()) {
        language = chooser ? chooser() : Languages::kFrench;
    } else {
        bool ok = false;
        language = lines->first().trimmed().toInt(&ok);
        if (!ok) language = Languages::kFrench;
    }
    // Checks a number returned by chooser() as well as one parsed from the first line, so only a
    // valid language is written back.
    if (!Languages::isValid(language)) language = Languages::kFrench;
    if (lines->isEmpty())
        lines->append(QString::number(language));
    else
        (*lines)[0] = QString::number(language);
    TextFile::writeLines(path, *lines);
    return language;
}

bool UserLanguageFile::store(const QString& path, int language)
{
    // An unreadable file counts as empty, so it is rewritten with the one line.
    QStringList lines = TextFile::readLines(path).value_or(QStringList{});
    if (lines.isEmpty())
        lines.append(QString::number(language));
    else
        lines[0] = QString::number(language);
    return TextFile::writeLines(path, lines);
}

} // namespace qiro
