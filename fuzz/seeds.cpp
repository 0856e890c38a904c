// Writes the seed corpora of the harnesses into DIR/<harness>/: valid files
// of every kind (a drawing and its members, pictures, an archive, a small
// language table).
#include "HostileFiles.h"

#include "Bitmap.h"
#include "Pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

using namespace qiro;

namespace {

void put(const QString& dir, const QString& name, const QByteArray& data)
{
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + name);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(data);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    QImage picture = newBitmap(24, 17, 10, 120, 240);
    for (int y = 0; y < picture.height(); ++y)
        picture.scanLine(y)[y % 24 * 3] = 255;
    const auto members = test::drawingMembers(QStringLiteral("F"));
    put(root + "/fuzz_drawing", "drawing.ptg", test::rawZip(members));
    put(root + "/fuzz_drawing", "description.tmp", test::descriptionBytes(test::descriptionLines()));
    put(root + "/fuzz_zip", "drawing.zip", test::rawZip(members));
    std::vector<test::RawMember> stored = members;
    for (auto& m : stored)
        m.deflate = false;
    put(root + "/fuzz_zip", "stored.zip", test::rawZip(stored));
    put(root + "/fuzz_bmp", "picture.bmp", Pictures::encodeBmp(picture));
    put(root + "/fuzz_gif", "picture.gif", Pictures::encodeGif(picture));
    put(root + "/fuzz_jpeg", "picture.jpg", Pictures::encodeJpeg(picture, 75));
    put(root + "/fuzz_jpeg", "progressive.jpg", test::progressiveJpeg(24, 17, 10));
    put(root + "/fuzz_language", "table.txt",
        QByteArray("Langues\r\nOui\xA4Yes\xA4Si\r\nNon\xA4No\r\n\xA4\r\n%1 fichiers\xA4%1 files\r\n"));
    return 0;
}
