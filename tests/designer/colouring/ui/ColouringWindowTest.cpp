// The colouring window on a real element of the catalogue, from a program
// folder holding the delivered packages: opening rules, tincture and fur
// clicks in the working view, undo, "Valider" into the drawing; the RGB
// picker frame and the quick grid.
#include "ColouringUiTools.h"
#include "DocumentUiFixture.h"

#include "colouring/Palettes.h"
#include "colouring/ui/ColouringView.h"
#include "colouring/ui/ColouringWindow.h"
#include "libraries/ElementCatalogue.h"
#include "libraries/ElementInsertion.h"

#include "shell/Preferences.h"

#include "Fields.h"
#include "RgbPickerFrame.h"
#include "TextFile.h"

#include "document/DrawingHistory.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using namespace qiro;
using markers::Rgb;
using test::pixel;
using test::screenshot;
using Tool = ColouringSession::Tool;

namespace {

// Adds to the document UI fixture a helper that builds a shield holding one partition, which the
// colouring window can open on.
class ColouringWindowTest : public test::DocumentUiTest {
protected:
    // A shield with the partition "per pale" inserted and selected.
    DrawingWindow* shieldWithPartition()
    {
        DrawingWindow* w = newShield("Ecu");
        // Finds the archive of element "p0001" in the global program folder.
        const QString archive = ElementCatalogue::elementArchive(Paths::global(), "p0001");
        const ElementInsertion::Result r =
            ElementInsertion::insert(w->drawing(), archive, "p0001001_Droit.gif");
        // The inserted partition's index must be above 0, because image 0 is the shield.
        EXPECT_GT(r.index, 0) << "message " << r.message;
        // Tells the window its drawing changed after the insertion.
        w->changed();
        return w;
    }
};

// The menu action mnOP02 opens the colouring window on the selected image; here it is refused with
// one prompt each time.
TEST_F(ColouringWindowTest, RefusesTheShieldImageAndHiddenImages)
{
    DrawingWindow* w = shieldWithPartition();
    // The shield image (index 0) is refused with message 172.
    w->selectImage(0);
    main->action("mnOP02")->trigger();
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_EQ(askedTexts()[0], msg(172));
    // Clearing the prompts keeps the second check to its own message.
    prompter->asked.clear();
    w->selectImage(1);
    // A hidden image is refused with message 166.
    w->setImageVisible(1, false);
    main->action("mnOP02")->trigger();
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_EQ(askedTexts()[0], msg(166));
}

// Each opening must use the language chosen since the last time the window was closed.
TEST_F(ColouringWindowTest, CaptionsFollowALanguageChosenWhileTheWindowWasClosed)
{
    shieldWithPartition();
    QStringList titles;
    for (int language : {1, 2}) {
        main->selectLanguage(language);
        // The callback runs while the modal window is up; it records the title and the caption of
        // the validate button, then closes the window.
        test::whenModalShows<ColouringWindow>([&](ColouringWindow* c) {
            titles << c->windowTitle() << c->validateButton()->text();
            c->reject();
        });
        main->action("mnOP02")->trigger();
    }
    // Switches back to language 1 for the tests that follow.
    main->selectLanguage(1);
    const LanguageTable& table = LanguageTable::global();
    // Message 330 is the title and message 343 is the validate caption, in language 1 and then in
    // language 2.
    EXPECT_EQ(titles, QStringList({table.messageIn(330, 1), table.messageIn(343, 1),
                                   table.messageIn(330, 2), table.messageIn(343, 2)}));
}

// One session: paint a tincture on the left half and a fur on the right half, step back and
// forward, then validate into the drawing.
TEST_F(ColouringWindowTest, ColoursAZoneWithATinctureAndAFurThenValidates)
{
    DrawingWindow* w = shieldWithPartition();
    const int index = w->drawing().selected();
    ASSERT_GT(index, 0);
    const QImage before = w->drawing().image(index).colour;
    bool ran = false;
    test::whenModalShows<ColouringWindow>([&](ColouringWindow* c) {
        ran = true;
        ColouringSession& s = c->session();
        // Opening state: palette A's tinctures then the furs, tool tincture.
        EXPECT_EQ(c->paletteCombo()->currentText(), "Palette A");
        // At least eleven tinctures followed by the furs.
        ASSERT_GE(c->tileCount(), 19);
        EXPECT_EQ(c->tile(5)->toolTip(), "Gueules");
        EXPECT_EQ(s.tool, Tool::Tincture);
        EXPECT_TRUE(c->ensembleBox()->isChecked());
        EXPECT_FALSE(c->greyedBox()->isChecked());
        EXPECT_EQ(c->pages()->currentWidget()->objectName(), "tbsDC");

        const QImage src = s.source();
        const int h = src.height(), wd = src.width();
        // Without "ensemble", a click colours only the connected zone, so each half of the
        // partition takes its own tincture.
        c->ensembleBox()->setChecked(false);
        c->tile(5)->click(); // Gueules
        // A quarter of the width lies in the left half of the partition.
        c->clickWorking({wd / 4, h / 2});
        const Rgb left = pixel(s.result(), wd / 4, h / 2);
        EXPECT_GT(left.r, 150);
        EXPECT_LT(left.g, 60);
        // Ermine on the other half: sable spots on argent.
        c->tile(11)->click();
        EXPECT_EQ(c->tile(11)->toolTip(), "hermine");
        c->clickWorking({3 * wd / 4, h / 2});
        // Three states: the opening one plus one for each click.
        EXPECT_EQ(s.history().size(), 3);
        screenshot(c, "colouring-window");
        // Undo and redo move through the states.
        c->undo();
        // After undo, the right half shows the colour it had before the fur was applied.
        EXPECT_EQ(pixel(s.result(), 3 * wd / 4, h / 2), pixel(before, 3 * wd / 4, h / 2));
        c->redo();
        // A click outside the picture does nothing.
        const QPoint outside(c->workingView()->width() + 5, 5);
        // A point past the view's width maps to no picture point.
        EXPECT_FALSE(c->workingView()->imagePoint(outside));
        EXPECT_TRUE(c->validate());
    });
    // Opening runs the callback; the checks after it see what validate wrote back.
    main->action("mnOP02")->trigger();
    ASSERT_TRUE(ran);
    EXPECT_TRUE(w->drawing().modified());
    const QImage after = w->drawing().image(index).colour;
    // The left half was painted, so its pixel differs from the one in the copy taken before
    // opening.
    EXPECT_NE(pixel(after, after.width() / 4, after.height() / 2),
              pixel(before, before.width() / 4, before.height() / 2));
    // The drawing's undo puts the image back.
    w->drawing().history().undo();
    EXPECT_EQ(pixel(w->drawing().image(index).colour, after.width() / 4, after.height() / 2),
              pixel(before, before.width() / 4, before.height() / 2));
}

// The plain colour page, its RGB picker and quick grid, and the pipette, ending with "Annuler".
TEST_F(ColouringWindowTest, PlainColourPickerGridAndPipette)
{
    DrawingWindow* w = shieldWithPartition();
    // The history length before opening, compared at the end.
    const int steps = w->drawing().history().count();
    bool ran = false;
    test::whenModalShows<ColouringWindow>([&](ColouringWindow* c) {
        ran = true;
        c->toolAction(Tool::Colour)->trigger();
        EXPECT_EQ(c->pages()->currentWidget()->objectName(), "tbsDU");
        EXPECT_TRUE(c->toolAction(Tool::Pipette)->isVisible());
        // The quick grid: row 3, column 1 is pure green.
        QTest::mouseClick(c->quickGrid(), Qt::LeftButton, {}, QPoint(5, 30));
        EXPECT_EQ(c->session().colour, (Rgb{0, 255, 0}));
        // Edit 1 is the green field of the picker.
        EXPECT_EQ(c->picker()->edit(1)->text(), "255");
        // Typed values are normalised.
        c->picker()->edit(0)->setText("300");
        QTest::keyClick(c->picker()->edit(0), Qt::Key_Return);
        // 300 is clamped to 255, so red becomes 255 and the colour becomes yellow.
        EXPECT_EQ(c->picker()->edit(0)->text(), "255");
        EXPECT_EQ(c->session().colour, (Rgb{255, 255, 0}));
        // The second slot does not change what the host reads.
        QTest::mouseClick(c->picker()->swatch(1), Qt::LeftButton);
        c->picker()->setColour(Qt::blue);
        EXPECT_EQ(c->session().colour, (Rgb{255, 255, 0}));
        QTest::mouseClick(c->picker()->swatch(0), Qt::LeftButton);
        // The pipette picks from the working view without changing the image.
        c->toolAction(Tool::Pipette)->trigger();
        c->clickWorking({1, 1});
        EXPECT_EQ(c->session().colour, pixel(c->session().source(), 1, 1));
        // The pipette adds no step, so the history still holds only the opening state.
        EXPECT_EQ(c->session().history().size(), 1);
        c->toolAction(Tool::Transparent)->trigger();
        EXPECT_EQ(c->pages()->currentWidget()->objectName(), "tbsDT");
        // The pipette is offered on the plain colour page but hidden with the transparency tool.
        EXPECT_FALSE(c->toolAction(Tool::Pipette)->isVisible());
        c->reject();
    });
    main->action("mnOP02")->trigger();
    ASSERT_TRUE(ran);
    // "Annuler" writes nothing back.
    EXPECT_EQ(w->drawing().history().count(), steps);
}

// The slider drives whichever of luminance and contrast is selected, and typed values are checked.
TEST_F(ColouringWindowTest, LuminanceAndContrastControls)
{
    shieldWithPartition();
    bool ran = false;
    test::whenModalShows<ColouringWindow>([&](ColouringWindow* c) {
        ran = true;
        // The slider is off until luminance or contrast is selected.
        EXPECT_FALSE(c->adjustSlider()->isEnabled());
        c->luminanceButton()->click();
        EXPECT_TRUE(c->adjustSlider()->isEnabled());
        EXPECT_TRUE(c->luminanceEdit()->isEnabled());
        EXPECT_FALSE(c->contrastEdit()->isEnabled());
        c->adjustSlider()->setValue(20);
        EXPECT_EQ(c->session().luminance(), 20);
        c->contrastButton()->click();
        // The two buttons exclude each other.
        EXPECT_FALSE(c->luminanceButton()->isChecked());
        c->contrastEdit()->setText("abc"); // not a number: 0
        QTest::keyClick(c->contrastEdit(), Qt::Key_Return);
        EXPECT_EQ(c->contrastEdit()->text(), "0");
        c->contrastEdit()->setText("-80");
        QTest::keyClick(c->contrastEdit(), Qt::Key_Return);
        // -80 is clamped to -50, so -50 is the lowest contrast.
        EXPECT_EQ(c->contrastEdit()->text(), "-50");
        EXPECT_EQ(c->session().contrast(), -50);
        // Another tincture resets both.
        c->tile(2)->click();
        EXPECT_EQ(c->session().luminance(), 0);
        EXPECT_EQ(c->session().contrast(), 0);
        EXPECT_FALSE(c->preview()->pixmap().isNull());
        c->reject();
    });
    main->action("mnOP02")->trigger();
    ASSERT_TRUE(ran);
}

// zoneSizeMode chooses how a resized panel is remembered: 0 stores it silently, 1 asks first, and
// 2 neither asks nor stores.
TEST_F(ColouringWindowTest, PanelSizeFollowsThePreferenceMode)
{
    Preferences& p = Preferences::global();
    ColouringWindow w;
    p.zoneSizeMode = 0;
    w.panelResized(300, 200);
    EXPECT_EQ(p.zoneWidth, 300);
    EXPECT_EQ(p.zoneHeight, 200);
    const auto lines = TextFile::readLines(Paths::global().preferences());
    ASSERT_TRUE(lines);
    // Stored height first.
    EXPECT_TRUE(lines->contains("TA0200" + QString(Fields::kSeparator) + "300"));
    EXPECT_TRUE(prompter->asked.empty());

    p.zoneSizeMode = 1;
    prompter->answers.push_back(Prompter::Answer::No);
    w.panelResized(310, 210);
    ASSERT_EQ(prompter->asked.size(), 1u);
    // Message 660 asks whether to keep the new size; answering No keeps the default width.
    EXPECT_EQ(prompter->asked[0].text, msg(660));
    EXPECT_EQ(p.zoneWidth, Preferences::kDefaultZoneWidth);
    prompter->answers.push_back(Prompter::Answer::Yes);
    w.panelResized(320, 220);
    EXPECT_EQ(p.zoneWidth, 320);

    p.zoneSizeMode = 2;
    w.panelResized(330, 230);
    // Mode 2 leaves the width at 320 and adds no prompt, so two prompts remain.
    EXPECT_EQ(p.zoneWidth, 320);
    EXPECT_EQ(prompter->asked.size(), 2u);
}

// Zoom positions run from -19 (0.05) through 0 (1.0) to 40 (3.0).
TEST(ColouringViewZoom, DocumentedSteps)
{
    EXPECT_DOUBLE_EQ(ColouringView::zoomOf(-19), 0.05);
    EXPECT_DOUBLE_EQ(ColouringView::zoomOf(0), 1.0);
    EXPECT_DOUBLE_EQ(ColouringView::zoomOf(40), 3.0);
    ColouringView v;
    QImage img(100, 40, QImage::Format_BGR888);
    img.fill(Qt::white);
    v.setPicture(img);
    v.setZoomPosition(20); // 2.0
    // At 2.0, widget point (199, 79) divided by 2 is (99.5, 39.5), which truncates to (99, 39),
    // the last pixel.
    EXPECT_EQ(v.imagePoint({199, 79}), QPoint(99, 39));
    // x = 200 maps to 100, one past the 100-pixel width.
    EXPECT_FALSE(v.imagePoint({200, 10}));
    v.setZoomPosition(-10); // 0.5
    // At 0.5 the widget point is doubled: (10, 10) becomes (20, 20), and (50, 5) becomes x = 100,
    // which is outside.
    EXPECT_EQ(v.imagePoint({10, 10}), QPoint(20, 20));
    EXPECT_FALSE(v.imagePoint({50, 5}));
}

// A 400 x 300 picture at zoom 1 in a 120 x 120 area gives scroll bars for the drag to move.
TEST(ColouringViewDrag, TheFinalViewMovesInsideItsPanel)
{
    QScrollArea area;
    area.resize(120, 120);
    auto* v = new ColouringView;
    QImage img(400, 300, QImage::Format_BGR888);
    img.fill(Qt::white);
    v->setPicture(img);
    v->setZoomPosition(0);
    area.setWidget(v);
    area.show();
    ASSERT_GT(area.horizontalScrollBar()->maximum(), 50);
    // Drags by pressing, sending a move with the left button held, and releasing at the end point.
    auto drag = [&](QPoint from, QPoint to) {
        QTest::mousePress(v, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), v->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v, &move);
        QTest::mouseRelease(v, Qt::LeftButton, {}, to);
    };
    v->setDraggable(false);
    drag({60, 60}, {20, 30});
    // When not draggable, the same drag leaves the scroll bars at 0.
    EXPECT_EQ(area.horizontalScrollBar()->value(), 0);
    v->setDraggable(true);
    drag({60, 60}, {20, 30}); // the picture follows the mouse: 40 left, 30 up
    // Dragging from (60, 60) to (20, 30) scrolls by the difference: 40 across and 30 down.
    EXPECT_EQ(area.horizontalScrollBar()->value(), 40);
    EXPECT_EQ(area.verticalScrollBar()->value(), 30);
}

} // namespace

