/*
 * Builds the layered benchmark drawing and the plain-copy baseline it is measured against.
 * layeredDrawing creates a shield drawing and, inside one silent change, gives image 0 a
 * near-white colour with a shield-outline opacity. It then adds kLayers images through the
 * program's insertion, each with an opacity map rendered from an anti-aliased greyscale mask by
 * mapOf. copyLayers only reads a finished drawing.
 */
#include "BenchDrawing.h"

#include "document/DrawingChange.h"
#include "layers/DrawingCreator.h"
#include "layers/ImageInsertion.h"

#include "Bitmap.h"

#include <QPainter>
#include <QPainterPath>
#include <cstring>
#include <vector>

namespace qiro::bench {

namespace {

// The opacity map of a mask drawn with anti-aliasing: 0..255 to 0..100.
OpacityMap mapOf(const QImage& mask)
{
    // The map is sized (height, width) and indexed at(y, x); the +127 rounds to nearest, so 255
    // gives 100, 128 gives 50 and 0 gives 0.
    OpacityMap map(mask.height(), mask.width());
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* m = mask.constScanLine(y);
        for (int x = 0; x < mask.width(); ++x)
            map.at(y, x) = quint8((m[x] * 100 + 127) / 255);
    }
    return map;
}

QImage newMask()
{
    QImage mask(kWidth, kHeight, QImage::Format_Grayscale8);
    mask.fill(0);
    return mask;
}

} // namespace

std::unique_ptr<Drawing> layeredDrawing(const QString& tempFolder, const QString& file)
{
    auto d = DrawingCreator::create(Drawing::Kind::Shield, kWidth, kHeight, "Bench", tempFolder,
                                    DisplayOptions());
    if (!d) return nullptr;
    d->filePath = file;
    d->updateWorkingFolder();
    // The benchmark drawing is built as a file reader builds one: no step.
    DrawingChange setUp(*d, kStepChange, DrawingChange::Record::Silently);

    // Image 0: the shield outline, opaque outside the shield.
    {
        QImage mask = newMask();
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        // Filling white first makes the outside of the shield opaque; the black path then leaves
        // the inside at opacity 0.
        p.fillRect(mask.rect(), Qt::white);
        QPainterPath shield;
        shield.moveTo(60, 60);
        shield.lineTo(780, 60);
        shield.lineTo(780, 600);
        shield.quadTo(780, 1000, 420, 1040);
        shield.quadTo(60, 1000, 60, 600);
        shield.closeSubpath();
        p.fillPath(shield, Qt::black);
        p.end();
        setUp->image(0).colour = newBitmap(kWidth, kHeight, 250, 250, 250);
        setUp->image(0).opacity = mapOf(mask);
    }
    for (int k = 1; k <= kLayers; ++k) {
        // Each layer gets its own colour: k = 7 gives red 280 % 256 = 24, green 97, blue 200.
        QImage colour = newBitmap(kWidth, kHeight, quint8(40 * k % 256), quint8(90 + k), 200);
        const int index =
            ImageInsertion::add(*d, colour, {}, "in", ImageInsertion::Variant::WorkingFolder);
        // One failed insertion fails the whole drawing, and the caller gets nullptr.
        if (index < 0) return nullptr;
        QImage mask = newMask();
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        if (k == 1) {
            p.fillRect(mask.rect(), Qt::white); // the field
        } else if (k == 2) {
            // Grey 128 becomes opacity 50 through mapOf.
            p.fillRect(QRect(0, 300, kWidth, 300), QColor(128, 128, 128)); // half-transparent band
        } else {
            // Position and size vary with k: k = 3 gives centre (441, 693), radius 171, half-axes
            // 171 and 128, and a bar under the ellipse.
            const int cx = 150 + (k * 97) % 540, cy = 150 + (k * 181) % 780;
            const int r = 60 + (k * 37) % 160;
            p.setBrush(Qt::white);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPoint(cx, cy), r, r * 3 / 4);
            p.drawRect(cx - r, cy + r, 2 * r, r / 3);
        }
        p.end();
        setUp->image(index).opacity = mapOf(mask);
    }
    d->select(1);
    setUp.finish();
    return d;
}

void copyLayers(benchmark::State& state, const Drawing& d)
{
    // Every layer writes from the start of this one buffer, colour bytes first and opacity bytes
    // after them, so it only needs room for one layer.
    std::vector<uchar> target(size_t(kWidth) * kHeight * 4);
    for (auto _ : state) {
        for (const ImageLayer& im : d.images()) {
            const size_t colour = size_t(im.colour.sizeInBytes());
            std::memcpy(target.data(), im.colour.constBits(), colour);
            std::memcpy(target.data() + colour, im.opacity.row(0),
                        size_t(im.width()) * size_t(im.height()));
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

} // namespace qiro::bench
