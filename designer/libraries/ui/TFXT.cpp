/*
 * A tool window with an editable plain-text blazon field, a read-only page that shows a file's
 * lines as HTML, and a checkbox whose state followsImages reports.
 */
#include "TFXT.h"

#include "LanguageTable.h"
#include "TextFile.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace qiro {

TFXT::TFXT(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FXT"));
    entry_ = new QPlainTextEdit(this);
    entry_->setObjectName(QStringLiteral("mmBLASON"));
    page_ = new QTextBrowser(this);
    page_->setObjectName(QStringLiteral("wbBLASON"));
    // Clicking a link does not replace the loaded page.
    page_->setOpenLinks(false);
    ckass_ = new QCheckBox(this);
    ckass_->setObjectName(QStringLiteral("ckass"));
    // Checked at start, so followsImages returns true until the user unchecks it.
    ckass_->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(entry_, 1);
    layout->addWidget(page_, 1);
    layout->addWidget(ckass_);
    // Captions are set here; later language changes call applyLanguage again.
    applyLanguage();
}

QString TFXT::blazonText() const
{
    return entry_->toPlainText();
}
void TFXT::setBlazonText(const QString& text)
{
    entry_->setPlainText(text);
}

void TFXT::showBlazonPage(const QString& file)
{
    const auto lines = TextFile::readLines(file);
    // A failed read clears the page instead of keeping the previous content.
    page_->setHtml(lines ? lines->join(QLatin1Char('\n')) : QString());
}

QString TFXT::blazonPageText() const
{
    // The text is trimmed, so surrounding blank lines of the HTML source do not count.
    return page_->toPlainText().trimmed();
}
bool TFXT::followsImages() const
{
    return ckass_->isChecked();
}

void TFXT::applyLanguage()
{
    setWindowTitle(msg(2009));
    ckass_->setText(msg(2010));
}

} // namespace qiro
