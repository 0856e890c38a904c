// The "A PROPOS" window credits the set the figurative charges are drawn
// from, inside its fixed frame.
#include "ShellFixture.h"

#include "shell/ui/AboutWindow.h"

#include <QLabel>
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

} // namespace
