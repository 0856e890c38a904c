// The curves editor's window driven as a user would: tools chosen by their
// actions, traces drawn with the mouse on the edit view, the drawing saved,
// reopened and exported, with the prompts answered from a script.

#include "curves/ui/CurvesWindow.h"
#include "curves/CurvesMessages.h"
#include "curves/TextPainter.h"
#include "curves/VtgFile.h"
#include "curves/ui/CurvesView.h"
#include "curves/ui/FormatPanel.h"
#include "curves/ui/ParametricWindow.h"

#include "ColorWord.h"
#include "ScriptedPrompter.h"
#include "TestFiles.h"
#include "TextFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMouseEvent>
#include <QPlainTextEdit>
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
        ASSERT_EQ(window->view().tool(), CurveTool::CreatePoints);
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
        window->view().setTool(CurveTool::CreatePoints);
        drag(v, at(1210, 1010), at(1240, 1040));
        drag(v, at(1260, 1000), at(1260, 960));
        window->view().setTool(CurveTool::None);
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

TEST_F(CurvesWindowTest, AMottoAlongTheScrollWithItsFormat)
{
    qiro::test::ScopedPrompter prompter;
    drawScroll();
    CurvesEditor& e = window->editor();
    e.currentTrace = 0;
    window->refreshAll();
    // A motto from the devises list into the text box and the trace.
    auto* mottos = window->findChild<QListWidget*>("Devises");
    ASSERT_TRUE(mottos);
    ASSERT_GT(mottos->count(), 0);
    mottos->setCurrentRow(0);
    window->findChild<QPushButton*>("utiliserDevise")->click();
    EXPECT_EQ(e.drawing().traces[0].text, mottos->item(0)->text());
    EXPECT_EQ(e.history().undoNames().value(0), CurvesMessages::stepName(47));
    // Formatting controls write the current trace's format.
    FormatPanel& panel = window->formatPanel();
    panel.spin("taille")->setValue(28);
    EXPECT_EQ(e.drawing().traces[0].format.fontSize, 28);
    EXPECT_EQ(e.drawing().traces[1].format.fontSize, 40);
    panel.spin("gras")->setValue(700);
    panel.box("angleFixe")->setChecked(true);
    panel.spin("valeurAngleFixe")->setValue(-20);
    EXPECT_EQ(e.drawing().traces[0].format.weight, 700);
    EXPECT_EQ(e.drawing().traces[0].format.fixedAngleOn, 1);
    EXPECT_EQ(e.drawing().traces[0].format.fixedAngle, -20);
    panel.box("angleFixe")->setChecked(false);
    // "mises en forme identiques": refused, the box clears again.
    prompter->answers = {Prompter::Answer::No};
    panel.sameFormats()->setChecked(true);
    EXPECT_FALSE(panel.sameFormats()->isChecked());
    EXPECT_EQ(e.drawing().traces[1].format.fontSize, 40);
    // Accepted: every trace takes the format, and a shared control then
    // reaches every trace while the box is ticked; "gras" is not shared.
    prompter->answers = {Prompter::Answer::Yes};
    panel.sameFormats()->setChecked(true);
    EXPECT_TRUE(panel.sameFormats()->isChecked());
    EXPECT_EQ(e.history().undoNames().value(0), CurvesMessages::stepName(17));
    EXPECT_EQ(e.drawing().traces[2].format.fontSize, 28);
    panel.spin("bordure")->setValue(2);
    EXPECT_EQ(e.drawing().traces[2].format.borderWidth, 2);
    panel.spin("gras")->setValue(400);
    EXPECT_EQ(e.drawing().traces[0].format.weight, 400);
    EXPECT_EQ(e.drawing().traces[2].format.weight, 700);
    // The letters are drawn in the view, and go out as the text picture.
    const QImage shot = window->grab().toImage();
    shot.save(QStringLiteral(QIRO_BINARY_DIR "/curves-window-motto.png"));
    QImage received;
    window->exportToDrawing = [&received](const QImage& p) {
        received = p;
        return true;
    };
    window->refreshAll();
    window->action("acExportTexte")->trigger();
    ASSERT_FALSE(received.isNull());
    received.save(QStringLiteral(QIRO_BINARY_DIR "/curves-window-motto-export.png"));
    EXPECT_GT(received.width(), 200);
    // Without any text: message 263.
    prompter->answers = {Prompter::Answer::No};
    window->action("acNouveau")->trigger();
    window->action("acForme0")->trigger();
    received = QImage();
    window->action("acExportTexte")->trigger();
    EXPECT_TRUE(received.isNull());
    EXPECT_EQ(prompter->texts().value(prompter->texts().size() - 1), vmsg(263));
}

