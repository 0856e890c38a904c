#include "MacrosWindow.h"

#include "output/DrawingMacros.h"
#include "output/ExportSettings.h"
#include "output/MacroState.h"
#include "output/OutputMessages.h"

#include "document/ui/DocumentCommands.h"
#include "document/ui/DrawingWindow.h"
#include "filters/FilterResults.h"
#include "shell/Paths.h"
#include "shell/ui/ActionRegistry.h"
#include "shell/ui/InstallationWindow.h"
#include "shell/ui/MainWindow.h"

#include "LanguageApplier.h"
#include "LanguageTable.h"
#include "Prompter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

namespace qiro {

namespace {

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

QPointer<MacrosWindow> theWindow;

} // namespace

MacrosWindow::MacrosWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FMACROS"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    setFixedSize(618, 250);
    const struct {
        int x, y, w, h;
    } places[] = {{24, 8, 577, 33},  {8, 48, 600, 13},  {8, 66, 600, 13}, {8, 84, 600, 13},
                  {8, 102, 600, 13}, {8, 120, 380, 13}, {8, 138, 380, 13}};
    for (int i = 0; i < 7; ++i) {
        lb_[i] = new QLabel(this);
        lb_[i]->setObjectName(QStringLiteral("tsxc_lb%1").arg(i + 1));
        lb_[i]->setGeometry(places[i].x, places[i].y, places[i].w, places[i].h + (i == 0 ? 0 : 4));
        lb_[i]->setWordWrap(i == 0);
    }
    for (int i = 0; i < 3; ++i)
        LanguageApplier::setTag(lb_[4 + i], kFixedTags[i]);
    btLT_ = new QPushButton(this);
    btLT_->setObjectName(QStringLiteral("tsxc_btLT"));
    btLT_->setGeometry(392, 128, 201, 25);
    lbFF_ = new QLabel(this);
    lbFF_->setObjectName(QStringLiteral("tsxc_lbFF"));
    lbFF_->setGeometry(16, 168, 585, 17);
    lbFF_->setAlignment(Qt::AlignCenter);
    QFont bold = lbFF_->font();
    bold.setBold(true);
    lbFF_->setFont(bold);
    lbFF_->hide();
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("lbProgress"));
    progress_->setGeometry(16, 186, 490, 17);
    lb9_ = new QLabel(this);
    lb9_->setObjectName(QStringLiteral("tsxc_lb9"));
    lb9_->setGeometry(10, 218, 500, 17);
    lb9_->setFont(bold);
    lb9_->setStyleSheet(QStringLiteral("color: red"));
    btF_ = new QPushButton(this);
    btF_->setObjectName(QStringLiteral("tsxc_btF"));
    btF_->setGeometry(516, 212, 75, 25);
    LanguageApplier::setTag(btLT_, kStart);
    LanguageApplier::setTag(lbFF_, kFinished);
    LanguageApplier::setTag(lb9_, kKeepOpen);
    LanguageApplier::setTag(btF_, kClose);
    connect(btLT_, &QPushButton::clicked, this, [this] { launch(browsedFolder()); });
    connect(btF_, &QPushButton::clicked, this, &MacrosWindow::stop);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        move(qMax(0, s.width() - 700), qMax(0, s.height() - 400));
    }
}

MacrosWindow* MacrosWindow::instance()
{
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
    DrawingBrowser* browser = DocumentCommands::browser();
    if (browser && browser->mode().kind == DrawingBrowser::Kind::Drawings &&
        !browser->folder().isEmpty())
        return browser->folder();
    return DocumentCommands::drawingsFolder();
}

std::array<int, 4> MacrosWindow::tagsFor(MacroMode mode)
{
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
    if (hasOpenDrawing) {
        prompts().information(msg(kDrawingOpen));
        return false;
    }
    MacroState::instance().open(mode);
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
    const bool steps = mode != MacroMode::Clean && mode != MacroMode::Previews;
    for (int i = 4; i < 7; ++i)
        lb_[i]->setVisible(steps);
    setWindowTitle(msg(kCaption));
    LanguageApplier::applyToWindow(this, LanguageTable::global());
}

std::optional<MacroRunner::Setup> MacrosWindow::setupFor(MacroMode mode)
{
    MacroRunner::Setup setup;
    setup.programFolder = Paths::global().programFolder();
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
    MainWindow* main = MainWindow::instance();
    const bool commandsWereOn = main && main->registry().commandsEnabled();
    if (main) main->enableCommands(false);
    InstallationWindow progress(this, mode == MacroMode::Filters ? 100 : 50);
    // The clean run keeps the window's own caption.
    if (mode != MacroMode::Clean) progress.setCaption(msg(kProgressCaption));
    progress.keepLabelsOnArchiveProgress(true);
    progress.setWindowModality(Qt::WindowModal);
    connect(progress.offerStop(msg(kStopRun)), &QPushButton::clicked, &progress,
            [] { MacroState::instance().running = false; });
    progress.showNow();
    QString current;
    MacroRunner::Callbacks callbacks;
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
        progress.setValue(int(qint64(i) * progress.range() / qMax(1, n)));
        return MacroRunner::Decision::Process;
    };
    callbacks.after = [&](int, int, const QString& file, const MacroOutcome& outcome) {
        if (outcome.kind != MacroOutcome::Kind::Failed) return;
        QApplication::restoreOverrideCursor();
        prompts().warning(msg(kFailedStart) + QDir::toNativeSeparators(file) +
                          msg(kMsgMacroFailedEnd) + QStringLiteral("\n") + outcome.error);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    const MacroRunner::Totals totals =
        MacroRunner::run(files, MacroRunner::jobFor(mode, *setup), callbacks);
    QDir(setup->tempFolder).removeRecursively();
    QApplication::restoreOverrideCursor();
    progress.hide();
    if (main && commandsWereOn) main->enableCommands(true);
    state.batchRunning = false;
    state.macroFlag = false;
    if (mode == MacroMode::Shape) state.shapeFlag = false;
    // The active drawing catches up with what its activation left aside.
    if (DrawingWindow* active = DrawingWindow::active()) {
        active->activate();
        active->redraw(true);
    }
    progress_->setText(
        msg(kMsgMacroSummary).arg(totals.processed).arg(totals.skipped).arg(totals.failed));
    btLT_->setEnabled(true);
    lbFF_->show();
    // The browser shows the files as the run left them (the extraction
    // writes elsewhere).
    if (mode != MacroMode::Extract)
        if (DrawingBrowser* browser = DocumentCommands::browser();
            browser && !browser->folder().isEmpty())
            browser->showFolder(browser->folder());
    return totals;
}

void MacrosWindow::stop()
{
    MacroState::instance().running = false;
    hide();
    if (!btLT_->isEnabled()) return; // a run goes on and asks at the next file
    MacroState::instance().close();
}

void MacrosWindow::closeEvent(QCloseEvent* event)
{
    stop();
    event->accept();
}

} // namespace qiro
