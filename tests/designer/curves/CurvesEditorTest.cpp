// The editor behind the window: its preferences file, the zoom controls, the
// questions before a drawing is replaced, saving and reopening, undo, and
// the automatic welding's questions.

#include "CurveFixtures.h"

#include "curves/CurvesEditor.h"
#include "curves/CurvesMessages.h"
#include "curves/CurvesPreferences.h"
#include "curves/VtgFile.h"

#include "Scrambler.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "TextFile.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::curves;
using namespace qiro::curves::test;

namespace {

class CurvesEditorTest : public ::testing::Test {
protected:
    // Every test loads the message table from the build's staged data and chooses language 2; the
    // prompt texts compared below come from that table.
    void SetUp() override
    {
        ASSERT_TRUE(CurvesMessages::table().load(
            QStringLiteral(QIRO_BINARY_DIR "/data/stage/ezxcourb/sourcesv/QOMLangues.txt")));
        CurvesMessages::table().setLanguage(2);
    }
    // An editor holding one modified two-anchor trace.
    void draw(CurvesEditor& e)
    {
        // beginTrace returns the new trace's index. The two anchors lie 100 apart, so totalLength
        // is 100 at 100 % and 200 at 200 %. commit records one step, listed in the undo names as
        // "Create a point", and leaves the editor modified.
        const int i = TraceEditing::beginTrace(e.edit(), TextFormat{});
        TraceEditing::appendAnchor(e.edit(), i, {10, 10});
        TraceEditing::appendAnchor(e.edit(), i, {110, 10});
        e.commit(step::CreatePoint);
    }
    // Each test gets its own temporary folder for the preference and .vtg files.
    qiro::test::TempDir dir;
};

TEST_F(CurvesEditorTest, PreferencesAreCompletedAndFoldersChecked)
{
    // The file holds a ZD value, a DP1 entry pointing at a missing folder, an empty ZE and an
    // unknown XX line. Loading rewrites it as 30 lines: defaults are filled in (OA1 first,
    // OD16777215 fourth), the missing folder is replaced by imgvtg under the given program path,
    // and ZD255 stays in place.
    const QString file = dir.file("preverences.txt");
    ASSERT_TRUE(qiro::test::writeAll(file, "ZD255\r\nDP1/no/such/folder\r\nZE\r\nXX kept?\r\n"));
    CurvesPreferences p;
    ASSERT_TRUE(p.load(file, dir.path()));
    const auto lines = TextFile::readLines(file);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 30);
    EXPECT_EQ(lines->at(0), "OA1");
    EXPECT_EQ(lines->at(3), "OD16777215");
    EXPECT_EQ(lines->at(6), "DP1" + dir.path() + "/imgvtg/");
    EXPECT_EQ(lines->at(14), "ZD255");
    EXPECT_EQ(p.traceColour(), 255);
    // Present but empty: the fallback colour of the grid.
    EXPECT_EQ(p.gridMajorColour(), 0x00D9D9B3);
    EXPECT_EQ(p.previewWidth(), 1);
    // An active folder that exists is used; an inactive one is not.
    ASSERT_TRUE(QDir().mkpath(dir.file("mine")));
    // DB is active and its folder exists, so the folder is kept. DJ is inactive, so after the
    // reload it falls back to imajpg under the program path.
    p.setFolder("DB", true, dir.file("mine"));
    p.setFolder("DJ", false, dir.file("mine"));
    p.setValue("ZG", "10");
    ASSERT_TRUE(p.save());
    CurvesPreferences again;
    ASSERT_TRUE(again.load(file, dir.path()));
    EXPECT_EQ(again.folder("DB"), dir.file("mine"));
    EXPECT_EQ(again.folder("DJ"), dir.path() + "/imajpg/");
    EXPECT_EQ(again.previewWidth(), 15);
}

TEST_F(CurvesEditorTest, ZoomHundreds)
{
    // hundredsUp moves to the next hundred strictly above the value, capped at 500. hundredsDown
    // moves to the next hundred strictly below, floored at 100. For example, 245 gives 300 and
    // 200, 500 gives 500 and 400, and 20 gives 100 both ways.
    struct Case {
        int from, up, down;
    } cases[] = {
        {245, 300, 200}, {300, 400, 200}, {100, 200, 100}, {500, 500, 400}, {20, 100, 100}};
    for (const Case& c : cases) {
        EXPECT_EQ(CurvesEditor::hundredsUp(c.from), c.up) << c.from;
        EXPECT_EQ(CurvesEditor::hundredsDown(c.from), c.down) << c.from;
    }
    CurvesEditor e;
    draw(e);
    // screen holds three entries per anchor (in, anchor, out), so index 4 is the second anchor
    // (110, 10). Its y value traces as (10 - 1000) * 2 + 1000 = -980.
    e.setZoomPercent(200);
    // (110 - 1000) * 2 + 1000
    EXPECT_EQ(e.drawing().traces[0].screen[4], QPoint(-780, -980));
    EXPECT_EQ(e.drawing().traces[0].totalLength, 200);
}

