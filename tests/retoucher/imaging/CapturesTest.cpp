// Screen captures: the names and the counter, the watch with a scripted
// source (one capture per command, failures, nothing while off) and the
// clipboard path (only a picture that arrives after the command counts).
#include "Captures.h"
#include "PortalCapture.h"

#include "Bitmap.h"
#include "Pictures.h"
#include "TestFiles.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace keldoran;

namespace {

// What a watch told: each capture (path, whether to open it), failures and
// limitations.
struct Record {
    explicit Record(CaptureWatch& watch)
    {
        QObject::connect(&watch, &CaptureWatch::captured, [this](const QString& path, bool open) {
            captures.push_back({path, open});
        });
        QObject::connect(&watch, &CaptureWatch::failed,
                         [this](const QString& why) { failures << why; });
        QObject::connect(&watch, &CaptureWatch::limited,
                         [this](const QString& text) { limits << text; });
    }
    std::vector<std::pair<QString, bool>> captures;
    QStringList failures, limits;
};

} // namespace

TEST(Captures, NamesAndCounters)
{
    struct Case {
        const char* folder;
        const char* name;
        int digits;
        const char* start;
        bool automatic;
        const char* first;
        const char* second;
        int next;
    } cases[] = {
        {"/caps", "img", 4, "7", true, "/caps/img0007.bmp", "/caps/img0008.bmp", 9},
        {"/", "img", 4, "1", true, "/img0001.bmp", "/img0002.bmp", 3}, // a root keeps one separator
        {"/caps//", "", 2, "99", true, "/caps/99.bmp", "/caps/100.bmp",
         101}, // widens, never repeats
        {"/caps", "x", 6, "abc", true, "/caps/x000001.bmp", "/caps/x000002.bmp", 3},
        {"/caps", "x", 3, "-4", true, "/caps/x001.bmp", "/caps/x002.bmp", 3},
        {"/caps", "x", 3, "5", false, "/prog/images/capture.bmp", "/prog/images/capture.bmp", 5},
    };
    for (const Case& c : cases) {
        CaptureNaming naming;
        naming.folder = c.folder;
        naming.name = c.name;
        naming.digits = c.digits;
        naming.automatic = c.automatic;
        naming.validate(c.start);
        EXPECT_EQ(naming.nextPath("/prog/images"), c.first) << c.folder << c.name;
        EXPECT_EQ(naming.nextPath("/prog/images"), c.second) << c.folder << c.name;
        EXPECT_EQ(naming.counter(), c.next) << c.folder << c.name;
    }
    // Never validated: the chosen folder, the bare number.
    CaptureNaming naming;
    naming.folder = "/prog/images/";
    naming.automatic = true;
    EXPECT_EQ(naming.nextPath("/prog/images"), "/prog/images/0001.bmp");
}

TEST(Captures, TheWatchWritesOneCapturePerCommand)
{
    qiro::test::TempDir dir;
    auto owned = std::make_unique<ScriptedCaptureSource>();
    ScriptedCaptureSource* source = owned.get();
    CaptureWatch watch(std::move(owned), dir.file("images"));
    Record record(watch);
    EXPECT_EQ(watch.timer().interval(), 1000);

    // Off: a picture that comes is no capture.
    source->deliver(qiro::newBitmap(3, 3));
    watch.tick();
    EXPECT_EQ(int(record.captures.size()), 0);

    watch.naming().automatic = true;
    watch.naming().folder = dir.file("caps");
    watch.naming().name = "shot";
    watch.naming().validate("7");
    watch.turnOn();
    EXPECT_TRUE(watch.isOn());
    watch.tick(); // nothing yet
    EXPECT_EQ(int(record.captures.size()), 0);
    source->deliver(qiro::newBitmap(5, 4, 1, 2, 3));
    watch.tick();
    ASSERT_EQ(int(record.captures.size()), 1);
    EXPECT_EQ(record.captures[0].first, dir.file("caps/shot0007.bmp"));
    EXPECT_FALSE(record.captures[0].second); // saved, not opened
    EXPECT_FALSE(watch.isOn());
    EXPECT_EQ(qiro::Pictures::load(dir.file("caps/shot0007.bmp")).pixel(4, 3), qRgb(1, 2, 3));

    // The next capture needs the command again.
    source->deliver(qiro::newBitmap(5, 4));
    watch.tick();
    EXPECT_EQ(int(record.captures.size()), 1);

    // Automatic saving off: capture.bmp of the images folder, to be opened.
    watch.naming().automatic = false;
    watch.turnOn();
    source->deliver(qiro::newBitmap(2, 2));
    watch.tick();
    ASSERT_EQ(int(record.captures.size()), 2);
    EXPECT_EQ(record.captures[1].first, dir.file("images/capture.bmp"));
    EXPECT_TRUE(record.captures[1].second);
}

