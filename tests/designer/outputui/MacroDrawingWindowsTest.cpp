// How the macros change drawing windows: a drawing created while the
// macros window is open is left where the area puts it (and keeps its first
// image, so that it can be read again); while a run reads and writes drawings itself, activating a
// window neither rebuilds its lists nor composes it, and the window catches
// up afterwards; the progress window shows the file in progress in lb1.
#include "DocumentUiFixture.h"

#include "layers/DrawingCreator.h"
#include "layers/ImageInsertion.h"
#include "layers/ui/ImagesListWindow.h"
#include "output/MacroState.h"
#include "output/ui/MacrosWindow.h"
#include "ptg/PtgReader.h"
#include "ptg/PtgWriter.h"
#include "shell/ui/InstallationWindow.h"

#include "Bitmap.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <set>

using namespace qiro;

namespace {

class MacroDrawingWindows : public test::DocumentUiTest {
protected:
    void TearDown() override
    {
        MacrosWindow::instance()->hide();
        MacroState::instance().close();
        DocumentUiTest::TearDown();
    }
};

TEST_F(MacroDrawingWindows, ANewDrawingWhileTheMacrosWindowIsOpenIsNotPlaced)
{
    ASSERT_TRUE(MacrosWindow::instance()->openFor(MacroMode::Shape, false));
    DrawingWindow* bare = newShield("Bare.ptg");
    ASSERT_NE(bare, nullptr);
    // Placed by the rule, the first window would stand at (5, 5).
    EXPECT_NE(bare->subWindow()->x(), 5);
    // Saved at once like any new drawing, and readable again.
    EXPECT_EQ(bare->drawing().images().size(), 1u);
    const auto summary = PtgReader::describe(drawings() + "Bare.ptg");
    ASSERT_TRUE(summary.description) << summary.status.text.toStdString();
    EXPECT_EQ(summary.description->lastIndex, 0);
    // A shape loaded into it replaces its image 0 and is recorded.
    const QImage shape = newBitmap(840, 1080, 10, 20, 30);
    EXPECT_EQ(ImageInsertion::add(bare->drawing(), shape, "moderne", "in",
                                  ImageInsertion::Variant::WorkingFolder,
                                  ImageInsertion::Mode::Shield),
              0);
    EXPECT_TRUE(MacroState::instance().shapeRecorded());
    EXPECT_EQ(MacroState::instance().shapeName(), "moderne");

    // With the window closed, a new drawing is placed down the diagonal and
    // holds its first image.
    MacrosWindow::instance()->findChild<QPushButton*>("tsxc_btF")->click();
    DrawingWindow* placed = newShield("Placed.ptg");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->drawing().images().size(), 1u);
    EXPECT_EQ(placed->subWindow()->x(), 27);
}

TEST_F(MacroDrawingWindows, ActivationDuringABatchRunWaitsForItsEnd)
{
    DrawingWindow* w = newShield("Waiting.ptg");
    ASSERT_NE(w, nullptr);
    w->flushRedraw();
    ImagesListWindow* list = ImagesListWindow::instance();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 1);
    const int composed = w->compositions();

    MacroState::instance().batchRunning = true;
    ASSERT_GE(ImageInsertion::add(w->drawing(), newBitmap(20, 20, 0, 0, 255), "bleu", "in",
                                  ImageInsertion::Variant::WorkingFolder),
              1);
    w->activate();
    w->redraw(true);
    w->flushRedraw();
    EXPECT_EQ(list->rowCount(), 1);
    EXPECT_EQ(w->compositions(), composed);
    EXPECT_TRUE(w->redrawPending());

    MacroState::instance().batchRunning = false;
    w->activate();
    w->flushRedraw();
    EXPECT_EQ(list->rowCount(), 2);
    EXPECT_EQ(w->compositions(), composed + 1);
}

// The labels and captions the progress window shows while a run goes
// over folder (read when the run lets events through, between two files).
struct ProgressSeen {
    std::set<QString> labels, captions;
};

ProgressSeen runWatched(MacrosWindow* macros, const QString& folder, MacroRunner::Totals* totals)
{
    ProgressSeen seen;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (InstallationWindow* p : macros->findChildren<InstallationWindow*>())
            if (p->isVisible()) {
                seen.labels.insert(p->findChild<QLabel*>("lb1")->text());
                seen.captions.insert(p->windowTitle());
            }
    });
    watch.start();
    *totals = macros->run(folder);
    return seen;
}

