#pragma once
// Small register packages written the way the delivered ones are: scrambled
// entry lines, the synonym and number lists, a picture archive of GIF members
// stored without their signature.

#include "TestFiles.h"

#include "GifCodec.h"
#include "Scrambler.h"
#include "TextFile.h"
#include "ZipArchive.h"

#include <QDir>
#include <QImage>
#include <QStringList>

namespace qiro::test {

inline QString registerLine(const QString& package, const QString& picture, const QString& name,
                            const QString& second, const QString& blazon)
{
    return QStringList{package, picture, name, second, blazon}.join(QLatin1Char('\t'));
}

inline QStringList scrambledLines(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        out << Scrambler::scramble(l, Scrambler::Positions::Register);
    return out;
}

// Writes dessins/<package>/<file> with the given entry lines, scrambled.
inline void writeEntries(const QString& dessins, const QString& package, const QStringList& lines,
                         const QString& file = QStringLiteral("entries.txt"))
{
    QDir().mkpath(dessins + QLatin1Char('/') + package);
    TextFile::writeLines(dessins + QLatin1Char('/') + package + QLatin1Char('/') + file,
                         scrambledLines(lines));
}

inline void writeLists(const QString& dessins, const QStringList& synonyms,
                       const QStringList& numbers = {})
{
    QDir().mkpath(dessins);
    TextFile::writeLines(dessins + QStringLiteral("/INDX.txt"), scrambledLines(synonyms));
    TextFile::writeLines(dessins + QStringLiteral("/INDC.txt"), scrambledLines(numbers));
}

// A GIF member as the archives store it: without its six-byte signature.
inline QByteArray storedGif(QColor colour, int w = 95, int h = 110)
{
    QImage img(w, h, QImage::Format_BGR888);
    img.fill(colour);
    return GifCodec::encode(img).mid(6);
}

inline void addPicture(const QString& dessins, const QString& package, const QString& member,
                       const QByteArray& stored)
{
    ZipArchive zip(dessins + QLatin1Char('/') + package + QLatin1Char('/') + package +
                   QStringLiteral(".img"));
    zip.addData(member, stored);
}

} // namespace qiro::test
