// libFuzzer harness: a register package received from elsewhere. The first
// byte chooses which file of a small valid package the rest of the input
// replaces (an entry file, the synonym or number list, the picture archive,
// or an index file the build wrote); the index is then built (or loaded),
// searched, and every picture read.
#include "FuzzSupport.h"

#include "registers/RegisterIndex.h"

#include "GifCodec.h"
#include "Scrambler.h"
#include "TextFile.h"
#include "ZipArchive.h"

#include <QDir>
#include <QFile>

namespace {

using namespace qiro;

QStringList scrambled(const QStringList& lines)
{
    QStringList out;
    for (const QString& l : lines)
        out << Scrambler::scramble(l, Scrambler::Positions::Register);
    return out;
}

// A package "reg" of three entries with their pictures, and the lists.
void writePackage(const QString& dessins)
{
    QDir(dessins).removeRecursively();
    QDir().mkpath(dessins + QStringLiteral("/reg"));
    TextFile::writeLines(dessins + QStringLiteral("/INDX.txt"),
                         scrambled({QStringLiteral("lion$lionne$"), QStringLiteral("croix$")}));
    TextFile::writeLines(dessins + QStringLiteral("/INDC.txt"),
                         scrambled({QStringLiteral("2e$2")}));
    QStringList entries;
    for (int i = 0; i < 3; ++i)
        entries << QStringList{QStringLiteral("reg"), QStringLiteral("p%1.gif").arg(i),
                               QStringLiteral("Name %1").arg(i), QStringLiteral("Arms"),
                               QStringLiteral("D'or au lion de gueules")}
                       .join(QLatin1Char('\t'));
    TextFile::writeLines(dessins + QStringLiteral("/reg/entries.txt"), scrambled(entries));
    QImage img(9, 7, QImage::Format_BGR888);
    img.fill(Qt::blue);
    ZipArchive(dessins + QStringLiteral("/reg/reg.img"))
        .addData(QStringLiteral("p0.gif"), GifCodec::encode(img).mid(6));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::setUp();
    if (size < 1) return 0;
    const QString dessins = fuzz::scratch() + QStringLiteral("dessins");
    writePackage(dessins);
    const int role = data[0] % 6;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const QStringList targets = {QStringLiteral("/reg/entries.txt"), QStringLiteral("/INDX.txt"),
                                 QStringLiteral("/INDC.txt"), QStringLiteral("/reg/reg.img")};
    RegisterIndex index;
    if (role < targets.size()) {
        QFile f(dessins + targets[role]);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
        f.close();
        (void)index.build(dessins);
    } else {
        // An index file of a package built before: the load must refuse it
        // cleanly or read it whole.
        (void)index.build(dessins);
        const int number = role == 4 ? 26 : 24;
        QFile f(dessins + QLatin1Char('/') + RegisterIndex::fileName(number));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
        f.close();
        (void)index.load(dessins);
    }
    (void)index.search(QStringLiteral("lion gueules"));
    (void)index.codeOf(QStringLiteral("lion"));
    for (int n = 0; n < index.entryCount() && n < 16; ++n)
        (void)index.picture(dessins, n);
    return 0;
}
