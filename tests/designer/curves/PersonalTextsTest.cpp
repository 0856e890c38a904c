// The user's own texts: what add() writes is what load() reads back, at the
// list's caps and one past them.

#include "curves/PersonalTexts.h"
#include "curves/VtgFormat.h"

#include "TestFiles.h"
#include "TextFile.h"

#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::curves;

namespace {

// A list of n distinct texts, in the file.
QString listOf(const qiro::test::TempDir& dir, int n)
{
    QStringList texts;
    for (int i = 0; i < n; ++i)
        texts << QStringLiteral("texte %1").arg(i, 5, 10, QLatin1Char('0'));
    const QString path = dir.file("leztexts.txt");
    EXPECT_TRUE(TextFile::writeLines(path, texts));
    return path;
}

TEST(PersonalTexts, WriterKeepsToTheReadersLimits)
{
    const struct {
        const char* what;
        int before;       // texts in the file
        qsizetype length; // of the text added
        bool added;
        qsizetype kept; // its length as read back
    } cases[] = {
        {"the last text the list may hold", PersonalTexts::kMaxTexts - 1, 10, true, 10},
        {"one text past", PersonalTexts::kMaxTexts, 10, false, 0},
        {"a text at its cap", 3, VtgFormat::kMaxText, true, VtgFormat::kMaxText},
        {"a text one past is cut as the reader cuts it", 3, VtgFormat::kMaxText + 1, true,
         VtgFormat::kMaxText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qiro::test::TempDir dir;
        const QString path = listOf(dir, c.before);
        const QByteArray old = qiro::test::readAll(path);
        PersonalTexts texts;
        ASSERT_TRUE(texts.load(path));
        ASSERT_EQ(texts.texts().size(), c.before);
        const QString added = QString(c.length, QLatin1Char('z'));
        QString error;
        EXPECT_EQ(texts.add(added, &error), c.added);
        PersonalTexts again;
        ASSERT_TRUE(again.load(path));
        if (c.added) {
            EXPECT_EQ(again.texts(), texts.texts());
            EXPECT_TRUE(again.texts().contains(added.left(c.kept)));
        } else {
            EXPECT_TRUE(error.startsWith("cannot write " + path + ": ")) << error.toStdString();
            EXPECT_TRUE(error.contains("10000 texts")) << error.toStdString();
            EXPECT_EQ(qiro::test::readAll(path), old);
            EXPECT_EQ(texts.texts().size(), c.before);
        }
    }
}

} // namespace
