/*
 * Builds the viewer's widgets in the constructor and connects the actions. runSearch asks the
 * index for the matching entries, RegisterPaging turns their count into a page range, and showPage
 * hands that slice of results_ to the grid. A click on a picture reaches showEntry, which fills
 * the name, second-text and blazon fields from the index's lists. The search action is enabled
 * only while the criteria hold non-blank text; this is checked again on text changes, key releases
 * and mouse releases. The language texts are applied again each time the window becomes active.
 */
#include "RegistersWindow.h"
#include "ScreenFit.h"

#include "RegisterGrid.h"
#include "RegistersProgressWindow.h"
#include "registers/RegisterIndex.h"

#include "LanguageApplier.h"
#include "LanguageTable.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace qiro {

namespace {

// The label shows the tag's message straight away and keeps the tag for LanguageApplier.
QLabel* taggedLabel(const char* name, int tag, QWidget* parent)
{
    auto* l = new QLabel(msg(tag), parent);
    l->setObjectName(QLatin1String(name));
    LanguageApplier::setTag(l, tag);
    return l;
}

// The action is added to the parent so its window-context shortcut can fire and so applyLanguage
// finds it in actions().
QAction* taggedAction(const char* name, int tag, QWidget* parent)
{
    auto* a = new QAction(parent);
    a->setObjectName(QLatin1String(name));
    LanguageApplier::setTag(a, tag);
    parent->addAction(a);
    return a;
}

// The text is set on the action, so every widget that uses that action shows it; an empty text
// keeps the action's own.
QToolButton* buttonFor(QAction* action, const QString& text, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (!text.isEmpty()) action->setText(text);
    return b;
}

} // namespace

RegistersWindow::RegistersWindow(const RegisterIndex& index, QString dessins, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), index_(index),
      dessins_(std::move(dessins))
{
    setObjectName(QStringLiteral("TFDZ"));
    setMinimumSize(392, 400);
    resize(392, 642);
    // Placed near the right edge of the primary screen's available area, 80 pixels from the top.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().width() - 460, 80);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(3);

    layout->addWidget(taggedLabel("tsxc_lbCriteres", 661, this));
    criteria_ = new QPlainTextEdit(this);
    criteria_->setObjectName(QStringLiteral("mmCriteres"));
    criteria_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    criteria_->setFixedHeight(54);
    // Both the editor and its viewport are filtered, because key presses go to the editor and
    // mouse releases go to the viewport.
    criteria_->installEventFilter(this);
    criteria_->viewport()->installEventFilter(this);
    layout->addWidget(criteria_);

    layout->addWidget(taggedLabel("tsxc_lbMots", 662, this));
    words_ = new QComboBox(this);
    words_->setObjectName(QStringLiteral("cbMots"));
    ScreenFit::limitDropDown(words_, 20);
    layout->addWidget(words_);

    search_ = taggedAction("hRech", 664, this);
    search_->setShortcut(Qt::Key_F7);
    search_->setShortcutContext(Qt::WindowShortcut);
    reset_ = taggedAction("hRAZ", 665, this);
    previous_ = taggedAction("hPrecedents", 667, this);
    next_ = taggedAction("hSuivants", 668, this);
    clearPictures_ = taggedAction("hInitDessins", 670, this);

    auto* buttons = new QHBoxLayout;
    searchButton_ = buttonFor(search_, QStringLiteral(" Rech."), this);
    resetButton_ = buttonFor(reset_, QStringLiteral("RAZ"), this);
    buttons->addWidget(searchButton_);
    buttons->addWidget(resetButton_);
    buttons->addStretch();
    buttons->addWidget(taggedLabel("tsxc_lbAffichage", 669, this));
    sizes_ = new QComboBox(this);
    sizes_->setObjectName(QStringLiteral("cbAffichage"));
    // Each item carries its size as data, with 0 for "Tous", and the size handler passes that
    // value to RegisterPaging.
    for (int s : RegisterPaging::kSizes)
        sizes_->addItem(s > 0 ? QString::number(s) : QStringLiteral("Tous"), s);
    // Selects the item that matches the paging's starting size, so the list and RegisterPaging
    // agree before any choice is made.
    sizes_->setCurrentIndex(sizes_->findData(RegisterPaging::kDefaultSize));
    buttons->addWidget(sizes_);
    previousButton_ = buttonFor(previous_, QStringLiteral("<"), this);
    previousButton_->setArrowType(Qt::LeftArrow);
    previousButton_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    nextButton_ = buttonFor(next_, QStringLiteral(">"), this);
    nextButton_->setArrowType(Qt::RightArrow);
    nextButton_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    buttons->addWidget(previousButton_);
    buttons->addWidget(nextButton_);
    layout->addLayout(buttons);

    layout->addWidget(taggedLabel("tsxc_lbNom", 663, this));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("edNom"));
    name_->setReadOnly(true);
    QFont serif(QStringLiteral("serif"), 13);
    serif.setStyleHint(QFont::Serif);
    serif.setBold(true);
    name_->setFont(serif);
    layout->addWidget(name_);
    second_ = new QLineEdit(this);
    second_->setObjectName(QStringLiteral("edTexte2"));
    second_->setReadOnly(true);
    layout->addWidget(second_);
    blazon_ = new QTextEdit(this);
    blazon_->setObjectName(QStringLiteral("reBlason"));
    blazon_->setReadOnly(true);
    blazon_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    blazon_->setFixedHeight(70);
    layout->addWidget(blazon_);

    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("sbDessins"));
    area_->setBackgroundRole(QPalette::Base);
    QPalette p = area_->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Window, Qt::white);
    area_->setPalette(p);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_ = new RegisterGrid(area_);
    // The grid reads a picture through the index only when its cell is painted.
    grid_->setPictureReader([this](int n) { return index_.picture(dessins_, n); });
    area_->setWidget(grid_);
    layout->addWidget(area_, 1);

    connect(search_, &QAction::triggered, this, &RegistersWindow::runSearch);
    connect(reset_, &QAction::triggered, this, &RegistersWindow::resetSearch);
    connect(clearPictures_, &QAction::triggered, this, [this] { grid_->setEntries({}); });
    // nextPage does nothing on the last page, but showPage still redraws and refreshes both button
    // states.
    connect(next_, &QAction::triggered, this, [this] {
        paging_.nextPage();
        showPage();
    });
    connect(previous_, &QAction::triggered, this, [this] {
        paging_.previousPage();
        showPage();
    });
    // A new size goes back to page 0 of the same results.
    connect(sizes_, &QComboBox::activated, this, [this] {
        paging_.setPageSize(sizes_->currentData().toInt());
        showPage();
    });
    // Appends the chosen word, after a space, at the end of the criteria, whatever the cursor
    // position was.
    connect(words_, &QComboBox::activated, this, [this](int i) {
        criteria_->moveCursor(QTextCursor::End);
        criteria_->insertPlainText(QLatin1Char(' ') + words_->itemText(i));
        updateSearchEnabled();
    });
    connect(grid_, &RegisterGrid::entryClicked, this, &RegistersWindow::showEntry);
    connect(criteria_, &QPlainTextEdit::textChanged, this, &RegistersWindow::updateSearchEnabled);

    // refreshWords and resetSearch need every widget to exist; applyLanguage then sets the tagged
    // texts.
    refreshWords();
    resetSearch();
    applyLanguage();
}

