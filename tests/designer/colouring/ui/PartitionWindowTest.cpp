// The partitions window on a real element of the catalogue: opening rules, a
// tierced and a gyronny partition drawn with the line tool and Shift, the
// overlay list and its actions, and "Valider" with its question.
#include "ColouringUiTools.h"
#include "DocumentUiFixture.h"

#include "colouring/ui/PartitionWindow.h"
#include "libraries/ElementCatalogue.h"
#include "libraries/ElementInsertion.h"

#include "document/DrawingHistory.h"

#include "Pictures.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

using namespace qiro;
using markers::Rgb;
using test::pixel;
using test::screenshot;
using Tool = PartitionSession::Tool;

namespace {

class PartitionWindowTest : public test::DocumentUiTest {
protected:
    // A shield with the plain field element inserted and selected.
    DrawingWindow* shieldWithField()
    {
        DrawingWindow* w = newShield("Ecu");
        const QString archive = ElementCatalogue::elementArchive(Paths::global(), "p0001");
        const ElementInsertion::Result r =
            ElementInsertion::insert(w->drawing(), archive, "p0001001_Droit.gif");
        EXPECT_GT(r.index, 0) << "message " << r.message;
        w->changed();
        return w;
    }

    // A line between two drawing points, with Shift held.
    static void line(PartitionWindow* p, QPoint a, QPoint b)
    {
        p->press(a, Qt::ShiftModifier);
        p->moveTo(b, Qt::ShiftModifier);
        p->release(b, Qt::ShiftModifier);
    }
};

TEST_F(PartitionWindowTest, RefusesTheShieldImageAndHiddenImages)
{
    DrawingWindow* w = shieldWithField();
    w->selectImage(0);
    main->action("mnOP01")->trigger();
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_EQ(askedTexts()[0], msg(175));
    prompter->asked.clear();
    w->selectImage(1);
    w->setImageVisible(1, false);
    main->action("mnOP01")->trigger();
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_EQ(askedTexts()[0], msg(166));
}

TEST_F(PartitionWindowTest, TiercedInPaleWithTheLineAndTheGrid)
{
    DrawingWindow* w = shieldWithField();
    const ImageLayer before = w->drawing().image(1);
    const int W = w->drawing().width(), H = w->drawing().height();
    bool shown = false;
    test::whenModalShows<PartitionWindow>([&](PartitionWindow* p) {
        shown = true;
        EXPECT_EQ(p->windowTitle(), msg(224));
        EXPECT_EQ(p->divisions()->currentText(), "6");
        EXPECT_TRUE(p->gridBox()->isChecked());
        EXPECT_EQ(p->views()->checkedId(), 1); // "réel"
        EXPECT_TRUE(p->toolAction(Tool::Pipette)->isChecked());
        ASSERT_EQ(p->overlayList()->count(), 1);
        p->divisions()->setCurrentIndex(1); // 3: the grid shows the thirds
        p->toolAction(Tool::Line)->trigger();
        p->penWidth()->setValue(3);
        // Two pales at the thirds, drawn a little slanted: Shift makes them upright.
        line(p, {W / 3, 0}, {W / 3 + 5, H - 1});
        line(p, {2 * W / 3, 0}, {2 * W / 3 - 4, H - 1});
        // The grid lies over the drawn lines: without it they show.
        EXPECT_EQ(pixel(p->canvas()->picture(), W / 3, H / 2), markers::kFurGreen);
        p->gridBox()->setChecked(false);
        EXPECT_EQ(pixel(p->canvas()->picture(), W / 3, H / 2), (Rgb{102, 102, 102})); // at 60 %
        p->gridBox()->setChecked(true);
        p->resize(1200, 800);
        screenshot(p, "partition-tierced");
        prompter->answers.push_back(Prompter::Answer::Yes);
        p->validateButton()->click();
    });
    main->action("mnOP01")->trigger();
    ASSERT_TRUE(shown);
    EXPECT_EQ(askedTexts().back(), msg(286));
    const ImageLayer& im = w->drawing().image(1);
    EXPECT_TRUE(w->drawing().modified());
    const int col = W / 3 - im.x;
    ASSERT_GE(col, 0);
    int black = 0;
    for (int y = 0; y < im.height(); ++y)
        black += pixel(im.colour, col, y) == markers::kBlack;
    EXPECT_GT(black, im.height() / 2);
    DrawingHistory::flushAllFiles();
    EXPECT_EQ(pixel(Pictures::readBmp(im.svFile), col, im.height() / 2), markers::kBlack);
    EXPECT_EQ(pixel(before.colour, col, im.height() / 2),
              pixel(before.colour, col + 10, im.height() / 2));
}

TEST_F(PartitionWindowTest, GyronnyOverlaysAndQuestions)
{
    DrawingWindow* w = shieldWithField();
    const int W = w->drawing().width(), H = w->drawing().height();
    const ImageLayer& im = w->drawing().image(1);
    const QPoint c(im.x + im.width() / 2, im.y + im.height() / 2);
    const int r = std::min(im.width(), im.height()) / 2;
    const QPoint corner(im.x, im.y);
    test::whenModalShows<PartitionWindow>([&](PartitionWindow* p) {
        p->toolAction(Tool::Pencil)->trigger();
        p->penWidth()->setValue(2);
        // Gyronny: the cross and the saltire through the middle, each on
        // its own overlay.
        p->toolAction(Tool::Line)->trigger();
        line(p, {c.x(), 0}, {c.x(), H - 1});
        line(p, {0, c.y()}, {W - 1, c.y()});
        p->overlayAction("hcaAJO")->trigger();
        ASSERT_EQ(p->overlayList()->count(), 2);
        auto diagonal = [&](QPoint a, QPoint b) {
            p->press(a);
            p->moveTo(b);
            p->release(b);
        };
        diagonal(c - QPoint(r, r), c + QPoint(r, r));
        diagonal(c + QPoint(r, -r), c + QPoint(-r, r));
        // The current overlay's row is at the top, bold.
        EXPECT_TRUE(p->overlayList()->item(0)->font().bold());
        EXPECT_FALSE(p->overlayList()->item(1)->font().bold());
        // Deleting asks (No keeps it); the only overlay is never deleted.
        prompter->answers.push_back(Prompter::Answer::No);
        p->overlayAction("hcaSUP")->trigger();
        EXPECT_EQ(askedTexts().back(), msg(263));
        EXPECT_EQ(p->overlayList()->count(), 2);
        // A polygon cuts away the top-left corner of the image.
        p->toolAction(Tool::Polygon)->trigger();
        for (QPoint q : {QPoint(-5, -5), QPoint(20, -5), QPoint(-5, 20), QPoint(-4, -4)})
            p->press(corner + q);
        EXPECT_EQ(p->overlayList()->count(), 3);
        EXPECT_EQ(p->overlayList()->item(0)->text(), msg(568) + " 3");
        // The pencil on a selection overlay: message 287 and a new overlay.
        p->toolAction(Tool::Pencil)->trigger();
        EXPECT_EQ(askedTexts().back(), msg(287));
        EXPECT_EQ(p->overlayList()->count(), 4);
        p->views()->button(3)->click(); // "Totale"
        p->resize(1200, 800);
        screenshot(p, "partition-gyronny");
        // Cancel stays; Yes applies.
        prompter->answers.push_back(Prompter::Answer::Cancel);
        p->validateButton()->click();
        EXPECT_TRUE(p->isVisible());
        prompter->answers.push_back(Prompter::Answer::Yes);
        p->validateButton()->click();
    });
    main->action("mnOP01")->trigger();
    const ImageLayer& after = w->drawing().image(1);
    const QPoint m = c - QPoint(after.x, after.y);
    EXPECT_EQ(pixel(after.colour, m.x() + r / 2, m.y() + r / 2), markers::kBlack);
    EXPECT_EQ(pixel(after.colour, m.x(), m.y() + r / 2), markers::kBlack);
    EXPECT_EQ(after.opacity.at(2, 2), 0);
    EXPECT_EQ(pixel(after.colour, 2, 2), markers::kTransparentRed);
}

} // namespace
