// Filter models: the lines of Models.txt, thumbnails, seeding from the
// delivered models, adding, removing and applying.
#include "filters/FilterModels.h"
#include "filters/FilterResults.h"

#include "document/DrawingChange.h"
#include "document/DrawingHistory.h"
#include "layers/DrawingCreator.h"

#include "Bitmap.h"
#include "LanguageTable.h"
#include "Pictures.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "TextFile.h"

#include "FieldLines.h"
#include <QDir>
#include <gtest/gtest.h>

using namespace qiro;

using test::fieldLine;

// A leading E parses as a shield model; the text up to the first '%' is the thumbnail path and
// each later '%' piece is one filter line, so this line gives two lines, and modelLine rebuilds
// exactly the same text from the three parts.
TEST(FilterModelLines, ParsedAndWritten)
{
    // The input and the expected lines both pass through fieldLine, so these comparisons hold
    // whatever that helper turns the bars into.
    const QString line = fieldLine("E\\modfiltxt\\Lion.jpg%CH10|\\a\\b.bmp%FL2|3");
    const auto m = FilterModels::parseLine(line);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->shield);
    EXPECT_EQ(m->thumbnailName(), "Lion.jpg");
    EXPECT_EQ(m->lines, QStringList({fieldLine("CH10|\\a\\b.bmp"), fieldLine("FL2|3")}));
    EXPECT_EQ(FilterModels::modelLine(m->shield, m->thumbnailPath, m->lines), line);

    // Kinds A and E are accepted, while X or an empty line is refused; the thumbnail name is the
    // last piece of its path, and a path of just two dots leaves it empty.
    const struct {
        const char* line;
        bool model;
        const char* thumbnail;
    } cases[] = {
        {"A C:\\old\\modfiltxt\\x.jpg", true, "x.jpg"},
        {"E..\\..\\..\\etc\\passwd%FL1|1", true, "passwd"}, // only ever modfiltxt/passwd
        {"E..%FL1|1", true, ""},
        {"X\\modfiltxt\\x.jpg", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases) {
        const auto p = FilterModels::parseLine(fieldLine(c.line));
        EXPECT_EQ(bool(p), c.model) << c.line;
        if (p) {
            EXPECT_EQ(p->thumbnailName(), QString(c.thumbnail)) << c.line;
        }
    }
}

// Thumbnails are 122 by 156 and the picture keeps its ratio inside them: 400 x 1000 is narrower
// than 122/156, so it is 156 high and 400 * 156 / 1000 = 62.4 wide, giving 62 at (122 - 62) / 2 =
// 30; 2000 x 100 is wider, so it is 122 wide, 6 high and (156 - 6) / 2 = 75 from the top.
TEST(FilterModelThumbnails, Placement)
{
    const struct {
        int w, h;
        QRect place;
    } cases[] = {
        {840, 1080, {0, 0, 121, 156}},  // 0.7778 <= 0.7821: 156 high
        {122, 156, {0, 0, 122, 156}},   // exactly the ratio
        {1000, 1000, {0, 0, 122, 122}}, // wider: 122 wide, centred vertically
        {400, 1000, {30, 0, 62, 156}},  {2000, 100, {0, 75, 122, 6}},
    };
    for (const auto& c : cases) {
        QRect expected = c.place;
        // The table lists the square case at the top; moving it down by (156 - 122) / 2 = 17 gives
        // the centred rectangle that is expected.
        if (c.w == 1000 && c.h == 1000) expected.moveTop((156 - 122) / 2);
        EXPECT_EQ(FilterModels::armsPlacement(c.w, c.h), expected) << c.w << " x " << c.h;
    }
    // Row 80 lies inside the 156-high placement, and byte 3 * 121 is the first byte of column 121,
    // just past the 121-wide picture, so it tells an arms thumbnail from a stretched shield one.
    const QImage arms = FilterModels::thumbnail(newBitmap(840, 1080, 0, 0, 0), false);
    EXPECT_EQ(arms.size(), QSize(122, 156));
    EXPECT_EQ(arms.constScanLine(80)[3 * 121], 255); // the white column beside it
    const QImage shield = FilterModels::thumbnail(newBitmap(840, 1080, 0, 0, 0), true);
    EXPECT_EQ(shield.constScanLine(80)[3 * 121], 0); // stretched over the whole
}

// Each test gets its own temporary program folder with the modfiltxt and temp subfolders that
// models and new drawings write into; root() ends in a slash so names can be appended directly.
class ModelsFolder : public ::testing::Test {
protected:
    test::TempDir dir;
    test::ScopedPrompter prompter;
    QString root() const { return dir.path() + "/"; }
    void SetUp() override
    {
        test::useBuiltLanguageTable();
        QDir().mkpath(root() + "modfiltxt");
        QDir().mkpath(root() + "temp");
    }
};