void RegistersWindow::refreshWords()
{
    words_->clear();
    words_->addItems(index_.userWords());
    words_->setCurrentIndex(-1);
}

void RegistersWindow::applyLanguage()
{
    LanguageApplier::applyToWindow(this, LanguageTable::global());
    LanguageApplier::applyToActions(actions(), LanguageTable::global());
    setWindowTitle(msg(649));
}

void RegistersWindow::changeEvent(QEvent* event)
{
    // Applied again on each activation, so a language changed elsewhere shows the next time the
    // window is used.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) applyLanguage();
    QWidget::changeEvent(event);
}

bool RegistersWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == criteria_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Return and Enter run the search only while it is enabled, and they are swallowed
            // even when it is not.
            if (search_->isEnabled()) search_->trigger();
            return true; // not inserted
        }
    }
    // The check runs after a key or click has been handled, so the enabled state follows the text
    // as it now stands.
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)
        updateSearchEnabled();
    return QWidget::eventFilter(watched, event);
}

void RegistersWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The column count follows the viewport width, which excludes the vertical scroll bar; a
    // 300-pixel viewport gives 2 columns.
    const int columns = RegisterGrid::columnsFor(area_->viewport()->width());
    // A new number of columns starts again from the first page.
    if (columns != grid_->columns()) {
        grid_->setColumns(columns);
        paging_.reset();
        showPage();
    }
}

void RegistersWindow::updateSearchEnabled()
{
    search_->setEnabled(!criteria_->toPlainText().trimmed().isEmpty());
}

void RegistersWindow::runSearch()
{
    // Paired with restoreOverrideCursor at the end, which both result branches reach.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The old pictures go before the search so that none stay on screen while it runs.
    grid_->setEntries({});
    {
        // The posting lists answer at once: the window shows the entries
        // gone through, all of them, when the search is done.
        RegistersProgressWindow progress(this);
        // The dialog lives only in this block, so it closes when progress is destroyed, before the
        // paging update.
        progress.show(0, index_.entryCount());
        results_ = index_.search(criteria_->toPlainText());
        progress.show(index_.entryCount(), index_.entryCount());
    }
    // setResultCount also returns to page 0.
    paging_.setResultCount(int(results_.size()));
    showPage();
    if (results_.empty()) {
        name_->clear();
        second_->clear();
        blazon_->clear();
    } else {
        // The first result's texts are shown at once, without waiting for a click.
        showEntry(results_.front());
    }
    QApplication::restoreOverrideCursor();
}

void RegistersWindow::resetSearch()
{
    criteria_->clear();
    results_.clear();
    paging_.setResultCount(0);
    grid_->setEntries({});
    // Set directly because showPage is not called here, even though the paging now reports both as
    // off.
    previous_->setEnabled(false);
    next_->setEnabled(false);
    name_->clear();
    second_->clear();
    blazon_->clear();
    updateSearchEnabled();
}

void RegistersWindow::showPage()
{
    std::vector<int> page;
    // With no results, first is 0 and last is -1, so the loop adds nothing and the grid is
    // emptied.
    for (int i = paging_.first(); i <= paging_.last(); ++i)
        page.push_back(results_[std::size_t(i)]);
    // The columns are recomputed from the current viewport before the entries are set, so the grid
    // sizes itself for the right layout; the view then scrolls back to the top.
    grid_->setColumns(RegisterGrid::columnsFor(area_->viewport()->width()));
    grid_->setEntries(std::move(page));
    area_->verticalScrollBar()->setValue(0);
    previous_->setEnabled(paging_.previousEnabled());
    next_->setEnabled(paging_.nextEnabled());
}

void RegistersWindow::showEntry(int n)
{
    // An entry number outside the index is ignored and leaves the fields as they were.
    if (n < 0 || n >= index_.entryCount()) return;
    name_->setText(index_.names()[n]);
    // The cursor goes to 0 so that a text longer than the field shows its start.
    name_->setCursorPosition(0);
    second_->setText(index_.secondTexts()[n]);
    second_->setCursorPosition(0);
    blazon_->setPlainText(index_.blazons()[n]);
}

} // namespace qiro
