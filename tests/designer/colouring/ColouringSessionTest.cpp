/*
 * Tests the colouring history and ColouringSession. The history is a bounded list of picture and
 * opacity pairs with undo and redo. The session checks whether an image may be coloured, edits a
 * working copy through clicks whose return value is the number of pixels changed, keeps each
 * change in its history, and on validate writes picture, opacity and files back as one step of the
 * drawing's own history. The fixture builds a shield drawing whose two images have their files in
 * a temporary folder, and the tests read those files back.
 */
#include "ColouringFixtures.h"
#include "EditDrawing.h"
#include "TestFiles.h"

#include "colouring/ColouringHistory.h"
#include "colouring/ColouringSession.h"
#include "document/Drawing.h"
#include "document/DrawingHistory.h"

#include "LanguageTable.h"
#include "Pictures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace qiro;
using markers::Rgb;

namespace {

ColouringHistory::State stateOf(int v)
{
    // A single number marks both halves of a state. shown() reads it back from byte 2 of the
    // picture's first row, so these tests depend on newBitmap putting that value there.
    return {newBitmap(1, 1, quint8(v), 0, 0), OpacityMap(1, 1, quint8(v))};
}

int shown(const ColouringHistory& h)
{
    // Any state where the two halves differ would mean undo or redo moved one without the other.
    EXPECT_EQ(h.current().picture.constScanLine(0)[2], h.current().opacity.at(0, 0))
        << "picture and opacity map out of step";
    return h.current().picture.constScanLine(0)[2];
}

TEST(ColouringHistory, KeepsFiveStatesNewestFirst)
{
    ColouringHistory h;
    h.reset(stateOf(0));
    EXPECT_FALSE(h.canUndo());
    EXPECT_FALSE(h.undo()); // never an empty or discarded state
    EXPECT_EQ(shown(h), 0);
    for (int v = 1; v <= 6; ++v)
        h.push(stateOf(v));
    // Six pushes after the reset make seven states, but only five are kept: 2 to 6.
    EXPECT_EQ(h.size(), 5);
    EXPECT_EQ(shown(h), 6);
    for (int v : {5, 4, 3, 2}) {
        EXPECT_TRUE(h.undo());
        EXPECT_EQ(shown(h), v);
    }
    // 2 is now the oldest state kept, so undo returns false and the shown state stays put.
    EXPECT_FALSE(h.undo()); // 1 and 0 fell out
    EXPECT_EQ(shown(h), 2);
    EXPECT_TRUE(h.redo());
    EXPECT_EQ(shown(h), 3);
}

TEST(ColouringHistory, ANewStateAfterUndoingDiscardsTheNewerOnes)
{
    ColouringHistory h;
    h.reset(stateOf(0));
    for (int v = 1; v <= 5; ++v)
        h.push(stateOf(v));
    for (int i = 0; i < 4; ++i)
        h.undo();
    // States 0 to 5 make six, so 0 was dropped and four undos from 5 reach 1.
    EXPECT_EQ(shown(h), 1); // the fourth-oldest state
    // Pushing after undoing drops 2 to 5 from the redo side.
    h.push(stateOf(9));
    EXPECT_EQ(shown(h), 9);
    EXPECT_FALSE(h.canRedo());
    EXPECT_TRUE(h.undo());
    EXPECT_EQ(shown(h), 1);
    EXPECT_FALSE(h.undo()); // 0 fell out with the full history before
}

// A drawing of one shield image and one library image whose files are in
// a working folder.
struct ColouringDrawing {
    test::TempDir dir;
    Drawing d{10, 10, Drawing::Kind::Shield};
    // A 5 x 3 picture with a black column at x 2, splitting the white into two 2 x 3 zones of 6
    // pixels each.
    QImage sv = test::drawn({"..#..", "..#..", "..#.."});

