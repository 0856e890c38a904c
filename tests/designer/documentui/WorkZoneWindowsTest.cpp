// The windows of the work zone, the dispositions and the formats, run
// through their actions as a user does.
#include "DocumentUiFixture.h"
#include "TestFiles.h"

#include "compositing/CanvasFit.h"
#include "document/DrawingChange.h"
#include "document/ui/NewDrawingDialog.h"
#include "layers/ImageInsertion.h"
#include "layers/ui/DispositionsWindow.h"
#include "layers/ui/FormatsWindow.h"
#include "layers/ui/WorkArea.h"
#include "layers/ui/WorkZoneCommands.h"
#include "layers/ui/WorkZoneWindow.h"

#include "Bitmap.h"
#include "Fields.h"
#include "TextFile.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace qiro;
using namespace qiro::test;
using Edge = WorkZone::Edge;

namespace {

class WorkZoneWindowsTest : public DocumentUiTest {
protected:
    // A new armes drawing of w x h.
    DrawingWindow* newArms(const QString& name, int w, int h)
    {
        whenModalShows<NewDrawingDialog>([w, h](NewDrawingDialog* x) {
            x->widthEdit()->setText(QString::number(w));
            x->heightEdit()->setText(QString::number(h));
            x->validate();
        });
        prompter->paths.push_back(drawings() + name);
        main->action("mnFI02")->trigger();
        return DrawingWindow::active();
    }
    int addImage(DrawingWindow* w, const QString& name, QSize size, QPoint at)
    {
        const int i =
            ImageInsertion::add(w->drawing(), newBitmap(size.width(), size.height(), 0, 0, 0), name,
                                "ex", ImageInsertion::Variant::WorkingFolder);
        w->drawing().select(i);
        // Placed where the test wants it, as a drag would.
        DrawingChange change(w->drawing(), kStepMove);
        change->image(i).x = at.x();
        change->image(i).y = at.y();
        change.finish();
        w->changed();
        return i;
    }
};

} // namespace

TEST_F(WorkZoneWindowsTest, CropThroughTheWindowWithItsRefusedValues)
{
    DrawingWindow* w = newArms("zone.ptg", 400, 300);
    ASSERT_NE(w, nullptr);
    const int i = addImage(w, "bloc", {100, 50}, {150, 120});
    whenModalShows<WorkZoneWindow>([](WorkZoneWindow* z) {
        EXPECT_EQ(z->windowTitle(), msg(270));
        // Wider than tall: 440 wide, trunc(300 x 440 / 400) = 330 high, centred.
        EXPECT_EQ(z->previewRect(), QRect(100, 120, 440, 330));
        EXPECT_EQ(z->edgeLines(), QRect(QPoint(100, 120), QPoint(540, 450)));
        EXPECT_EQ(z->stepCombo()->currentText(), "10");
        EXPECT_EQ(z->marginCombo()->currentText(), "20");
        EXPECT_EQ(z->edgeBox(Edge::Top)->singleStep(), 10);
        // Beyond 2000: refused, the box shows the last valid value.
        z->edgeBox(Edge::Right)->setValue(1000);
        z->edgeBox(Edge::Left)->setValue(-700);
        EXPECT_EQ(z->edgeBox(Edge::Left)->value(), 0);
        EXPECT_EQ(z->newSize(), QSize(1400, 300));
        z->edgeBox(Edge::Right)->setValue(0);
        // "Définir": the black block framed by 20 white pixels.
        z->defineButton()->click();
        EXPECT_EQ(z->values(), (WorkZoneValues{-99, 109, 129, -129}));
        EXPECT_EQ(z->edgeBox(Edge::Bottom)->value(), 109);
        EXPECT_EQ(z->afterLabel()->text(), msg(2950) + " 142 x 92");
        z->okButton()->click();
    });
    main->action("mnEC07")->trigger();
    const Drawing& d = w->drawing();
    EXPECT_EQ(QSize(d.width(), d.height()), QSize(142, 92));
    EXPECT_EQ(QPoint(d.image(i).x, d.image(i).y), QPoint(21, 21));
    EXPECT_TRUE(d.modified());
    w->flushRedraw();
    EXPECT_EQ(d.display.size(), QSize(142, 92));
    EXPECT_EQ(w->canvasRect(), CanvasFit::fit(w->workArea()->size(), 142, 92));

    // Undone: the canvas size, the image and the fitted canvas come back.
    main->action("mnED13")->trigger();
    EXPECT_EQ(QSize(d.width(), d.height()), QSize(400, 300));
    EXPECT_EQ(QPoint(d.image(i).x, d.image(i).y), QPoint(150, 120));
    EXPECT_EQ(w->canvasRect(), CanvasFit::fit(w->workArea()->size(), 400, 300));
    w->flushRedraw();
    EXPECT_EQ(d.display.size(), QSize(400, 300));
    main->action("mnED14")->trigger(); // redone
    EXPECT_EQ(QSize(d.width(), d.height()), QSize(142, 92));

    // "Annuler" changes nothing; an écu has no work zone.
    whenModalShows<WorkZoneWindow>([](WorkZoneWindow* z) {
        z->edgeBox(Edge::Top)->setValue(50);
        z->cancelButton()->click();
    });
    main->action("mnEC07")->trigger();
    EXPECT_EQ(QSize(d.width(), d.height()), QSize(142, 92));
}

