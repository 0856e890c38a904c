/*
 * Builds the about dialog from text lines over a tiled picture. The constructor collects the
 * version, credits and optional memory lines into lines_ and lays out one centred label per line.
 * It turns the credits label into a link whose activation opens the licences window modally. A
 * press elsewhere on the dialog accepts it; the background is the picture, or the palette's window
 * colour when the picture cannot be loaded.
 */
#include "AboutWindow.h"

#include "InstallationWindow.h"
#include "LanguageTable.h"
#include "MemoryStatus.h"

#include "Icons.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace qiro {

AboutWindow::AboutWindow(const MemoryFigures* f, QWidget* parent, const QString& licencesFile)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FNAPR"));
    setWindowTitle(msg(0));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(267, 313);
    lines_ << msg(2000) + InstallationWindow::version();
    // The figurative charges are drawn from a set that asks for credit.
    lines_ << msg(2045);
    // Without figures the dialog shows only the version and credits lines.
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
        // The credits line opens the licences and attributions file.
        if (l == msg(2045) && !licencesFile.isEmpty()) {
            label->setObjectName(QStringLiteral("licences"));
            label->setTextFormat(Qt::RichText);
            // The text is HTML-escaped because the label now reads rich text; the handler ignores
            // the href value.
            label->setText(QStringLiteral("<a href=\"licences\">%1</a>").arg(l.toHtmlEscaped()));
            label->setToolTip(msg(3300));
            connect(label, &QLabel::linkActivated, this, [this, licencesFile] {
                // Run modally and deleted as soon as exec() returns, so each click builds a fresh
                // window from the file.
                QDialog* window = licencesWindow(licencesFile, this);
                window->exec();
                delete window;
            });
        }
    }
}

QDialog* AboutWindow::licencesWindow(const QString& file, QWidget* parent)
{
    auto* window = new QDialog(parent);
    window->setObjectName(QStringLiteral("licencesWindow"));
    window->setWindowTitle(msg(3301));
    auto* layout = new QVBoxLayout(window);
    auto* text = new QPlainTextEdit(window);
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFile in(file);
    // The file is Windows-1252 text; its names are plain ASCII.
    if (in.open(QIODevice::ReadOnly))
        text->setPlainText(QString::fromLatin1(in.readAll()));
    else
        text->setPlainText(msg(3302) + file);
    layout->addWidget(text);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
    // Close emits rejected, which ends the window through reject().
    connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::reject);
    layout->addWidget(buttons);
    // A long list scrolls inside a window that fits a small screen.
    window->resize(620, 520);
    // The caller runs and deletes the window, though it is also a child of parent.
    return window;
}

QStringList AboutWindow::lines() const
{
    return lines_;
}

void AboutWindow::mousePressEvent(QMouseEvent*)
{
    // Any press on the dialog itself closes it as accepted; clicks on the credits link go to the
    // label.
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