TEST_F(MacroDrawingWindows, TheProgressWindowShowsEachFileInItsFirstLabel)
{
    const QString folder = program.file("lot");
    QDir().mkpath(folder);
    for (const char* name : {"Un.ptg", "Deux.ptg"}) {
        DrawingWindow* w = newShield(name);
        ASSERT_NE(w, nullptr);
        w->discard();
        test::settle();
        ASSERT_TRUE(QFile::copy(drawings() + name, folder + "/" + name));
    }
    MacrosWindow* macros = MacrosWindow::instance();
    ASSERT_TRUE(macros->openFor(MacroMode::Previews, false));
    MacroRunner::Totals t;
    const ProgressSeen seen = runWatched(macros, folder, &t);
    EXPECT_EQ(t.processed, 2);
    EXPECT_TRUE(seen.labels.count("(1/2) Deux.ptg")) << seen.labels.size();
    EXPECT_EQ(seen.captions, std::set<QString>({msg(290)}));
}

// While a run rewrites the folder's drawings, the commands that open, save,
// close or change drawings are off and the progress window is modal; its
// "Arrêter" asks to stop, as "Fermer" does. Afterwards all is as before.
TEST_F(MacroDrawingWindows, ARunLocksTheDrawingCommandsAndCanBeStopped)
{
    const QString folder = program.file("verrou");
    QDir().mkpath(folder);
    for (const char* name : {"Un.ptg", "Deux.ptg", "Trois.ptg"}) {
        DrawingWindow* w = newShield(name);
        ASSERT_NE(w, nullptr);
        w->discard();
        test::settle();
        ASSERT_TRUE(QFile::copy(drawings() + name, folder + "/" + name));
    }
    const char* locked[] = {"mnFI02", "mnFI03", "mnFI05", "mnFI07", "mnFI04", "mnED13"};
    for (const char* name : locked)
        ASSERT_TRUE(main->action(name)) << name;
    std::map<std::string, bool> enabledBefore;
    for (const char* name : locked)
        enabledBefore[name] = main->action(name)->isEnabled();
    MacrosWindow* macros = MacrosWindow::instance();
    ASSERT_TRUE(macros->openFor(MacroMode::Previews, false));
    prompter->answers.push_back(Prompter::Answer::Yes); // stop
    bool seen = false;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (InstallationWindow* p : macros->findChildren<InstallationWindow*>()) {
            if (!p->isVisible() || seen) continue;
            seen = true;
            EXPECT_EQ(p->windowModality(), Qt::WindowModal);
            for (const char* name : locked)
                EXPECT_FALSE(main->action(name)->isEnabled()) << name;
            ASSERT_TRUE(p->stopButton());
            EXPECT_EQ(p->stopButton()->text(), msg(3151));
            p->grab().save(QStringLiteral(QIRO_BINARY_DIR "/macro-progress.png"));
            p->stopButton()->click();
        }
    });
    watch.start();
    const MacroRunner::Totals t = macros->run(folder);
    watch.stop();
    ASSERT_TRUE(seen);
    EXPECT_LT(t.processed, 3);
    ASSERT_FALSE(prompter->texts().isEmpty());
    EXPECT_TRUE(prompter->texts().last().startsWith(msg(747).section("%1", 0, 0)));
    for (const char* name : locked)
        EXPECT_EQ(main->action(name)->isEnabled(), enabledBefore[name]) << name;
}

TEST_F(MacroDrawingWindows, TheShapeRunShowsOnlyTheDrawingsItProcesses)
{
    const QString folder = program.file("formes");
    QDir().mkpath(folder);
    for (const auto& [name, height] :
         {std::pair{"A.ptg", 1080}, {"B.ptg", 1000}, {"C.ptg", 1080}}) {
        auto d = DrawingCreator::create(Drawing::Kind::Shield, 840, height, folder + "/" + name,
                                        program.file("t/"), {});
        ASSERT_TRUE(d);
        d->filePath = d->documentFile = folder + "/" + name;
        ASSERT_TRUE(PtgWriter::write(*d, DisplayOptions(), true));
    }
    MacrosWindow* macros = MacrosWindow::instance();
    ASSERT_TRUE(macros->openFor(MacroMode::Shape, false));
    MacroState::instance().recordShape(newBitmap(840, 1080, 10, 20, 30), "moderne");
    MacroRunner::Totals t;
    const ProgressSeen seen = runWatched(macros, folder, &t);
    EXPECT_EQ(t.processed, 2);
    EXPECT_EQ(t.skipped, 1);
    // Seen before C: the label still names A, B being passed over.
    EXPECT_TRUE(seen.labels.count("(1/3) A.ptg"));
    EXPECT_FALSE(seen.labels.count("(2/3) B.ptg"));
}

} // namespace