TEST_F(CurvesEditorTest, ModifiedDrawingIsNeverReplacedWithoutAsking)
{
    // ScopedPrompter supplies the scripted answers and, for the save dialog, the scripted paths.
    qiro::test::ScopedPrompter prompter;
    CurvesEditor e;
    draw(e);
    ASSERT_TRUE(e.isModified());
    // Cancel keeps it.
    prompter->answers = {Prompter::Answer::Cancel};
    EXPECT_FALSE(e.newDrawing());
    EXPECT_EQ(e.drawing().traces.size(), 1u);
    EXPECT_EQ(prompter->texts(), QStringList({"Save the changes to the drawing ?"}));
    // Yes, but the save fails: the command stops, the drawing stays.
    prompter->answers = {Prompter::Answer::Yes};
    // The path lies inside a folder that does not exist, so the save fails. newDrawing then
    // returns false and keeps the modified drawing.
    prompter->paths = {dir.file("missing-folder/x.vtg")};
    EXPECT_FALSE(e.newDrawing());
    EXPECT_EQ(e.drawing().traces.size(), 1u);
    EXPECT_TRUE(e.isModified());
    EXPECT_TRUE(prompter->texts().last().startsWith("Saving failed:"));
    // Yes and a good file: saved, then replaced.
    prompter->answers = {Prompter::Answer::Yes};
    // This path has no extension, and the file is written as scroll.vtg.
    prompter->paths = {dir.file("scroll")};
    EXPECT_TRUE(e.newDrawing());
    EXPECT_TRUE(e.drawing().traces.empty());
    EXPECT_TRUE(QFileInfo::exists(dir.file("scroll.vtg")));
    // An unmodified drawing is replaced without a question.
    const size_t asked = prompter->asked.size();
    EXPECT_TRUE(e.open(dir.file("scroll.vtg")));
    EXPECT_EQ(prompter->asked.size(), asked);
    EXPECT_EQ(e.drawing().traces.size(), 1u);
    EXPECT_EQ(e.displayName(), "scroll");
}

TEST_F(CurvesEditorTest, SavingKeepsWhatTheFileHolds)
{
    qiro::test::ScopedPrompter prompter;
    CurvesEditor e;
    // With no trace, saveAs reports the problem and writes no file.
    EXPECT_FALSE(e.saveAs(dir.file("empty.vtg")));
    EXPECT_EQ(prompter->texts(), QStringList({"There is no trace to save."}));
    EXPECT_FALSE(QFileInfo::exists(dir.file("empty.vtg")));
    draw(e);
    // This second trace has a single anchor. After saveAs only the two-anchor trace remains, and
    // the editor is no longer modified.
    const int lone = TraceEditing::beginTrace(e.edit(), TextFormat{});
    TraceEditing::appendAnchor(e.edit(), lone, {5, 5});
    e.commit(step::CreatePoint);
    ASSERT_TRUE(e.saveAs(dir.file("two.vtg")));
    EXPECT_FALSE(e.isModified());
    EXPECT_EQ(e.drawing().traces.size(), 1u);
    EXPECT_EQ(e.drawing().traces[0].totalLength, 100);
}

TEST_F(CurvesEditorTest, PartlyReadFileIsReported)
{
    qiro::test::ScopedPrompter prompter;
    CurvesEditor e;
    draw(e);
    draw(e);
    ASSERT_TRUE(e.saveAs(dir.file("two.vtg")));
    // The file's first line is scrambled. It is unscrambled and cut 40 characters after the start
    // of "%Tr 2", so the second trace is incomplete, then scrambled again. Opening still succeeds
    // with one trace and one warning.
    const QString line = Scrambler::unscramble(TextFile::readLines(dir.file("two.vtg"))->value(0));
    ASSERT_TRUE(TextFile::writeLines(dir.file("cut.vtg"),
                                     {Scrambler::scramble(line.left(line.indexOf("%Tr 2") + 40))}));
    ASSERT_TRUE(e.open(dir.file("cut.vtg")));
    EXPECT_EQ(e.drawing().traces.size(), 1u);
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_TRUE(prompter->texts()[0].startsWith("The file was read only in part:"));
}