    ColouringDrawing(const QString& origin = "in")
    {
        d.workingFolder = dir.path() + "/";
        for (int i = 0; i < 2; ++i) {
            ImageLayer im;
            im.name = QStringLiteral("im%1").arg(i);
            im.origin = origin;
            im.colour = sv;
            // OpacityMap takes height first and is indexed (row, column): the tests read pixel (4,
            // 0) as at(0, 4).
            im.opacity = OpacityMap(sv.height(), sv.width(), OpacityMap::kOpaque);
            im.setFiles(d.workingFolder + im.name);
            im.resetLinks(i);
            EXPECT_TRUE(Pictures::writeBmp(sv, im.colourFile));
            EXPECT_TRUE(Pictures::writeBmp(sv, im.svFile));
            EXPECT_TRUE(Pictures::writeBmp(sv, im.atFile));
            test::edit(d).images.push_back(im);
        }
        // Image 1 is selected. With image 0 selected, check refuses with message 172.
        d.select(1);
        // Resets the modified flag so the tests see only what the session does.
        d.markSaved();
    }
};

TEST(ColouringSession, RefusalsAtOpening)
{
    ColouringDrawing f;
    EXPECT_FALSE(ColouringSession::check(f.d).refused());
    f.d.select(0);
    const auto shield = ColouringSession::check(f.d);
    EXPECT_EQ(shield.message, 172);
    EXPECT_TRUE(shield.information);
    f.d.select(1);
    f.d.setVisible(1, false);
    EXPECT_EQ(ColouringSession::check(f.d).message, 166);
    f.d.setVisible(1, true);
    QFile::remove(f.d.image(1).atFile);
    const auto missing = ColouringSession::check(f.d);
    EXPECT_EQ(missing.message, 292);
    EXPECT_TRUE(missing.text.contains("im1"));
}

TEST(ColouringSession, PlainColourClicksUndoAndValidate)
{
    ColouringDrawing f;
    ColouringSession s;
    ASSERT_TRUE(s.open(f.d));
    s.tool = ColouringSession::Tool::Colour;
    s.ensemble = false;
    s.colour = {0, 0, 255};
    // Outside the image and on the outline nothing happens.
    EXPECT_EQ(s.click({5, 0}), 0);
    EXPECT_EQ(s.click({-1, 0}), 0);
    EXPECT_EQ(s.history().size(), 1);
    // Colours the 6 connected white pixels left of the black column. (3, 1), on the other side,
    // stays white.
    EXPECT_EQ(s.click({0, 0}), 6);
    EXPECT_EQ(test::at(s.result(), 1, 1), (Rgb{0, 0, 255}));
    EXPECT_EQ(test::at(s.result(), 3, 1), markers::kWhite);
    s.tool = ColouringSession::Tool::Transparent;
    s.transparentTolerance = 0;
    EXPECT_EQ(s.click({4, 2}), 6); // the connected white of the right zone
    EXPECT_EQ(s.opacity().at(0, 4), 0);
    EXPECT_EQ(test::at(s.result(), 4, 0), markers::kTransparentRed);
    // Undo restores picture and opacity together.
    EXPECT_TRUE(s.undo());
    // 100 is the value an untouched pixel's opacity reads.
    EXPECT_EQ(s.opacity().at(0, 4), 100);
    EXPECT_EQ(test::at(s.result(), 4, 0), markers::kWhite);
    EXPECT_TRUE(s.redo());

    QString error;
    ASSERT_TRUE(s.validate(&error)) << error.toStdString();
    EXPECT_TRUE(f.d.modified());
    const ImageLayer& im = f.d.image(1);
    EXPECT_EQ(test::at(im.colour, 0, 0), (Rgb{0, 0, 255}));
    EXPECT_EQ(im.opacity.at(2, 4), 0);
    // Pending file writes are flushed before the files are read back.
    DrawingHistory::flushAllFiles();
    EXPECT_EQ(test::at(Pictures::readBmp(im.colourFile), 0, 0), (Rgb{0, 0, 255}));
    EXPECT_EQ(test::at(Pictures::readBmp(im.atFile), 0, 0), (Rgb{0, 0, 255}));
    // The source drawing follows the opacity: transparent red where cleared.
    const QImage sv = Pictures::readBmp(im.svFile);
    // Pixels with opacity 0 are stored as transparent red in the source file, while opaque ones
    // keep their colour.
    EXPECT_EQ(test::at(sv, 4, 0), markers::kTransparentRed);
    EXPECT_EQ(test::at(sv, 0, 0), markers::kWhite);

    // One step of the drawing's history: undoing puts files and image back,
    // redoing puts the written bytes back.
    const QByteArray written = test::readAll(im.colourFile);
    const QByteArray writtenSv = test::readAll(im.svFile);
    f.d.history().undo();
    DrawingHistory::flushAllFiles();
    EXPECT_EQ(test::at(f.d.image(1).colour, 0, 0), markers::kWhite);
    EXPECT_EQ(test::at(Pictures::readBmp(f.d.image(1).svFile), 4, 0), markers::kWhite);
    EXPECT_FALSE(f.d.modified());
    f.d.history().redo();
    DrawingHistory::flushAllFiles();
    EXPECT_EQ(test::readAll(f.d.image(1).colourFile), written);
    EXPECT_EQ(test::readAll(f.d.image(1).svFile), writtenSv);
    EXPECT_TRUE(f.d.modified());
}

TEST(ColouringSession, AFailedWriteBackChangesNothing)
{
    ColouringDrawing f;
    ColouringSession s;
    ASSERT_TRUE(s.open(f.d));
    s.tool = ColouringSession::Tool::Colour;
    s.colour = {9, 9, 9};
    ASSERT_GT(s.click({0, 0}), 0);
    // The colour copy cannot be replaced (a folder stands there) after the
    // colour file was written: that one is put back.
    const QString at = f.d.image(1).atFile;
    const QByteArray colourBefore = test::readAll(f.d.image(1).colourFile);
    ASSERT_TRUE(QFile::remove(at));
    // A folder with a child stands where the colour copy file was, so that file cannot be written.
    ASSERT_TRUE(QDir().mkpath(at + "/x"));
    const int steps = f.d.history().count();
    QString error;
    EXPECT_FALSE(s.validate(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(f.d.modified());
    // The failed validate leaves the flag, the history count, the image and the colour file as
    // they were, and the session stays open.
    EXPECT_EQ(f.d.history().count(), steps);
    EXPECT_EQ(test::at(f.d.image(1).colour, 0, 0), markers::kWhite);
    EXPECT_EQ(test::readAll(f.d.image(1).colourFile), colourBefore);
    EXPECT_TRUE(s.isOpen());
}

TEST(ColouringSession, ColourOnlyValidationLeavesTheSourceDrawingAlone)
{
    ColouringDrawing f;
    ColouringSession s;
    ASSERT_TRUE(s.open(f.d));
    const QString sv = f.d.image(1).svFile;
    const QByteArray svBefore = test::readAll(sv);
    const QDateTime stamp = QFileInfo(sv).lastModified();
    s.tool = ColouringSession::Tool::Colour;
    s.colour = {9, 9, 9};
    ASSERT_GT(s.click({0, 0}), 0);
    ASSERT_TRUE(s.validate());
    DrawingHistory::flushAllFiles();
    EXPECT_EQ(test::readAll(sv), svBefore);
    // Only colour changed, so the source file is not rewritten: its bytes and its timestamp are
    // both unchanged.
    EXPECT_EQ(QFileInfo(sv).lastModified(), stamp);
    EXPECT_EQ(test::at(Pictures::readBmp(f.d.image(1).atFile), 0, 0), (Rgb{9, 9, 9}));
}

TEST(ColouringSession, EmptyTinctureSetColoursNothing)
{
    ColouringDrawing f;
    ColouringSession s;
    ASSERT_TRUE(s.open(f.d));
    // Tincture is the tool a freshly opened session starts with. With no tincture chosen, a click
    // changes nothing and adds no state.
    EXPECT_EQ(s.tool, ColouringSession::Tool::Tincture);
    EXPECT_EQ(s.click({0, 0}), 0);
    EXPECT_EQ(s.history().size(), 1);
}

TEST(ColouringSession, PipetteSetsTheColourOnly)
{
    ColouringDrawing f;
    ColouringSession s;
    ASSERT_TRUE(s.open(f.d));
    s.tool = ColouringSession::Tool::Pipette;
    s.colour = {1, 2, 3};
    // (2, 0) is on the black column. The pipette returns 0 changed pixels and adds no history
    // state.
    EXPECT_EQ(s.click({2, 0}), 0);
    EXPECT_EQ(s.colour, markers::kBlack);
    EXPECT_EQ(s.click({50, 0}), 0); // outside: unchanged
    EXPECT_EQ(s.colour, markers::kBlack);
    EXPECT_EQ(s.history().size(), 1);
}

TEST(ColouringSession, TypedSettings)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {{"12", 12}, {"-50", -50}, {"80", 50}, {"-999", -50},
                 {"abc", 0}, {"", 0},      {" 7 ", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(ColouringSession::settingFromText(c.text), c.value) << c.text;
}

} // namespace
