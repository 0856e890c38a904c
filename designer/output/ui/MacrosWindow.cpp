/*
 * Builds the single macros window and drives a macro run over a folder's drawings. instance()
 * creates the window on first use, parented to the top-level widget named FP. openFor() stores the
 * mode in MacroState, relabels the steps and shows the window. The start button goes through
 * launch(), which asks for confirmation, then run(). run() checks the mode's prerequisites in
 * setupFor(), turns off the main window's commands, shows a modal progress window and hands the
 * file list to MacroRunner with callbacks that report each file and handle a stop request through
 * MacroState's running flag.
 */
#include "MacrosWindow.h"

#include "output/DrawingMacros.h"
#include "output/ExportSettings.h"
#include "output/MacroState.h"
#include "output/OutputMessages.h"

#include "filters/FilterResults.h"
#include "layers/ui/DocumentCommands.h"
#include "layers/ui/DrawingWindow.h"
#include "shell/Paths.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/InstallationWindow.h"
#include "shell/ui/MainFrame.h"

#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "Prompter.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace qiro {

namespace {

// Message numbers for msg() and LanguageApplier::setTag. The three kConfirm messages are joined
// into one confirmation question, and kFixedTags label lb_[4] to lb_[6], which keep the same text
// in every mode.
constexpr int kCaption = 573;
constexpr int kDrawingOpen = 729;
constexpr int kStopQuestion = 747;
constexpr int kProgressCaption = 290;
constexpr int kFailedStart = 291;
constexpr int kStart = 581;
constexpr int kFinished = 582;
constexpr int kKeepOpen = 583;
constexpr int kClose = 5;
constexpr int kStopRun = 3151;
constexpr int kConfirm[] = {786, 787, 788};
constexpr int kFixedTags[] = {578, 579, 580};

// The one window. QPointer becomes null once the window is destroyed, so instance() then builds a
// new one.
QPointer<MacrosWindow> theWindow;

} // namespace

MacrosWindow::MacrosWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMACROS"));
    // Modeless and on top of the other windows; a run makes its own progress window modal instead.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    // The documented width; the height follows the texts, which wrap in
    // every language instead of running past the edge.
    setMinimumWidth(618);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(4);
    // Seven step labels: the first four get per-mode tags in retranslate(), and the last three are
    // fixed and stacked in a column beside the start button.
    for (int i = 0; i < 7; ++i) {
        lb_[i] = new QLabel(this);
        lb_[i]->setObjectName(QStringLiteral("tsxc_lb%1").arg(i + 1));
        lb_[i]->setWordWrap(true);
    }
    for (int i = 0; i < 4; ++i)
        layout->addWidget(lb_[i]);
    for (int i = 0; i < 3; ++i)
        LanguageApplier::setTag(lb_[4 + i], kFixedTags[i]);
    // The last three steps beside the start button.
    auto* stepsRow = new QHBoxLayout;
    auto* steps = new QVBoxLayout;
    for (int i = 4; i < 7; ++i)
        steps->addWidget(lb_[i]);
    stepsRow->addLayout(steps, 1);
    btLT_ = new QPushButton(this);
    btLT_->setObjectName(QStringLiteral("tsxc_btLT"));
    btLT_->setMinimumWidth(201);
    stepsRow->addWidget(btLT_, 0, Qt::AlignBottom);
    layout->addLayout(stepsRow);
    // The finished notice is shown only by run() at its end; openFor() and run() hide it again.
    lbFF_ = new QLabel(this);
    lbFF_->setObjectName(QStringLiteral("tsxc_lbFF"));
    lbFF_->setAlignment(Qt::AlignCenter);
    lbFF_->setWordWrap(true);
    QFont bold = lbFF_->font();
    bold.setBold(true);
    lbFF_->setFont(bold);
    lbFF_->hide();
    layout->addSpacing(8);
    layout->addWidget(lbFF_);
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("lbProgress"));
    progress_->setWordWrap(true);
    layout->addWidget(progress_);
    auto* bottom = new QHBoxLayout;
    lb9_ = new QLabel(this);
    lb9_->setObjectName(QStringLiteral("tsxc_lb9"));
    lb9_->setFont(bold);
    lb9_->setStyleSheet(QStringLiteral("color: red"));
    lb9_->setWordWrap(true);
    bottom->addWidget(lb9_, 1);
    btF_ = new QPushButton(this);
    btF_->setObjectName(QStringLiteral("tsxc_btF"));
    btF_->setMinimumWidth(75);
    bottom->addWidget(btF_, 0, Qt::AlignBottom);
    layout->addLayout(bottom);
    LanguageApplier::setTag(btLT_, kStart);
    LanguageApplier::setTag(lbFF_, kFinished);
    LanguageApplier::setTag(lb9_, kKeepOpen);
    LanguageApplier::setTag(btF_, kClose);
    // Each click reads the browser's folder again, so the run uses whatever folder the browser
    // shows at that moment.
    connect(btLT_, &QPushButton::clicked, this, [this] { launch(browsedFolder()); });
    // The close button goes through stop(), so a run in progress sees running cleared at its next
    // file.
    connect(btF_, &QPushButton::clicked, this, &MacrosWindow::stop);
    // Near the bottom-right of the primary screen's available area, clamped at 0: on a 1920×1040
    // area the window starts at (1220, 640).
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        move(qMax(0, s.width() - 700), qMax(0, s.height() - 400));
    }
}

