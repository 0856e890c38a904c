/*
 * Builds the formats tool window: three headings, Formats::kRows rows each made of a radio button
 * and five line edits inside a frame, and four buttons. The edits are the only live copy of the
 * rows: formats() reads them into a Formats, showFormats() writes one back, and the constructor
 * fills them from the file. Each button handler reads the edits, changes or applies them, shows
 * the result and writes the file through save(), which cleans every field first. The texts come
 * from the language table and are set again whenever the window gains activation or the language
 * changes.
 */
#include "FormatsWindow.h"

#include "DrawingWindow.h"
#include "LanguageTable.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qiro {

namespace {

// Message numbers passed to msg() for the caption, the three headings and the four buttons.
constexpr int kCaption = 618;
constexpr int kNameHeading = 2965;
constexpr int kPositionHeading = 2966;
constexpr int kSizeHeading = 2967;
constexpr int kClear = 2968;
constexpr int kAdd = 2969;
constexpr int kApply = 2970;
constexpr int kClose = 5;

// Row layout: the first row's frame starts at top 48 and each next row is 24 pixels lower, so row
// 3 starts at 48 + 3 x 24 = 120.
constexpr int kRowLeft = 54;
constexpr int kRowTop = 48;
constexpr int kRowPitch = 24;

} // namespace

FormatsWindow::FormatsWindow(const QString& file, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), file_(file)
{
    setObjectName(QStringLiteral("FOM"));
    setFixedSize(470, 390);
    nameHeading_ = new QLabel(this);
    nameHeading_->setGeometry(kRowLeft, 26, 150, 18);
    positionHeading_ = new QLabel(this);
    positionHeading_->setGeometry(kRowLeft + 154, 26, 120, 18);
    sizeHeading_ = new QLabel(this);
    sizeHeading_->setGeometry(kRowLeft + 276, 26, 140, 18);

    // Each radio button's id in the group is its row index, so checkedId() gives the chosen row
    // directly.
    choices_ = new QButtonGroup(this);
    choices_->setObjectName(QStringLiteral("rg_foms"));
    for (int i = 0; i < Formats::kRows; ++i) {
        Row& r = rows_[size_t(i)];
        const int top = kRowTop + kRowPitch * i;
        r.choice = new QRadioButton(this);
        r.choice->setObjectName(QStringLiteral("rg_foms%1").arg(i));
        r.choice->setGeometry(kRowLeft - 26, top + 3, 20, 18);
        choices_->addButton(r.choice, i);
        r.frame = new QFrame(this);
        r.frame->setObjectName(QStringLiteral("uf%1").arg(i));
        r.frame->setGeometry(kRowLeft, top, 400, kRowPitch);
        // The edits are children of the row's frame, so their lefts count from kRowLeft; the
        // headings use the same offsets from kRowLeft (0, 154, 276), which lines the name, X and
        // width columns up under them.
        auto edit = [&](const char* name, int left, int width) {
            auto* e = new QLineEdit(r.frame);
            e->setObjectName(QLatin1String(name));
            e->setGeometry(left, 1, width, 22);
            return e;
        };
        r.n = edit("n", 0, 150);
        r.x = edit("x", 154, 58);
        r.y = edit("y", 214, 58);
        r.l = edit("l", 276, 58);
        r.h = edit("h", 336, 58);
    }
    // Row 0 starts chosen so that a row is chosen before the user clicks one.
    rows_[0].choice->setChecked(true);

    // The buttons sit 14 pixels below the bottom of the last row.
    const int buttonsTop = kRowTop + kRowPitch * Formats::kRows + 14;
    auto button = [&](const char* name, int left) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(left, buttonsTop, 100, 28);
        return b;
    };
    clear_ = button("btToutSuppr", 20);
    add_ = button("btAjouter", 130);
    apply_ = button("btAppliquer", 240);
    close_ = button("btFermer", 350);
    connect(clear_, &QPushButton::clicked, this, &FormatsWindow::clearAll);
    connect(add_, &QPushButton::clicked, this, &FormatsWindow::addSelected);
    connect(apply_, &QPushButton::clicked, this, &FormatsWindow::applyChosen);
    // Close saves before hiding, so text typed since the last button is also written to the file.
    connect(close_, &QPushButton::clicked, this, [this] {
        save();
        hide();
    });

    // A default Formats is filled from the file and then shown.
    Formats f;
    f.load(file_);
    showFormats(f);
    applyLanguage();
}

