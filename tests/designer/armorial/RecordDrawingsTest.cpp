/*
 * Checks RecordDrawings' static helpers for the two drawings of a record, its shield and its arms.
 * The file paths are built from the record's name and rank, and a preview picture is named after
 * each drawing file. Panel geometry splits the width between the two and fits a picture into each
 * part. The preview is read from a drawing archive that the test helpers build in memory as a zip,
 * with members that can be replaced or dropped.
 */
#include "armorial/RecordDrawings.h"

#include "HostileFiles.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace qiro;

namespace {

TEST(RecordDrawings, PathsAndPreviewMembersFollowNameAndRank)
{
    const struct {
        ArmorialRecord record;
        const char* shield;
        const char* arms;
        const char* shieldMember;
        const char* armsMember;
    } cases[] = {
        {{"1", "Dupont", "", "", ""},
         "/a/Ecus/Dupont 1.ptg",
         "/a/Armes/Dupont 1 armes.ptg",
         "Dupont 1ap.bmp",
         "Dupont 1 armesap.bmp"},
        // The rank as stored, leading zeros and all.
        {{"007", "de Béthune", "", "", ""},
         "/a/Ecus/de Béthune 007.ptg",
         "/a/Armes/de Béthune 007 armes.ptg",
         "de Béthune 007ap.bmp",
         "de Béthune 007 armesap.bmp"},
        {{"12", "", "", "", ""},
         "/a/Ecus/ 12.ptg",
         "/a/Armes/ 12 armes.ptg",
         " 12ap.bmp",
         " 12 armesap.bmp"},
    };
    // A path is the folder, the name, a space and the rank, with " armes" added for arms, then the
    // extension. The preview member is the file's base name followed by "ap.bmp", and an empty
    // name leaves the leading space.
    for (const auto& c : cases) {
        const QString shield = RecordDrawings::shieldPath("/a/Ecus/", c.record, ".ptg");
        const QString arms = RecordDrawings::armsPath("/a/Armes/", c.record, ".ptg");
        EXPECT_EQ(shield, QString::fromUtf8(c.shield));
        EXPECT_EQ(arms, QString::fromUtf8(c.arms));
        EXPECT_EQ(RecordDrawings::previewMember(shield), QString::fromUtf8(c.shieldMember));
        EXPECT_EQ(RecordDrawings::previewMember(arms), QString::fromUtf8(c.armsMember));
    }
}

TEST(RecordDrawings, PanelSplitGivesTwoFifthsToTheShield)
{
    // The shield takes 2/5 of the width and the arms 3/5, each less 3, with 3 cut from the top and
    // bottom. For 1000 × 500, the shield is 400 − 3 = 397 wide, the arms start at 400 + 3 = 403,
    // and both are 494 high. Negative sizes clamp to zero, as the 7 × 5 and 0 × 0 rows show.
    const struct {
        QSize panel;
        QRect shield, arms;
    } cases[] = {
        {{1000, 500}, {0, 3, 397, 494}, {403, 3, 597, 494}},
        // Fractions dropped: 2 × 1001 / 5 = 400, 3 × 1001 / 5 = 600.
        {{1001, 301}, {0, 3, 397, 295}, {403, 3, 597, 295}},
        {{7, 5}, {0, 3, 0, 0}, {5, 3, 1, 0}},
        {{0, 0}, {0, 3, 0, 0}, {3, 3, 0, 0}},
    };
    for (const auto& c : cases) {
        const auto s = RecordDrawings::split(c.panel);
        EXPECT_EQ(s.shield, c.shield) << c.panel.width();
        EXPECT_EQ(s.arms, c.arms) << c.panel.width();
    }
}

TEST(RecordDrawings, PlaceholdersAndFit)
{
    // The margins are fixed: 40 at each side for the shield, 60 at each side for the arms, and 40
    // at top and bottom. Arms on 600 × 500 leave 480 × 420, and a panel smaller than its margins
    // gives an empty rect at the margin corner.
    EXPECT_EQ(RecordDrawings::placeholder(RecordDrawings::Kind::Shield, {400, 500}),
              QRect(40, 40, 320, 420));
    EXPECT_EQ(RecordDrawings::placeholder(RecordDrawings::Kind::Arms, {600, 500}),
              QRect(60, 40, 480, 420));
    EXPECT_EQ(RecordDrawings::placeholder(RecordDrawings::Kind::Arms, {100, 50}),
              QRect(60, 40, 0, 0));

    // The scale is the smaller of the two panel-to-picture ratios, with sizes truncated and the
    // result centred. In the tall case, 1080 × 400 / 840 = 514.3 gives 514 and a top of (600 −
    // 514) / 2 = 43. In the wide case, 840 × 400 / 1080 gives 311 and a left of 144. An empty
    // picture or panel gives a null rect.
    const struct {
        QSize panel, picture;
        QRect fitted;
    } cases[] = {
        // A tall panel: the picture takes the width, centred vertically.
        {{400, 600}, {840, 1080}, {0, 43, 400, 514}},
        // A wide panel: the height, centred horizontally.
        {{600, 400}, {840, 1080}, {144, 0, 311, 400}},
        // Exactly the panel's proportions.
        {{300, 400}, {600, 800}, {0, 0, 300, 400}},
        {{300, 400}, {0, 0}, {}},
        {{0, 400}, {10, 10}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordDrawings::fit(c.panel, c.picture), c.fitted)
            << c.panel.width() << "x" << c.panel.height();
}

TEST(RecordDrawings, ReadsThePreviewInMemoryAndNothingFromADamagedFile)
{
    test::TempDir dir;
    QImage preview(6, 4, QImage::Format_RGB888);
    preview.fill(Qt::red);
    QByteArray bmp;
    {
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(preview.save(&buffer, "BMP"));
    }
    auto members = test::drawingMembers("Dupont 1");
    // The drawing's own preview member is replaced by the 6 × 4 red BMP encoded above, so its size
    // can identify what was read.
    test::setMember(members, "Dupont 1ap.bmp", bmp);
    ASSERT_TRUE(test::writeAll(dir.file("Dupont 1.ptg"), test::rawZip(members)));
    const QImage read = RecordDrawings::readPreview(dir.file("Dupont 1.ptg"));
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(read.size(), QSize(6, 4));
    // Nothing was written beside the drawing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Dupont 1.ptg"});

    ASSERT_TRUE(test::writeAll(dir.file("bad.ptg"), "PK\x03\x04 not a zip"));
    // A file that starts like a zip but holds junk, and a file that does not exist, both give a
    // null image rather than an error.
    EXPECT_TRUE(RecordDrawings::readPreview(dir.file("bad.ptg")).isNull());
    EXPECT_TRUE(RecordDrawings::readPreview(dir.file("none.ptg")).isNull());
    // A drawing renamed to the record's name keeps its members' names: found
    // through its one description.
    ASSERT_TRUE(test::writeAll(dir.file("Other 2.ptg"), test::rawZip(members)));
    EXPECT_EQ(RecordDrawings::readPreview(dir.file("Other 2.ptg")).size(), QSize(6, 4));
    // Without a description, a member of another name does not count.
    std::vector<test::RawMember> noDescription;
    for (const test::RawMember& m : members)
        if (!m.name.endsWith(".tmp")) noDescription.push_back(m);
    // Checks that at least one .tmp member was dropped, so the next case really differs from the
    // full archive.
    ASSERT_LT(noDescription.size(), members.size());
    ASSERT_TRUE(test::writeAll(dir.file("Other 3.ptg"), test::rawZip(noDescription)));
    EXPECT_TRUE(RecordDrawings::readPreview(dir.file("Other 3.ptg")).isNull());
}

} // namespace
