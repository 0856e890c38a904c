#include "DescriptiveTextWindow.h"

#include "LanguageTable.h"
#include "TextFile.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace qiro {

DescriptiveTextWindow::DescriptiveTextWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FXT"));
    entry_ = new QPlainTextEdit(this);
    entry_->setObjectName(QStringLiteral("mmBLASON"));
    page_ = new QTextBrowser(this);
    page_->setObjectName(QStringLiteral("wbBLASON"));
    page_->setOpenLinks(false);
    ckass_ = new QCheckBox(this);
    ckass_->setObjectName(QStringLiteral("ckass"));
    ckass_->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(entry_, 1);
    layout->addWidget(page_, 1);
    layout->addWidget(ckass_);
    applyLanguage();
}

QString DescriptiveTextWindow::blazonText() const
{
    return entry_->toPlainText();
}
void DescriptiveTextWindow::setBlazonText(const QString& text)
{
    entry_->setPlainText(text);
}

void DescriptiveTextWindow::showBlazonPage(const QString& file)
{
    const auto lines = TextFile::readLines(file);
    page_->setHtml(lines ? lines->join(QLatin1Char('\n')) : QString());
}

QString DescriptiveTextWindow::blazonPageText() const
{
    return page_->toPlainText().trimmed();
}
bool DescriptiveTextWindow::followsImages() const
{
    return ckass_->isChecked();
}

void DescriptiveTextWindow::applyLanguage()
{
    setWindowTitle(msg(2009));
    ckass_->setText(msg(2010));
}

} // namespace qiro
