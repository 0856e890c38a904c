/*
 * Shows the start-up progress dialog. Each step() call advances a 30-step bar and can rewrite the
 * message line. When blinking is on, it also toggles the "first processing" label. When the window
 * is visible, it repaints and runs pending non-input events so the window stays drawn while
 * loading blocks.
 */
#include "LoadingWindow.h"

#include "LanguageTable.h"

#include "Icons.h"
#include <QApplication>

#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qiro {

namespace {
const QString kDots = QStringLiteral(" . . . . . . . . . . . . . . . . . . . .");
}

LoadingWindow::LoadingWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FCHG"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(msg(162));
    picture_ = new QLabel(this);
    picture_->setPixmap(QPixmap(QStringLiteral(":/pictures/loading.svg")));
    picture_->setAlignment(Qt::AlignCenter);
    line_ = new QLabel(this);
    line_->setMinimumWidth(320);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, kSteps);
    bar_->setValue(0);
    bar_->setTextVisible(false);
    // Padded with two spaces on each side; it starts hidden and appears only through blinking.
    first_ = new QLabel(QStringLiteral("  ") + msg(2008) + QStringLiteral("  "), this);
    first_->setAlignment(Qt::AlignCenter);
    first_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_);
    layout->addWidget(line_);
    layout->addWidget(bar_);
    layout->addWidget(first_);
    lastBlink_.start();
}

void LoadingWindow::step(int message, bool showText)
{
    if (showText) line_->setText(msg(message) + kDots);
    // Held at 30, so extra steps leave the bar full.
    bar_->setValue(qMin(bar_->value() + 1, kSteps));
    // Toggles at most once per 500 ms, and only inside step() calls; between steps the label keeps
    // its state.
    if (blinking_ && lastBlink_.elapsed() > 500) {
        first_->setVisible(!first_->isVisible());
        lastBlink_.restart();
    }
    if (isVisible()) {
        repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void LoadingWindow::setBlinking(bool on)
{
    blinking_ = on;
    // Hidden when blinking stops, so it cannot stay shown in the "on" half of a blink.
    if (!on) first_->hide();
}

QString LoadingWindow::line() const
{
    return line_->text();
}
int LoadingWindow::value() const
{
    return bar_->value();
}

void LoadingWindow::showNow()
{
    show();
    raise();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace qiro