TEST(Captures, AFailedWriteIsReportedAndStopsTheWatch)
{
    qiro::test::TempDir dir;
    ASSERT_TRUE(qiro::test::writeAll(dir.file("caps"), "a file, not a folder"));
    auto owned = std::make_unique<ScriptedCaptureSource>();
    ScriptedCaptureSource* source = owned.get();
    CaptureWatch watch(std::move(owned), dir.file("images"));
    Record record(watch);
    watch.naming().automatic = true;
    watch.naming().folder = dir.file("caps");
    watch.naming().validate("1");
    watch.turnOn();
    source->deliver(qiro::newBitmap(2, 2));
    watch.tick();
    EXPECT_EQ(int(record.captures.size()), 0);
    EXPECT_EQ(record.failures.size(), 1);
    EXPECT_FALSE(watch.isOn());
}

TEST(Captures, TheClipboardGivesOnlyAPictureThatArrivesAfterTheCommand)
{
    qiro::test::TempDir dir;
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    clipboard->setImage(qiro::newBitmap(4, 4, 9, 9, 9)); // older than the command

    CaptureWatch watch(std::make_unique<ClipboardCaptureSource>(), dir.file("images"));
    Record record(watch);
    watch.turnOn();
    watch.tick();
    EXPECT_EQ(int(record.captures.size()), 0); // the old picture is never taken
    EXPECT_EQ(record.limits.size(), 0);        // this platform hands the clipboard over

    clipboard->setText("some text"); // not a picture
    watch.tick();
    EXPECT_EQ(int(record.captures.size()), 0);

    clipboard->setImage(qiro::newBitmap(6, 5, 200, 10, 20));
    watch.tick();
    ASSERT_EQ(int(record.captures.size()), 1);
    const QImage written = qiro::Pictures::load(record.captures[0].first);
    EXPECT_EQ(written.size(), QSize(6, 5));
    EXPECT_EQ(written.pixel(0, 0), qRgb(200, 10, 20));

    // Off again: a new picture waits for the next command.
    clipboard->setImage(qiro::newBitmap(2, 2));
    watch.tick();
    EXPECT_EQ(int(record.captures.size()), 1);
    // The same picture as when the command was given is no new capture.
    watch.turnOn();
    watch.tick();
    EXPECT_EQ(int(record.captures.size()), 1);
}

TEST(Captures, TheDesktopSourceFallsBackOnTheClipboard)
{
    // The tests run offscreen: no X11 key grab, no Wayland portal, nothing
    // to tell the user, and the clipboard still gives the capture.
    EXPECT_FALSE(X11PrintKeyCaptureSource::available());
    qiro::test::TempDir dir;
    CaptureWatch watch(std::make_unique<DesktopCaptureSource>(), dir.file("images"));
    Record record(watch);
    watch.turnOn();
    EXPECT_TRUE(record.limits.isEmpty());
    QGuiApplication::clipboard()->setImage(qiro::newBitmap(4, 3, 5, 6, 7));
    watch.tick();
    ASSERT_EQ(record.captures.size(), 1u);
    EXPECT_EQ(qiro::Pictures::load(record.captures[0].first).pixel(3, 2), qRgb(5, 6, 7));
}
