/*
 * Builds the colouring window's semé widgets: a list page that shows each semé file as a framed
 * thumbnail inside scrolling tabs, with a luminance and contrast adjustment that tints a small
 * preview and feeds texture(); an editing page that loads a motif category into a combo and icon
 * tiles, lays the chosen motif on a SemeCanvas and shows it fitted to its panel; and a modal name
 * dialog. On the list page, selected_, picture_, luminance_ and contrast_ move together: select()
 * reloads the picture and zeroes both settings, and each change ends by refreshing the preview and
 * emitting materialChanged. Clicks reach both pages through event filters on their labels.
 */
#include "SemePages.h"
#include "ScreenFit.h"

#include "colouring/ColouringSession.h"
#include "shell/Paths.h"

#include "Bitmap.h"
#include "LanguageTable.h"
#include "Pictures.h"
#include "Prompter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qiro {

namespace {

constexpr int kDeleteQuestion = 358;
constexpr int kSaveCaption = 347;
constexpr int kFrameWidth = 152;
constexpr int kFrameHeight = 120;
constexpr quint32 kActiveEditColour = 16698832; // a Windows colour word

// picture drawn unscaled at the top-left of a white w x h bitmap, then shrunk
// into the target size.
QImage shrunk(const QImage& picture, int w, int h, QSize target)
{
    QImage big(w, h, QImage::Format_RGB32);
    // The white fill keeps any area the picture does not cover white; a picture larger than w x h
    // is cut off at its right and bottom edges.
    big.fill(Qt::white);
    {
        QPainter p(&big);
        p.drawImage(0, 0, picture);
    }
    // IgnoreAspectRatio squeezes the w x h box to the target's proportions, e.g. 624x464 into
    // 144x112 scales x by about 0.231 and y by about 0.241.
    return big.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// select() swaps these styles, so only the selected frame has the red border.
QString frameStyle(bool selected)
{
    return QStringLiteral("border: 3px solid %1; background: white;")
        .arg(selected ? "red" : "silver");
}

} // namespace

// --- The semé list ------------------------------------------------------------------------

SemeListPage::SemeListPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tbsDS"));
    auto* l = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("pcSLIS"));
    tabs_->setUsesScrollButtons(true);
    l->addWidget(tabs_, 1);
    auto* adjust = new QGridLayout;
    preview_ = new QLabel(this);
    preview_->setObjectName(QStringLiteral("S_iE"));
    preview_->setFixedSize(60, 50);
    luminanceButton_ = new QPushButton(this);
    luminanceButton_->setObjectName(QStringLiteral("S_bL"));
    luminanceButton_->setCheckable(true);
    contrastButton_ = new QPushButton(this);
    contrastButton_->setObjectName(QStringLiteral("S_bCt"));
    contrastButton_->setCheckable(true);
    luminanceEdit_ = new QLineEdit(QStringLiteral("0"), this);
    luminanceEdit_->setObjectName(QStringLiteral("tsxh_SdLum"));
    contrastEdit_ = new QLineEdit(QStringLiteral("0"), this);
    contrastEdit_->setObjectName(QStringLiteral("tsxh_SdCst"));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("S_tckLC"));
    // The same range setLuminance and setContrast clamp to, so a value coming from the slider is
    // never cut.
    slider_->setRange(-ColouringSession::kMaxSetting, ColouringSession::kMaxSetting);
    // The preview spans three rows in column 0, with the buttons and edits beside it and the
    // slider under them.
    adjust->addWidget(preview_, 0, 0, 3, 1);
    adjust->addWidget(luminanceButton_, 0, 1);
    adjust->addWidget(luminanceEdit_, 0, 2);
    adjust->addWidget(contrastButton_, 1, 1);
    adjust->addWidget(contrastEdit_, 1, 2);
    adjust->addWidget(slider_, 2, 1, 1, 2);
    l->addLayout(adjust);
    auto* buttons = new QHBoxLayout;
    new_ = new QPushButton(this);
    new_->setObjectName(QStringLiteral("tsxc_bnSN"));
    delete_ = new QPushButton(this);
    delete_->setObjectName(QStringLiteral("tsxc_bnSS"));
    buttons->addWidget(new_);
    buttons->addWidget(delete_);
    l->addLayout(buttons);

    connect(new_, &QPushButton::clicked, this, &SemeListPage::newRequested);
    connect(delete_, &QPushButton::clicked, this, &SemeListPage::removeSelected);
    // The buttons are checkable, so clicking the checked one again delivers false and returns to
    // mode 0, which disables the slider; checking one while the other is on unchecks the other
    // through setAdjustMode.
    connect(luminanceButton_, &QPushButton::clicked, this,
            [this](bool on) { setAdjustMode(on ? 1 : 0); });
    connect(contrastButton_, &QPushButton::clicked, this,
            [this](bool on) { setAdjustMode(on ? 2 : 0); });
    // In mode 0 the slider is disabled, and setAdjustMode moves it under a signal blocker, so
    // switching modes never rewrites a setting.
    connect(slider_, &QSlider::valueChanged, this, [this](int v) {
        if (adjustMode_ == 1)
            setLuminance(v);
        else if (adjustMode_ == 2)
            setContrast(v);
    });
    // Only the edit of the current mode is enabled, so Enter comes from the active edit; the
    // explicit setter call still applies the value when the slider already held it and emitted
    // nothing.
    for (QLineEdit* e : {luminanceEdit_, contrastEdit_})
        connect(e, &QLineEdit::returnPressed, this, [this, e] {
            const int v = ColouringSession::settingFromText(e->text());
            slider_->setValue(v);
            if (e == luminanceEdit_)
                setLuminance(v);
            else
                setContrast(v);
        });
    // Starts with no mode: both edits disabled on white and the slider disabled at 0.
    setAdjustMode(0);
    applyLanguage();
}

