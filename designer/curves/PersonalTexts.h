#pragma once
// The user's own texts of the curves editor ("sourcesv/leztexts.txt"): one
// plain text a line, kept sorted without duplicates, written back whole
// after every change. A file that cannot be read is replaced by an empty one.

#include <QString>
#include <QStringList>

namespace qiro::curves {

class PersonalTexts {
public:
    // At most this many texts are kept from the file.
    static constexpr int kMaxTexts = 10000;

    // Reads the list; a missing or unreadable file is written empty.
    bool load(const QString& path, QString* error = nullptr);
    const QStringList& texts() const { return texts_; }
    // Adds a text (tabs and line breaks made blanks; empty texts refused);
    // false when it was there already or could not be written, and when the
    // list holds kMaxTexts already (error says so; the file is kept).
    bool add(const QString& text, QString* error = nullptr);
    bool remove(int index, QString* error = nullptr);

    // The mottos of the devises file: each unscrambled line is cut at "%";
    // every piece ended by a "%" is a motto (text after the last one is
    // not). Sorted.
    static QStringList mottos(const QStringList& unscrambledLines);

private:
    bool save(QString* error);
    QString path_;
    QStringList texts_;
};

} // namespace qiro::curves
