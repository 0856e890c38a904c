/*
 * Keeps a tool window listing the images of the drawing shown, above a grid of command buttons and
 * a palette row. showDrawing stores the drawing window and calls rebuild, which fills a column of
 * rows inside the scroll area. Each row's requests are forwarded to whichever drawing window is
 * current when the click arrives. The rows form a pool that only grows: surplus rows are hidden,
 * never deleted. The last constructed list registers itself in theList for instance(), and
 * applyLanguage runs at construction, on activation and on a language change.
 */
#include "ImagesListWindow.h"

#include "DocumentIcons.h"
#include "DrawingWindow.h"
#include "ImagesListRow.h"
#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "shell/ui/MainFrame.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace qiro {

namespace {

// Set by each constructor. The destructor clears it only when it still points at the dying list.
ImagesListWindow* theList = nullptr;
// With the fourteen toolbar actions this gives two rows of seven buttons.
constexpr int kButtonsPerRow = 7;

// Letters for the commands that have no picture of their own.
QString lettersOf(const QString& action)
{
    static const QHash<QString, QString> letters = {
        {"mnIM03", "Ab"}, {"mnEC03", "F"}, {"mnEC04", "T"},  {"mnEC05", "Σ"},  {"mnEC06", "Σv"},
        {"mnEC08", "Σg"}, {"mnIM07", "C"}, {"mnED11", "G+"}, {"mnED12", "G↓"}, {"mnTR05", "Tp"},
        {"mnOP02", "Co"}, {"mnIM04", "X"}, {"mnIM05", "↑"},  {"mnIM06", "↓"}};
    // Any name missing from the table gets "?".
    return letters.value(action, QStringLiteral("?"));
}

} // namespace

// The order here is the order of the buttons, filled row by row.
const QStringList& ImagesListWindow::toolbarActions()
{
    static const QStringList names = {"mnIM05", "mnIM06", "mnIM03", "mnEC03", "mnEC04",
                                      "mnEC05", "mnEC06", "mnEC08", "mnIM07", "mnED11",
                                      "mnED12", "mnTR05", "mnOP02", "mnIM04"};
    return names;
}