// A typed value is checked once, when Enter is pressed (which also accepts):
// refused, the last valid value stays, never a part of what was typed.
TEST_F(WorkZoneWindowsTest, TypedValuesAreCheckedWhenEntered)
{
    const struct {
        int right;                        // set first
        int width;                        // of the drawing after "-1000" typed on the left
    } cases[] = {{0, 1400}, {700, 1100}}; // 400 + 700 + 1000 is beyond 2000
    int n = 0;
    for (const auto& c : cases) {
        DrawingWindow* w = newArms(QStringLiteral("typed%1.ptg").arg(++n), 400, 300);
        ASSERT_NE(w, nullptr);
        whenModalShows<WorkZoneWindow>([&](WorkZoneWindow* z) {
            z->edgeBox(Edge::Right)->setValue(c.right);
            QSpinBox* left = z->edgeBox(Edge::Left);
            left->setFocus();
            left->selectAll();
            QTest::keyClicks(left, "-1000");
            EXPECT_EQ(z->values().left, 0) << "checked before Enter";
            EXPECT_EQ(left->text(), "-1000");
            QTest::keyClick(left, Qt::Key_Return);
        });
        main->action("mnEC07")->trigger();
        EXPECT_EQ(w->drawing().width(), c.width) << c.right;
        EXPECT_EQ(w->drawing().height(), 300) << c.right;
    }
}

TEST_F(WorkZoneWindowsTest, DispositionsRunFromTheirWindow)
{
    DrawingWindow* w = newArms("dispo.ptg", 400, 300);
    ASSERT_NE(w, nullptr);
    const int a = addImage(w, "a", {100, 20}, {10, 0});
    const int b = addImage(w, "b", {300, 20}, {50, 35});
    const int c = addImage(w, "c", {20, 20}, {0, 100});
    w->drawing().select(b);
    w->associateWithSelected(a);
    w->associateWithSelected(c);
    main->action("mnEC09")->trigger();
    DispositionsWindow* dis = WorkZoneCommands::dispositionsWindow();
    ASSERT_TRUE(dis->isVisible());
    EXPECT_EQ(dis->windowTitle(), msg(640));
    EXPECT_EQ(dis->button(0, 5)->text(), msg(2964));

    dis->button(0, 5)->click(); // "Bords droits": the 100-wide a at 50 + 300 - 100
    EXPECT_EQ(w->drawing().image(a).x, 250);
    EXPECT_EQ(w->drawing().image(c).x, 330);
    dis->button(1, 0)->click(); // tops 0, 35, 100: step 50
    EXPECT_EQ(w->drawing().image(a).y, 0);
    EXPECT_EQ(w->drawing().image(b).y, 50);
    EXPECT_EQ(w->drawing().image(c).y, 100);
    EXPECT_TRUE(askedTexts().isEmpty());

    // A single image: 627 and nothing moves.
    w->drawing().select(0);
    dis->button(0, 0)->click();
    EXPECT_EQ(askedTexts(), QStringList{msg(627)});
    dis->closeButton()->click();
    EXPECT_FALSE(dis->isVisible());
}

TEST_F(WorkZoneWindowsTest, FormatsAreKeptAndApplied)
{
    const QString file = Paths::global().formats();
    QFile::remove(file);
    DrawingWindow* w = newArms("formats.ptg", 400, 300);
    ASSERT_NE(w, nullptr);
    const int i = addImage(w, "aigle", {40, 30}, {7, 9});
    main->action("mnIM09")->trigger();
    FormatsWindow* f = WorkZoneCommands::formatsWindow();
    ASSERT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), msg(618));
    EXPECT_EQ(f->row(5).frame->geometry().topLeft(), QPoint(54, 48 + 24 * 5));
    // The missing file was created with twelve empty lines.
    EXPECT_EQ(*TextFile::readLines(file), QStringList(12, QString(4, Fields::kSeparator)));

    f->addButton()->click();
    EXPECT_EQ(f->row(0).n->text(), "aigle");
    EXPECT_EQ(f->row(0).l->text(), "40");
    EXPECT_EQ(f->chosenRow(), 0);
    const QString sep(Fields::kSeparator);
    EXPECT_EQ(TextFile::readLines(file)->value(0),
              "aigle" + sep + "7" + sep + "9" + sep + "40" + sep + "30");

    // A format typed by hand in row 3, applied.
    f->row(3).n->setText(QString("grand") + sep);
    f->row(3).x->setText("20");
    f->row(3).y->setText("25");
    f->row(3).l->setText("80");
    f->row(3).h->setText("60");
    f->chooseRow(3);
    f->applyButton()->click();
    const ImageLayer& im = w->drawing().image(i);
    EXPECT_EQ(QPoint(im.x, im.y), QPoint(20, 25));
    EXPECT_EQ(im.colour.size(), QSize(80, 60));
    EXPECT_EQ(TextFile::readLines(file)->value(3),
              "grand" + sep + "20" + sep + "25" + sep + "80" + sep + "60");
    EXPECT_EQ(f->row(3).n->text(), "grand"); // the edit is cleaned too

    // Width 0 does nothing.
    f->row(3).l->setText("0");
    f->applyButton()->click();
    EXPECT_EQ(w->drawing().image(i).colour.size(), QSize(80, 60));

    f->clearButton()->click();
    EXPECT_EQ(f->chosenRow(), 0);
    EXPECT_EQ(*TextFile::readLines(file), QStringList(12, QString(4, Fields::kSeparator)));
    f->closeButton()->click();
    EXPECT_FALSE(f->isVisible());
}
