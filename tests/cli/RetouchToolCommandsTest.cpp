// "retouch fill" and "retouch wand" run through the built qiro-cli on tiny
// pictures.
#include "RunCli.h"

#include "Bitmap.h"
#include "Pictures.h"
#include "TestFiles.h"
#include "TestImages.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using qiro::test::rgbAt;
using qiro::test::runCli;

namespace {

const QRgb kGrey = qRgb(100, 100, 100);
// Green is off by 4 from kGrey. The tolerance used when none is given leaves this pixel out, and
// --tolerance 4 takes it in.
const QRgb kNearGrey = qRgb(100, 104, 100);
const QRgb kBlack = qRgb(0, 0, 0);

// A 4 x 3 picture: a grey left part, a black column at x = 2, grey again at
// x = 3, and a near grey pixel at (1, 2).
//   G G K G
//   G G K G
//   G N K G
QImage sample()
{
    // Format_RGB32 is used so that rgbAt gives back exactly the QRgb values set here.
    QImage p(4, 3, QImage::Format_RGB32);
    p.fill(kGrey);
    for (int y = 0; y < 3; ++y)
        p.setPixel(2, y, kBlack);
    p.setPixel(1, 2, kNearGrey);
    return p;
}

// The pixels of a picture as letters: G grey, N near grey, K black, W white,
// R red, ? anything else.
QString lettersOf(const QImage& picture)
{
    // Rows are joined with '/', so the sample reads "GGKG/GGKG/GNKG". A colour not listed becomes
    // '?', which no expected string holds, so any stray colour fails the comparison.
    QString s;
    for (int y = 0; y < picture.height(); ++y) {
        if (y) s += '/';
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = rgbAt(picture, x, y);
            s += c == kGrey                 ? 'G'
                 : c == kNearGrey           ? 'N'
                 : c == kBlack              ? 'K'
                 : c == qRgb(255, 255, 255) ? 'W'
                 : c == qRgb(255, 0, 0)     ? 'R'
                                            : '?';
        }
    }
    return s;
}

} // namespace

TEST(RetouchToolCommands, FillPaintsTheRegion)
{
    qiro::test::TempDir dir;
    ASSERT_TRUE(qiro::Pictures::save(sample(), dir.file("in.bmp")));
    // The mask selects only (0, 0) and (3, 0). Both are grey, but they lie on opposite sides of
    // the black column.
    QImage mask(4, 3, QImage::Format_RGB32);
    mask.fill(Qt::black);
    mask.setPixel(0, 0, qRgb(255, 255, 255));
    mask.setPixel(3, 0, qRgb(255, 255, 255));
    ASSERT_TRUE(qiro::Pictures::save(mask, dir.file("mask.png")));
    struct Case {
        QStringList options;
        QString expected;
    };
    // Without --whole only the grey region touching --at is painted, so column 3 stays G.
    // --tolerance 4 also takes N. --whole paints every grey pixel, column 3 included, but still
    // not N. With the mask only selected pixels change, and (3, 0) changes only under --whole
    // because it is not connected to (0, 0). At (2, 1) the black column itself is painted.
    const std::vector<Case> cases = {
        {{"--at", "0,0"}, "RRKG/RRKG/RNKG"},
        {{"--at", "0,0", "--tolerance", "4"}, "RRKG/RRKG/RRKG"},
        {{"--at", "0,0", "--whole"}, "RRKR/RRKR/RNKR"},
        {{"--at", "0,0", "--whole", "--mask", "mask.png"}, "RGKR/GGKG/GNKG"},
        {{"--at", "0,0", "--mask", "mask.png"}, "RGKG/GGKG/GNKG"},
        {{"--at", "2,1"}, "GGRG/GGRG/GNRG"},
    };
    for (const Case& c : cases) {
        const auto r = runCli(
            QStringList{"retouch", "fill", "in.bmp", "out.bmp", "--colour", "255,0,0"} + c.options,
            dir.path());
        ASSERT_EQ(r.code, 0) << c.options.join(' ').toStdString() << ": " << r.err.toStdString();
        // A successful fill prints nothing; only the picture shows the result.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(lettersOf(qiro::Pictures::load(dir.file("out.bmp"))), c.expected)
            << c.options.join(' ').toStdString();
    }
}