// The line that is not a model is dropped when the delivered file is read, and only the valid line
// is copied into the user's models file.
TEST_F(ModelsFolder, SeededOnceFromTheDeliveredModels)
{
    ASSERT_TRUE(TextFile::writeLines(root() + "modfiltxt/Models-delivered.txt",
                                     {fieldLine("E\\modfiltxt\\a.jpg%FL1|1"), "not a model"}));
    FilterModels models(root());
    models.read();
    ASSERT_EQ(models.models().size(), 1u);
    EXPECT_EQ(*TextFile::readLines(models.modelsFile()),
              QStringList({fieldLine("E\\modfiltxt\\a.jpg%FL1|1")}));
    // The user's file wins afterwards, even when it is empty.
    ASSERT_TRUE(TextFile::writeLines(models.modelsFile(), {}));
    models.read();
    EXPECT_TRUE(models.models().empty());
}

TEST_F(ModelsFolder, AddRemoveApply)
{
    // The file name set here decides the thumbnail name Mon ecu.jpg and the working folder that
    // apply later writes the .fil file into.
    auto d = DrawingCreator::create(Drawing::Kind::Shield, 40, 30, "Dessin", root() + "temp/", {});
    ASSERT_TRUE(d);
    d->filePath = root() + "Mon ecu.ptg";
    d->updateWorkingFolder();
    {
        // The change is recorded silently, and the inner block ends it before add reads the
        // drawing's filter settings.
        DrawingChange change(*d, kStepChange, DrawingChange::Record::Silently);
        change->filterSettings = {fieldLine("FL2|3")};
    }
    FilterModels models(root());
    models.read();
    // Adding writes a 122 x 156 thumbnail into modfiltxt and appends one line holding the
    // thumbnail path and the drawing's filter lines.
    ASSERT_EQ(models.add(*d, newBitmap(40, 30, 10, 20, 30)), FilterModels::Outcome::Done);
    const QString thumb = root() + "modfiltxt/Mon ecu.jpg";
    EXPECT_EQ(Pictures::load(thumb).size(), QSize(122, 156));
    EXPECT_EQ(*TextFile::readLines(models.modelsFile()),
              QStringList({fieldLine("E\\modfiltxt\\Mon ecu.jpg%FL2|3")}));
    // Again from the same drawing: message 309 with the path; Cancel abandons.
    prompter->answers.push_back(Prompter::Answer::Cancel);
    EXPECT_EQ(models.add(*d, newBitmap(40, 30)), FilterModels::Outcome::Abandoned);
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->asked[0].text, msg(309).arg(thumb));
    // Yes overwrites the thumbnail and appends a second line, so both models now name the same
    // picture, which the removals below rely on.
    prompter->answers.push_back(Prompter::Answer::Yes);
    EXPECT_EQ(models.add(*d, newBitmap(40, 30)), FilterModels::Outcome::Done);
    ASSERT_EQ(models.models().size(), 2u);

    // Applied to an arms drawing: refused. To a shield: one step.
    auto arms = DrawingCreator::create(Drawing::Kind::Arms, 40, 30, "A", root() + "temp/", {});
    // Applying a model to an arms drawing returns false.
    EXPECT_FALSE(models.apply(0, *arms));
    auto other = DrawingCreator::create(Drawing::Kind::Shield, 40, 30, "B", root() + "temp/", {});
    other->filePath = root() + "Autre.ptg";
    other->updateWorkingFolder();
    // The history count is taken first, so the check below proves that applying adds exactly one
    // undoable step.
    const int steps = other->history().count();
    ASSERT_TRUE(models.apply(0, *other));
    EXPECT_EQ(other->filterSettings(), QStringList({fieldLine("FL2|3")}));
    // FL2|3 turns the halo on, with its second number, 3, as the width.
    EXPECT_TRUE(other->content().haloOn);
    EXPECT_EQ(other->content().haloWidth, 3);
    EXPECT_EQ(other->history().count(), steps + 1);
    EXPECT_EQ(FilterResults::lastValidated(), other->filterSettings());
    // The settings are also written as a .fil file named after the drawing, in its working folder.
    EXPECT_EQ(*TextFile::readLines(other->workingFolder + "Autre.fil"),
              QStringList({fieldLine("FL2|3")}));
    other->history().undo();
    EXPECT_TRUE(other->filterSettings().isEmpty());
    EXPECT_FALSE(other->content().haloOn);
    // The .fil file only leaves the disk when the history files are flushed, so its absence is
    // checked after the flush.
    DrawingHistory::flushAllFiles();
    EXPECT_FALSE(QFileInfo::exists(other->workingFolder + "Autre.fil"));

    // Two models share the thumbnail: it goes with the last of them.
    ASSERT_TRUE(models.remove(1));
    EXPECT_TRUE(QFileInfo::exists(thumb));
    ASSERT_TRUE(models.remove(0));
    EXPECT_FALSE(QFileInfo::exists(thumb));
    EXPECT_TRUE(TextFile::readLines(models.modelsFile())->isEmpty());
    // Removing from an empty list reports failure.
    EXPECT_FALSE(models.remove(0));
}
