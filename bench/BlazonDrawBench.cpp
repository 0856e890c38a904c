// From blazon to saved drawing: reading a blazon of five charges, building
// its arms (shield, field, ordinary, charges placed and coloured) and
// writing the drawing file, against the baseline of creating the same
// layers by the model directly (the finished bitmaps added to a new drawing)
// and writing it, in the same run. The budget is one second.
#include "BenchRatio.h"

#include "blazon/ArmsBuilder.h"
#include "blazon/BlazonParser.h"
#include "document/Drawing.h"
#include "layers/DrawingCreator.h"
#include "layers/ImageInsertion.h"
#include "ptg/PtgWriter.h"

#include "ZipArchive.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace qiro;

namespace {

// In memory where the system has it: the figure is the work, not the disk.
QString tempPattern()
{
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/qiro-bench-XXXXXX")
                                                     : QDir::tempPath() + "/qiro-bench-XXXXXX";
}

const QString kBlazon = QStringLiteral("De gueules à la fasce d'argent accompagnée de cinq étoiles "
                                       "d'or, trois en chef et deux en pointe");
// A quartered coat with three charges in each quarter.
const QString kQuartered = QStringLiteral(
    "Écartelé : aux 1 et 4 d'azur à trois fleurs de lys d'or ; aux 2 et 3 de gueules à trois "
    "besants d'argent");

struct Folder {
    QTemporaryDir dir{tempPattern()};
    Paths paths;
    Folder()
    {
        for (const char* package : {"ezxelem.zip", "ezxpal.zip"}) {
            ZipArchive zip(QStringLiteral(QIRO_PACKAGE_DIR "/") + package);
            if (!zip.extractAll(dir.path(), ZipArchive::Folders::KeepFolders))
                std::fprintf(stderr, "cannot unpack %s\n", package);
        }
        paths = Paths(dir.path());
    }
};

Folder& folder()
{
    static Folder f;
    return f;
}

void save(Drawing& d, const QString& path)
{
    d.filePath = d.documentFile = path;
    PtgWriter::write(d, DisplayOptions(), true);
}

void BM_BlazonToSavedDrawing(benchmark::State& state, const QString& blazon)
{
    QTemporaryDir out{tempPattern()};
    blazon::ArmsBuildOptions options;
    options.tempFolder = out.path() + "/temp/";
    for (auto _ : state) {
        const blazon::BlazonReading r = blazon::BlazonParser().read(blazon);
        blazon::ArmsBuild b =
            blazon::ArmsBuilder(folder().paths).build(r.arms, blazon, "Armes", options);
        if (!b.drawing)
            state.SkipWithError("not built");
        else
            save(*b.drawing, out.path() + "/armes.ptg");
    }
}
BENCHMARK_CAPTURE(BM_BlazonToSavedDrawing, Fess, kBlazon)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_CAPTURE(BM_BlazonToSavedDrawing, Quartered, kQuartered)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

// The same layers added by the model directly, then saved.
void BM_SameLayersByTheModel(benchmark::State& state, const QString& blazon)
{
    QTemporaryDir out{tempPattern()};
    blazon::ArmsBuildOptions options;
    options.tempFolder = out.path() + "/temp/";
    const blazon::BlazonReading r = blazon::BlazonParser().read(blazon);
    const blazon::ArmsBuild built =
        blazon::ArmsBuilder(folder().paths).build(r.arms, blazon, "Modele", options);
    if (!built.drawing) {
        state.SkipWithError("not built");
        return;
    }
    std::vector<std::pair<QImage, QString>> layers;
    for (int i = 0; i <= built.drawing->lastIndex(); ++i)
        layers.emplace_back(built.drawing->image(i).colour, built.drawing->image(i).name);
    for (auto _ : state) {
        auto d =
            DrawingCreator::create(Drawing::Kind::Shield, DrawingCreator::kShieldWidth,
                                   DrawingCreator::kShieldHeight, "Direct", options.tempFolder, {});
        ImageInsertion::add(*d, layers[0].first, layers[0].second, "in",
                            ImageInsertion::Variant::WorkingFolder, ImageInsertion::Mode::Shield);
        for (size_t i = 1; i < layers.size(); ++i)
            ImageInsertion::add(*d, layers[i].first, layers[i].second, "in",
                                ImageInsertion::Variant::WorkingFolder);
        save(*d, out.path() + "/direct.ptg");
    }
}
BENCHMARK_CAPTURE(BM_SameLayersByTheModel, Fess, kBlazon)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);
BENCHMARK_CAPTURE(BM_SameLayersByTheModel, Quartered, kQuartered)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

} // namespace

int main(int argc, char** argv)
{
    // Text and pictures need a platform, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return bench::runWithRatios(argc, argv,
                                {{"BM_BlazonToSavedDrawing/Fess/min_time:3.000",
                                  "BM_SameLayersByTheModel/Fess/min_time:3.000"},
                                 {"BM_BlazonToSavedDrawing/Quartered/min_time:3.000",
                                  "BM_SameLayersByTheModel/Quartered/min_time:3.000"}},
                                10);
}