TEST(RetouchToolCommands, WandWritesTheMaskAndPrintsItsExtent)
{
    qiro::test::TempDir dir;
    ASSERT_TRUE(qiro::Pictures::save(sample(), dir.file("in.png")));
    struct Case {
        QStringList options;
        QString out;
        QString mask;
    };
    // From (1, 1) the connected grey is five pixels, bounded by columns 0 to 1 and rows 0 to 2.
    // --whole adds column 3's three pixels for 8. From N with tolerance 4 and --whole, N joins all
    // 8 greys for 9. From (2, 0) only the black column's 3 pixels are selected. In the mask, W is
    // selected and K is not.
    const std::vector<Case> cases = {
        {{"--at", "1,1"}, "selected 5 0 0 1 2\n", "WWKK/WWKK/WKKK"},
        {{"--at", "1,1", "--whole"}, "selected 8 0 0 3 2\n", "WWKW/WWKW/WKKW"},
        {{"--at", "1,2", "--tolerance", "4", "--whole"}, "selected 9 0 0 3 2\n", "WWKW/WWKW/WWKW"},
        {{"--at", "2,0"}, "selected 3 2 0 2 2\n", "KKWK/KKWK/KKWK"},
    };
    for (const Case& c : cases) {
        const auto r =
            runCli(QStringList{"retouch", "wand", "in.png", "mask.bmp"} + c.options, dir.path());
        ASSERT_EQ(r.code, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out) << c.options.join(' ').toStdString();
        EXPECT_EQ(lettersOf(qiro::Pictures::load(dir.file("mask.bmp"))), c.mask)
            << c.options.join(' ').toStdString();
    }
}

TEST(RetouchToolCommands, BadCommandLinesAndInputsFailWithOneLine)
{
    qiro::test::TempDir dir;
    ASSERT_TRUE(qiro::Pictures::save(sample(), dir.file("in.bmp")));
    QImage wrongSize(3, 3, QImage::Format_RGB32);
    wrongSize.fill(Qt::white);
    ASSERT_TRUE(qiro::Pictures::save(wrongSize, dir.file("small.bmp")));
    // bad.bmp begins with the BMP signature but holds no picture. It is used both as a picture and
    // as a mask to reach the two unreadable-file messages.
    qiro::test::writeAll(dir.file("bad.bmp"), "BM not a picture");
    struct Case {
        QStringList args;
        int code;
        QString err;
    };
    // A missing --at or --colour and malformed values exit 2. A point outside the picture, a
    // missing or unreadable file and a mask of the wrong size exit 1. The tolerance 256 case
    // checks only the code and that there is one line.
    const std::vector<Case> cases = {
        {{"retouch", "fill", "in.bmp", "o.bmp", "--colour", "1,2,3"},
         2,
         "qiro-cli: retouch fill needs --at X,Y"},
        {{"retouch", "fill", "in.bmp", "o.bmp", "--at", "1,1"},
         2,
         "qiro-cli: retouch fill needs --colour R,G,B"},
        {{"retouch", "fill", "in.bmp", "o.bmp", "--at", "1,1", "--colour", "1,2,300"},
         2,
         "qiro-cli: --colour takes R,G,B from 0 to 255, not \"1,2,300\""},
        {{"retouch", "wand", "in.bmp", "m.bmp", "--at", "1"},
         2,
         "qiro-cli: --at takes X,Y in image pixels, not \"1\""},
        {{"retouch", "wand", "in.bmp", "m.bmp", "--at", "1,1", "--tolerance", "256"}, 2, ""},
        {{"retouch", "wand", "in.bmp", "m.bmp", "--at", "4,0"},
         1,
         "qiro-cli: --at 4,0 is outside the picture (4 x 3)"},
        {{"retouch", "wand", "none.bmp", "m.bmp", "--at", "0,0"},
         1,
         "qiro-cli: none.bmp: no such file"},
        {{"retouch", "wand", "bad.bmp", "m.bmp", "--at", "0,0"},
         1,
         "qiro-cli: bad.bmp: not a picture this program reads"},
        {{"retouch", "fill", "in.bmp", "o.bmp", "--at", "0,0", "--colour", "1,2,3", "--mask",
          "small.bmp"},
         1,
         "qiro-cli: small.bmp is 3 x 3, not 4 x 3"},
        {{"retouch", "fill", "in.bmp", "o.bmp", "--at", "0,0", "--colour", "1,2,3", "--mask",
          "bad.bmp"},
         1,
         "qiro-cli: bad.bmp is not a picture"},
    };
    for (const Case& c : cases) {
        const auto r = runCli(c.args, dir.path());
        EXPECT_EQ(r.code, c.code) << c.args.join(' ').toStdString();
        ASSERT_EQ(r.errLines().size(), 1) << c.args.join(' ').toStdString() << r.err.toStdString();
        // An empty expected text skips the wording, but the one-line check above still holds for
        // that case.
        if (!c.err.isEmpty()) {
            EXPECT_EQ(r.errLines()[0], c.err);
        }
        // Every case fails, so neither output name may exist after any of them. A file left by one
        // failing case would also fail the checks of all later cases.
        EXPECT_FALSE(QFileInfo::exists(dir.file("o.bmp")));
        EXPECT_FALSE(QFileInfo::exists(dir.file("m.bmp")));
    }
}

