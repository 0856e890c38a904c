// The commands of the layer operations and transformations triggered on a
// real main window: the state of the stack before and after, the questions
// asked, the images list rebuilt; the desktop clipboard; the group paste
// after its source was closed; the import and écu browsers.

#include "EditDrawing.h"
#include "LayerCommandsFixture.h"

#include "Pictures.h"
#include "ZipArchive.h"
#include "layers/Clipboards.h"
#include "layers/LayerOperations.h"
#include "layers/ui/ImagesListWindow.h"
#include "layers/ui/LayerCommands.h"
#include "libraries/ui/DrawingBrowser.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QSlider>
#include <functional>

using namespace qiro;
using namespace qiro::test;

namespace {

using Answer = Prompter::Answer;

// One row of the table below. Each row starts on a new shield holding "un", "deux" and "trois" as
// images 1 to 3, 100 x 80 at (10 i, 20 i), with image 3 selected. The row gives the setup, the
// actions to trigger, the prompter's answers and the state expected afterwards.
struct CommandCase {
    const char* label;
    std::function<void(Drawing&)> setup; // before the commands (on "un", "deux", "trois")
    // Action names passed to trigger in this order; a copy or cut is followed by its paste within
    // the same case.
    std::vector<const char*> actions;
    // Answers queued for the prompter in order; the loop fails if any is left unused, so a row
    // lists exactly as many as the commands ask for.
    std::vector<Answer> answers;
    std::vector<int> asked; // the messages asked or shown, in order
    QStringList namesAfter; // images 1..last
    // Index selected afterwards; 0 is image 0, which namesFrom leaves out because it starts at 1.
    int selectedAfter;
    // Expected d.modified(); false means the commands changed nothing since the markSaved the loop
    // runs after setup.
    bool modified;
    // Extra checks on the resulting drawing; an empty function is skipped.
    std::function<void(const Drawing&)> check = {};
};

// Lets setup lambdas select any index, image 0 included.
void select(Drawing& d, int i)
{
    d.select(i);
}

TEST_F(LayerCommandsTest, CommandsOnTheActiveDrawing)
{
    const QStringList three = {"un", "deux", "trois"};
    const CommandCase cases[] = {
        {"plain field",
         {},
         {"mnEC03"},
         {},
         {},
         {"un", "deux", "trois", "imag4"},
         4,
         true,
         [](const Drawing& d) {
             // The field covers the whole 840 x 1080 canvas at the origin, so its centre is (420,
             // 540); opacity.at takes the row first, and 100 means opaque.
             const ImageLayer& im = d.image(4);
             EXPECT_EQ(im.colour.size(), QSize(840, 1080));
             EXPECT_EQ(QPoint(im.x, im.y), QPoint(0, 0));
             EXPECT_EQ(rgbAt(im.colour, 420, 540), qRgb(255, 255, 255));
             EXPECT_EQ(im.opacity.at(540, 420), 100);
         }},
        {"transparent image",
         {},
         {"mnEC04"},
         {},
         {},
         {"un", "deux", "trois", "imag4"},
         4,
         true,
         [](const Drawing& d) {
             // Red in colour but opacity 0, so the new image hides nothing.
             const ImageLayer& im = d.image(4);
             EXPECT_EQ(rgbAt(im.colour, 3, 3), qRgb(255, 0, 0));
             EXPECT_EQ(im.opacity.at(3, 3), 0);
         }},
        {"delete, yes",
         [](Drawing& d) { select(d, 2); },
         {"mnIM04"},
         {Answer::Yes},
         {263},
         {"un", "trois"},
         1,
         true},
        {"delete, no",
         [](Drawing& d) { select(d, 2); },
         {"mnIM04"},
         {Answer::No},
         {263},
         {"un", "deux", "trois"},
         2,
         false},
        {"delete image 0 of an écu",
         [](Drawing& d) { select(d, 0); },
         {"mnIM04"},
         {},
         {174},
         {"un", "deux", "trois"},
         0,
         false},
        {"move up",
         [](Drawing& d) { select(d, 2); },
         {"mnIM05"},
         {},
         {},
         {"un", "trois", "deux"},
         3,
         true},
        {"move the top image up", {}, {"mnIM05"}, {}, {}, {"un", "deux", "trois"}, 3, false},
        {"move image 1 down",
         [](Drawing& d) { select(d, 1); },
         {"mnIM06"},
         {},
         {},
         {"un", "deux", "trois"},
         1,
         false},
        {"move a grouped image",
         [](Drawing& d) { d.associate(1); },
         {"mnIM06"},
         {},
         {596},
         {"un", "deux", "trois"},
         3,
         false},
        {"merge all",
         {},
         {"mnEC05"},
         {Answer::Yes},
         {165},
         {"imag4"},
         1,
         true,
         [](const Drawing& d) {
             // The box of the three: (10, 20) to (130, 140).
             const ImageLayer& im = d.image(1);
             // The three images span x 10 to 130 and y 20 to 140, giving 120 x 120. Local (119,
             // 119) is canvas (129, 139), which only image 3 covers. Local (0, 0) is canvas (10,
             // 20), which only image 1 covers. Local (119, 0) is canvas (129, 20), which no image
             // covers, so its opacity is 0.
             EXPECT_EQ(QRect(im.x, im.y, im.width(), im.height()), QRect(10, 20, 120, 120));
             EXPECT_EQ(rgbAt(im.colour, 119, 119), colourOf(3).rgb());
             EXPECT_EQ(rgbAt(im.colour, 0, 0), colourOf(1).rgb());
             EXPECT_EQ(im.opacity.at(119, 0), 0) << "uncovered";
         }},
        {"merge all with a hidden image",
         [](Drawing& d) { edit(d).image(1).visible = false; },
         {"mnEC05"},
         {Answer::Yes, Answer::Cancel},
         {165, 359},
         {"un", "deux", "trois"},
         3,
         false},
        {"merge visible",
         [](Drawing& d) { edit(d).image(2).visible = false; },
         {"mnEC06"},
         {Answer::Yes},
         {154},
         {"deux", "imag4"},
         2,
         true},
        {"merge a group",
         [](Drawing& d) { d.associate(1); },
         {"mnEC08"},
         {Answer::Yes},
         {599},
         {"deux", "imag4"},
         2,
         true},
        {"merge a single image", {}, {"mnEC08"}, {}, {627}, {"un", "deux", "trois"}, 3, false},
        {"internal copy and paste",
         {},
         {"mnED02", "mnED03"},
         {},
         {},
         {"un", "deux", "trois", "trois copie"},
         4,
         true,
         [](const Drawing& d) {
             // Image 3 sits at (30, 60) because i is 3; the paste keeps that place and those
             // pixels.
             EXPECT_EQ(QPoint(d.image(4).x, d.image(4).y), QPoint(30, 60)) << "on the copied place";
             EXPECT_EQ(d.image(4).colour, d.image(3).colour);
         }},
        {"internal cut and paste",
         [](Drawing& d) { select(d, 1); },
         {"mnED01", "mnED03"},
         {Answer::Yes},
         {604},
         {"deux", "trois", "un copie"},
         3,
         true},
        {"internal cut of image 0",
         [](Drawing& d) { select(d, 0); },
         {"mnED01"},
         {},
         {174},
         {"un", "deux", "trois"},
         0,
         false},
        {"group delete",
         [](Drawing& d) { d.associate(1); },
         {"mnED10"},
         {Answer::Yes},
         {597},
         {"deux"},
         0,
         true},
        {"group copy and paste",
         [](Drawing& d) { d.associate(1); },
         {"mnED11", "mnED12"},
         {},
         {},
         {"un", "deux", "trois", "trois copie", "un copie"},
         3,
         true,
         [](const Drawing& d) {
             // Each pasted image has a link count of 1, unlike the group they were copied from.
             EXPECT_EQ(d.image(4).linkCount(), 1) << "the pasted images form no group";
             EXPECT_EQ(d.image(5).linkCount(), 1);
         }},
        {"quarter turn clockwise",
         {},
         {"mnTR02"},
         {},
         {},
         {"un", "deux", "trois"},
         3,
         true,
         [](const Drawing& d) {
             // The image spans (30, 60) to (130, 140), so its centre is (80, 100); an 80 x 100 box
             // with the same centre starts at (40, 50).
             const ImageLayer& im = d.image(3);
             // 100 x 80 at (30, 60) turns about its centre.
             EXPECT_EQ(QRect(im.x, im.y, im.width(), im.height()), QRect(40, 50, 80, 100));
         }},
        {"flip of a hidden image",
         [](Drawing& d) { edit(d).image(3).visible = false; },
         {"mnTR03"},
         {},
         {166},
         {"un", "deux", "trois"},
         3,
         false},
        {"automatic crop",
         [](Drawing& d) {
             // A red band of 10 rows at the top: Y moves down by 9.
             ImageLayer& im = edit(d).image(3);
             // Writes three bytes per pixel across each of the first 10 rows, so the loop relies
             // on the colour bitmap storing 3 bytes per pixel.
             for (int r = 0; r < 10; ++r) {
                 uchar* p = im.colour.scanLine(r);
                 for (int c = 0; c < im.width(); ++c, p += 3) {
                     p[0] = 0;
                     p[1] = 0;
                     p[2] = 255;
                 }
             }
         },
         {"mnIM07"},
         {},
         {},
         {"un", "deux", "trois"},
         3,
         true,
         [](const Drawing& d) {
             // Only top rows changed, so x and width stay; y goes from 60 to 69 and the height
             // from 80 to 71.
             const ImageLayer& im = d.image(3);
             EXPECT_EQ(QRect(im.x, im.y, im.width(), im.height()), QRect(30, 69, 100, 71));
         }},
        {"transformation of a hidden image",
         [](Drawing& d) { edit(d).image(3).visible = false; },
         {"mnTR05"},
         {},
         {166},
         {"un", "deux", "trois"},
         3,
         false},
        {"transformation of the écu's image",
         [](Drawing& d) { select(d, 0); },
         {"mnTR05"},
         {},
         {173},
         {"un", "deux", "trois"},
         0,
         false},
        {"crop of a hidden image",
         [](Drawing& d) { edit(d).image(3).visible = false; },
         {"mnIM08"},
         {},
         {166},
         {"un", "deux", "trois"},
         3,
         false},
    };
    // Both clipboards start empty so a paste in the first case can only use what that case copied.
    InternalClipboard::global().clear();
    GroupClipboard::global().clear();
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new window per case keeps selection, groups and visibility from carrying over between
        // rows.
        DrawingWindow* w = shieldWith(three);
        ASSERT_NE(w, nullptr);
        Drawing& d = w->drawing();
        if (c.setup) c.setup(d);
        // Marking the drawing saved after setup makes modified() reflect only the triggered
        // commands. Rebuilding the lists shows the setup's changes before any command runs.
        d.markSaved();
        w->rebuildImageLists();
        // Clears questions left from earlier cases, then queues this row's answers for the
        // prompter to consume in order.
        prompter->asked.clear();
        prompter->answers.assign(c.answers.begin(), c.answers.end());
        for (const char* a : c.actions)
            trigger(a);
        QStringList expected;
        for (int n : c.asked)
            expected << msg(n);
        // The messages asked or shown must match the row's numbers exactly and in order, so an
        // extra or missing question fails.
        EXPECT_EQ(askedTexts(), expected);
        EXPECT_TRUE(prompter->answers.empty()) << "every queued answer used";
        EXPECT_EQ(namesFrom(d), c.namesAfter);
        EXPECT_EQ(d.selected(), c.selectedAfter);
        EXPECT_EQ(d.modified(), c.modified);
        // The images list and the images popup show the stack as it is.
        EXPECT_EQ(ImagesListWindow::instance()->rowCount(), int(d.images().size()));
        EXPECT_EQ(w->imagesPopup()->actions().size(), qsizetype(d.images().size()));
        if (c.check) c.check(d);
        // The window is thrown away without saving. settle() runs before the next case, and the
        // clipboards are cleared again so nothing copied here reaches the next row.
        w->discard();
        settle();
        InternalClipboard::global().clear();
        GroupClipboard::global().clear();
    }
}

} // namespace
