// The settings list of the ".fil" member: writing, reading back, and lines
// from outside that must not reach outside their family's folder.
#include "filters/FilterSettings.h"

#include <gtest/gtest.h>

using namespace qiro;

namespace {

// The cases are written with '|' for readability; sep turns each bar into U+00A4, the separator
// that the written settings lines carry, as the expected lines below show.
QString sep(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('|'), QChar(0xA4));
}

} // namespace

// lines() writes the lights, then the contours, the texture, the shadow and the halo, each path
// under \sources\filtres22\; the shadow's flag, true here, becomes its third number, 1, and
// parsing the lines gives back an equal object.
TEST(FilterSettingsLines, RoundTrip)
{
    FilterSettings s;
    s.lights = {{10, "champsec", "chsec02 haut.bmp"}, {4, "champsecp", "ec001 bombe.bmp"}};
    s.contours = {{7, "formes", "ec001 bord fin.bmp"}};
    s.texture = FilterSettings::File{12, "textures", "pierre.jpg"};
    s.shadow = FilterSettings::Shadow{3, 12, 6, true};
    s.halo = FilterSettings::Halo{2, 5};
    const QStringList lines = s.lines();
    const QStringList expected = {
        sep("CH10|\\sources\\filtres22\\champsec\\chsec02 haut.bmp"),
        sep("CH4|\\sources\\filtres22\\champsecp\\ec001 bombe.bmp"),
        sep("FO7|\\sources\\filtres22\\formes\\ec001 bord fin.bmp"),
        sep("TE12|\\sources\\filtres22\\textures\\pierre.jpg"),
        sep("OM3|12|1|6"),
        sep("FL2|5"),
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(FilterSettings::parse(lines), s);
    EXPECT_TRUE(FilterSettings::parse({}).isEmpty());
}

// Each line is parsed alone and written back. Only the last folder and the name survive from a
// path; a name made of dots, an empty name or a control character drops the line. CH values clamp
// to 0..20, OM takes 1..8, 1..20, a flag of 0 or 1 and 1..8, and FL clamps both of its numbers to
// 1..8.
TEST(FilterSettingsLines, HostileAndOldLines)
{
    const struct {
        const char* line;
        const char* result; // the line the settings write back, "" when skipped
    } cases[] = {
        // Only the bare name is kept, whatever the path says.
        {"CH10|..\\..\\..\\etc\\chsec01.bmp", "CH10|\\sources\\filtres22\\etc\\chsec01.bmp"},
        {"CH10|\\..\\chsec01.bmp", "CH10|\\sources\\filtres22\\\\chsec01.bmp"},
        {"CH10|/etc/passwd", "CH10|\\sources\\filtres22\\etc\\passwd"},
        {"CH10|\\sources\\..\\", ""},
        {"CH10|..", ""},
        {"CH10|", ""},
        {"CH5|a\x01"
         "b.bmp",
         ""},
        // Numbers are clamped to their ranges; words are not numbers.
        {"CH99|\\x\\f.bmp", "CH20|\\sources\\filtres22\\x\\f.bmp"},
        {"CH-5|\\x\\f.bmp", "CH0|\\sources\\filtres22\\x\\f.bmp"},
        {"CHten|\\x\\f.bmp", ""},
        {"CH 7 |\\x\\f.bmp", "CH7|\\sources\\filtres22\\x\\f.bmp"},
        {"CH10 f.bmp", ""},
        {"CH99999999999999999999|\\x\\f.bmp", ""},
        // Contours: "CO" is read as "FO", value 0 reads as 5.
        {"FO0|\\sources\\filtres22\\formes\\c.bmp", "FO5|\\sources\\filtres22\\formes\\c.bmp"},
        {"CO8|\\sources\\filtres22\\formes\\c.bmp", "FO8|\\sources\\filtres22\\formes\\c.bmp"},
        {"OM9|99|1|0", "OM8|20|1|1"},
        {"OM0|0|0|9", "OM1|1|0|8"},
        {"OM4|10|2|4", ""},
        {"OM4|10|1", ""},
        {"OMx|1|1|1", ""},
        {"FL0|9", "FL1|8"},
        {"FL3", ""},
        {"XX1|2", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        QStringList skipped;
        const FilterSettings s = FilterSettings::parse({sep(c.line)}, &skipped);
        const QString expected = sep(c.result);
        EXPECT_EQ(s.lines().join("\n"), expected) << c.line;
        // A dropped line that is not empty is reported once in skipped; an empty line is dropped
        // without a report.
        EXPECT_EQ(skipped.size(), expected.isEmpty() && *c.line ? 1 : 0) << c.line;
    }
}

// Only one texture is kept, and a later TE line replaces an earlier one, while the light lines
// still add up.
TEST(FilterSettingsLines, OneTextureTheLastWins)
{
    const FilterSettings s = FilterSettings::parse(
        {sep("TE3|\\a\\one.jpg"), sep("TE4|\\a\\two.jpg"), sep("CH1|\\b\\l.bmp")});
    ASSERT_TRUE(s.texture);
    EXPECT_EQ(s.texture->name, "two.jpg");
    EXPECT_EQ(s.lights.size(), 1u);
}