TEST_F(CurvesWindowTest, PersonalTextsAreKeptSortedInTheirFile)
{
    qiro::test::ScopedPrompter prompter;
    auto* box = window->findChild<QPlainTextEdit*>("Texte");
    auto* list = window->findChild<QListWidget*>("TextesPerso");
    ASSERT_TRUE(box && list);
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(QFileInfo::exists(folder.file("sourcesv/leztexts.txt")));
    for (const char* t : {"Vincit qui patitur", "Audaces fortuna juvat"}) {
        box->setPlainText(QString::fromLatin1(t));
        prompter->answers = {Prompter::Answer::Yes, Prompter::Answer::Ok};
        window->findChild<QPushButton*>("ajouterTexte")->click();
    }
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Audaces fortuna juvat");
    EXPECT_EQ(*TextFile::readLines(folder.file("sourcesv/leztexts.txt")),
              QStringList({"Audaces fortuna juvat", "Vincit qui patitur"}));
    // Deleting asks first; No keeps it.
    list->setCurrentRow(0);
    prompter->answers = {Prompter::Answer::No};
    window->findChild<QPushButton*>("supprimerTexte")->click();
    EXPECT_EQ(list->count(), 2);
    prompter->answers = {Prompter::Answer::Yes};
    window->findChild<QPushButton*>("supprimerTexte")->click();
    EXPECT_EQ(*TextFile::readLines(folder.file("sourcesv/leztexts.txt")),
              QStringList({"Vincit qui patitur"}));
}

TEST_F(CurvesWindowTest, FreeTransformationWithTheMouse)
{
    qiro::test::ScopedPrompter prompter;
    window->action("acForme0")->trigger(); // the square 900..1100
    CurvesEditor& e = window->editor();
    e.traceSelection = {0};
    window->action("acTransfLibre")->trigger();
    ASSERT_TRUE(e.transforming());
    EXPECT_FALSE(window->formatPanel().isEnabled());
    const TransformFrame& f = *e.frame();
    // The cursor tells what a press does: inside moves, outside turns.
    send(view(), QEvent::MouseMove, at(1000, 1000), Qt::NoButton);
    EXPECT_EQ(view()->cursor().shape(), Qt::SizeAllCursor);
    // Moving by dragging inside.
    const QPointF before = e.drawing().traces[0].anchor(0);
    drag(view(), at(1000, 1000), at(1030, 1010));
    EXPECT_NEAR(e.drawing().traces[0].anchor(0).x(), before.x() + 30, 1e-6);
    EXPECT_NEAR(e.drawing().traces[0].anchor(0).y(), before.y() + 10, 1e-6);
    // Turning with Shift from the right of the frame by about 30 degrees:
    // 22.5 degrees.
    const QPointF c = f.handle(9);
    const QPointF from = c + QPointF(300, 0);
    const QPointF to = c + QPointF(300 * std::cos(M_PI / 6), 300 * std::sin(M_PI / 6));
    const QPointF corner = e.drawing().traces[0].anchor(0) - c;
    drag(view(), at(from.x(), from.y()), at(to.x(), to.y()), Qt::ShiftModifier);
    const QPointF turned = e.drawing().traces[0].anchor(0) - c;
    const double angle = std::atan2(turned.y(), turned.x()) - std::atan2(corner.y(), corner.x());
    EXPECT_NEAR(angle * 180 / M_PI, 22.5, 0.01);
    window->grab().save(QStringLiteral(QIRO_BINARY_DIR "/curves-window-frame.png"));
    // Enter ends it as one step.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(view(), &enter);
    EXPECT_FALSE(e.transforming());
    EXPECT_TRUE(window->formatPanel().isEnabled());
    EXPECT_EQ(e.history().undoNames().value(0), CurvesMessages::stepName(49));
    // A paste starts it again by itself.
    window->action("acCopier")->trigger();
    window->action("acColler")->trigger();
    EXPECT_TRUE(e.transforming());
    send(view(), QEvent::MouseButtonDblClick, at(1000, 1000), Qt::LeftButton);
    EXPECT_FALSE(e.transforming());
}

