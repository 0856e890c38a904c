// Windows kept on their screen: the fitting rule on its own, and a window
// shown with a remembered place and size that no longer fit.
#include "ScreenFit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using qiro::ScreenFit;

namespace {

struct FitCase {
    const char* what;
    QRect frame;
    QSize minimum;
    QRect expected;
};

// A laptop's work area below a 48-pixel panel.
const QRect kArea(0, 48, 1366, 720);

const FitCase kCases[] = {
    {"inside stays", QRect(100, 100, 800, 600), {0, 0}, QRect(100, 100, 800, 600)},
    {"too tall shrinks to the area", QRect(100, 100, 800, 1270), {0, 0}, QRect(100, 48, 800, 720)},
    {"too wide and too tall", QRect(0, 0, 2000, 2000), {0, 0}, QRect(0, 48, 1366, 720)},
    {"off the right edge comes back",
     QRect(1200, 200, 400, 300),
     {0, 0},
     QRect(966, 200, 400, 300)},
    {"above the panel comes down", QRect(10, 0, 400, 300), {0, 0}, QRect(10, 48, 400, 300)},
    {"off the left and bottom", QRect(-500, 700, 400, 300), {0, 0}, QRect(0, 468, 400, 300)},
    // A window that cannot shrink keeps its top-left corner on screen.
    {"minimum larger than the area",
     QRect(300, 300, 900, 900),
     {900, 800},
     QRect(300, 48, 900, 800)},
};

TEST(ScreenFit, FittedKeepsTheFrameInsideTheArea)
{
    for (const FitCase& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScreenFit::fitted(c.frame, kArea, c.minimum), c.expected);
    }
}

TEST(ScreenFit, WithoutAScreenNothingMoves)
{
    EXPECT_EQ(ScreenFit::fitted(QRect(-50, -50, 5000, 5000), QRect()), QRect(-50, -50, 5000, 5000));
}

TEST(ScreenFit, AWindowOpensOnScreenWhateverItsRememberedPlace)
{
    ScreenFit::install();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget w;
    w.setGeometry(area.right() - 50, area.bottom() - 50, area.width() + 300, area.height() + 200);
    w.show();
    EXPECT_TRUE(area.contains(w.frameGeometry()))
        << w.frameGeometry().x() << "," << w.frameGeometry().y() << " " << w.frameGeometry().width()
        << "x" << w.frameGeometry().height();
    // A size that fits is kept.
    w.hide();
    w.setGeometry(area.x() + 10, area.y() + 10, 200, 100);
    w.show();
    EXPECT_EQ(w.size(), QSize(200, 100));
}

} // namespace