void SemeListPage::applyLanguage()
{
    luminanceButton_->setText(msg(2904));
    contrastButton_->setText(msg(2905));
    new_->setText(msg(2896));
    delete_->setText(msg(2898));
}

void SemeListPage::setFolder(const QString& folder)
{
    // Replaces the whole list with one for the new folder before rebuilding the tabs.
    list_ = SemeList(folder);
    reload();
}

void SemeListPage::reload()
{
    list_.reload();
    tabs_->clear();
    frames_.clear();
    const int count = list_.count();
    QList<QWidget*> pages;
    // Each tab page gets a minimum height of kPerTab slots of kSlotPitch, because the frames are
    // placed by hand rather than by a layout, and the scroll area needs that height to scroll.
    for (int t = 0; t < SemeList::tabCount(count); ++t) {
        auto* page = new QWidget;
        page->setMinimumHeight(SemeList::kPerTab * SemeList::kSlotPitch);
        // A tab's slots are taller than a small screen: the tab scrolls
        // instead of making the colouring window taller than the screen.
        auto* scroller = new QScrollArea;
        scroller->setWidget(page);
        scroller->setWidgetResizable(true);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setFrameShape(QFrame::NoFrame);
        tabs_->addTab(scroller, SemeList::tabCaption(t));
        pages << page;
    }
    for (int n = 0; n < count; ++n) {
        // Semé n goes on tab tabOf(n) at x 2 and y topOf(n), at the fixed frame size.
        auto* frame = new QLabel(pages[SemeList::tabOf(n)]);
        frame->setGeometry(2, SemeList::topOf(n), kFrameWidth, kFrameHeight);
        frame->setAlignment(Qt::AlignCenter);
        frame->setStyleSheet(frameStyle(false));
        // A file that cannot be loaded leaves an empty frame that still shows its name and can
        // still be selected.
        const QImage seme = Pictures::load(list_.files()[n]);
        if (!seme.isNull())
            frame->setPixmap(
                QPixmap::fromImage(shrunk(seme, 624, 464, QSize(kImageWidth, kImageHeight))));
        frame->setToolTip(list_.nameOf(n));
        // The "seme" property both marks the label as a frame for eventFilter and carries the
        // index it passes to select().
        frame->setProperty("seme", n);
        frame->installEventFilter(this);
        frames_ << frame;
    }
    // The old index belongs to the previous listing; clearing it keeps select() from treating it
    // as a frame to restyle.
    selected_ = -1;
    // With an empty folder, select(-1) clears the picture and preview and still emits
    // materialChanged.
    select(count > 0 ? 0 : -1);
}

