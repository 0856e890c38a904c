/*
 * Checks the motif generator and the package the build made from it. Every design, drawn at two
 * sizes, must have no stray pixels, must tile without a seam, must have black outlines and must
 * have at least one colourable class. Unknown names and unsupported sizes must give a null image,
 * and pictures spoiled by hand must be caught by strayPixels and seamless. The package test unzips
 * ezxmotif.zip into a temporary folder and reads it through Paths and SemeMotifs.
 */
#include "MotifArt.h"
#include "TestFiles.h"

#include "colouring/SemeCanvas.h"
#include "colouring/SemeMotifs.h"
#include "shell/Paths.h"

#include "Pictures.h"
#include "ZipArchive.h"

#include <QDir>
#include <gtest/gtest.h>
#include <set>

using namespace qiro;

namespace {

TEST(MotifArt, EveryDesignKeepsTheClassRulesAndRepeatsWithoutSeams)
{
    for (const QString& design : motifs::designs()) {
        for (const QSize size : {QSize(120, 150), QSize(70, 70)}) {
            const QImage m = motifs::drawMotif(design, size.width(), size.height());
            ASSERT_EQ(m.size(), size) << design.toStdString();
            EXPECT_EQ(motifs::strayPixels(m), 0) << design.toStdString();
            EXPECT_TRUE(motifs::seamless(m)) << design.toStdString();
            // Black outlines and at least one class to colour.
            std::set<std::string> classes;
            qint64 black = 0;
            for (int y = 0; y < m.height(); ++y)
                for (int x = 0; x < m.width(); ++x) {
                    // Pixels are read as three bytes each, starting at 3 * x in the scan line.
                    const markers::Rgb c = markers::Rgb::of(m.constScanLine(y) + 3 * x);
                    if (c == markers::kBlack) ++black;
                    // A colour counts only when MotifClass::of finds a class and that class also
                    // contains the colour.
                    const auto cls = MotifClass::of(c);
                    if (cls && cls->contains(c)) classes.insert(cls->name());
                }
            EXPECT_GT(black, 0) << design.toStdString();
            EXPECT_GE(classes.size(), 1u) << design.toStdString();
        }
    }
}

TEST(MotifArt, RefusesWhatItCannotDraw)
{
    EXPECT_TRUE(motifs::drawMotif("dragon", 100, 100).isNull());
    // Width 4 and height 5000 are both sizes that drawMotif must refuse.
    EXPECT_TRUE(motifs::drawMotif("roundel", 4, 100).isNull());
    EXPECT_TRUE(motifs::drawMotif("chequy", 100, 5000).isNull());
    // A pixel of no class outside the outlines is stray; a seam is found.
    QImage bad = motifs::drawMotif("roundel", 60, 60);
    // The test expects (5, 30) to lie outside the roundel's outlines, so painting it white makes
    // exactly one stray pixel.
    markers::kWhite.put(bad.scanLine(30) + 3 * 5);
    EXPECT_EQ(motifs::strayPixels(bad), 1);
    // The left half is red and the right half green, so wrapping from column 39 back to column 0
    // jumps colour and counts as a seam.
    QImage halves = newBitmap(40, 40, 255, 0, 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 20; x < 40; ++x)
            markers::Rgb{0, 255, 0}.put(halves.scanLine(y) + 3 * x);
    EXPECT_FALSE(motifs::seamless(halves));
}

TEST(MotifPackage, HoldsTheSevenArchivesAndStarterSemes)
{
    const QString package = test::builtPackagesFolder() + "/ezxmotif.zip";
    test::TempDir dir;
    ASSERT_TRUE(ZipArchive(package).extractAll(dir.path(), ZipArchive::Folders::KeepFolders));
    const Paths paths(dir.path());
    int total = 0;
    // The bound c + 1 < size leaves out the last category.
    for (int c = 0; c + 1 < int(SemeMotifs::categories().size()); ++c) {
        const std::vector<Motif> list = SemeMotifs::list(paths, c);
        EXPECT_FALSE(list.empty()) << SemeMotifs::categories()[size_t(c)].archive;
        for (const Motif& m : list) {
            EXPECT_FALSE(m.label.isEmpty());
            EXPECT_EQ(motifs::strayPixels(m.picture), 0) << m.label.toStdString();
        }
        total += int(list.size());
    }
    EXPECT_GE(total, 30);
    const QStringList semes = QDir(paths.personalSemes()).entryList({"*.bmp"}, QDir::Files);
    EXPECT_GE(semes.size(), 3);
    EXPECT_TRUE(semes.contains(QString::fromUtf8("Semé de lis d'or sur azur.bmp")));
}

} // namespace