MacrosWindow* MacrosWindow::instance()
{
    // Finds the main window by object name. If several top-level widgets match, the last one wins;
    // with no match the window has no parent.
    if (!theWindow) {
        QWidget* main = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("FP")) main = w;
        theWindow = new MacrosWindow(main);
    }
    return theWindow;
}

QString MacrosWindow::browsedFolder()
{
    // Only a browser in drawings mode with a non-empty folder counts; any other browser state
    // falls back to the drawings folder.
    DrawingBrowser* browser = DrawingBrowser::panel();
    if (browser && browser->mode().kind == DrawingBrowser::Kind::Drawings &&
        !browser->folder().isEmpty())
        return browser->folder();
    return DocumentCommands::drawingsFolder();
}

std::array<int, 4> MacrosWindow::tagsFor(MacroMode mode)
{
    // Clean and Previews share one set of tags, and Filters breaks out to the default set below.
    switch (mode) {
    case MacroMode::Clean:
    case MacroMode::Previews:
        return {590, 585, 586, 587};
    case MacroMode::Extract:
        return {610, 575, 611, 612};
    case MacroMode::Shape:
        return {616, 575, 614, 615};
    case MacroMode::Filters:
        break;
    }
    return {574, 575, 576, 577};
}

bool MacrosWindow::openFor(MacroMode mode, bool hasOpenDrawing)
{
    // Refused while a drawing is open, and MacroState is left unchanged.
    if (hasOpenDrawing) {
        prompts().information(msg(kDrawingOpen));
        return false;
    }
    // The mode must be stored before retranslate(), which reads it back from MacroState.
    MacroState::instance().open(mode);
    // Clears the finished notice and the summary of a previous run.
    lbFF_->hide();
    progress_->clear();
    retranslate();
    show();
    raise();
    return true;
}

void MacrosWindow::retranslate()
{
    const MacroMode mode = MacroState::instance().mode;
    const auto tags = tagsFor(mode);
    for (int i = 0; i < 4; ++i)
        LanguageApplier::setTag(lb_[i], tags[size_t(i)]);
    // Clean and Previews show only the first four labels; the other modes also show the three
    // fixed steps.
    const bool steps = mode != MacroMode::Clean && mode != MacroMode::Previews;
    for (int i = 4; i < 7; ++i)
        lb_[i]->setVisible(steps);
    setWindowTitle(msg(kCaption));
    LanguageApplier::applyToWindow(this, LanguageTable::global());
    // The wrapped texts of this language decide the height.
    if (QLayout* l = layout()) {
        l->activate();
        resize(width(),
               l->hasHeightForWidth() ? l->totalHeightForWidth(width()) : sizeHint().height());
    }
}

