// The texts of the colour windows: each number the code uses is in the
// retoucher's language source once, in the eight languages.
#include "KeldoranColourMessages.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

// Reads the retoucher's language source, keeps each row made of a number, a tab and its texts, and
// checks every message number the colour windows use against that table.
TEST(KeldoranColourMessages, EveryNumberSpeaksTheEightLanguages)
{
    QFile file(QStringLiteral(QIRO_SOURCE_DIR "/data/languages/keldoran-colours.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QMap<int, QStringList> texts;
    const QRegularExpression row(QStringLiteral("^(\\d+)\\t(.*)$"));
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const auto m = row.match(line);
        // Blank lines, and lines not starting with digits and a tab, are skipped without being
        // reported.
        if (!m.hasMatch()) continue;
        const int n = m.captured(1).toInt();
        EXPECT_FALSE(texts.contains(n)) << "message " << n << " given twice";
        // The languages of one row are separated by the character U+00A4, so a row must hold seven
        // of them to give eight fields.
        texts.insert(n, m.captured(2).split(QChar(0xA4)));
    }
    using namespace keldoran;
    for (const int n :
         {kMsgForegroundLabel, kMsgBackgroundLabel, kMsgColourWindow, kMsgColourDialog,
          kMsgValidate, kMsgCancel, kMsgSwapHint, kMsgBlackWhiteHint, kMsgPaletteHint,
          kMsgColourBarHint, kMsgCloseHint, kMsgRestoreHint, kMsgRollUpHint, kMsgTolerance}) {
        // ASSERT ends the test at the first missing number, so the numbers after it go unchecked.
        ASSERT_TRUE(texts.contains(n)) << "message " << n;
        const QStringList fields = texts.value(n);
        EXPECT_EQ(fields.size(), 8) << "message " << n;
        for (const QString& f : fields)
            EXPECT_FALSE(f.trimmed().isEmpty()) << "message " << n;
    }
}
