/*
 * Keeps a blazon entry zone, a keyword list and a page of keyword links in step with the active
 * drawing. Key releases, clicks and typing arm a one-second timer through noteEdit. Once the zone
 * has been quiet long enough, tick runs analyse, which normalises the zone and rebuilds the page.
 * When storing, analyse also writes the text into the drawing captured at the first edit. The
 * filling_ flag marks programmatic changes to the zone or keyword list so that their signals do
 * not count as edits. Activating or showing the window brings the zone back in step with the
 * active drawing.
 */
#include "DescriptiveTextWindow.h"
#include "ScreenFit.h"

#include "KeywordView.h"

#include "blazon/ui/BlazonDrawCommand.h"
#include "document/DrawingChange.h"
#include "layers/ui/DrawingWindow.h"
#include "libraries/BlazonAnalysis.h"
#include "libraries/KeywordTables.h"
#include "shell/Paths.h"

#include "LanguageTable.h"
#include "Languages.h"
#include "TextFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace qiro {

namespace {

// Message numbers of the page's and the zone's invitation texts; isInvitation compares the zone
// with kInvitation in every language of the table.
constexpr int kPageInvitation = 124;
constexpr int kInvitation = 125;
constexpr int kStepBlazon = 35; // the caption of "Saisir un blason"
constexpr int kVisibleKeywords = 30;

} // namespace