#include "HostileFiles.h"

#include <QElapsedTimer>

TEST(RetouchToolCommands, HostilePicturesFailQuicklyWithOneLine)
{
    qiro::test::TempDir dir;
    // A BMP header claiming 100 000 x 100 000 pixels of 24 bits.
    QByteArray bmp("BM");
    // Appends v as four bytes, low byte first, which is how BMP headers store numbers: 66 becomes
    // 66, 0, 0, 0.
    auto le32 = [&](quint32 v) {
        for (int i = 0; i < 4; ++i)
            bmp.append(char((v >> (8 * i)) & 0xFF));
    };
    // In BMP header order: file size of 54 header bytes plus 12, reserved, pixel data at 54, info
    // header of 40, width and height of 100000, one plane of 24 bits, then six zero fields. Only
    // 12 pixel bytes follow the header.
    le32(54 + 12);
    le32(0);
    le32(54);
    le32(40);
    le32(100000);
    le32(100000);
    bmp.append(char(1)).append(char(0)).append(char(24)).append(char(0));
    le32(0);
    le32(0);
    le32(0);
    le32(0);
    le32(0);
    le32(0);
    bmp.append(QByteArray(12, '\xff'));
    // Each file is written under its own name, and the same out.bmp must stay absent after every
    // verb. empty.jpg has no bytes at all.
    const std::vector<std::pair<QString, QByteArray>> files = {
        {"huge.bmp", bmp},
        {"screen.gif", qiro::test::hugeScreenGif(60000, 60000)},
        {"damaged.png", qiro::test::damagedPicture("png")},
        {"damaged.tif", qiro::test::damagedPicture("tiff")},
        {"empty.jpg", QByteArray()},
    };
    for (const auto& [name, bytes] : files) {
        ASSERT_TRUE(qiro::test::writeAll(dir.file(name), bytes));
        for (const char* verb : {"wand", "fill"}) {
            // fill also gets --colour, so its command line is complete and only the file can make
            // it fail.
            QStringList args{"retouch", verb, name, "out.bmp", "--at", "0,0"};
            if (QLatin1String(verb) == QLatin1String("fill"))
                args << "--colour"
                     << "1,2,3";
            QElapsedTimer clock;
            clock.start();
            const auto r = runCli(args, dir.path());
            // The 20 s bound is far below the two minutes runCli waits before it gives up with
            // code -1.
            EXPECT_LT(clock.elapsed(), 20000) << name.toStdString();
            EXPECT_EQ(r.code, 1) << name.toStdString() << " " << verb;
            EXPECT_EQ(r.errLines(),
                      QStringList{"qiro-cli: " + name + ": not a picture this program reads"})
                << verb;
            EXPECT_FALSE(QFileInfo::exists(dir.file("out.bmp")));
        }
    }
}
