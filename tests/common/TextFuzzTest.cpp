// Hostile inputs for the text readers: the language table and the
// user-language file must take any bytes without crashing, and the
// user-language file must always come out as a valid language.

#include "LanguageTable.h"
#include "Languages.h"
#include "Scrambler.h"
#include "TestFiles.h"
#include "TextCodec.h"
#include "TextFile.h"
#include "UserLanguageFile.h"

#include <gtest/gtest.h>
#include <random>

using namespace qiro;

namespace {

QByteArray mutate(QByteArray data, std::mt19937& rng)
{
    std::uniform_int_distribution<int> kind(0, 4);
    std::uniform_int_distribution<int> byte(0, 255);
    switch (kind(rng)) {
    case 0: // flip bytes
        for (int i = 0; i < 4 && !data.isEmpty(); ++i)
            data[int(rng() % data.size())] = char(byte(rng));
        break;
    case 1: // truncate
        data.truncate(data.isEmpty() ? 0 : int(rng() % data.size()));
        break;
    case 2: // insert garbage, including high bytes and lone CR / LF
        for (int i = 0; i < 16; ++i)
            data.insert(data.isEmpty() ? 0 : int(rng() % data.size()), char(byte(rng)));
        break;
    case 3: // broken UTF-8 lead bytes
        data.append("\xC3\xE2\x82\xF0\x9F");
        break;
    default: // one over-long line
        data.append(QByteArray(100000, 'x'));
        break;
    }
    return data;
}

} // namespace

TEST(TextFuzz, LanguageTableAndUserLanguageTakeAnyBytes)
{
    test::TempDir dir(test::TempDir::InMemory);
    QStringList seed;
    for (int i = 0; i < 20; ++i)
        seed << Scrambler::scramble(QString::fromUtf8("Écu %1¤Shield %1¤Scudo").arg(i));
    const QByteArray tableSeed = TextCodec::encode(TextFile::joinLines(seed));
    const QByteArray userSeed("3\r\nrest\r\n");

    std::mt19937 rng(1234);
    const QString table = dir.file("table.txt");
    const QString user = dir.file("user.txt");
    for (int round = 0; round < 1000; ++round) {
        ASSERT_TRUE(test::writeAll(table, mutate(tableSeed, rng)));
        LanguageTable t;
        ASSERT_TRUE(t.load(table));
        for (int l = 1; l <= Languages::kCount; ++l) {
            t.setLanguage(l);
            for (int n = 0; n < t.size(); ++n)
                (void)t.message(n);
        }

        ASSERT_TRUE(test::writeAll(user, mutate(userSeed, rng)));
        const int language = UserLanguageFile::resolve(user, [] { return 2; });
        ASSERT_TRUE(Languages::isValid(language));
        const auto lines = TextFile::readLines(user);
        ASSERT_TRUE(lines && !lines->isEmpty());
        ASSERT_EQ(lines->first(), QString::number(language));
    }
}
