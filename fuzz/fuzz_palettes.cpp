// libFuzzer harness: a tincture palette and its furs as a program folder
// received from elsewhere holds them. The first byte chooses which picture
// of a small valid palette the rest of the input replaces (a tincture, its
// display picture, or a fur); the set is loaded and every entry's picture,
// texture, preview and tile made.
#include "FuzzSupport.h"

#include "colouring/Palettes.h"
#include "colouring/TinctureSet.h"
#include "shell/Paths.h"

#include "Pictures.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace qiro;
    fuzz::setUp();
    if (size < 1) return 0;
    static const Paths paths(fuzz::scratch() + QStringLiteral("program"));
    const QString name = Palettes::paletteName(QLatin1Char('A'));
    const QString full = Palettes::fullFolder(paths, name);
    const QString display = Palettes::displayFolder(paths, name);
    // The valid palette: eleven small tinctures, two furs of ermine.
    const auto reset = [&] {
        for (const QString& folder : {full, display, paths.furs()}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
        for (int k = 0; k < Palettes::kTinctures; ++k) {
            QImage tile(24, 16, QImage::Format_BGR888);
            tile.fill(QColor::fromHsv(k * 30, 200, 100 + k * 10));
            const QByteArray jpeg = Pictures::encodeJpeg(tile, 75);
            for (const QString& folder : {full, display}) {
                QFile f(folder + Palettes::fileName(QLatin1Char('A'), k));
                if (f.open(QIODevice::WriteOnly)) f.write(jpeg);
            }
        }
        QImage fur(12, 12, QImage::Format_BGR888);
        fur.fill(QColor(0, 255, 0));
        fur.setPixelColor(3, 3, QColor(255, 0, 0));
        for (const char* file : {"f01-Hermine.bmp", "f02-Vair.bmp"}) {
            QFile f(paths.furs() + QString::fromLatin1(file));
            if (f.open(QIODevice::WriteOnly)) f.write(Pictures::encodeBmp(fur));
        }
    };
    reset();
    const int role = data[0] % 3;
    const QString target = role == 0   ? full + Palettes::fileName(QLatin1Char('A'), data[0] % 11)
                           : role == 1 ? display + Palettes::fileName(QLatin1Char('A'), 2)
                                       : paths.furs() + QStringLiteral("f01-Hermine.bmp");
    QFile f(target);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data) + 1, qint64(size - 1));
    f.close();
    TinctureSet set;
    (void)set.load(paths, name);
    for (int n = 0; n < set.size(); ++n) {
        (void)set.picture(n);
        (void)set.displayPicture(n);
        (void)set.texture(n, 3, -2);
        (void)set.preview(n, 0, 0);
        (void)set.tileImage(n);
    }
    return 0;
}
