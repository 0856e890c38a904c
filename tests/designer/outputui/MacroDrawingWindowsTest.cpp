// How the macros change drawing windows: a drawing created while the
// macros window is open is left where the area puts it (and keeps its first
// image, so that it can be read again); while a run reads and writes drawings itself, activating a
// window neither rebuilds its lists nor composes it, and the window catches
// up afterwards; the progress window shows the file in progress in lb1.
#include "DocumentUiFixture.h"

#include "document/ImageInsertion.h"
#include "document/PtgReader.h"
#include "document/ui/ImagesListWindow.h"
#include "output/MacroState.h"
#include "output/ui/MacrosWindow.h"
#include "shell/ui/InstallationWindow.h"

#include "Bitmap.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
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
    // The run lets events through between two files: what the progress
    // window shows is read then.
    std::set<QString> seen, captions;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (InstallationWindow* p : macros->findChildren<InstallationWindow*>())
            if (p->isVisible()) {
                seen.insert(p->findChild<QLabel*>("lb1")->text());
                captions.insert(p->windowTitle());
            }
    });
    watch.start();
    const MacroRunner::Totals t = macros->run(folder);
    watch.stop();
    EXPECT_EQ(t.processed, 2);
    EXPECT_TRUE(seen.count("(1/2) Deux.ptg")) << seen.size();
    EXPECT_EQ(captions, std::set<QString>({msg(290)}));
}

} // namespace
