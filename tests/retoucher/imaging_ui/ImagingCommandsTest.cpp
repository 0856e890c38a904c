// The imaging commands as a main window holds them: filters, contours with
// the undo step of the applied result, selection shaping and a capture that
// opens, on a picture the test plays the part of the picture window for.
#include "ImagingCommands.h"
#include "ContoursWindow.h"
#include "Tools.h"

#include "Bitmap.h"
#include "TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace keldoran;

namespace {

// One picture window: its picture, selection, and what the commands did.
struct Picture {
    qiro::test::TempDir stepsFolder;
    std::unique_ptr<PictureDocument> doc;
    SelectionMask mask{6, 5};
    int follows = 0, maskChanges = 0, refreshes = 0, memoryChecks = 0;
    QStringList opened;
    int tool = Pencil;                    // the current tool
    int lastSelection = EllipseSelection; // as the main window keeps it

    explicit Picture(const QImage& image = qiro::newBitmap(6, 5))
        : doc(std::make_unique<PictureDocument>(image, "Sans titre 1", stepsFolder.path()))
    {
    }
    const QImage& image() const { return doc->image(); }
    // The undo steps recorded since the picture opened; the window followed
    // each one.
    int steps() const
    {
        EXPECT_EQ(follows, doc->steps().counter() - 1);
        return doc->steps().counter() - 1;
    }

    ImagingHost host(const QString& images, bool any = true)
    {
        ImagingHost h;
        h.imagesFolder = images;
        h.active = [this, any]() -> std::optional<ImagingTarget> {
            if (!any) return std::nullopt;
            ImagingTarget t;
            t.document = doc.get();
            t.mask = &mask;
            t.fileName = "Sans titre 1";
            t.changed = [this] { ++follows; };
            t.maskChanged = [this] { ++maskChanges; };
            t.refresh = [this] { ++refreshes; };
            t.toPicture = [](QPoint p) { return p; };
            return t;
        };
        h.background = [] { return QColor(0, 0, 255); };
        h.open = [this](const QString& path) { opened << path; };
        h.setTool = [this](int t) { tool = t; };
        h.lastSelectionTool = [this] { return lastSelection; };
        h.checkMemory = [this] { ++memoryChecks; };
        return h;
    }
};

void acceptNextDialog()
{
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
    });
}

} // namespace

TEST(ImagingCommands, MenusAndFilters)
{
    qiro::test::TempDir dir;
    QMainWindow window;
    auto* selection = window.menuBar()->addMenu("Sélection");
    selection->setObjectName("dSelection");
    Picture picture;
    auto* commands = new ImagingCommands(&window, picture.host(dir.file("images")));
    EXPECT_NE(window.findChild<QMenu*>("dFiltres"), nullptr);
    EXPECT_NE(window.findChild<QMenu*>("dCapture"), nullptr);
    EXPECT_EQ(commands->actions().size(), 12);
    EXPECT_EQ(commands->action("tsxm_CAPT")->shortcut(), QKeySequence(Qt::Key_F2));

    commands->action("tsxm_602")->trigger();
    EXPECT_EQ(picture.image().pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(picture.steps(), 1);
    // With a selection only the selected pixels change.
    picture.mask.set(2, 2, true);
    commands->action("tsxm_603")->trigger();
    commands->action("tsxm_602")->trigger();
    EXPECT_EQ(picture.image().pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(picture.image().pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(picture.steps(), 3);

    // Brightness: the current tool while the dialog is open, the memory
    // figure refreshed as it shows; a step whatever the button, and the last
    // selection tool back (not the pencil used before).
    int toolWhileOpen = 0;
    QTimer::singleShot(0, [&] {
        toolWhileOpen = picture.tool;
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    commands->action("tsxm_604")->trigger();
    EXPECT_EQ(picture.steps(), 4);
    EXPECT_EQ(toolWhileOpen, BrightnessFilter);
    EXPECT_EQ(picture.tool, EllipseSelection);
    EXPECT_EQ(picture.memoryChecks, 1);
}

TEST(ImagingCommands, ContoursRecordTheAppliedResult)
{
    qiro::test::TempDir dir;
    QMainWindow window;
    QImage red = qiro::newBitmap(6, 5);
    red.fill(Qt::red);
    Picture picture(red);
    ImagingCommands commands(&window, picture.host(dir.file("images")));
    commands.action("tsxm_606")->trigger();
    ASSERT_TRUE(commands.contoursWindow()->isVisible());
    EXPECT_EQ(picture.tool, ContoursFilter);
    EXPECT_EQ(picture.steps(), 0);
    commands.contoursWindow()->applyAndClose();
    EXPECT_EQ(picture.image().pixel(2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(picture.steps(), 1); // the applied result can be undone
    EXPECT_EQ(picture.tool, EllipseSelection);
    // Opened and cancelled: nothing changed, no step; with no selection tool
    // chosen yet, no tool at all afterwards.
    picture.lastSelection = NoTool;
    commands.action("tsxm_606")->trigger();
    commands.contoursWindow()->cancel();
    EXPECT_EQ(picture.steps(), 1);
    EXPECT_EQ(picture.tool, NoTool);
}

TEST(ImagingCommands, ShapingAndCaptures)
{
    qiro::test::TempDir dir;
    QMainWindow window;
    Picture picture(qiro::newBitmap(60, 60));
    picture.mask = SelectionMask(60, 60);
    ImagingCommands commands(&window, picture.host(dir.file("images")));
    commands.action("tsxm_195")->trigger(); // nothing selected: nothing opens
    EXPECT_EQ(picture.maskChanges, 0);
    picture.mask.set(30, 30, true);
    acceptNextDialog(); // the preset, 10
    commands.action("tsxm_195")->trigger();
    EXPECT_EQ(picture.mask.count(), 23 * 23);
    EXPECT_EQ(picture.maskChanges, 1);

    QApplication::clipboard()->setImage(qiro::newBitmap(3, 3)); // older than the command
    commands.action("tsxm_CAPT")->trigger();
    commands.captures().tick();
    EXPECT_TRUE(picture.opened.isEmpty());
    QApplication::clipboard()->setImage(qiro::newBitmap(8, 7, 1, 2, 3));
    commands.captures().tick();
    EXPECT_FALSE(commands.captures().isOn());
    EXPECT_EQ(picture.opened, QStringList{dir.file("images/capture.bmp")});
    EXPECT_EQ(picture.memoryChecks, 1); // the memory figure after the capture
}