void SemeListPage::select(int n)
{
    if (QLabel* old = frame(selected_)) old->setStyleSheet(frameStyle(false));
    // Any index outside the list, -1 included, means no selection.
    selected_ = n >= 0 && n < list_.count() ? n : -1;
    picture_ = selected_ >= 0 ? to24(Pictures::load(list_.files()[selected_])) : QImage();
    if (QLabel* now = frame(selected_)) {
        now->setStyleSheet(frameStyle(true));
        // Brings forward the tab that holds the newly selected frame, so the red border is
        // visible.
        tabs_->setCurrentIndex(SemeList::tabOf(selected_));
    }
    // Each newly selected semé starts unadjusted; the reset comes before setAdjustMode so the
    // edits show 0.
    luminance_ = contrast_ = 0;
    setAdjustMode(0);
    refreshPreview();
    Q_EMIT materialChanged();
}

TinctureTexture SemeListPage::texture() const
{
    if (picture_.isNull()) return {};
    // Both settings are doubled, e.g. luminance 10 reaches TinctureTexture as 20; refreshPreview
    // doubles them the same way, so the preview matches the texture.
    return TinctureTexture(picture_, 2 * luminance_, 2 * contrast_);
}

void SemeListPage::setLuminance(int v)
{
    // An out-of-range value is cut to the nearest limit, and the edit is rewritten with the kept
    // value so it never shows more than was applied.
    luminance_ = std::clamp(v, -ColouringSession::kMaxSetting, ColouringSession::kMaxSetting);
    luminanceEdit_->setText(QString::number(luminance_));
    refreshPreview();
    Q_EMIT materialChanged();
}

void SemeListPage::setContrast(int v)
{
    contrast_ = std::clamp(v, -ColouringSession::kMaxSetting, ColouringSession::kMaxSetting);
    contrastEdit_->setText(QString::number(contrast_));
    refreshPreview();
    Q_EMIT materialChanged();
}

void SemeListPage::setAdjustMode(int mode)
{
    // 0 means no adjustment, 1 luminance, 2 contrast.
    adjustMode_ = mode;
    luminanceButton_->setChecked(mode == 1);
    contrastButton_->setChecked(mode == 2);
    slider_->setEnabled(mode != 0);
    const quint32 w = kActiveEditColour;
    // The colour word holds red in its lowest byte, green in the next and blue in the third; any
    // higher byte is ignored.
    const QColor active(int(w & 0xFF), int((w >> 8) & 0xFF), int((w >> 16) & 0xFF));
    for (int m : {1, 2}) {
        QLineEdit* e = m == 1 ? luminanceEdit_ : contrastEdit_;
        e->setEnabled(mode == m);
        // Only the active edit is enabled and tinted; the other stays white.
        e->setStyleSheet(mode == m ? QStringLiteral("background: %1").arg(active.name())
                                   : QStringLiteral("background: white"));
    }
    luminanceEdit_->setText(QString::number(luminance_));
    contrastEdit_->setText(QString::number(contrast_));
    const QSignalBlocker quiet(slider_);
    // Blocked so that moving the slider to the current setting does not call the setters again;
    // mode 0 parks it at 0.
    slider_->setValue(mode == 1 ? luminance_ : mode == 2 ? contrast_ : 0);
}

void SemeListPage::refreshPreview()
{
    if (picture_.isNull()) {
        preview_->clear();
        return;
    }
    // 420x350 and 60x50 share proportions, so the picture shrinks by exactly 7 on both axes before
    // being converted to 24-bit.
    QImage p = to24(shrunk(picture_, 420, 350, QSize(60, 50)));
    for (int y = 0; y < p.height(); ++y) {
        quint8* q = p.scanLine(y);
        // Steps 3 bytes per pixel and stops at the width, so any padding at the end of a scan line
        // is left untouched; each pixel is adjusted in place.
        for (int x = 0; x < p.width(); ++x, q += 3)
            TinctureTexture::adjust(markers::Rgb::of(q), 2 * luminance_, 2 * contrast_).put(q);
    }
    preview_->setPixmap(QPixmap::fromImage(p));
}

void SemeListPage::removeSelected()
{
    // Does nothing with no selection or when the path is no longer a regular file.
    if (selected_ < 0 || !QFileInfo(list_.files()[selected_]).isFile()) return;
    const QString text = msg(kDeleteQuestion).arg(list_.files()[selected_]);
    // No and Cancel both leave the file in place.
    if (prompts().yesNoCancel(text) != Prompter::Answer::Yes) return;
    list_.remove(selected_);
    // After the rebuild the first remaining semé is selected.
    reload();
}