// Gathers what the job needs for a mode, or returns nothing after a warning when a prerequisite is
// missing. Extract needs a remembered export and an existing folder from ExportMemory, Shape a
// recorded shape, and Filters validated filter settings.
std::optional<MacroRunner::Setup> MacrosWindow::setupFor(MacroMode mode)
{
    MacroRunner::Setup setup;
    setup.programFolder = Paths::global().programFolder();
    // A macro subfolder of the temp folder, which run() removes as a whole afterwards.
    setup.tempFolder = Paths::global().temp() + QStringLiteral("macro/");
    const MacroState& state = MacroState::instance();
    const ExportMemory& memory = ExportMemory::instance();
    switch (mode) {
    case MacroMode::Extract:
        if (!memory.last || memory.lastSaveFolder.isEmpty() ||
            !QFileInfo(memory.lastSaveFolder).isDir()) {
            prompts().warning(msg(kMsgNoExtractFolder));
            return std::nullopt;
        }
        setup.export_ = *memory.last;
        setup.destination = memory.lastSaveFolder;
        break;
    case MacroMode::Shape:
        if (!state.shapeRecorded()) {
            prompts().warning(msg(kMsgNoShapeRecorded));
            return std::nullopt;
        }
        setup.shape = state.shape();
        setup.shapeName = state.shapeName();
        break;
    case MacroMode::Filters:
        if (FilterResults::lastValidated().isEmpty()) {
            prompts().warning(msg(kMsgNoFiltersValidated));
            return std::nullopt;
        }
        setup.filterSettings = FilterResults::lastValidated();
        break;
    case MacroMode::Clean:
    case MacroMode::Previews:
        break;
    }
    return setup;
}

MacroRunner::Totals MacrosWindow::createPreviews(bool hasOpenDrawing)
{
    if (!openFor(MacroMode::Previews, hasOpenDrawing)) return {};
    return run(browsedFolder());
}

MacroRunner::Totals MacrosWindow::launch(const QString& folder)
{
    QStringList parts;
    // The three messages become one question separated by blank lines; answering no returns
    // all-zero totals.
    for (int n : kConfirm)
        parts << msg(n);
    if (!prompts().yesNo(parts.join(QStringLiteral("\n\n")))) return {};
    return run(folder);
}

