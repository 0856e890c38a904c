/*
 * Builds a fixed-size modal cutting dialog: a tool bar, a corner and two rulers, a CutPanel
 * drawing the fitted picture with guides, and four status labels. The panel and rulers turn mouse
 * events into pressOnPanel, pressOnRuler, moveOnPanel and releaseOnPanel, which edit guides_ in
 * panel coordinates and use dragging_ to carry a drag from press to release. Document mode cuts
 * picture_ itself with planLineCut or planRectangleCut and writePieces; folder mode hands loading
 * and cutting to run_ once chooseFolder has started a run, and updateCommands enables each mode's
 * own buttons. rectangles_ decides which kind of guide is drawn, picked and cut.
 */
#include "CuttingWindow.h"

#include "NumberingDialog.h"

#include "ColorWord.h"
#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "MemoryStatus.h"
#include "Pictures.h"
#include "Prompter.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace keldoran {

using qiro::LanguageApplier;
using qiro::msg;

namespace {

// The panel sits below a 30-pixel tool bar and the 15-pixel top ruler (30 + 15 = 45) and right of
// the 15-pixel left ruler.
constexpr int kClientWidth = 992, kClientHeight = 773;
constexpr int kPanelLeft = 15, kPanelTop = 45;
// Below this much available memory a cut warns (message 172).
constexpr qint64 kLowMemoryBytes = 30LL * 1024 * 1024;
// The view panel's colour, a Windows colour word.
const QColor kPanelColour = qiro::colorFromWord(13354944);

} // namespace

// The view panel: the fitted picture and the guides over it.
class CutPanel : public QWidget {
public:
    explicit CutPanel(CuttingWindow* window) : QWidget(window), window_(window)
    {
        setFixedSize(kCutPanelSize);
        // Without tracking, moves arrive only while a button is held, which is all mouseMoveEvent
        // handles.
        setMouseTracking(false);
    }
    // Points at the window's picture_ once showPicture has run; while null, only the background
    // and guides are painted.
    const QImage* picture = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), kPanelColour);
        const FittedRect& f = window_->fitted();
        if (picture && !picture->isNull())
            p.drawImage(QRect(f.left, f.top, f.width, f.height), *picture);
        const QColor colour = window_->guideColour();
        for (const Guide& g : window_->guides().all()) {
            if (g.isLine() == window_->rectangleMode())
                continue; // the other mode's guides are hidden
            if (g.isLine()) {
                p.fillRect(QRect(g.left, g.top, g.width, g.height), colour);
            } else {
                p.setPen(QPen(colour, 2));
                p.setBrush(Qt::NoBrush);
                // normalized() because a rectangle dragged up or left has a negative width or
                // height, as moveOnPanel sets them.
                p.drawRect(QRect(g.left, g.top, g.width, g.height).normalized());
            }
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            window_->pressOnPanel(e->position().toPoint(), e->modifiers() & Qt::ShiftModifier);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (e->buttons() & Qt::LeftButton) window_->moveOnPanel(e->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) window_->releaseOnPanel(e->position().toPoint());
    }

private:
    CuttingWindow* window_;
};

