#pragma once
// The motifs of semés: small pattern pictures whose zones are painted in
// pure marker-like colours, one colour per zone class, with black outlines.
// They come in categories: the motif archives of the program folder
// (sources/motifs/NAME.zip) and, last, the user's own motif folder.

#include <QImage>
#include <QString>
#include <vector>

namespace qiro {

class Paths;

struct MotifCategory {
    const char* shown;   // the caption of the category combo
    const char* archive; // base name of the archive; null for the user's folder
};

struct Motif {
    QString key;   // "ARCHIVE¤ENTRY" for an archive's motif, the file's path otherwise
    QString label; // the tile's hint and the motif combo's text
    QImage picture;
};

class SemeMotifs {
public:
    static constexpr qint64 kMaxMotifBytes = 16LL * 1024 * 1024;
    static constexpr int kMaxMotifs = 2000;

    static const std::vector<MotifCategory>& categories();
    // The archive of category c ("" for the user's folder or a wrong index).
    static QString archiveOf(const Paths& paths, int category);
    // The motifs of a category, in the alphabetical order of their entries
    // (files); members or files that are not readable pictures are left out.
    static std::vector<Motif> list(const Paths& paths, int category);
    // The motifs of one archive.
    static std::vector<Motif> fromArchive(const QString& archive);
    // A motif given as a file or as ARCHIVE.zip:ENTRY (qiro-cli); a null
    // picture when it cannot be read.
    static Motif load(const QString& source);
    // Why fromArchive() would not show every motif of an archive of `count`
    // pictures whose largest member is `largest` bytes (more than kMaxMotifs,
    // a member beyond kMaxMotifBytes), as one line; empty when it would.
    // What writes motif archives checks it first.
    static QString archiveRefusal(qsizetype count, qint64 largest);
    // An entry's label: its name without the extension and without its first
    // six characters.
    static QString labelOf(const QString& name);
};

} // namespace qiro