MacroRunner::Totals MacrosWindow::run(const QString& folder)
{
    MacroState& state = MacroState::instance();
    const MacroMode mode = state.mode;
    const auto setup = setupFor(mode);
    if (!setup) return {};
    // running is the stop flag tested by the callbacks. batchRunning marks filter and shape runs,
    // whose progress lines show only files with a run size.
    state.running = true;
    state.batchRunning = mode == MacroMode::Filters || mode == MacroMode::Shape;
    btLT_->setEnabled(false);
    lbFF_->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    const QStringList files = DrawingMacros::drawingsIn(folder);
    // While the run rewrites the folder's drawings, none may be opened,
    // saved, closed or changed: the commands are off and the progress window
    // is modal to the main window; its "Arrêter" asks to stop at the next
    // file as "Fermer" does.
    MainFrame* main = MainFrame::instance();
    // Remembered so the commands are turned back on only if they were on before the run.
    const bool commandsWereOn = main && main->registry().commandsEnabled();
    if (main) main->enableCommands(false);
    InstallationWindow progress(this, mode == MacroMode::Filters ? 100 : 50);
    // The clean run keeps the window's own caption.
    if (mode != MacroMode::Clean) progress.setCaption(msg(kProgressCaption));
    progress.keepLabelsOnArchiveProgress(true);
    progress.setWindowModality(Qt::WindowModal);
    // The progress window's stop button only clears running; the question comes in the before
    // callback at the next file.
    connect(progress.offerStop(msg(kStopRun)), &QPushButton::clicked, &progress,
            [] { MacroState::instance().running = false; });
    progress.showNow();
    QString current;
    MacroRunner::Callbacks callbacks;
    // Called before each file i of n. When running has been cleared, the cursor is restored for
    // the question, which names current, still the previous file. Yes stops the run; no sets
    // running again and passes over this file.
    callbacks.before = [&](int i, int n, const QString& file) {
        // Lets "Fermer" be clicked between two files.
        QApplication::processEvents();
        if (!state.running) {
            QApplication::restoreOverrideCursor();
            const bool stop = prompts().yesNo(msg(kStopQuestion).arg(current));
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (stop) return MacroRunner::Decision::Stop;
            state.running = true;
            return MacroRunner::Decision::PassOver;
        }
        current = QDir::toNativeSeparators(file);
        // The filter and shape runs show only the files they will process.
        if (!state.batchRunning || DrawingMacros::hasRunSize(file)) {
            const QString line =
                QStringLiteral("(%1/%2) %3").arg(i).arg(n).arg(QFileInfo(file).fileName());
            progress_->setText(line);
            progress.setLabel(line);
        }
        // Scales i into the progress range: with a range of 50, file 3 of 12 gives 3*50/12 = 12.
        // qint64 keeps the product from overflowing, and qMax keeps an n of zero from dividing by
        // zero.
        progress.setValue(int(qint64(i) * progress.range() / qMax(1, n)));
        return MacroRunner::Decision::Process;
    };
    // Only failed files raise a message, with the normal cursor shown while it is open; the
    // callback does not stop the run.
    callbacks.after = [&](int, int, const QString& file, const MacroOutcome& outcome) {
        if (outcome.kind != MacroOutcome::Kind::Failed) return;
        QApplication::restoreOverrideCursor();
        prompts().warning(msg(kFailedStart) + QDir::toNativeSeparators(file) +
                          msg(kMsgMacroFailedEnd) + QStringLiteral("\n") + outcome.error);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    const MacroRunner::Totals totals =
        MacroRunner::run(files, MacroRunner::jobFor(mode, *setup), callbacks);
    // Cleanup happens whatever the totals are: temp folder removed, cursor restored, progress
    // hidden, and commands restored only if they were on.
    QDir(setup->tempFolder).removeRecursively();
    QApplication::restoreOverrideCursor();
    progress.hide();
    if (main && commandsWereOn) main->enableCommands(true);
    state.batchRunning = false;
    // macroFlag is cleared after every run, and shapeFlag only after a shape run.
    state.macroFlag = false;
    if (mode == MacroMode::Shape) state.shapeFlag = false;
    // The active drawing catches up with what its activation left aside.
    if (DrawingWindow* active = DrawingWindow::active()) {
        active->activate();
        active->redraw(true);
    }
    // The summary takes the processed, skipped and failed counts in that order.
    progress_->setText(
        msg(kMsgMacroSummary).arg(totals.processed).arg(totals.skipped).arg(totals.failed));
    btLT_->setEnabled(true);
    lbFF_->show();
    // The browser shows the files as the run left them (the extraction
    // writes elsewhere).
    if (mode != MacroMode::Extract)
        if (DrawingBrowser* browser = DrawingBrowser::panel();
            browser && !browser->folder().isEmpty())
            browser->showFolder(browser->folder());
    return totals;
}

// Clears running and hides the window. While a run goes on (start button disabled), MacroState
// stays open and the run asks at its next file; otherwise MacroState is closed.
void MacrosWindow::stop()
{
    MacroState::instance().running = false;
    hide();
    if (!btLT_->isEnabled()) return; // a run goes on and asks at the next file
    MacroState::instance().close();
}

// Closing from the title bar goes through stop() too.
void MacrosWindow::closeEvent(QCloseEvent* event)
{
    stop();
    event->accept();
}

} // namespace qiro
