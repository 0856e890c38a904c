/*
 * Builds a fixed 260 × 80 dialog with a progress bar above an "n / total" label row. Each call to
 * show updates the labels, advances the bar on a half-second timer and runs the event loop, so the
 * dialog repaints while the caller blocks. step and pair read back the bar value and the shown
 * text.
 */
#include "RegistersProgressWindow.h"

#include "LanguageTable.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qiro {

RegistersProgressWindow::RegistersProgressWindow(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TFPgb"));
    setWindowTitle(msg(672));
    setAutoFillBackground(true);
    QPalette p = palette();
    QLinearGradient parchment(0, 0, 0, 80);
    parchment.setColorAt(0, QColor(0xF4, 0xEB, 0xD0));
    parchment.setColorAt(1, QColor(0xE2, 0xD2, 0xA8));
    p.setBrush(QPalette::Window, parchment);
    setPalette(p);
    auto* layout = new QVBoxLayout(this);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, kSteps);
    bar_->setTextVisible(false);
    bar_->setValue(0);
    layout->addWidget(bar_);
    auto* row = new QHBoxLayout;
    count_ = new QLabel(this);
    total_ = new QLabel(this);
    row->addStretch();
    row->addWidget(count_);
    row->addWidget(new QLabel(QStringLiteral("/"), this));
    row->addWidget(total_);
    row->addStretch();
    layout->addLayout(row);
    // The size is fixed before centring so that width() and height() are final when the offset is
    // taken.
    setFixedSize(260, 80);
    if (parent) {
        const QPoint centre = parent->mapToGlobal(parent->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    }
    // The timer starts here, so the bar's first advance needs more than half a second after
    // construction.
    sinceStep_.start();
}

void RegistersProgressWindow::show(int n, int total)
{
    count_->setText(QString::number(n));
    total_->setText(QString::number(total));
    if (sinceStep_.elapsed() > 500) {
        // Wraps from 20 back to 1 rather than 0, so once the bar has moved it never looks empty
        // again.
        bar_->setValue(bar_->value() >= kSteps ? 1 : bar_->value() + 1);
        sinceStep_.restart();
    }
    if (!isVisible()) QDialog::show();
    // User input is left out, so clicks and keys wait while the search is still running.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int RegistersProgressWindow::step() const
{
    return bar_->value();
}

QString RegistersProgressWindow::pair() const
{
    return count_->text() + QStringLiteral(" / ") + total_->text();
}

} // namespace qiro