TEST_F(CurvesWindowTest, FlipsPivotsAndParametricWindow)
{
    qiro::test::ScopedPrompter prompter;
    window->action("acForme2")->trigger(); // the triangle
    CurvesEditor& e = window->editor();
    e.traceSelection = {0};
    const Trace before = e.drawing().traces[0];
    window->action("acRetournV")->trigger();
    EXPECT_EQ(e.history().undoNames().value(0), CurvesMessages::stepName(13));
    window->action("acRetournV")->trigger();
    for (int k = 0; k < before.anchorCount(); ++k) {
        EXPECT_NEAR(e.drawing().traces[0].anchor(k).x(), before.anchor(k).x(), 1e-9);
        EXPECT_NEAR(e.drawing().traces[0].anchor(k).y(), before.anchor(k).y(), 1e-9);
    }
    window->action("acSymH")->trigger();
    EXPECT_EQ(e.drawing().traces.size(), 2u);
    EXPECT_EQ(e.history().undoNames().value(0), CurvesMessages::stepName(39));

    // The window: options in their documented order, the frame's values.
    ParametricWindow w(QRect(-100, -50, 200, 100));
    EXPECT_EQ(w.tick(ParametricWindow::Position)->text(), vmsg(629));
    EXPECT_EQ(w.field(ParametricWindow::Position, 0)->text(), "-100");
    EXPECT_EQ(w.field(ParametricWindow::Size, 1)->text(), "100");
    EXPECT_TRUE(w.keepProportions(ParametricWindow::Scale)->isChecked());
    // Proportions kept: typing one value copies it.
    QTest::keyClicks(w.field(ParametricWindow::Scale, 0), "5");
    EXPECT_EQ(w.field(ParametricWindow::Scale, 1)->text(), "1005");
    w.tick(ParametricWindow::Rotation)->setChecked(true);
    w.field(ParametricWindow::Rotation, 0)->setText("12,5");
    auto p = w.parameters();
    ASSERT_TRUE(p);
    EXPECT_DOUBLE_EQ(*p->rotation, 12.5);
    EXPECT_FALSE(p->scale);
    // Not a number: message 259.
    w.tick(ParametricWindow::Move)->setChecked(true);
    w.field(ParametricWindow::Move, 0)->setText("abc");
    EXPECT_FALSE(w.parameters());
    EXPECT_EQ(prompter->texts().value(0), vmsg(259));
    // Only Echelle at 100 / 100: nothing moves, the step is recorded.
    const TraceDrawing same = e.drawing();
    TransformFrame::Parameters unit;
    unit.scale = QPointF(100, 100);
    ASSERT_TRUE(e.parametric(unit));
    EXPECT_EQ(e.drawing(), same);
    EXPECT_EQ(e.history().undoNames().value(0), CurvesMessages::stepName(49));
}

TEST_F(CurvesWindowTest, ToolsOnTheView)
{
    qiro::test::ScopedPrompter prompter;
    // A tool with nothing to work on pops up again.
    tool(11);
    EXPECT_EQ(window->view().tool(), CurveTool::None);
    EXPECT_FALSE(window->action("tool11")->isChecked());
    window->action("acForme0")->trigger();
    ASSERT_EQ(window->editor().drawing().traces.size(), 1u);
    EXPECT_EQ(window->editor().history().undoNames().value(0), "Add a shape");
    // Add a point on the square's top side, delete it again.
    tool(11);
    ASSERT_EQ(window->view().tool(), CurveTool::AddPoint);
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
    QMap<QString, QString> ctrl; // tool caption → its "+ CTRL" cell
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        if (auto* table = dialog->findChild<QTableWidget*>()) {
            rows = table->rowCount();
            first = table->item(0, 0)->text();
            for (int r = 0; r < rows; ++r)
                ctrl[table->verticalHeaderItem(r)->text()] = table->item(r, 0)->text();
        }
        dialog->grab().save(QStringLiteral(QIRO_BINARY_DIR "/curves-combinations.png"));
        dialog->close();
    });
    window->action("acCombinaisons")->trigger();
    EXPECT_EQ(rows, 8);
    EXPECT_EQ(first, "Symmetric inflexion (on points and handles); Select points (elsewhere)");
    // Every tool that Ctrl changes over a point has its row and its Ctrl cell.
    PointHit anchor;
    anchor.anchor = true;
    for (int tool : {10, 11, 12, 13, 14, 15, 16, 17, 18, 70, 72, 80}) {
        const QString caption = window->action(QStringLiteral("tool%1").arg(tool))->text();
        const bool changed = CurvesView::effectiveTool(CurveTool(tool), Qt::ControlModifier,
                                                       anchor) != CurveTool(tool);
        EXPECT_EQ(ctrl.contains(caption) && !ctrl[caption].isEmpty(), changed) << tool;
    }
    EXPECT_EQ(ctrl.value("Add a point"), "Add a point - designation (on points)");
    EXPECT_EQ(ctrl.value("Cut the trace"), "Cut the trace - designation (on points)");
}

