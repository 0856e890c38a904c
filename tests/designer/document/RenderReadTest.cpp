// Reading a drawing for rendering only: the same stack and settings as the
// full reader, read into memory, nothing written.
#include "DocumentTestSupport.h"
#include "EditDrawing.h"
#include "TestFiles.h"

#include "layers/DrawingCreator.h"
#include "layers/ImageInsertion.h"
#include "ptg/PtgReader.h"
#include "ptg/PtgWriter.h"

#include "Bitmap.h"
#include "Fields.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

using namespace qiro;
using qiro::test::edit;

// Builds a two-image drawing, writes it, reads it with the full reader as a reference, then checks
// that readForRendering gives the same stack and filters while leaving every file under the test
// folder untouched.
TEST(RenderRead, GivesTheStackOfTheFullReaderAndWritesNothing)
{
    test::useBuiltLanguageTable();
    test::TempDir dir;
    const QString path = dir.file("lion.ptg");
    auto d = DrawingCreator::create(Drawing::Kind::Shield, 40, 30, path, dir.path() + "/w/", {});
    ASSERT_TRUE(d);
    ASSERT_EQ(ImageInsertion::add(*d, newBitmap(6, 4, 200, 0, 0), "a", "in",
                                  ImageInsertion::Variant::WorkingFolder),
              1);
    ASSERT_EQ(ImageInsertion::add(*d, newBitmap(3, 3, 0, 0, 90), "b", "ex",
                                  ImageInsertion::Variant::WorkingFolder),
              2);
    // Image 2 is hidden and a filter line is set so that the comparisons below cover visibility
    // and filter settings, not only default values.
    edit(*d).image(2).visible = false;
    edit(*d).filterSettings = {"OM4" + QString(Fields::kSeparator) + "10" +
                               QString(Fields::kSeparator) + "0" + QString(Fields::kSeparator) +
                               "4"};
    // Both paths point at lion.ptg, so the writer puts the file where both readers look for it.
    d->filePath = d->documentFile = path;
    ASSERT_TRUE(PtgWriter::write(*d, DisplayOptions(), true));

    const QString temp = dir.path() + "/read/";
    QDir().mkpath(temp);
    // The full reader unpacks into its own folder in the same tree; it runs before the snapshot,
    // so its files already count as present.
    const PtgReader::Result full = PtgReader::read(path, temp);
    ASSERT_TRUE(full.drawing);
    // Lists every entry under the test folder, including hidden ones and subfolders, with its
    // modification time in milliseconds, sorted; a new, removed or rewritten file changes the
    // list.
    auto files = [&] {
        QStringList all;
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            all << it.next() + " " +
                       QString::number(it.fileInfo().lastModified().toMSecsSinceEpoch());
        all.sort();
        return all;
    };
    const QStringList before = files();
    const PtgReader::Result r = PtgReader::readForRendering(path);
    ASSERT_TRUE(r.drawing) << r.status.text.toStdString();
    EXPECT_EQ(files(), before);
    // No working folder is set, since the rendering read keeps everything in memory.
    EXPECT_TRUE(r.drawing->workingFolder.isEmpty());
    ASSERT_EQ(r.drawing->lastIndex(), full.drawing->lastIndex());
    for (int i = 0; i <= r.drawing->lastIndex(); ++i) {
        EXPECT_EQ(r.drawing->image(i).colour, full.drawing->image(i).colour) << i;
        EXPECT_EQ(r.drawing->image(i).opacity, full.drawing->image(i).opacity) << i;
        EXPECT_EQ(r.drawing->image(i).visible, full.drawing->image(i).visible) << i;
    }
    EXPECT_EQ(r.drawing->filterSettings(), full.drawing->filterSettings());
    EXPECT_EQ(r.drawing->generalFilter(), full.drawing->generalFilter());

    // A damaged file gives the reader's failure.
    ASSERT_TRUE(test::writeAll(dir.file("bad.ptg"), "PK\x03\x04rubbish"));
    // The file begins with the zip local header signature, but no valid archive follows it.
    const PtgReader::Result bad = PtgReader::readForRendering(dir.file("bad.ptg"));
    EXPECT_FALSE(bad.drawing);
    EXPECT_FALSE(bad.status.ok);
}