bool SemeListPage::eventFilter(QObject* watched, QEvent* event)
{
    // Only labels carrying the "seme" property react, and the press is consumed so it goes no
    // further.
    if (event->type() == QEvent::MouseButtonPress && watched->property("seme").isValid()) {
        select(watched->property("seme").toInt());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- The editing page ----------------------------------------------------------------------

SemeEditPage::SemeEditPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tbsGS"));
    auto* l = new QHBoxLayout(this);
    panel_ = new QWidget(this);
    // The dark panel surrounds the fitted canvas; image_ is not in a layout, so refreshCanvas
    // alone sets its geometry.
    panel_->setBackgroundRole(QPalette::Dark);
    panel_->setAutoFillBackground(true);
    image_ = new QLabel(panel_);
    image_->setObjectName(QStringLiteral("S_iT"));
    image_->installEventFilter(this);
    l->addWidget(panel_, 1);

    auto* side = new QWidget(this);
    side->setFixedWidth(200);
    auto* sl = new QVBoxLayout(side);
    sl->setContentsMargins(0, 0, 0, 0);
    categories_ = new QComboBox(side);
    categories_->setObjectName(QStringLiteral("S_cbM"));
    ScreenFit::limitDropDown(categories_, 24);
    // The combo's row index is the category index later passed to chooseCategory and
    // SemeMotifs::list.
    for (const MotifCategory& c : SemeMotifs::categories())
        categories_->addItem(QString::fromUtf8(c.shown));
    motifCombo_ = new QComboBox(side);
    motifCombo_->setObjectName(QStringLiteral("S_cbM2"));
    tiles_ = new QListWidget(side);
    tiles_->setObjectName(QStringLiteral("S_scM"));
    // The 166x72 icons inside 174x80 items leave a 4-pixel margin on each side.
    tiles_->setIconSize(QSize(166, 72));
    tiles_->setSpacing(2);
    auto* size = new QGridLayout;
    height_ = new QLineEdit(QString::number(SemeCanvas::kDefaultHeight), side);
    height_->setObjectName(QStringLiteral("tsxh_edDH"));
    width_ = new QLineEdit(QString::number(SemeCanvas::kDefaultWidth), side);
    width_->setObjectName(QStringLiteral("tsxh_edDL"));
    // Digits, backspace and one decimal separator may be typed; Enter keeps
    // only whole numbers from 1 to 10,000.
    for (QLineEdit* e : {height_, width_})
        e->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9]*[.,]?[0-9]*")), e));
    size->addWidget(new QLabel(QStringLiteral("H"), side), 0, 0);
    size->addWidget(height_, 0, 1);
    size->addWidget(new QLabel(QStringLiteral("L"), side), 1, 0);
    size->addWidget(width_, 1, 1);
    sizeHint_ = new QLabel(side);
    sizeHint_->setWordWrap(true);
    save_ = new QPushButton(side);
    save_->setObjectName(QStringLiteral("tsxc_bnEN"));
    cancel_ = new QPushButton(side);
    cancel_->setObjectName(QStringLiteral("tsxc_bnSA"));
    sl->addWidget(categories_);
    sl->addWidget(motifCombo_);
    sl->addWidget(tiles_, 1);
    sl->addLayout(size);
    sl->addWidget(sizeHint_);
    sl->addWidget(save_);
    sl->addWidget(cancel_);
    l->addWidget(side);

    connect(categories_, &QComboBox::activated, this, &SemeEditPage::chooseCategory);
    // The combo and the tiles are filled in the same order in chooseCategory, so combo index i is
    // tile row i.
    connect(motifCombo_, &QComboBox::activated, this, [this](int i) {
        tiles_->setCurrentRow(i);
        tiles_->scrollToItem(tiles_->item(i));
        chooseMotif(i);
    });
    // A single click only highlights a tile; a double-click loads the motif.
    connect(tiles_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { chooseMotif(tiles_->row(item)); });
    // The size is applied only on Enter, not while typing.
    for (QLineEdit* e : {height_, width_})
        connect(e, &QLineEdit::returnPressed, this, &SemeEditPage::applySize);
    connect(save_, &QPushButton::clicked, this, &SemeEditPage::saveRequested);
    connect(cancel_, &QPushButton::clicked, this, &SemeEditPage::cancelRequested);
    // Auto-default buttons can answer Enter inside a dialog; turning it off keeps Enter in a size
    // edit from also pressing Save or Cancel.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);
    applyLanguage();
}

