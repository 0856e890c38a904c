// The pieces of the .ptg layout: signed numbers, thumbnail sizes, the
// general filter line, the description and the opacity member.
#include "DocumentTestSupport.h"

#include "ptg/PtgFormat.h"

#include "Bitmap.h"
#include "Fields.h"
#include "Pictures.h"

#include <gtest/gtest.h>

using namespace qiro;

namespace {

QString slots30(std::initializer_list<int> first)
{
    QString s;
    int n = 0;
    for (int v : first) {
        s += "," + QString::number(v);
        ++n;
    }
    for (; n < 30; ++n)
        s += ",-1";
    return s;
}

// A valid description of one image 0 and `extra` further 2 x 2 images.
QStringList description(int extra = 1)
{
    QStringList l{QString::number(extra), "30", "40", "Ecuine", "30", "40", "10", "10", "0",
                  "1" + slots30({0})};
    for (int i = 1; i <= extra; ++i)
        l << QStringLiteral("img%1ine").arg(i) << "2"
          << "2"
          << "10"
          << "10" << (i == extra ? "1" : "0") << "1" + slots30({i});
    l << "le blason";
    return l;
}

} // namespace

TEST(PtgFormat, SignedEncoding)
{
    const struct {
        int value;
        const char* text;
    } cases[] = {{-3, "03"}, {0, "10"}, {17, "117"}, {25, "125"}, {-7, "07"}, {-1080, "01080"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PtgFormat::encodeSigned(c.value), c.text);
        EXPECT_EQ(PtgFormat::decodeSigned(c.text), c.value) << c.text;
    }
    // Only "0" (minus) and "1" (plus) are written: another first character
    // is no number of this encoding, "-7" no more than "x42".
    for (const char* bad :
         {"", "1", "0", "1a", "0-3", "1 2", "199999999999", "0x", "x42", "-7", "+5", "242"})
        EXPECT_FALSE(PtgFormat::decodeSigned(bad)) << bad;
}

TEST(PtgFormat, ThumbnailSizes)
{
    const struct {
        int w, h;
        QSize expected;
    } cases[] = {
        {840, 1080, {140, 180}}, // r = 1.2857
        {1600, 1600, {140, 140}},
        {800, 1000, {144, 180}},    // r = 1.25: above 1.2273, below
                                    // 180/140
        {10000, 12273, {140, 171}}, // exactly the bound: not above
        {10000, 12274, {146, 180}},
        {1600, 1200, {140, 105}},
        {20000, 10, {140, 1}}, // never empty
    };
    for (const auto& c : cases)
        EXPECT_EQ(PtgFormat::thumbnailSize(c.w, c.h), c.expected) << c.w << " x " << c.h;
    EXPECT_EQ(PtgFormat::thumbnail(newBitmap(840, 1080)).size(), QSize(140, 180));
}

