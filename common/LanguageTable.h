#pragma once
// A language table: one message per line (message N is line N + 1), each line
// scrambled on disk and holding the message in the eight languages separated
// by "¤" (see Fields::field for the rule of missing fields).
//
// The whole table is kept, and beside it the list of the current language's
// texts, one per message.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qiro {

class LanguageTable {
public:
    // Reads and unscrambles a table file; false (and the table unchanged) when
    // it cannot be read.
    bool load(const QString& path);
    // The same from the bytes of a table file (a member of a package read into
    // memory); false when they are larger than a text file may be.
    bool loadData(const QByteArray& bytes);
    // Sets the already unscrambled lines (tools and tests).
    void setLines(QStringList lines);

    int size() const { return int(lines_.size()); }
    const QStringList& lines() const { return lines_; }
    int language() const { return language_; }

    // Rebuilds the current-language list for language (1..8; others give 1).
    void setLanguage(int language);

    // The current language's text of message n. A number beyond the table is a
    // programming error: it is logged and a visible placeholder is returned.
    QString message(int n) const;
    // Field `language` of line n of the whole table.
    QString messageIn(int n, int language) const;
    // Replaces message n of the current language only (the application title
    // takes the place of message 0).
    void setCurrentMessage(int n, const QString& text);
    // True when text equals message n in any language of the table.
    bool isMessageInAnyLanguage(int n, const QString& text) const;

    // The table of this program (the designer's, or the retoucher's in the
    // retoucher), used by msg().
    static LanguageTable& global();

private:
    QStringList lines_;
    QStringList current_;
    int language_ = 1;
};

// The current language's text of message n of the program's table.
inline QString msg(int n)
{
    return LanguageTable::global().message(n);
}

} // namespace qiro

namespace qiro {
// Marks a message number used as a tag in a table (actions, controls), so that
// the check of the delivered table finds every number the code uses.
constexpr int tag(int n)
{
    return n;
}
} // namespace qiro
