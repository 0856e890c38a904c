// The "A PROPOS" window credits the set the figurative charges are drawn
// from, inside its fixed frame.
#include "ShellFixture.h"

#include "shell/ui/AboutWindow.h"

#include "TestFiles.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

TEST(AboutWindow, CreditsTheFigurativeSilhouettesInsideTheWindow)
{
    for (int language : {1, 2, 4}) {
        test::useBuiltLanguageTable(language);
        const MemoryFigures figures{8LL << 30, 4LL << 30};
        AboutWindow window(&figures);
        window.show();
        ASSERT_TRUE(window.lines().contains(msg(2045)));
        EXPECT_TRUE(msg(2045).contains("Game Icons, CC BY 3.0"));
        for (QLabel* label : window.findChildren<QLabel*>()) {
            EXPECT_TRUE(window.rect().contains(label->geometry())) << label->text().toStdString();
            EXPECT_GE(label->height(), label->sizeHint().height()) << label->text().toStdString();
        }
    }
}

TEST(AboutWindow, ItsCreditsLineLeadsToTheLicencesFile)
{
    test::TempDir dir;
    const QString file = dir.file("elements-credits.txt");
    ASSERT_TRUE(
        test::writeAll(file, "Silhouettes used (1):\r\n  lion - Game Icons, CC BY 3.0\r\n"));
    for (int language : {1, 2, 4}) {
        test::useBuiltLanguageTable(language);
        const MemoryFigures figures{8LL << 30, 4LL << 30};
        AboutWindow window(&figures, nullptr, file);
        window.show();
        // The credits line is the link, inside the window and whole.
        auto* link = window.findChild<QLabel*>("licences");
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->text().contains(msg(2045).toHtmlEscaped()));
        EXPECT_TRUE(link->text().contains("<a href="));
        EXPECT_TRUE(window.rect().contains(link->geometry()));
        EXPECT_GE(link->height(), link->sizeHint().height());
        EXPECT_EQ(window.size(), QSize(267, 313));
    }
    std::unique_ptr<QDialog> shown(AboutWindow::licencesWindow(file, nullptr));
    auto* text = shown->findChild<QPlainTextEdit*>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->toPlainText().contains("lion - Game Icons, CC BY 3.0"));
    EXPECT_EQ(shown->windowTitle(), msg(3301));
    // A missing file says so instead of showing an empty page.
    std::unique_ptr<QDialog> missing(AboutWindow::licencesWindow(dir.file("none.txt"), nullptr));
    EXPECT_TRUE(missing->findChild<QPlainTextEdit*>()->toPlainText().startsWith(msg(3302)));
    // Without a file the line is plain text.
    AboutWindow plain(nullptr);
    EXPECT_EQ(plain.findChild<QLabel*>("licences"), nullptr);
}

} // namespace