TEST(PtgFormat, GeneralFilterLine)
{
    const QString sep(Fields::kSeparator);
    DisplayOptions o;
    o.generalFilterOn = false;
    EXPECT_EQ(PtgFormat::generalFilterLine(o), " " + sep + " ");
    o.generalFilterOn = true;
    o.generalFilterNumber = 26;
    o.generalFilterApplication = 7;
    EXPECT_EQ(PtgFormat::generalFilterLine(o), "26" + sep + "7");

    const struct {
        QString line;
        std::pair<int, int> expected;
    } cases[] = {
        {" " + sep + " ", {-1, -1}},
        {"26" + sep + "7", {26, 7}},
        {"0" + sep + "0", {0, 0}},
        {"x" + sep + "7", {-1, -1}},
        {"", {-1, -1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PtgFormat::parseGeneralFilterLine(c.line), c.expected) << c.line.toStdString();
}

TEST(PtgFormat, ParsesADescription)
{
    QString error;
    const auto d = PtgFormat::parseDescription(description(2), &error);
    ASSERT_TRUE(d) << error.toStdString();
    EXPECT_EQ(d->lastIndex, 2);
    EXPECT_EQ(d->height, 30);
    EXPECT_EQ(d->width, 40);
    EXPECT_EQ(d->kind, Drawing::Kind::Shield);
    ASSERT_EQ(d->images.size(), 3u);
    EXPECT_EQ(d->images[0].name, "Ecu");
    EXPECT_EQ(d->images[0].origin, "in");
    EXPECT_EQ(d->images[2].name, "img2");
    EXPECT_TRUE(d->images[2].selected);
    EXPECT_EQ(d->images[1].x, 0);
    EXPECT_EQ(d->blazon, "le blason");
}

TEST(PtgFormat, DescriptionVariants)
{
    // The older form of line 7, slot 0 that does not matter, names of one
    // character, a multi-line blazon, the kind of the last block.
    QStringList l = description(1);
    l[9] = "1";                     // image 0: old form
    l[16] = "0" + slots30({77, 0}); // image 1: hidden, slot 0 "77", grouped with 0
    l[10] = "bexa";                 // name "b", origin "ex", kind "a"
    l.removeLast();
    l << "ligne 1"
      << "ligne 2";
    QString error;
    const auto d = PtgFormat::parseDescription(l, &error);
    ASSERT_TRUE(d) << error.toStdString();
    EXPECT_TRUE(d->images[0].visible);
    EXPECT_EQ(d->images[0].links[0], 0);
    EXPECT_EQ(std::count(d->images[0].links.begin(), d->images[0].links.end(), -1), 29);
    EXPECT_FALSE(d->images[1].visible);
    EXPECT_EQ(d->images[1].links[0], 1);
    EXPECT_EQ(d->images[1].links[1], 0);
    EXPECT_EQ(d->images[1].name, "b");
    EXPECT_EQ(d->images[1].origin, "ex");
    EXPECT_EQ(d->kind, Drawing::Kind::Arms);
    EXPECT_EQ(d->blazon, "ligne 1\nligne 2");
}

TEST(PtgFormat, RefusesBadDescriptions)
{
    const struct {
        const char* what;
        int line;
        QString text;
    } cases[] = {
        {"last index not a number", 0, "deux"},
        {"last index beyond the cap", 0, "100000"},
        {"height zero", 1, "0"},
        {"width beyond the side cap", 2, "20001"},
        {"image size not a number", 11, "2x"},
        {"image beyond the side cap", 12, "30000"},
        {"position without digits", 13, "1"},
        {"position with letters", 14, "1a5"},
        {"position beyond the cap", 14, "199999999"},
        {"association entry beyond the stack", 16, "1" + slots30({1, 2})},
        {"association entry not a number", 16, "1" + slots30({1, 0}).replace(",0", ",z")},
        {"association list too short", 16, "1,1,-1"},
        {"empty name", 10, "ine"},
        {"name escaping the folder", 10, "../xine"},
        {"name with a separator", 10, "a\\bine"},
        {"position with a minus sign", 13, "-7"},
        {"position with another sign character", 14, "x5"},
        {"selection line neither 0 nor 1", 15, "2"},
        {"empty selection line", 15, ""},
        {"visibility neither 0 nor 1", 16, "2" + slots30({1})},
        {"association list without its comma", 16, "1;" + slots30({1}).mid(1)},
        {"empty visibility line", 16, ""},
        {"two images of the same name", 10, "Ecuine"},
    };
    for (const auto& c : cases) {
        QStringList l = description(1);
        l[c.line] = c.text;
        QString error;
        EXPECT_FALSE(PtgFormat::parseDescription(l, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
    // A canvas within the side cap but beyond the pixel cap.
    QString error;
    QStringList big = description(1);
    big[1] = big[2] = "9000";
    EXPECT_FALSE(PtgFormat::parseDescription(big, &error));
    // Truncated after the header, and lying about the count.
    EXPECT_FALSE(PtgFormat::parseDescription({"1", "30"}, &error));
    QStringList l = description(1);
    l[0] = "5";
    EXPECT_FALSE(PtgFormat::parseDescription(l, &error));
    // One more image block than the last index counts, where the blazon
    // should be; a blazon of seven lines that only looks alike stays one.
    l = description(1);
    l.removeLast();
    l << "img2ine"
      << "2"
      << "2"
      << "10"
      << "10"
      << "0"
      << "1" + slots30({2});
    EXPECT_FALSE(PtgFormat::parseDescription(l, &error));
    EXPECT_TRUE(error.contains("last index")) << error.toStdString();
    l.last() = "1 and a blazon";
    EXPECT_TRUE(PtgFormat::parseDescription(l, &error)) << error.toStdString();
    // All images together beyond the total cap.
    l = {"4", "100", "100"};
    for (int i = 0; i < 5; ++i)
        l << QStringLiteral("i%1ine").arg(i) << "8000"
          << "8000"
          << "10"
          << "10"
          << "0"
          << "1";
    EXPECT_FALSE(PtgFormat::parseDescription(l, &error));
}

TEST(PtgFormat, OpacityMember)
{
    OpacityMap map(3, 5);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            map.at(y, x) = quint8((y * 5 + x) * 7);
    const QByteArray bmp = PtgFormat::encodeOpacity(map);
    EXPECT_EQ(bmp.size(), PtgFormat::bmpFileSize(5, 3));
    const QImage img = Pictures::decodeBmp(bmp);
    ASSERT_EQ(img.size(), QSize(5, 3));
    EXPECT_EQ(qRed(img.pixel(4, 2)), 98);
    EXPECT_EQ(qBlue(img.pixel(4, 2)), 0);
    const OpacityMap back = PtgFormat::decodeOpacity(img);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(back.at(y, x), std::min(100, (y * 5 + x) * 7));
}
