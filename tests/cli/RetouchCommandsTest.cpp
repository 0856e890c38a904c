// The retoucher's verbs, run through the built qiro-cli.
#include "RunCli.h"

#include "Pictures.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

using qiro::test::runCli;

// Paths are relative to dir, which is the CLI's working directory. A bad file exits with 1 and one
// line naming it. "retouch" with no verb is a command-line mistake and exits with 2.
TEST(RetouchCommands, InfoGivesSizeAndFormat)
{
    qiro::test::TempDir dir;
    QImage picture(7, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(qiro::Pictures::save(picture, dir.file("p.jpg")));
    auto r = runCli({"retouch", "info", "p.jpg"}, dir.path());
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "size 7 x 3\nformat jpeg\n");

    qiro::test::writeAll(dir.file("bad.bmp"), "BM not a picture");
    r = runCli({"retouch", "info", "bad.bmp"}, dir.path());
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.errLines(), QStringList{"qiro-cli: bad.bmp: not a picture this program reads"});

    r = runCli({"retouch"}, dir.path());
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.err.startsWith("qiro-cli: retouch takes one of: info")) << r.err.toStdString();
}