int FormatsWindow::chosenRow() const
{
    // checkedId() is -1 when no button is checked; the clamp turns that into row 0.
    return std::max(0, choices_->checkedId());
}

void FormatsWindow::chooseRow(int i)
{
    // An index outside the rows is ignored and the current choice stays.
    if (i >= 0 && i < Formats::kRows) rows_[size_t(i)].choice->setChecked(true);
}

Formats FormatsWindow::formats() const
{
    Formats f;
    for (int i = 0; i < Formats::kRows; ++i) {
        const Row& r = rows_[size_t(i)];
        // The edits map in order n, x, y, l, h to name, x, y, width, height, the same order
        // showFormats() uses.
        f.rows[size_t(i)] = {r.n->text(), r.x->text(), r.y->text(), r.l->text(), r.h->text()};
    }
    return f;
}

void FormatsWindow::showFormats(const Formats& f)
{
    for (int i = 0; i < Formats::kRows; ++i) {
        const Row& r = rows_[size_t(i)];
        const Forma& v = f.rows[size_t(i)];
        r.n->setText(v.name);
        r.x->setText(v.x);
        r.y->setText(v.y);
        r.l->setText(v.width);
        r.h->setText(v.height);
    }
}

bool FormatsWindow::save()
{
    // The edits show what the file holds: no "¤" or line break, which would
    // shift the fields of the line.
    Formats f = formats();
    for (Forma& r : f.rows)
        for (QString* field : {&r.name, &r.x, &r.y, &r.width, &r.height})
            *field = Formats::cleaned(*field);
    showFormats(f);
    // Returns what Formats::save reports; the callers here ignore it.
    return f.save(file_);
}

void FormatsWindow::clearAll()
{
    // An empty Formats blanks every edit; the choice goes back to row 0 and the empty rows are
    // written.
    Formats f;
    showFormats(f);
    chooseRow(0);
    save();
}

void FormatsWindow::addSelected()
{
    DrawingWindow* w = DrawingWindow::active();
    const ImageLayer* image = w ? w->drawing().selectedImage() : nullptr;
    // Nothing happens without an active drawing window or a selected image in it.
    if (!image) return;
    Formats f = formats();
    const int row = f.add(*image);
    if (row < 0) return; // rows 0..10 all named: nothing changes
    showFormats(f);
    chooseRow(row);
    save();
}

void FormatsWindow::applyChosen()
{
    // Saving first makes the file match the row that is about to be applied.
    save();
    DrawingWindow* w = DrawingWindow::active();
    if (!w) return;
    // A field that is not a number, or a size of 0, does nothing (silently).
    if (Formats::apply(w->drawing(), formats().rows[size_t(chosenRow())])) w->changed();
}

void FormatsWindow::applyLanguage()
{
    setWindowTitle(msg(kCaption));
    nameHeading_->setText(msg(kNameHeading));
    positionHeading_->setText(msg(kPositionHeading));
    sizeHeading_->setText(msg(kSizeHeading));
    clear_->setText(msg(kClear));
    add_->setText(msg(kAdd));
    apply_->setText(msg(kApply));
    close_->setText(msg(kClose));
}

void FormatsWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Refreshing on each activation also picks up a language table changed while the window was
    // inactive.
    if ((event->type() == QEvent::ActivationChange && isActiveWindow()) ||
        event->type() == QEvent::LanguageChange)
        applyLanguage();
}

} // namespace qiro