// "Couper" answers Ctrl+X and Delete; the panel command says what it does.
TEST_F(CurvesWindowTest, CutShortcutsAndThePanelCaption)
{
    QAction* cut = window->action("acCouper");
    EXPECT_TRUE(cut->shortcuts().contains(QKeySequence("Ctrl+X")));
    EXPECT_TRUE(cut->shortcuts().contains(QKeySequence(Qt::Key_Delete)));
    drawScroll();
    CurvesEditor& e = window->editor();
    const size_t traces = e.drawing().traces.size();
    ASSERT_GT(traces, 0u);
    e.selectAll();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->view().setFocus();
    QTest::keyClick(&window->view(), Qt::Key_Delete);
    EXPECT_TRUE(e.drawing().traces.empty());

    QAction* panel = window->action("acPanneau");
    const QString show = vmsg(600), hide = vmsg(601);
    EXPECT_EQ(panel->text(), hide); // the panel shows at start
    panel->trigger();
    EXPECT_EQ(panel->text(), show);
    panel->trigger();
    EXPECT_EQ(panel->text(), hide);
}

TEST_F(CurvesWindowTest, ColourPanelsSetThePenAndTheWorkArea)
{
    CurvesEditor& e = window->editor();
    const int background = e.drawing().backgroundColour;
    const int preview = e.drawing().previewColour;
    QColor asked;
    QColor answer = QColor(10, 200, 30);
    window->colourChooser = [&](const QColor& initial) {
        asked = initial;
        return answer;
    };
    // Beside "épaisseur trait": the traces' colour in the edit view.
    const int before = window->view().traceColour;
    window->traceColourPanel()->click();
    EXPECT_EQ(asked, colorFromWord(std::uint32_t(before)));
    const int traces = int(wordFromColor(QColor(10, 200, 30)));
    EXPECT_EQ(window->view().traceColour, traces);
    EXPECT_EQ(e.drawing().traceColour, traces); // saved with the drawing
    EXPECT_EQ(e.drawing().previewColour, preview);
    EXPECT_TRUE(window->traceColourPanel()->styleSheet().contains("#0ac81e"));
    // While the rendering shows, the rendering pen's colour, one step.
    window->action("acRendu")->trigger();
    EXPECT_TRUE(window->traceColourPanel()->styleSheet().contains(
        colorFromWord(std::uint32_t(preview)).name()));
    answer = QColor(200, 10, 30);
    window->traceColourPanel()->click();
    EXPECT_EQ(e.drawing().previewColour, int(wordFromColor(QColor(200, 10, 30))));
    EXPECT_EQ(window->view().traceColour, traces);
    EXPECT_TRUE(e.isModified());
    EXPECT_TRUE(window->traceColourPanel()->styleSheet().contains("#c80a1e"));
    window->action("acRendu")->trigger();
    EXPECT_TRUE(window->traceColourPanel()->styleSheet().contains("#0ac81e"));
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
        // The tools keep the numbers of their cursors.
        EXPECT_EQ(number(CurvesView::effectiveTool(CurveTool(c.tool), c.mods, c.hit)), c.expected)
            << c.tool << " " << int(c.mods);
}

} // namespace
