#include "AboutWindow.h"

#include "InstallationWindow.h"
#include "LanguageTable.h"
#include "MemoryStatus.h"

#include "Icons.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qiro {

AboutWindow::AboutWindow(const MemoryFigures* f, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FNAPR"));
    setWindowTitle(msg(0));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(267, 313);
    lines_ << msg(2000) + InstallationWindow::version();
    // The figurative charges are drawn from a set that asks for credit.
    lines_ << msg(2045);
    if (f) {
        lines_ << msg(2005) + QLatin1Char(' ') + MemoryStatus::megabytes(f->totalBytes);
        lines_ << msg(2006) + QLatin1Char(' ') + MemoryStatus::megabytes(f->availableBytes);
        lines_ << msg(2007) + QLatin1Char(' ') + QString::number(f->load()) + QStringLiteral(" %");
    }
    auto* layout = new QVBoxLayout(this);
    // Narrow side margins: the memory lines of the longer languages need
    // nearly the whole width.
    layout->setContentsMargins(6, 206, 6, 12);
    layout->addStretch();
    for (const QString& l : std::as_const(lines_)) {
        auto* label = new QLabel(l, this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
}

QStringList AboutWindow::lines() const
{
    return lines_;
}

void AboutWindow::mousePressEvent(QMouseEvent*)
{
    accept();
}

void AboutWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap picture(QStringLiteral(":/pictures/advert.svg"));
    if (picture.isNull())
        p.fillRect(rect(), palette().window());
    else
        p.drawTiledPixmap(rect(), picture);
}

} // namespace qiro