ImagesListWindow::ImagesListWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    theList = this;
    setObjectName(QStringLiteral("FMG"));
    setFixedWidth(kWidth);
    setMinimumHeight(120);

    toolbar_ = new QWidget(this);
    toolbar_->setObjectName(QStringLiteral("TBer"));
    auto* grid = new QGridLayout(toolbar_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(1);
    int n = 0;
    for (const QString& name : toolbarActions()) {
        auto* b = new QToolButton(toolbar_);
        b->setObjectName(QStringLiteral("tb_") + name);
        b->setAutoRaise(true);
        b->setIconSize(QSize(16, 16));
        b->setFixedSize(26, 24);
        // The button runs the main window's command and follows its state;
        // a command without a picture of its own gets a lettered one.
        QAction* a = MainFrame::instance() ? MainFrame::instance()->action(name) : nullptr;
        // Captures a possibly null action. Without one, the button gets the lettered picture, an
        // empty tooltip and stays disabled.
        auto sync = [b, a, name] {
            b->setIcon(a && !a->icon().isNull() ? a->icon()
                                                : DocumentIcons::lettered(lettersOf(name)));
            b->setToolTip(a ? a->toolTip() : QString());
            b->setEnabled(a && a->isEnabled());
        };
        // Run once now, then again on each QAction::changed, so the icon, tooltip and enabled
        // state follow the command.
        sync();
        if (a) {
            connect(a, &QAction::changed, b, sync);
            connect(b, &QToolButton::clicked, a, [a] {
                // Checked again at click time, since the action may have been disabled after the
                // last sync.
                if (a->isEnabled()) a->trigger();
            });
        }
        // Row-major placement: the ninth button (n = 8) goes to row 1, column 1.
        grid->addWidget(b, n / kButtonsPerRow, n % kButtonsPerRow);
        ++n;
    }

    // The palette chooser: filled and enabled by the palettes subsystem.
    palette_ = new QComboBox(this);
    palette_->setObjectName(QStringLiteral("jvPAL"));
    palette_->setEnabled(false);
    paletteOk_ = new QPushButton(QStringLiteral("OK"), this);
    paletteOk_->setObjectName(QStringLiteral("btPAL"));
    paletteOk_->setFixedWidth(34);
    paletteOk_->setEnabled(false);
    auto* paletteRow = new QHBoxLayout;
    paletteRow->setContentsMargins(0, 0, 0, 0);
    paletteRow->addWidget(palette_, 1);
    paletteRow->addWidget(paletteOk_);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("Scbi"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setBackgroundRole(QPalette::Base);
    content_ = new QWidget;
    content_->setObjectName(QStringLiteral("ScbiContent"));
    content_->setAutoFillBackground(true);
    // The height starts at zero; rebuild sets it from scrollRange each time the row count changes.
    content_->setFixedSize(ImagesListRow::kStripWidth + 16 + ImagesListRow::kMarkWidth + 2, 0);
    scroll_->setWidget(content_);

    // The rows (197 pixels with their left margin) and the scroll bar take
    // the whole width of the window.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(2);
    layout->addWidget(toolbar_);
    layout->addLayout(paletteRow);
    layout->addWidget(scroll_, 1);
    // Runs last, once every child exists and has its object name.
    applyLanguage();
}

ImagesListWindow::~ImagesListWindow()
{
    // Compared first, so a newer list's registration survives an older list's destruction.
    if (theList == this) theList = nullptr;
}

ImagesListWindow* ImagesListWindow::instance()
{
    return theList;
}

void ImagesListWindow::showDrawing(DrawingWindow* window)
{
    window_ = window;
    rebuild();
}

int ImagesListWindow::scrollRange() const
{
    // Empty gives 0; three images give 2 × kRowPitch + 22, the top of the last row plus its height
    // and margins.
    return count_ == 0 ? 0 : kRowPitch * (count_ - 1) + 22;
}

ImagesListRow* ImagesListWindow::row(int k) const
{
    // Rows at or past count_ are hidden pool rows and come back as null.
    return k >= 0 && k < count_ ? rows_[size_t(k)] : nullptr;
}

ImagesListRow* ImagesListWindow::rowOfImage(int index) const
{
    // A linear search is needed because rows show the images in reverse order.
    for (int k = 0; k < count_; ++k)
        if (rows_[size_t(k)]->imageIndex() == index) return rows_[size_t(k)];
    return nullptr;
}

void ImagesListWindow::rebuild()
{
    // With no drawing window the count is zero and every row is hidden below.
    const Drawing* d = window_ ? &window_->drawing() : nullptr;
    count_ = d ? int(d->images().size()) : 0;
    while (int(rows_.size()) < count_) {
        auto* r = new ImagesListRow(content_);
        // Named by pool position (fn0, fn1, …). Since rows are never removed, each name stays
        // unique.
        r->setObjectName(QStringLiteral("fn%1").arg(rows_.size()));
        // The window may change between two clicks: always the one shown now.
        connect(r, &ImagesListRow::selectRequested, this, [this](int i) {
            if (window_) window_->selectImage(i);
        });
        connect(r, &ImagesListRow::visibilityChosen, this, [this](int i, bool on) {
            if (window_) window_->setImageVisible(i, on);
        });
        connect(r, &ImagesListRow::associateRequested, this, [this](int i) {
            if (window_) window_->associateWithSelected(i);
        });
        connect(r, &ImagesListRow::dissociateRequested, this, [this](int i) {
            if (window_) window_->dissociateImage(i);
        });
        rows_.push_back(r);
    }
    // The list is reversed: row k shows image last − k. With 3 images, row 0 shows image 2 and row
    // 2 shows image 0.
    const int last = count_ - 1;
    for (int k = 0; k < int(rows_.size()); ++k) {
        ImagesListRow* r = rows_[size_t(k)];
        if (k < count_) {
            // Rows sit one pixel in from the left and top of their slot, kRowPitch apart.
            r->move(1, kRowPitch * k + 1);
            r->showImage(*d, last - k);
            r->show();
        } else {
            r->hide();
        }
    }
    // Makes the scroll area's range follow the number of visible rows.
    content_->setFixedHeight(scrollRange());
}

void ImagesListWindow::applyLanguage()
{
    setWindowTitle(msg(134));
    LanguageApplier::applyToWindow(this, LanguageTable::global());
}

void ImagesListWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Re-applied whenever the window becomes active, as well as on a language change.
    if ((event->type() == QEvent::ActivationChange && isActiveWindow()) ||
        event->type() == QEvent::LanguageChange)
        applyLanguage();
}

} // namespace qiro
