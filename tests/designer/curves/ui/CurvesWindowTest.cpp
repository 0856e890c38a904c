// The curves editor's window driven as a user would: tools chosen by their
// actions, traces drawn with the mouse on the edit view, the drawing saved,
// reopened and exported, with the prompts answered from a script.

#include "curves/ui/CurvesWindow.h"
#include "curves/CurvesMessages.h"
#include "curves/VtgFile.h"
#include "curves/ui/CurvesView.h"

#include "ColorWord.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::curves;

namespace {

const QString kStage = QStringLiteral(QIRO_BINARY_DIR "/data/stage/ezxcourb");

// A program folder holding the editor's data, as the start-up unpacks it.
void installData(const QString& folder)
{
    QDirIterator it(kStage, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = folder + from.mid(kStage.size());
        QDir().mkpath(QFileInfo(to).absolutePath());
        QFile::copy(from, to);
    }
}

void send(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons,
          Qt::KeyboardModifiers mods = {})
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, mods);
    QApplication::sendEvent(w, &e);
}

// A click, or a press-drag-release when `to` differs.
void drag(QWidget* w, const QPoint& from, const QPoint& to, Qt::KeyboardModifiers mods = {})
{
    send(w, QEvent::MouseButtonPress, from, Qt::LeftButton, mods);
    if (to != from) {
        send(w, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton, mods);
        send(w, QEvent::MouseMove, to, Qt::LeftButton, mods);
    }
    send(w, QEvent::MouseButtonRelease, to, Qt::NoButton, mods);
}

class CurvesWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installData(folder.path());
        ASSERT_TRUE(CurvesMessages::table().load(folder.file("sourcesv/QOMLangues.txt")));
        CurvesMessages::table().setLanguage(2);
        window = std::make_unique<CurvesWindow>(folder.path());
        window->resize(1100, 750);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    QWidget* view() { return &window->view(); }
    // The view point of a drawing-unit point.
    QPoint at(double x, double y) { return window->editor().view().toView({x, y}); }
    void tool(int n) { window->action(QStringLiteral("tool%1").arg(n))->trigger(); }

    // A motto scroll: a waving band and two curls at its ends.
    void drawScroll()
    {
        tool(10);
        ASSERT_EQ(window->view().tool(), 10);
        QWidget* v = view();
        // The band: three anchors, handles pulled out by dragging.
        drag(v, at(800, 1000), at(840, 960));
        drag(v, at(1000, 1000), at(1040, 1040));
        drag(v, at(1200, 1000), at(1240, 960));
        // Choosing the tool again ends the trace; the curls start apart
        // from the band.
        tool(10);
        tool(10);
        drag(v, at(790, 1010), at(760, 1040));
        drag(v, at(740, 1000), at(740, 960));
        window->view().setTool(10);
        drag(v, at(1210, 1010), at(1240, 1040));
        drag(v, at(1260, 1000), at(1260, 960));
        window->view().setTool(0);
    }

    qiro::test::TempDir folder;
    std::unique_ptr<CurvesWindow> window;
};

TEST_F(CurvesWindowTest, DrawSaveReopenExport)
{
    qiro::test::ScopedPrompter prompter;
    drawScroll();
    const TraceDrawing& d = window->editor().drawing();
    ASSERT_EQ(d.traces.size(), 3u);
    EXPECT_EQ(d.traces[0].anchorCount(), 3);
    // The drag pulled the outgoing handle of the first anchor to the pointer.
    EXPECT_NEAR(d.traces[0].points[2].x(), 840, 1);
    EXPECT_NEAR(d.traces[0].points[0].x(), 760, 1);
    EXPECT_TRUE(window->editor().isModified());
    QDir().mkpath(folder.file("shots"));
    window->grab().save(folder.file("shots/drawn.png"));
    window->grab().save(QStringLiteral(QIRO_BINARY_DIR "/curves-window-drawn.png"));

    // Save under a name, then a new drawing, then reopen.
    prompter->paths = {folder.file("imgvtg/devise")};
    window->action("acEnregistrer")->trigger();
    ASSERT_TRUE(QFileInfo::exists(folder.file("imgvtg/devise.vtg")))
        << prompter->texts().join('|').toStdString();
    EXPECT_FALSE(window->editor().isModified());
    window->action("acNouveau")->trigger();
    EXPECT_TRUE(window->editor().drawing().traces.empty());
    prompter->paths = {folder.file("imgvtg/devise.vtg")};
    window->action("acOuvrir")->trigger();
    ASSERT_EQ(window->editor().drawing().traces.size(), 3u);
    EXPECT_EQ(window->editor().displayName(), "devise");

    // Export into the drawing: the picture goes to the receiver.
    QImage received;
    window->exportToDrawing = [&received](const QImage& p) {
        received = p;
        return true;
    };
    window->refreshAll();
    window->action("acExportTrace")->trigger();
    ASSERT_FALSE(received.isNull());
    // About 520 units wide with a border of 10 each side.
    EXPECT_NEAR(received.width(), 520 + 20, 12);
    received.save(QStringLiteral(QIRO_BINARY_DIR "/curves-window-export.png"));
    // Only the two file dialogs were shown.
    EXPECT_EQ(prompter->texts(), QStringList({"Traces", "Traces"}));
}