// A ruler (or the corner): tiled marks, a press makes a line guide that
// follows the mouse while the button is held.
class CutRuler : public QWidget {
public:
    CutRuler(CuttingWindow* window, Qt::Orientation orientation)
        : QWidget(window), window_(window), o_(orientation)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const bool rect = window_->rectangleMode();
        // Background and mark colours follow rectangle mode, in which the rulers ignore the mouse.
        p.fillRect(rect ? this->rect() : this->rect(),
                   rect ? QColor(214, 214, 214) : QColor(236, 233, 216));
        p.setPen(rect ? QColor(150, 150, 150) : QColor(90, 90, 90));
        // Marks every 5 panel pixels, longer every 50.
        const int length = o_ == Qt::Horizontal ? width() : height();
        // Marks at 0, 5, 10 and on run along the edge facing the panel, 10 pixels long at
        // multiples of 50 and 4 otherwise.
        for (int i = 0; i < length; i += 5) {
            const int panelAt = i - (o_ == Qt::Horizontal ? 0 : 0);
            const int size = panelAt % 50 == 0 ? 10 : 4;
            if (o_ == Qt::Horizontal)
                p.drawLine(i, height() - size, i, height() - 1);
            else
                p.drawLine(width() - size, i, width() - 1, i);
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton || window_->rectangleMode()) return;
        // Window coordinates let pressOnRuler tell which ruler was pressed.
        window_->pressOnRuler(mapTo(window_, e->position().toPoint()));
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (!(e->buttons() & Qt::LeftButton) || window_->rectangleMode()) return;
        // Moves are turned into panel coordinates so a guide pulled from a ruler follows into the
        // panel: window point (215, 35) becomes (200, -10).
        const QPoint at = mapTo(window_, e->position().toPoint()) - QPoint(kPanelLeft, kPanelTop);
        window_->moveOnPanel(at);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton || window_->rectangleMode()) return;
        window_->releaseOnPanel(mapTo(window_, e->position().toPoint()) -
                                QPoint(kPanelLeft, kPanelTop));
    }

private:
    CuttingWindow* window_;
    Qt::Orientation o_;
};