void SemeEditPage::applyLanguage()
{
    height_->setToolTip(msg(2899));
    width_->setToolTip(msg(2900));
    sizeHint_->setText(msg(2901));
    save_->setText(msg(2897));
    cancel_->setText(msg(2894));
}

void SemeEditPage::chooseCategory(int c)
{
    // Keeps the combo in step when this is called from code rather than from the combo.
    if (categories_->currentIndex() != c) categories_->setCurrentIndex(c);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    motifs_ = SemeMotifs::list(Paths::global(), c);
    QGuiApplication::restoreOverrideCursor();
    tiles_->clear();
    motifCombo_->clear();
    for (const Motif& m : motifs_) {
        // The motif repeated over four times the tile, shrunk into it.
        const QImage big = TinctureTexture::tiled(m.picture, 664, 288);
        // 664x288 shrinks by exactly 4 on each axis to the 166x72 icon.
        auto* item =
            new QListWidgetItem(QIcon(QPixmap::fromImage(big.scaled(166, 72, Qt::IgnoreAspectRatio,
                                                                    Qt::SmoothTransformation))),
                                QString(), tiles_);
        item->setToolTip(m.label);
        item->setSizeHint(QSize(174, 80));
        motifCombo_->addItem(m.label);
    }
}

void SemeEditPage::chooseMotif(int i)
{
    // An out-of-range index, such as -1 from an empty combo, is ignored.
    if (i < 0 || i >= int(motifs_.size())) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    canvas_.loadMotif(motifs_[size_t(i)].picture);
    QGuiApplication::restoreOverrideCursor();
    // Syncs the combo and the tiles, whichever of them triggered the choice.
    motifCombo_->setCurrentIndex(i);
    tiles_->setCurrentRow(i);
    refreshCanvas();
}

void SemeEditPage::applySize()
{
    // On refusal the edits go back to the size in force; the canvas is redrawn either way.
    if (!canvas_.setSize(width_->text(), height_->text())) {
        width_->setText(QString::number(canvas_.size().width()));
        height_->setText(QString::number(canvas_.size().height()));
    }
    refreshCanvas();
}

void SemeEditPage::refreshCanvas()
{
    const QImage& c = canvas_.canvas();
    // Until a motif is loaded the label keeps whatever it last showed.
    if (c.isNull()) return;
    // Fitted into the panel less 20 pixels on each axis, proportions kept,
    // centred.
    const QSize box(std::max(20, panel_->width() - 20), std::max(20, panel_->height() - 20));
    const QSize shown = c.size().scaled(box, Qt::KeepAspectRatio);
    image_->setGeometry((panel_->width() - shown.width()) / 2,
                        (panel_->height() - shown.height()) / 2, shown.width(), shown.height());
    image_->setPixmap(
        QPixmap::fromImage(c.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void SemeEditPage::clickAt(QPoint p)
{
    // The point is in label coordinates; the label's current size is what lets SemeCanvas map it
    // back through the fitting scale.
    Q_EMIT clicked(canvas_.toCanvas(p, image_->size()));
}

bool SemeEditPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == image_ && event->type() == QEvent::MouseButtonPress) {
        // The filter sits on image_, so the position is already relative to the label.
        clickAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SemeEditPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The fitting depends on the panel size, so every resize refits the canvas.
    refreshCanvas();
}

// --- TFNS ------------------------------------------------------------------------------------

SemeNameDialog::SemeNameDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FNS"));
    setWindowTitle(msg(kSaveCaption));
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(msg(2902), this));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("edENR"));
    l->addWidget(edit_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(msg(2894), QDialogButtonBox::RejectRole);
    buttons->addButton(msg(2893), QDialogButtonBox::AcceptRole);
    l->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

std::optional<QString> SemeNameDialog::ask(QWidget* parent)
{
    SemeNameDialog d(parent);
    // Returns the text even when it is empty, as long as the dialog was accepted.
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    // The text is read while the dialog object still exists, after exec has returned.
    return d.edit()->text();
}

} // namespace qiro
