/*
 * Shows a fixed-size progress dialog whose bar runs in two modes. In the first, a 50-step range is
 * advanced and wrapped by a 50 ms timer. In the second, a 0-1001 range is set by the archive
 * callbacks from zipProgress(). setValue restarts the step clock, so explicit progress holds the
 * timer back. pump() and showNow() let painting and timer events run during a blocking extraction,
 * while user input stays queued.
 */
#include "InstallationWindow.h"

#include "Icons.h"
#include <QApplication>

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qiro {

namespace {
constexpr int kTimerMs = 50;
constexpr int kTimerSteps = 50;
} // namespace

InstallationWindow::InstallationWindow(QWidget* parent, int range) : QDialog(parent)
{
    setObjectName(QStringLiteral("FATTE"));
    // Shown before any language table is read: its texts are fixed.
    setWindowTitle(QStringLiteral("VELKORANT : INSTALLATION"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(267, 313);

    preparing_ = new QLabel(QStringLiteral("Préparation de l'installation."), this);
    pleaseWait_ = new QLabel(QStringLiteral("Veuillez patienter. SVP"), this);
    version_ = new QLabel(QStringLiteral("Version: ") + version(), this);
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    bar_->setRange(0, range);
    bar_->setValue(0);
    preparing_->setObjectName(QStringLiteral("lb1"));
    pleaseWait_->setObjectName(QStringLiteral("lb2"));
    for (QLabel* l : {preparing_, pleaseWait_, version_}) {
        l->setAlignment(Qt::AlignCenter);
    }

    auto* layout = new QVBoxLayout(this);
    // The picture fills the upper part; the texts stand below it.
    layout->setContentsMargins(16, 206, 16, 12);
    layout->addWidget(preparing_);
    layout->addWidget(pleaseWait_);
    layout->addStretch(1);
    layout->addWidget(bar_);
    layout->addWidget(version_);

    timer_ = new QTimer(this);
    timer_->setInterval(kTimerMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        // Only the step bar moves by itself; archive progress drives its own.
        if (bar_->maximum() == kTimerSteps && lastStep_.elapsed() > kTimerMs) step();
    });
    lastStep_.start();
    lastPump_.start();
    timer_->start();
}

QString InstallationWindow::version()
{
    QStringList parts = QStringLiteral(QIRO_VERSION).split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    return parts.mid(0, 4).join(QLatin1Char('.'));
}

void InstallationWindow::setRange(int range)
{
    // A range below 1 becomes 1.
    bar_->setRange(0, qMax(1, range));
    bar_->setValue(0);
}

void InstallationWindow::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

int InstallationWindow::value() const
{
    return bar_->value();
}
int InstallationWindow::range() const
{
    return bar_->maximum();
}

void InstallationWindow::setValue(int value)
{
    // Clamped to 0..maximum, e.g. 1200 on a 1001 range shows 1001.
    bar_->setValue(qBound(0, value, bar_->maximum()));
    lastStep_.restart();
    // repaint() paints at once, since the event loop may not run while the work blocks.
    bar_->repaint();
}

void InstallationWindow::step()
{
    int next = bar_->value() + 1;
    // Wraps one short of the maximum: on 50 steps, 48 goes to 49 and 49 goes to 0.
    if (next >= bar_->maximum()) next = 0;
    setValue(next);
}

void InstallationWindow::setLabel(const QString& text)
{
    preparing_->setText(text);
    preparing_->show();
    pleaseWait_->show();
    preparing_->repaint();
}

QString InstallationWindow::label() const
{
    return preparing_->text();
}

void InstallationWindow::hideWaitingLabels()
{
    if (keepLabels_) return;
    preparing_->hide();
    pleaseWait_->hide();
}

void InstallationWindow::pump()
{
    // At most one event pass every 30 ms, and none while hidden.
    if (!isVisible() || lastPump_.elapsed() < 30) return;
    lastPump_.restart();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

ZipProgress InstallationWindow::zipProgress()
{
    ZipProgress p;
    p.onTotal = [this](qint64 total) {
        hideWaitingLabels();
        // The range only grows, so a larger range set earlier is kept.
        if (bar_->maximum() < 1001) bar_->setRange(0, 1001);
        total_ = total;
        done_ = 0;
        setValue(1);
        pump();
    };
    p.onBytes = [this](qint64 bytes) {
        hideWaitingLabels();
        done_ += bytes;
        // E.g. a total of 2000 with 500 bytes done gives 500*1000/2000+1 = 251; a zero total shows
        // the bar full at 1001.
        setValue(total_ > 0 ? int(done_ * 1000 / total_) + 1 : 1001);
        pump();
    };
    p.onEnd = [this] {
        hideWaitingLabels();
        // Back to 1, the start of the archive range, ready for a following archive.
        setValue(1);
        pump();
    };
    return p;
}

QPushButton* InstallationWindow::offerStop(const QString& caption)
{
    if (!stop_) {
        stop_ = new QPushButton(this);
        stop_->setObjectName(QStringLiteral("btStop"));
        static_cast<QVBoxLayout*>(layout())->addWidget(stop_, 0, Qt::AlignHCenter);
        // Created once; the height grows by the button's hint plus 8 pixels. Later calls only
        // change its caption.
        setFixedSize(267, 313 + stop_->sizeHint().height() + 8);
    }
    stop_->setText(caption);
    stop_->show();
    return stop_;
}

void InstallationWindow::showNow()
{
    show();
    raise();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void InstallationWindow::paintEvent(QPaintEvent*)
{
    // The advertisement picture tiled over the window.
    // (QPixmap keeps files it loaded in its cache.)
    const QPixmap picture(QStringLiteral(":/pictures/advert.svg"));
    QPainter p(this);
    // Below the picture (a stop button makes the window taller) and where
    // there is none: the window's ground.
    p.fillRect(rect(), palette().window());
    if (!picture.isNull()) p.drawTiledPixmap(QRect(0, 0, 267, 313), picture);
}

} // namespace qiro
