/*
 * Loads a message table whose lines are scrambled, unscrambles every line, and keeps the whole
 * table beside a list that holds only the current language's field of each line. setLines always
 * rebuilds that list through setLanguage with the stored language, so a new table keeps the chosen
 * language. message reads the prebuilt list, while messageIn and isMessageInAnyLanguage split the
 * full line on every call. Numbers outside the table log a warning and give a visible placeholder
 * instead of failing.
 */
#include "LanguageTable.h"

#include "Fields.h"
#include "Languages.h"
#include "Scrambler.h"
#include "TextFile.h"

#include <QDebug>

namespace qiro {

static QStringList unscrambled(QStringList lines)
{
    for (QString& l : lines)
        l = Scrambler::unscramble(l);
    return lines;
}

bool LanguageTable::load(const QString& path)
{
    auto lines = TextFile::readLines(path);
    if (!lines) return false;
    setLines(unscrambled(std::move(*lines)));
    return true;
}

bool LanguageTable::loadData(const QByteArray& bytes)
{
    // Size and line count are checked before decoding, so oversized bytes leave the current table
    // untouched.
    if (bytes.size() > TextFile::kMaxSize || TextFile::lineCount(bytes) > TextFile::kMaxLines)
        return false;
    setLines(unscrambled(TextFile::decodeLines(bytes)));
    return true;
}

void LanguageTable::setLines(QStringList lines)
{
    lines_ = std::move(lines);
    // Without this rebuild, current_ would still hold the texts of the previous table.
    setLanguage(language_);
}

void LanguageTable::setLanguage(int language)
{
    // Any invalid number falls back to Languages::kFrench and is stored, so language() reports the
    // language actually used.
    language_ = Languages::isValid(language) ? language : Languages::kFrench;
    current_.clear();
    current_.reserve(lines_.size());
    for (const QString& l : lines_)
        current_ << Fields::field(l, language_);
}

static QString missing(int n)
{
    qWarning("qiro: language message %d is not in the table", n);
    return QStringLiteral("[message %1]").arg(n);
}

QString LanguageTable::message(int n) const
{
    if (n < 0 || n >= current_.size()) return missing(n);
    return current_[n];
}

QString LanguageTable::messageIn(int n, int language) const
{
    if (n < 0 || n >= lines_.size()) return missing(n);
    return Fields::field(lines_[n], language);
}

void LanguageTable::setCurrentMessage(int n, const QString& text)
{
    // An out-of-range n is ignored silently, unlike message, which logs it.
    if (n >= 0 && n < current_.size()) current_[n] = text;
}

bool LanguageTable::isMessageInAnyLanguage(int n, const QString& text) const
{
    if (n < 0 || n >= lines_.size()) return false;
    // Languages are numbered 1..kCount, so field 0 is never compared.
    for (int l = 1; l <= Languages::kCount; ++l)
        if (Fields::field(lines_[n], l) == text) return true;
    return false;
}

LanguageTable& LanguageTable::global()
{
    static LanguageTable table;
    return table;
}

} // namespace qiro