TEST_F(CurvesWindowTest, ToolsOnTheView)
{
    qiro::test::ScopedPrompter prompter;
    // A tool with nothing to work on pops up again.
    tool(11);
    EXPECT_EQ(window->view().tool(), 0);
    EXPECT_FALSE(window->action("tool11")->isChecked());
    window->action("acForme0")->trigger();
    ASSERT_EQ(window->editor().drawing().traces.size(), 1u);
    EXPECT_EQ(window->editor().history().undoNames().value(0), "Add a shape");
    // Add a point on the square's top side, delete it again.
    tool(11);
    ASSERT_EQ(window->view().tool(), 11);
    drag(view(), at(1000, 900), at(1000, 900));
    EXPECT_EQ(window->editor().drawing().traces[0].anchorCount(), 6);
    tool(12);
    drag(view(), at(1000, 900), at(1000, 900));
    EXPECT_EQ(window->editor().drawing().traces[0].anchorCount(), 5);
    // Move the trace: select it and drag.
    tool(16);
    drag(view(), at(1100, 1000), at(1150, 1000));
    EXPECT_NEAR(window->editor().drawing().traces[0].anchor(0).x(), 950, 1);
    window->action("acAnnuler")->trigger();
    EXPECT_NEAR(window->editor().drawing().traces[0].anchor(0).x(), 900, 1e-9);
    // Zoom: the hundreds keep the traces' drawing units.
    window->findChild<QSpinBox*>("zoom")->setValue(200);
    EXPECT_EQ(window->editor().zoomPercent(), 200);
    EXPECT_EQ(window->editor().drawing().traces[0].anchor(0), QPointF(900, 900));
    EXPECT_TRUE(prompter->asked.empty());
}

TEST_F(CurvesWindowTest, CombinationsWindowListsTheModifiedTools)
{
    int rows = -1;
    QString first;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        if (auto* table = dialog->findChild<QTableWidget*>()) {
            rows = table->rowCount();
            first = table->item(0, 0)->text();
        }
        dialog->grab().save(QStringLiteral(QIRO_BINARY_DIR "/curves-combinations.png"));
        dialog->close();
    });
    window->action("acCombinaisons")->trigger();
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(first, "Symmetric inflexion (on points and handles); Select points (elsewhere)");
}

TEST_F(CurvesWindowTest, ColourPanelsSetThePenAndTheWorkArea)
{
    CurvesEditor& e = window->editor();
    const int background = e.drawing().backgroundColour;
    QColor asked;
    QColor answer = QColor(200, 10, 30);
    window->colourChooser = [&](const QColor& initial) {
        asked = initial;
        return answer;
    };
    window->traceColourPanel()->click();
    EXPECT_EQ(e.drawing().previewColour, int(wordFromColor(QColor(200, 10, 30))));
    EXPECT_TRUE(e.isModified());
    EXPECT_TRUE(window->traceColourPanel()->styleSheet().contains("#c80a1e"));
    // A cancelled dialog changes nothing.
    answer = QColor();
    window->backgroundColourPanel()->click();
    EXPECT_EQ(asked, colorFromWord(std::uint32_t(background)));
    EXPECT_EQ(e.drawing().backgroundColour, background);
    // The colour is one step of the history.
    ASSERT_TRUE(e.undo());
    EXPECT_NE(e.drawing().previewColour, int(wordFromColor(QColor(200, 10, 30))));
}

TEST(CurvesViewTools, ModifierCombinations)
{
    PointHit anchor;
    anchor.anchor = true;
    PointHit handle;
    const std::optional<PointHit> none;
    const auto C = Qt::ControlModifier, A = Qt::AltModifier;
    struct Case {
        int tool;
        Qt::KeyboardModifiers mods;
        std::optional<PointHit> hit;
        int expected;
    } cases[] = {
        {10, {}, none, 10},  {10, C, anchor, 13},     {10, C, none, 15},     {10, A, handle, 14},
        {10, A, anchor, 10}, {10, C | A, anchor, 15}, {10, C | A, none, 16}, {11, C, anchor, 74},
        {12, C, handle, 75}, {13, C, anchor, 15},     {13, A, handle, 14},   {13, C | A, none, 16},
        {14, C, anchor, 15}, {14, C | A, none, 16},   {14, A, handle, 14},   {15, C, none, 13},
        {15, A, handle, 14}, {15, C | A, anchor, 16}, {70, C, anchor, 76},   {70, A, anchor, 16},
        {80, C, anchor, 79}, {16, C, anchor, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurvesView::effectiveTool(c.tool, c.mods, c.hit), c.expected)
            << c.tool << " " << int(c.mods);
}

} // namespace