CuttingWindow::CuttingWindow(CaptureNaming& naming, QString imagesFolder, QWidget* parent)
    : QDialog(parent), naming_(naming), imagesFolder_(std::move(imagesFolder))
{
    setObjectName(QStringLiteral("TFDEC"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setModal(true);
    setFixedSize(kClientWidth, kClientHeight);
    // A plain white 40 × 40 picture shown in folder mode while none is loaded.
    placeholder_ = QImage(40, 40, QImage::Format_BGR888);
    placeholder_.fill(Qt::white);
    build();
}

CuttingWindow::~CuttingWindow() = default;

void CuttingWindow::build()
{
    auto* bar = new QWidget(this);
    bar->setGeometry(0, 0, kClientWidth, 30);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    // Each tool button carries a tag for LanguageApplier; it gets the standard icon only when no
    // text is given.
    auto button = [&](const char* name, int tag, QStyle::StandardPixmap icon,
                      const QString& text = {}) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        LanguageApplier::setTag(b, tag);
        if (text.isEmpty())
            b->setIcon(style()->standardIcon(icon));
        else
            b->setText(text);
        b->setAutoRaise(true);
        row->addWidget(b);
        return b;
    };
    // The combo boxes list 1 to 25; preset is a value, so its index is preset - 1.
    auto list = [&](const char* name, int preset) {
        auto* c = new QComboBox(bar);
        c->setObjectName(QLatin1String(name));
        for (int i = 1; i <= 25; ++i)
            c->addItem(QString::number(i));
        c->setCurrentIndex(preset - 1);
        return c;
    };
    QToolButton* close = button("tsxh_FER", 161, QStyle::SP_DialogCloseButton);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    folderButton_ = button("tsxh_DOS", 145, QStyle::SP_DirOpenIcon);
    connect(folderButton_, &QToolButton::clicked, this, [this] {
        const QString folder = qiro::prompts().chooseFolder(msg(145), naming_.folder);
        // An empty result means no folder was chosen, and the run is left as it was.
        if (!folder.isEmpty()) chooseFolder(folder);
    });
    useFolder_ = new QCheckBox(bar);
    useFolder_->setObjectName(QStringLiteral("tsxc_ckserie"));
    LanguageApplier::setTag(useFolder_, 142);
    row->addWidget(useFolder_);
    QToolButton* numbering =
        button("tsxh_NUM", 162, QStyle::SP_FileDialogListView, QStringLiteral("01"));
    connect(numbering, &QToolButton::clicked, this, &CuttingWindow::openNumbering);
    loadButton_ = button("tsxh_CHA", 149, QStyle::SP_FileIcon);
    connect(loadButton_, &QToolButton::clicked, this, &CuttingWindow::loadPicture);
    cutNextButton_ = button("tsxh_DSU", 146, QStyle::SP_MediaSeekForward);
    connect(cutNextButton_, &QToolButton::clicked, this, &CuttingWindow::cutAndNext);
    cutStopButton_ = button("tsxh_DAR", 147, QStyle::SP_MediaStop);
    connect(cutStopButton_, &QToolButton::clicked, this, &CuttingWindow::cutAndStop);
    cutButton_ = button("tsxh_DEC", 148, QStyle::SP_DialogApplyButton);
    connect(cutButton_, &QToolButton::clicked, this, [this] { cutDocument(); });
    auto* colLabel = new QLabel(bar);
    colLabel->setObjectName(QStringLiteral("tsxc_col"));
    LanguageApplier::setTag(colLabel, 139);
    row->addWidget(colLabel);
    columns_ = list("cbcw", 4);
    row->addWidget(columns_);
    auto* rowLabel = new QLabel(bar);
    rowLabel->setObjectName(QStringLiteral("tsxc_lig"));
    LanguageApplier::setTag(rowLabel, 140);
    row->addWidget(rowLabel);
    rows_ = list("cbch", 4);
    row->addWidget(rows_);
    // Combo index + 1 is the count; activated fires only on a user choice, so setGrid's own
    // setCurrentIndex calls do not re-enter it.
    auto grid = [this] { setGrid(columns_->currentIndex() + 1, rows_->currentIndex() + 1); };
    connect(columns_, &QComboBox::activated, this, grid);
    connect(rows_, &QComboBox::activated, this, grid);
    swatch_ = button("tsxh_lacoul", 165, QStyle::SP_CustomBase, QStringLiteral("    "));
    connect(swatch_, &QToolButton::clicked, this, &CuttingWindow::chooseGuideColour);
    rectangleButton_ = button("tsxh_DRE", 163, QStyle::SP_CustomBase, QStringLiteral("▭"));
    rectangleButton_->setCheckable(true);
    connect(rectangleButton_, &QToolButton::toggled, this, &CuttingWindow::setRectangleMode);
    QToolButton* noLines = button("tsxh_SUT", 166, QStyle::SP_CustomBase, QStringLiteral("┼✕"));
    connect(noLines, &QToolButton::clicked, this, [this] {
        guides_.removeLines();
        panel_->update();
    });
    QToolButton* noRects = button("tsxh_SUR", 167, QStyle::SP_CustomBase, QStringLiteral("▭✕"));
    connect(noRects, &QToolButton::clicked, this, [this] {
        guides_.removeRectangles();
        panel_->update();
    });
    previousButton_ = button("tsxh_PRE", 168, QStyle::SP_MediaSkipBackward);
    connect(previousButton_, &QToolButton::clicked, this, &CuttingWindow::previousPicture);
    skipButton_ = button("tsxh_SUI", 169, QStyle::SP_MediaSkipForward);
    connect(skipButton_, &QToolButton::clicked, this, &CuttingWindow::skipPicture);
    // Preset 12 matches tolerance_'s starting value; it is set before the connection, so no signal
    // changes tolerance_ then, and later index i gives tolerance i + 1.
    precision_ = list("cb_precision", 12);
    connect(precision_, &QComboBox::currentIndexChanged, this,
            [this](int i) { tolerance_ = i + 1; });
    row->addWidget(precision_);
    row->addStretch();

    auto* corner = new CutRuler(this, Qt::Horizontal);
    corner->setGeometry(0, 30, 15, 15);
    // Transparent, so presses in the corner reach the window rather than a ruler.
    corner->setAttribute(Qt::WA_TransparentForMouseEvents);
    top_ = new CutRuler(this, Qt::Horizontal);
    top_->setGeometry(kPanelLeft, 30, kClientWidth - kPanelLeft, 15);
    left_ = new CutRuler(this, Qt::Vertical);
    left_->setGeometry(0, kPanelTop, 15, kCutPanelHeight);
    panel_ = new CutPanel(this);
    panel_->move(kPanelLeft, kPanelTop);

    // Status labels hold folder, progress, current file and memory; the last takes the remaining
    // 992 - 640 = 352 pixels.
    const int widths[4] = {280, 80, 280, 50};
    int x = 0;
    for (int i = 0; i < 4; ++i) {
        status_[i] = new QLabel(this);
        status_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        const int w = i == 3 ? kClientWidth - x : widths[i];
        status_[i]->setGeometry(x, kClientHeight - 18, w, 18);
        x += w;
    }
    status_[3]->setText(QStringLiteral("Memory:"));
    // Called last because it repaints panel_, which must exist by then, and paints the swatch with
    // the starting colour.
    setGuideColour(guideColour_);
}

void CuttingWindow::applyTexts()
{
    // Texts come from the global language table by each widget's tag; called from showEvent, so
    // each showing uses the table as it is then.
    LanguageApplier::applyToWindow(this, qiro::LanguageTable::global(),
                                   LanguageApplier::Variant::Retoucher);
    setWindowTitle(msg(144));
}

QString CuttingWindow::statusText(int panel) const
{
    // An index outside 0 to 3 gives an empty string.
    return panel >= 0 && panel < 4 ? status_[panel]->text() : QString();
}

void CuttingWindow::showPicture(const QImage& picture)
{
    picture_ = picture;
    // Only the fitted rectangle changes; guides stay in panel coordinates, so one set of guides
    // applies to each picture shown.
    fitted_ = fitIntoPanel(picture_.size());
    panel_->picture = &picture_;
    panel_->update();
}

void CuttingWindow::openForDocument(const QImage& picture, const QString& documentPath)
{
    folderMode_ = false;
    documentPath_ = documentPath;
    // Document mode always has a picture, so cuts are allowed at once.
    loaded_ = true;
    showPicture(picture);
    updateCommands();
}

void CuttingWindow::openForFolder()
{
    folderMode_ = true;
    documentPath_.clear();
    // A run that still holds a picture resumes it on reopening; otherwise the white picture is
    // shown and cuts do nothing.
    loaded_ = run_.pictureLoaded() && run_.running();
    showPicture(loaded_ ? run_.picture() : placeholder_);
    status_[0]->setText(QDir::toNativeSeparators(naming_.folder));
    updateCommands();
}

void CuttingWindow::updateCommands()
{
    // Folder commands are enabled only in folder mode, the single cut command only in document
    // mode.
    for (QWidget* w :
         std::initializer_list<QWidget*>{folderButton_, useFolder_, loadButton_, cutNextButton_,
                                         cutStopButton_, previousButton_, skipButton_})
        w->setEnabled(folderMode_);
    cutButton_->setEnabled(!folderMode_);
}

void CuttingWindow::setUseFolder(bool on)
{
    useFolder_->setChecked(on);
}

void CuttingWindow::chooseFolder(const QString& folder)
{
    // Stored in the shared naming, so the chosen folder is kept for the capture settings too.
    naming_.folder = QDir::cleanPath(folder);
    status_[0]->setText(QDir::toNativeSeparators(naming_.folder));
    QString error;
    // Every format the picture loader reads.
    if (!run_.choose(naming_.folder, qiro::Pictures::readableMasks(), {}, &error)) {
        qiro::prompts().error(error);
        return;
    }
    // Skipped files are warned about per run, so the count restarts.
    skippedShown_ = 0;
    status_[1]->setText(run_.progressText());
}

void CuttingWindow::afterFolderLoad(bool loaded)
{
    status_[1]->setText(run_.progressText());
    // Only names added since the last warning are listed: with five skipped and three shown,
    // mid(3) lists two.
    if (run_.skipped().size() > skippedShown_) {
        qiro::prompts().warning(msg(1402) + QStringLiteral("\n") +
                                run_.skipped().mid(skippedShown_).join('\n'));
        skippedShown_ = run_.skipped().size();
    }
    if (!loaded) {
        // The picture after the last one.
        qiro::prompts().information(msg(1401));
        // At the end of the folder the guides are cleared and loaded_ turned off, so later cuts
        // return at once.
        guides_.clear();
        loaded_ = false;
        showPicture(placeholder_);
        return;
    }
    status_[2]->setText(run_.currentFile());
    loaded_ = true;
    showPicture(run_.picture());
}

void CuttingWindow::loadPicture()
{
    // Each folder command needs folder mode, the folder box checked and a running run.
    if (!folderMode_ || !useFolder_->isChecked() || !run_.running()) return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = run_.loadNext();
    QGuiApplication::restoreOverrideCursor();
    afterFolderLoad(ok);
}

CutOutcome CuttingWindow::cutShown()
{
    // With nothing loaded the outcome is empty and nothing is reported.
    if (!loaded_) return {};
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    CutOutcome outcome;
    if (folderMode_) {
        // Folder mode passes the guides and the mode to the run; document mode plans pieces from
        // the picture size, fitted rectangle and guides and writes them into the document's output
        // folder, named after its file.
        outcome = run_.cut(fitted_, guides_.all(), rectangles_, digits_);
    } else {
        const auto pieces = rectangles_ ? planRectangleCut(picture_.size(), fitted_, guides_.all())
                                        : planLineCut(picture_.size(), fitted_, guides_.all());
        outcome = writePieces(picture_, pieces, documentOutputFolder(documentPath_, imagesFolder_),
                              QFileInfo(documentPath_).fileName(), digits_);
    }
    QGuiApplication::restoreOverrideCursor();
    reportCut(outcome);
    return outcome;
}

void CuttingWindow::reportCut(const CutOutcome& outcome)
{
    // Memory is read after every cut, failed or not.
    updateMemory();
    // A cut that stopped half way is said, never left to look like success.
    if (!outcome.error.isEmpty())
        qiro::prompts().error(msg(1403) + QStringLiteral("\n") + outcome.error);
}

void CuttingWindow::cutAndNext()
{
    if (!folderMode_ || !useFolder_->isChecked() || !run_.running()) return;
    // The next picture is loaded whether or not the cut reported an error.
    cutShown();
    loadPicture();
}

void CuttingWindow::cutAndStop()
{
    if (!folderMode_ || !useFolder_->isChecked() || !run_.running()) return;
    cutShown();
}

void CuttingWindow::skipPicture()
{
    loadPicture();
}

void CuttingWindow::previousPicture()
{
    if (!folderMode_ || !useFolder_->isChecked() || !run_.running()) return;
    // The result of previous() is handled as for a forward load, including the end-of-folder case.
    afterFolderLoad(run_.previous());
}

CutOutcome CuttingWindow::cutDocument()
{
    // Folder mode returns an empty outcome; its cuts go through the folder commands.
    if (folderMode_) return {};
    return cutShown();
}

void CuttingWindow::setRectangleMode(bool on)
{
    rectangles_ = on;
    // Keeps the button in step when called from code; its toggled signal then re-enters with the
    // same value and finds the button already matching.
    if (rectangleButton_->isChecked() != on) rectangleButton_->setChecked(on);
    // No guide stays active across a mode change, and the rulers repaint since their colours
    // depend on the mode.
    guides_.setActive(-1);
    top_->update();
    left_->update();
    panel_->update();
}

void CuttingWindow::setGrid(int columns, int rows)
{
    // The combos show the counts clamped to 1 to 25; the grid is built over the fitted rectangle
    // as it is now.
    columns_->setCurrentIndex(std::clamp(columns, 1, 25) - 1);
    rows_->setCurrentIndex(std::clamp(rows, 1, 25) - 1);
    guides_.automaticGrid(fitted_, columns, rows);
    panel_->update();
}

void CuttingWindow::setGuideColour(const QColor& colour)
{
    guideColour_ = colour;
    swatch_->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
    panel_->update();
}

void CuttingWindow::chooseGuideColour()
{
    const QColor chosen = QColorDialog::getColor(guideColour_, this);
    // QColorDialog returns an invalid colour when cancelled, leaving the colour unchanged.
    if (chosen.isValid()) setGuideColour(chosen);
}

void CuttingWindow::openNumbering()
{
    NumberingDialog dialog(naming_, NumberingDialog::Mode::Cutting, this);
    dialog.setWidth(digits_);
    // The width changes only when the dialog is accepted.
    if (dialog.exec() == QDialog::Accepted) digits_ = dialog.width();
}

void CuttingWindow::pressOnRuler(QPoint windowAt)
{
    guides_.setActive(-1);
    // The left ruler (window x below 15) adds a vertical guide across the whole panel height at a
    // negative panel x: a press at window (7, 300) puts it at x = -8. x is tested first, so a
    // press there counts as the left ruler whatever its y.
    if (windowAt.x() < kPanelLeft)
        guides_.addVertical(windowAt.x() - kPanelLeft, 0, kCutPanelHeight);
    else if (windowAt.y() < kPanelTop)
        guides_.addHorizontal(windowAt.y() - kPanelTop, 0, kCutPanelWidth);
    else
        return;
    // Neither ruler gives no guide and no drag; otherwise following moves reach moveOnPanel.
    dragging_ = true;
    panel_->update();
}

void CuttingWindow::pressOnPanel(QPoint at, bool shift)
{
    guides_.setActive(-1);
    if (rectangles_) {
        // Rectangles start on the picture only.
        const QRect picture(fitted_.left, fitted_.top, fitted_.width, fitted_.height);
        if (!picture.contains(at)) return;
        guides_.addRectangle(at, shift);
        dragging_ = true;
    } else {
        // Line mode picks the guide within tolerance_ of the press, if any; a drag starts only
        // when one is picked.
        const int picked = guides_.pick(at, tolerance_, true);
        guides_.setActive(picked);
        dragging_ = picked >= 0;
    }
    panel_->update();
}

void CuttingWindow::moveOnPanel(QPoint at)
{
    // Moves with no drag or no active guide are ignored.
    if (!dragging_ || guides_.active() < 0) return;
    Guide& g = guides_.at(guides_.active());
    if (g.kind == GuideKind::Rectangle) {
        // Width and height run from the fixed left and top corner, so dragging up or left makes
        // them negative.
        g.width = at.x() - g.left;
        g.height = at.y() - g.top;
    } else if (g.kind == GuideKind::Vertical) {
        g.left = at.x();
    } else {
        g.top = at.y();
    }
    panel_->update();
}

void CuttingWindow::releaseOnPanel(QPoint at)
{
    if (!dragging_) return;
    // The release point is applied as a last move before the drag ends.
    moveOnPanel(at);
    dragging_ = false;
    // A line dragged off the panel to the left or upward is thrown away.
    if (!rectangles_ && (at.x() < 0 || at.y() < 0)) guides_.dropOffPanel();
    panel_->update();
}

void CuttingWindow::updateMemory()
{
    const std::optional<qiro::MemoryFigures> figures = qiro::MemoryStatus::read();
    // Without figures both the label and the warning are skipped.
    if (!figures) return;
    status_[3]->setText(QStringLiteral("Memory: ") +
                        qiro::MemoryStatus::megabytes(figures->availableBytes));
    // The cutting window's own threshold.
    if (figures->availableBytes < kLowMemoryBytes) qiro::prompts().warning(msg(172));
}

void CuttingWindow::keyPressEvent(QKeyEvent* event)
{
    // F2 and F4 are shortcuts for cut-and-next and skip; other keys, such as Escape, go to
    // QDialog.
    if (event->key() == Qt::Key_F2) {
        cutAndNext();
        return;
    }
    if (event->key() == Qt::Key_F4) {
        skipPicture();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CuttingWindow::showEvent(QShowEvent* event)
{
    applyTexts();
    // Centred on the primary screen's available area at each showing; with no screen the position
    // is left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
}

void CuttingWindow::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
}

// Accept and reject both pass through done, so closing either way also ends any drag in progress.
void CuttingWindow::done(int result)
{
    // Guides last only until the window closes.
    guides_.clear();
    dragging_ = false;
    QDialog::done(result);
}

} // namespace keldoran
