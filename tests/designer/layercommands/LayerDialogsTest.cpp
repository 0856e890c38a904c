// The rules of the windows: the arms copy size ("Paramétrer la copie"), the
// parametrized transformation and the parametrized crop, on the windows
// themselves and through their commands.

#include "EditDrawing.h"
#include "LayerCommandsFixture.h"

#include "layers/LayerOperations.h"
#include "layers/ui/ArmsCopySizeDialog.h"
#include "layers/ui/CropDialog.h"
#include "layers/ui/TransformDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace qiro;
using namespace qiro::test;

namespace {

// Replaces the text of an edit as the user types it.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

class LayerDialogs : public LayerCommandsTest {
protected:
    void SetUp() override
    {
        LayerCommandsTest::SetUp();
        LayerSession::global() = LayerSession{};
    }
    void TearDown() override
    {
        LayerSession::global() = LayerSession{};
        LayerCommandsTest::TearDown();
    }
};

// ---- Paramétrer la copie ----

TEST_F(LayerDialogs, ArmsCopySizeRules)
{
    ArmsCopySizeDialog p;
    p.prepare(QSize(840, 1080));
    EXPECT_TRUE(p.currentWidthEdit()->isReadOnly());
    EXPECT_EQ(p.currentHeightEdit()->text(), "1080");
    EXPECT_EQ(p.percentageCombo()->currentText(), "100");
    EXPECT_EQ(p.percentageCombo()->count(), 18);

    // A typed side gives the other in the drawing's proportions.
    struct Typed {
        QLineEdit* edit;
        QString text;
        QString width, height;
    };
    const Typed typed[] = {
        {p.copyWidthEdit(), "420", "420", "541"},  // trunc(420 x 1080 / 840) + 1
        {p.copyHeightEdit(), "540", "421", "540"}, // trunc(540 x 840 / 1080) + 1
        {p.copyWidthEdit(), "abc", "abc", "540"},  // not a number: the other stays
    };
    for (const Typed& t : typed) {
        typeInto(t.edit, t.text);
        EXPECT_EQ(p.copyWidthEdit()->text(), t.width) << t.text.toStdString();
        EXPECT_EQ(p.copyHeightEdit()->text(), t.height) << t.text.toStdString();
    }

    // Percentages from the combo and from the edit (Return applies it and
    // leaves the window open).
    Q_EMIT p.percentageCombo()->activated(p.percentageCombo()->findText("250"));
    EXPECT_EQ(p.copyWidthEdit()->text(), "2100");
    EXPECT_EQ(p.copyHeightEdit()->text(), "2700");
    EXPECT_EQ(p.percentageEdit()->text(), "250");
    p.show();
    typeInto(p.percentageEdit(), "15");
    QTest::keyClick(p.percentageEdit(), Qt::Key_Return);
    EXPECT_EQ(p.copyWidthEdit()->text(), "126");
    EXPECT_EQ(p.copyHeightEdit()->text(), "162");
    EXPECT_TRUE(p.isVisible());
    typeInto(p.percentageEdit(), "1x");
    QTest::keyClick(p.percentageEdit(), Qt::Key_Return);
    EXPECT_EQ(askedTexts(), messages({161}));
    EXPECT_EQ(p.percentageEdit()->text(), "100");
    EXPECT_EQ(p.percentageCombo()->currentText(), "100");
    EXPECT_EQ(p.copyWidthEdit()->text(), "840");

    // "Valider": empty does nothing; not a number: 488, size 0 x 0, open;
    // an impossible size: refused, open; otherwise kept.
    struct Validation {
        QString width, height;
        QSize kept;
        bool accepted;
        QString message;
    };
    LayerSession::global().armsCopySize = QSize(7, 7);
    const Validation validations[] = {
        {"", "100", {7, 7}, false, {}},
        {"12a", "100", {0, 0}, false, msg(488)},
        {"0", "100", {0, 0}, false, msg(2151) + "0 x 100"},
        {"30000", "100", {0, 0}, false, msg(2151) + "30000 x 100"},
        {" 420 ", "541", {420, 541}, true, {}},
    };
    for (const Validation& v : validations) {
        prompter->asked.clear();
        p.setResult(0);
        p.copyWidthEdit()->setText(v.width);
        p.copyHeightEdit()->setText(v.height);
        p.okButton()->click();
        EXPECT_EQ(LayerSession::global().armsCopySize, v.kept) << v.width.toStdString();
        EXPECT_EQ(p.result() == QDialog::Accepted, v.accepted) << v.width.toStdString();
        EXPECT_EQ(askedTexts(), v.message.isEmpty() ? QStringList() : QStringList{v.message});
    }
}

// ---- Transformation paramétrée ----

TEST_F(LayerDialogs, TransformationWindowPresetsFiltersAndProportions)
{
    ImageLayer image;
    image.colour = newBitmap(100, 80);
    image.x = -12;
    image.y = 34;
    TransformDialog t;
    t.prepare(image);
    const QStringList presets = {"-12", "34", "0", "0", "100", "80", "100", "100", "0"};
    const QStringList names = {"e1x", "e1y", "e2x", "e2y", "e3x", "e3y", "e4x", "e4y", "e5a"};
    for (int i = 0; i < names.size(); ++i)
        EXPECT_EQ(t.field(names[i])->text(), presets[i]) << names[i].toStdString();
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(t.box(n)->isChecked(), n == 4) << n;
    EXPECT_FALSE(t.field("e1x")->isEnabled()) << "an unticked box disables its fields";
    EXPECT_TRUE(t.field("e4x")->isEnabled());

    // What each kind of field lets through.
    struct Filter {
        const char* field;
        QString typed, shown;
    };
    const Filter filters[] = {
        {"e2x", "-1a.5", "-1.5"},
        {"e3x", "12,5,", "12,5"},
        {"e3y", "-3", "3"},
        {"e5a", "-4,5x", "-4,5"},
    };
    t.box(2)->setChecked(true);
    t.box(3)->setChecked(true);
    t.box(5)->setChecked(true);
    for (const Filter& f : filters) {
        QLineEdit* e = t.field(f.field);
        e->clear();
        QTest::keyClicks(e, f.typed);
        EXPECT_EQ(e->text(), f.shown) << f.field;
    }

    // Proportions: a typed width gives trunc(w h / w0) + 1, a typed scale is
    // copied; unticked, nothing follows.
    t.prepare(image);
    t.box(3)->setChecked(true);
    typeInto(t.field("e3x"), "50");
    EXPECT_EQ(t.field("e3y")->text(), "41");
    typeInto(t.field("e3y"), "40");
    EXPECT_EQ(t.field("e3x")->text(), "51");
    typeInto(t.field("e4y"), "250");
    EXPECT_EQ(t.field("e4x")->text(), "250");
    t.keepDimensionProportions()->setChecked(false);
    t.keepScaleProportions()->setChecked(false);
    typeInto(t.field("e3x"), "10");
    typeInto(t.field("e4x"), "20");
    EXPECT_EQ(t.field("e3y")->text(), "40");
    EXPECT_EQ(t.field("e4y")->text(), "250");

    // A value that is not whole: 506, the window stays; Return validates.
    t.show();
    t.field("e3x")->setText("1.5");
    QTest::keyClick(t.field("e3x"), Qt::Key_Return);
    EXPECT_EQ(askedTexts(), messages({506}));
    EXPECT_TRUE(t.isVisible());
    t.field("e3x")->setText("60");
    QTest::keyClick(t.field("e4x"), Qt::Key_Return);
    EXPECT_FALSE(t.isVisible());
    EXPECT_EQ(t.result(), QDialog::Accepted);
    EXPECT_TRUE(t.settings().dimensions);
    EXPECT_EQ(t.settings().width, 60);
    EXPECT_EQ(t.settings().scaleX, 20);
}

TEST_F(LayerDialogs, TransformationStepsRunInTheirOrder)
{
    DrawingWindow* w = shieldWith({"un"});
    ASSERT_NE(w, nullptr);
    Drawing& d = w->drawing();
    // Position before displacement, dimensions before scale: 110, 55 and
    // 100 x 80; any other order gives another result.
    whenModalShows<TransformDialog>([](TransformDialog* t) {
        for (int n = 1; n <= 4; ++n)
            t->box(n)->setChecked(true);
        t->keepDimensionProportions()->setChecked(false);
        const QStringList values = {"100", "50", "10", "5", "50", "40", "200", "200", "0"};
        const QStringList names = {"e1x", "e1y", "e2x", "e2y", "e3x", "e3y", "e4x", "e4y", "e5a"};
        for (int i = 0; i < names.size(); ++i)
            t->field(names[i])->setText(values[i]);
        t->okButton()->click();
    });
    trigger("mnTR05");
    const ImageLayer& im = d.image(1);
    EXPECT_EQ(QRect(im.x, im.y, im.width(), im.height()), QRect(110, 55, 100, 80));
    EXPECT_TRUE(d.modified());

    // A refused window changes nothing.
    d.markSaved();
    whenModalShows<TransformDialog>([](TransformDialog* t) {
        t->box(1)->setChecked(true);
        t->cancelButton()->click();
    });
    trigger("mnTR05");
    EXPECT_EQ(QPoint(im.x, im.y), QPoint(110, 55));
    EXPECT_FALSE(d.modified());
}

// ---- Recadrage paramétré ----

class CropWindow : public LayerDialogs {
protected:
    // An armes of 400 x 300 holding "un" (100 x 80 at (50, 60)) and "deux"
    // (100 x 80 at (200, 150)); "un" selected.
    DrawingWindow* scene()
    {
        DrawingWindow* w = drawingWith(Drawing::Kind::Arms, {"un", "deux"}, {100, 80}, {400, 300});
        if (!w) return nullptr;
        Drawing& d = w->drawing();
        edit(d).image(1).x = 50;
        edit(d).image(1).y = 60;
        edit(d).image(2).x = 200;
        edit(d).image(2).y = 150;
        d.select(1);
        d.markSaved();
        return w;
    }
};

TEST_F(CropWindow, DefineArrowsAndLimits)
{
    DrawingWindow* w = scene();
    ASSERT_NE(w, nullptr);
    CropDialog r(w->drawing());
    EXPECT_EQ(r.presentWidthEdit()->text(), "100");
    EXPECT_EQ(r.presentHeightEdit()->text(), "80");
    EXPECT_EQ(r.marginCombo()->currentText(), "30");
    EXPECT_EQ(r.view(), 1);
    EXPECT_TRUE(r.opaqueAddButton()->isChecked());

    r.defineButton()->click();
    EXPECT_EQ(r.croppedWidthEdit()->text(), "160");
    EXPECT_EQ(r.croppedHeightEdit()->text(), "140");
    EXPECT_EQ(r.croppedRect(), QRect(20, 30, 160, 140));

    // Each arrow moves its edge the way it points.
    using Edge = CropDialog::Edge;
    struct Arrow {
        Edge edge;
        int direction;
        int value;     // the edge's value after the click
        QRect cropped; // from a crop of nothing
    };
    const Arrow arrows[] = {
        {Edge::Top, -1, -10, {50, 50, 100, 90}},    // up: the top edge rises
        {Edge::Top, +1, 10, {50, 70, 100, 70}},     // down: it comes down, cutting
        {Edge::Bottom, -1, -10, {50, 60, 100, 70}}, // up: the bottom edge rises
        {Edge::Bottom, +1, 10, {50, 60, 100, 90}},
        {Edge::Left, -1, -10, {40, 60, 110, 80}}, // left: the left edge goes left
        {Edge::Left, +1, 10, {60, 60, 90, 80}},
        {Edge::Right, -1, -10, {50, 60, 90, 80}},
        {Edge::Right, +1, 10, {50, 60, 110, 80}}, // right: the right edge goes right
    };
    r.incrementCombo()->setCurrentIndex(r.incrementCombo()->findText("10"));
    for (const Arrow& a : arrows) {
        CropDialog fresh(w->drawing());
        fresh.incrementCombo()->setCurrentIndex(fresh.incrementCombo()->findText("10"));
        QTest::mouseClick(fresh.arrow(a.edge, a.direction), Qt::LeftButton);
        EXPECT_EQ(fresh.value(a.edge), a.value) << int(a.edge) << "/" << a.direction;
        EXPECT_EQ(fresh.croppedRect(), a.cropped) << int(a.edge) << "/" << a.direction;
        EXPECT_EQ(fresh.croppedWidthEdit()->text().toInt(), a.cropped.width());
        EXPECT_EQ(fresh.croppedHeightEdit()->text().toInt(), a.cropped.height());
    }

    // The values stop at +-600, and a step that would leave no column is
    // not taken.
    CropDialog limits(w->drawing());
    limits.incrementCombo()->setCurrentIndex(limits.incrementCombo()->findText("100"));
    for (int i = 0; i < 8; ++i)
        limits.step(Edge::Right, +1);
    EXPECT_EQ(limits.value(Edge::Right), 600);
    limits.step(Edge::Left, +1);
    limits.step(Edge::Left, +1);
    limits.step(Edge::Left, +1);
    EXPECT_EQ(limits.value(Edge::Left), 300);
    limits.step(Edge::Bottom, -1);
    EXPECT_EQ(limits.value(Edge::Bottom), 0) << "80 rows less 100 leaves nothing";
    EXPECT_EQ(limits.croppedSize(), QSize(400, 80));
}

TEST_F(CropWindow, ViewsZoomAndPan)
{
    DrawingWindow* w = scene();
    ASSERT_NE(w, nullptr);
    CropDialog r(w->drawing());
    r.resize(1200, 800);
    const QImage real = r.viewPicture();
    ASSERT_EQ(real.size(), QSize(400, 300));
    const QRgb white = qRgb(255, 255, 255);
    // Inside "deux" (not selected) and inside "un" (selected).
    struct ViewCase {
        int view;
        bool otherShown, selectedShown;
    };
    const ViewCase views[] = {{0, true, true}, {1, true, true}, {2, false, true}, {3, true, true}};
    for (const ViewCase& v : views) {
        r.setView(v.view);
        const QImage pic = r.viewPicture();
        EXPECT_EQ(pic.pixel(250, 200) != white, v.otherShown) << v.view;
        EXPECT_EQ(pic.pixel(100, 100) != white, v.selectedShown) << v.view;
        EXPECT_EQ(pic.pixel(5, 5), white) << v.view;
        // The red dotted rectangle just outside the image's edges.
        int red = 0;
        for (int x = 49; x <= 150; ++x)
            red += pic.pixel(x, 59) == qRgb(255, 0, 0);
        EXPECT_GT(red, 10) << v.view;
        EXPECT_LT(red, 102) << v.view << ": dotted";
    }
    // "réel" shows the selected image at 60 %, "masque" fully.
    r.setView(1);
    const QRgb partly = r.viewPicture().pixel(100, 100);
    r.setView(0);
    EXPECT_NE(r.viewPicture().pixel(100, 100), partly);
    EXPECT_EQ(QColor(r.viewPicture().pixel(100, 100)), colourOf(1));

    // Zoom: position x 5 + 100 percent.
    EXPECT_EQ(r.zoom(), 100);
    r.zoomBar()->setValue(CropDialog::kZoomMax);
    EXPECT_EQ(r.zoom(), 300);
    EXPECT_EQ(r.pictureRect().size(), QSize(1200, 900));
    r.zoomBar()->setValue(CropDialog::kZoomMin);
    EXPECT_EQ(r.zoom(), 5);
    EXPECT_EQ(r.pictureRect().size(), QSize(20, 15));

    // Pan: left and top at most 400, right and bottom at least 400.
    r.zoomBar()->setValue(0);
    r.panBy(QPoint(5000, 5000));
    EXPECT_EQ(r.pictureRect().topLeft(), QPoint(400, 400));
    r.panBy(QPoint(-5000, -5000));
    EXPECT_EQ(r.pictureRect().right() + 1, 400);
    EXPECT_EQ(r.pictureRect().bottom() + 1, 400);
    // A drag moves it by the mouse's way.
    const QPoint before = r.pictureRect().topLeft();
    QWidget* area = r.imageArea();
    QTest::mousePress(area, Qt::LeftButton, {}, QPoint(300, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(330, 320), area->mapToGlobal(QPointF(330, 320)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, {}, QPoint(330, 320));
    EXPECT_EQ(r.pictureRect().topLeft(), before + QPoint(30, 20));
}

TEST_F(CropWindow, AddTypesThroughTheCommand)
{
    struct Case {
        bool transparent;
        QRgb border;
        int borderOpacity;
    };
    const Case cases[] = {{false, qRgb(255, 255, 255), 100}, {true, qRgb(255, 0, 0), 0}};
    for (const Case& c : cases) {
        DrawingWindow* w = scene();
        ASSERT_NE(w, nullptr);
        const Drawing& d = w->drawing();
        whenModalShows<CropDialog>([&](CropDialog* r) {
            EXPECT_TRUE(r->isMaximized());
            if (c.transparent) r->transparentAddButton()->setChecked(true);
            r->defineButton()->click();
            r->okButton()->click();
        });
        trigger("mnIM08");
        const ImageLayer& im = d.image(1);
        EXPECT_EQ(QRect(im.x, im.y, im.width(), im.height()), QRect(20, 30, 160, 140));
        EXPECT_EQ(rgbAt(im.colour, 2, 2), c.border);
        EXPECT_EQ(im.opacity.at(2, 2), c.borderOpacity);
        EXPECT_EQ(rgbAt(im.colour, 80, 70), colourOf(1).rgb()) << "the content moved by 30";
        EXPECT_EQ(im.opacity.at(70, 80), 100);
        EXPECT_TRUE(d.modified());
        w->discard();
        settle();
    }
}

} // namespace