DescriptiveTextWindow::DescriptiveTextWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("FXT"));
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("tsxc_126"));
    keywords_ = new QComboBox(this);
    keywords_->setObjectName(QStringLiteral("cbINDX"));
    ScreenFit::limitDropDown(keywords_, kVisibleKeywords);
    ckass_ = new QCheckBox(this);
    ckass_->setObjectName(QStringLiteral("ckass"));
    // Starts checked, so followsImages() is true until the user clears it.
    ckass_->setChecked(true);
    // The internal keyword tables are always used: the group only says so.
    images_ = new QGroupBox(this);
    images_->setObjectName(QStringLiteral("rgIMAGES"));
    external_ = new QRadioButton(QStringLiteral("ext."), images_);
    internal_ = new QRadioButton(QStringLiteral("int."), images_);
    internal_->setChecked(true);
    auto* imagesLayout = new QHBoxLayout(images_);
    imagesLayout->setContentsMargins(4, 0, 4, 0);
    imagesLayout->addWidget(external_);
    imagesLayout->addWidget(internal_);
    // Disabled, so the user cannot move the choice away from "int.".
    images_->setEnabled(false);
    entry_ = new QPlainTextEdit(this);
    entry_->setObjectName(QStringLiteral("mmBLASON"));
    entry_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    page_ = new QTextBrowser(this);
    page_->setObjectName(QStringLiteral("wbBLASON"));
    // The browser follows no link itself: anchorClicked goes to followLink, which opens the
    // keyword view instead.
    page_->setOpenLinks(false);
    page_->setOpenExternalLinks(false);

    auto* top = new QHBoxLayout;
    top->addWidget(caption_);
    top->addWidget(keywords_, 1);
    top->addWidget(images_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(entry_, 1);
    layout->addWidget(page_, 1);
    // "Dessiner ce blason": the arms of the typed blazon in a new drawing.
    draw_ = new QPushButton(this);
    draw_->setObjectName(QStringLiteral("btDESSINER"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(ckass_, 1);
    bottom->addWidget(draw_);
    layout->addLayout(bottom);
    connect(draw_, &QPushButton::clicked, this, [this] { BlazonDrawCommand::draw(blazonText()); });

    timer_ = new QTimer(this);
    // The interval matches kQuietMs: a tick that finds no more than 1000 ms since the last edit
    // waits for the next one, so the analysis comes about one to two seconds after the last edit.
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, &DescriptiveTextWindow::tick);
    // Programmatic changes set filling_, so only the user's typing arms the analysis here.
    connect(entry_, &QPlainTextEdit::textChanged, this, [this] {
        if (!filling_) noteEdit();
    });
    connect(keywords_, &QComboBox::activated, this, [this](int index) {
        if (!filling_ && index >= 0) chooseKeyword(keywords_->itemText(index));
    });
    connect(page_, &QTextBrowser::anchorClicked, this, &DescriptiveTextWindow::followLink);
    // Key presses reach the edit itself while mouse presses reach its viewport, so both are
    // filtered.
    entry_->installEventFilter(this);
    entry_->viewport()->installEventFilter(this);
    applyLanguage();
}

QString DescriptiveTextWindow::blazonText() const
{
    return entry_->toPlainText();
}

void DescriptiveTextWindow::setBlazonText(const QString& text)
{
    // filling_ brackets setPlainText so the textChanged it emits does not call noteEdit; a caller
    // that wants the change analysed calls noteEdit itself, as chooseKeyword does.
    filling_ = true;
    entry_->setPlainText(text);
    filling_ = false;
}

void DescriptiveTextWindow::showBlazonPage(const QString& file)
{
    const auto lines = TextFile::readLines(file);
    // An unreadable file leaves the page empty rather than keeping the previous page.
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
    setWindowTitle(msg(127));
    caption_->setText(msg(126));
    images_->setTitle(msg(106));
    ckass_->setText(msg(2010));
    draw_->setText(msg(3050));
    entry_->setToolTip(msg(kInvitation));
    page_->setToolTip(msg(kPageInvitation));
}

bool DescriptiveTextWindow::isInvitation(const QString& text)
{
    // An empty zone is never the invitation, so clearInvitation leaves it alone.
    if (text.isEmpty()) return false;
    const LanguageTable& t = LanguageTable::global();
    // Languages run from 1 to kCount inclusive; the invitation in any of them is recognised, so a
    // zone filled before a language switch is still cleared.
    for (int l = 1; l <= Languages::kCount; ++l)
        if (text == t.messageIn(kInvitation, l)) return true;
    return false;
}

void DescriptiveTextWindow::clearInvitation()
{
    if (isInvitation(entry_->toPlainText())) setBlazonText(QString());
}

void DescriptiveTextWindow::refreshKeywordList()
{
    const KeywordTables& tables = KeywordTables::global();
    // keywordRevision_ starts at -1, so the first call refills the list unless the tables report
    // that revision; later calls refill only after the tables change.
    if (tables.revision() == keywordRevision_) return;
    keywordRevision_ = tables.revision();
    filling_ = true;
    keywords_->clear();
    keywords_->addItems(tables.keywordList());
    // No item is shown as chosen after a refill.
    keywords_->setCurrentIndex(-1);
    filling_ = false;
}

void DescriptiveTextWindow::chooseKeyword(const QString& word)
{
    clearInvitation();
    // The word goes after a space at the end of whatever the zone holds once the invitation is
    // gone; the leading space of an empty zone is left to the analysis.
    setBlazonText(entry_->toPlainText() + QLatin1Char(' ') + word);
    entry_->moveCursor(QTextCursor::End);
    // setBlazonText kept the change from arming the analysis, so it is armed here.
    noteEdit();
}

void DescriptiveTextWindow::noteEdit()
{
    // The target is captured at the first edit since the last analysis (timer idle), or again
    // while none was found, so typing begun with no drawing active attaches to the first one that
    // becomes active before the analysis.
    if (!timer_->isActive() || !targetSet_) {
        target_ = DrawingWindow::active();
        targetSet_ = target_ != nullptr;
    }
    // Each edit restarts both the quiet-time clock and the timer, so steady typing keeps
    // postponing the analysis.
    lastEdit_.start();
    timer_->start();
}

bool DescriptiveTextWindow::analysisArmed() const
{
    return timer_->isActive();
}

void DescriptiveTextWindow::tick()
{
    // Before any edit lastEdit_ is invalid and nothing is analysed.
    if (!lastEdit_.isValid() || lastEdit_.elapsed() <= kQuietMs) return;
    timer_->stop();
    analyse();
}

QStringList DescriptiveTextWindow::analyse()
{
    return analyse(true);
}

QStringList DescriptiveTextWindow::analyse(bool store)
{
    const QString text = entry_->toPlainText();
    const bool invitation = isInvitation(text);
    // The invitation is analysed as an empty text: it yields no links and the page shows its own
    // invitation.
    const QString normalised = invitation ? QString() : BlazonAnalysis::normalise(text);
    // The zone is rewritten only when normalisation changed it, so an already normal text keeps
    // its cursor and undo history of the edit.
    if (!invitation && normalised != text) {
        // The cursor stays after the same character of the text.
        const int at = entry_->textCursor().position();
        setBlazonText(normalised);
        QTextCursor c = entry_->textCursor();
        // The cursor goes to the length of the normalised text before it, clamped to the whole: if
        // the 12 characters before the cursor normalise to 10, it lands at 10.
        c.setPosition(int(std::min<qsizetype>(BlazonAnalysis::normalise(text.left(at)).size(),
                                              normalised.size())));
        entry_->setTextCursor(c);
    }
    links_ = BlazonAnalysis::links(normalised, KeywordTables::global());
    // An empty zone shows the page's own invitation, as at start-up.
    const QString content =
        normalised.trimmed().isEmpty() ? msg(kPageInvitation) : BlazonAnalysis::content(links_);
    const Paths& paths = Paths::global();
    // The page is written to the blazon-page file and shown from there when the program folder is
    // known and the write succeeds; otherwise the same page is built in memory.
    if (!paths.programFolder().isEmpty() && BlazonAnalysis::writePage(paths.blazonPage(), content))
        showBlazonPage(paths.blazonPage());
    else
        page_->setHtml(BlazonAnalysis::page(content).join(QLatin1Char('\n')));
    // The text belongs to the drawing it was typed for; when that one has
    // closed meanwhile, to none.
    DrawingWindow* owner = targetSet_ ? target_.data() : DrawingWindow::active();
    // Clearing the capture and stopping the timer here makes the next edit capture a new target
    // and keeps a pending tick from analysing again.
    target_.clear();
    targetSet_ = false;
    timer_->stop();
    if (store && !invitation) {
        if (DrawingWindow* window = owner) {
            Drawing& d = window->drawing();
            // Only a changed blazon goes through DrawingChange, so reanalysing an unchanged text
            // adds no step; shownBlazon is set either way.
            if (d.blazon() != normalised) {
                DrawingChange change(d, kStepBlazon);
                change->blazon = normalised;
            }
            d.shownBlazon = normalised;
        }
    }
    return links_;
}

void DescriptiveTextWindow::showDrawingBlazon(const QString& blazon)
{
    // An empty blazon shows the invitation in the current language.
    const QString shown = blazon.isEmpty() ? msg(kInvitation) : blazon;
    // What was typed for the drawing active before is kept in it.
    if (timer_->isActive() && targetSet_) analyse(true);
    // A zone without links is analysed again even when its text is unchanged, so the page is
    // rebuilt.
    if (entry_->toPlainText() != shown || links_.isEmpty()) {
        setBlazonText(shown);
        // The drawing's own text: showing it changes nothing in the drawing.
        analyse(false);
    }
}

void DescriptiveTextWindow::followLink(const QUrl& target)
{
    // The whole target, every escape decoded (QUrl::toString does not offer
    // that form).
    const QString keyword =
        BlazonAnalysis::keywordOfTarget(QUrl::fromPercentEncoding(target.toEncoded()));
    // A target that names no keyword does nothing.
    if (!keyword.isEmpty()) KeywordView::show(keyword);
}

void DescriptiveTextWindow::activated()
{
    applyLanguage();
    refreshKeywordList();
    DrawingWindow* window = DrawingWindow::active();
    if (!window) {
        clearInvitation();
        // With no drawing active, an invitation is cleared and then put back in the current
        // language, so a language change shows in the zone.
        if (entry_->toPlainText().isEmpty()) setBlazonText(msg(kInvitation));
        return;
    }
    const QString zone = entry_->toPlainText();
    const QString blazon = window->drawing().blazon();
    // The zone, an invitation counting as empty, is replaced only when it differs from the
    // drawing's blazon, so text already typed for this drawing is not disturbed.
    if (blazon != (isInvitation(zone) ? QString() : zone)) showDrawingBlazon(blazon);
}

bool DescriptiveTextWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == entry_ || watched == entry_->viewport()) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            clearInvitation();
            const int key = static_cast<QKeyEvent*>(event)->key();
            // The zone holds one paragraph.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
            break;
        }
        case QEvent::MouseButtonPress:
            clearInvitation();
            break;
        // Acting on release means even a cursor move or a click without typing arms the analysis
        // and captures the drawing active at that moment.
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
            noteEdit();
            break;
        default:
            break;
        }
    }
    // Only Return and Enter are consumed; every other event goes on as usual.
    return QWidget::eventFilter(watched, event);
}

void DescriptiveTextWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refreshKeywordList();
    // Showing the window analyses the zone at once and stores it, into the captured drawing or
    // else the active one.
    analyse();
}

void DescriptiveTextWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only gaining activation, not losing it, brings the window back in step.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) activated();
}

} // namespace qiro