// The tool panel is as wide as its pages need in every language: the
// brightness and contrast fields and the slider are never cut at the right.
TEST_F(ColouringWindowTest, TheToolPanelShowsItsControlsWholeInEveryLanguage)
{
    // The same check for all 8 languages, one opening each.
    shieldWithPartition();
    for (int language = 1; language <= 8; ++language) {
        main->selectLanguage(language);
        test::whenModalShows<ColouringWindow>([&](ColouringWindow* c) {
            // Lets the layout settle before the sizes are measured.
            QApplication::processEvents();
            const auto* area = c->findChild<QScrollArea*>("C_scPages");
            ASSERT_TRUE(area);
            // The right edge of the pages viewport, in window coordinates.
            const int right = area->viewport()->mapTo(c, QPoint(area->viewport()->width(), 0)).x();
            const QWidget* const controls[] = {c->luminanceEdit(), c->contrastEdit(),
                                               c->adjustSlider()};
            for (const QWidget* w : controls)
                EXPECT_LE(w->mapTo(c, QPoint(w->width(), 0)).x(), right)
                    << "language " << language << ": " << w->objectName().toStdString();
            // The viewport itself must also fit inside the window.
            EXPECT_LE(right, c->width()) << "language " << language;
            c->reject();
        });
        main->action("mnOP02")->trigger();
    }
    // Switches back to language 1 once every language has been checked.
    main->selectLanguage(1);
}