TEST_F(CurvesEditorTest, UndoRedoRestoreTracesAndSelections)
{
    CurvesEditor e;
    draw(e);
    e.traceSelection = {0};
    // addShape fails until setShapes supplies serialised drawings. Here one three-corner trace
    // serves as shape 0.
    ASSERT_TRUE(e.addShape(0) == false); // no shapes file given
    e.setShapes({VtgFormat::serialise(drawingOf({corners({{0, 0}, {9, 0}, {9, 9}})}), '.')});
    ASSERT_TRUE(e.addShape(0));
    EXPECT_EQ(e.drawing().traces.size(), 2u);
    // The undo names list the newest step first.
    EXPECT_EQ(e.history().undoNames(), QStringList({"Add a shape", "Create a point"}));
    ASSERT_TRUE(e.undo());
    EXPECT_EQ(e.drawing().traces.size(), 1u);
    ASSERT_TRUE(e.undo());
    EXPECT_TRUE(e.drawing().traces.empty());
    EXPECT_FALSE(e.undo());
    // redo(2) replays both steps. The selection is restored to {1}, the index of the added shape.
    ASSERT_TRUE(e.redo(2));
    EXPECT_EQ(e.drawing().traces.size(), 2u);
    EXPECT_EQ(e.traceSelection, std::vector<int>({1}));
}

TEST_F(CurvesEditorTest, InvertingAndReselecting)
{
    CurvesEditor e;
    draw(e);
    draw(e);
    draw(e); // three traces of two anchors
    // Traces: the ones that were not selected.
    e.traceSelection = {1};
    // With a trace selected, inversion works on whole traces: of traces 0 to 2, only 1 was chosen.
    e.invertSelection();
    EXPECT_EQ(e.traceSelection, std::vector<int>({0, 2}));
    // Anchors alone: the anchors that were not selected, over every trace.
    e.traceSelection.clear();
    // An AnchorRef is {trace, anchor}. With no trace selected, inversion works on the six anchors
    // of all traces and returns the four that were not chosen.
    e.pointSelection = {{0, 1}, {2, 0}};
    e.invertSelection();
    using Ref = TraceEditing::AnchorRef;
    EXPECT_EQ(e.pointSelection, std::vector<Ref>({{0, 0}, {1, 0}, {1, 1}, {2, 1}}));
    EXPECT_TRUE(e.traceSelection.empty());

    // "Resélectionner" gives back the last rectangle's traces, without the
    // ones deleted since.
    EXPECT_FALSE(e.reselect());
    e.traceSelection = {0, 2};
    e.rememberRectangleSelection();
    e.traceSelection.clear();
    ASSERT_TRUE(e.reselect());
    EXPECT_EQ(e.traceSelection, std::vector<int>({0, 2}));
    // Popping trace 2 removes it from what reselect gives back.
    e.edit().traces.pop_back();
    e.traceSelection.clear();
    ASSERT_TRUE(e.reselect());
    EXPECT_EQ(e.traceSelection, std::vector<int>({0}));
}

TEST_F(CurvesEditorTest, AutomaticWeldingAsksWithTheCounts)
{
    qiro::test::ScopedPrompter prompter;
    CurvesEditor e;
    // The two traces' facing ends are 1 apart, so one weld is counted. Because no answer is
    // queued, the traces are left unwelded.
    e.edit() = drawingOf({corners({{0, 0}, {10, 0}}), corners({{11, 0}, {20, 0}})});
    e.autoWeld();
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->texts()[0],
              "Automatic welding of the traces:\n\n1 weld(s)\n\n0 closing(s)");
    EXPECT_EQ(e.drawing().traces.size(), 2u); // answered No
    prompter->answers = {Prompter::Answer::Yes};
    e.autoWeld();
    EXPECT_EQ(e.drawing().traces.size(), 1u);
    EXPECT_EQ(prompter->texts().last(), "The automatic welding is done.");
    // After the weld there is only one trace, and its ends are 20 apart, so nothing is near enough
    // to weld.
    e.autoWeld();
    EXPECT_EQ(prompter->texts().last(), "No end of a trace is close enough to another.");
}

} // namespace
