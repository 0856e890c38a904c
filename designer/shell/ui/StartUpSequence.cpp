#include "StartUpSequence.h"

#include "Cursors.h"
#include "InstallationWindow.h"
#include "LanguageTable.h"
#include "LanguageWindow.h"
#include "Languages.h"
#include "MainWindowImpl.h"
#include "Prompter.h"
#include "QtTranslations.h"
#include "TextFile.h"
#include "UserLanguageFile.h"
#include "app/StartupEntryPoints.h"
#include "colouring/ui/ColouringModule.h"
#include "layers/ui/DocumentModule.h"
#include "libraries/BlazonAnalysis.h"
#include "registers/ui/RegistersModule.h"
#include "shell/Preferences.h"
#include "shell/RecentDrawings.h"
#include "shell/ShellState.h"
#include "shell/TemporaryFolder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QToolBar>
#include <exception>
#include <stdexcept>

namespace qiro {

namespace {

// An error that stops the start-up; its text was built for the user.
struct StartUpStop : std::runtime_error {
    using std::runtime_error::runtime_error;
};

QString crlf()
{
    return QStringLiteral("\r\n");
}

QString failureList(const QList<PackageFailure>& failures)
{
    QStringList lines;
    for (const PackageFailure& f : failures)
        lines << f.package + QStringLiteral(" (") + f.reason + QLatin1Char(')');
    return lines.join(crlf());
}

} // namespace

StartUpSequence::StartUpSequence(MainWindow& window)
    : w_(window), d_(*window.d), state_(ShellState::global()), paths_(Paths::global())
{
}

bool StartUpSequence::run()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = false;
    try {
        // The double-click on the work area stays off until the end; the
        // placement of each tool window is applied as it is registered.
        d_.doubleClickConnected = false;
        w_.setWindowTitle(w_.applicationTitle());
        installPackages();
        loadLanguage();
        loadPreferences();
        scanRegisters();
        titleAndRecent();
        createWindows();
        prepareFolders();
        loadLists();
        showReady();
        ok = true;
        if (!failures_.isEmpty()) prompts().error(msg(2001) + crlf() + failureList(failures_));
    } catch (const StartUpStop&) {
        // The reason was shown.
    } catch (const std::exception& e) {
        prompts().error(msg(2044) + QString::fromLocal8Bit(e.what()));
    } catch (...) {
        prompts().error(msg(2044));
    }
    d_.closeLoading();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    return ok;
}

void StartUpSequence::installPackages()
{
    paths_.setProgramFolder(QDir::currentPath());
    // "ezx*.zip" packages under the installation window.
    const QStringList packages = DataPackages::programPackages(paths_);
    if (!packages.isEmpty()) {
        InstallationWindow install(&w_);
        install.showNow();
        failures_ << DataPackages::installProgramPackages(
            paths_, [&install](const QString&) { return install.zipProgress(); });
        install.hide();
    }
    failures_ << DataPackages::installSourcesArchive(paths_);
}

void StartUpSequence::loadLanguage()
{
    LanguageTable& table = LanguageTable::global();
    if (!table.load(paths_.languageTable())) {
        // No table, no translated message: this one is in both languages.
        QString text = QStringLiteral("La table des langues est illisible : %1\r\n"
                                      "The language table cannot be read: %1")
                           .arg(paths_.languageTable());
        if (!failures_.isEmpty()) text += crlf() + crlf() + failureList(failures_);
        prompts().error(text);
        throw StartUpStop("no language table");
    }
    language_ = UserLanguageFile::resolve(paths_.userLanguage(), [this] {
        return w_.languageChooser ? w_.languageChooser(Languages::kFrench)
                                  : LanguageWindow::choose(Languages::kFrench, &w_);
    });
    table.setLanguage(language_);
    QtTranslations::use(language_);
    w_.action(QStringLiteral("mnAF20"))->setText(Languages::info(language_).actionCaption);
}

void StartUpSequence::loadPreferences()
{
    if (!Preferences::global().load(paths_.preferences(), paths_))
        prompts().warning(msg(2003) + paths_.preferences());
}

void StartUpSequence::scanRegisters()
{
    d_.loading = new LoadingWindow(&w_);
    d_.loading->showNow();
    failures_ << DataPackages::installRegisterPackages(paths_);
    StartupEntryPoints::scanRegisters(paths_, state_);
    d_.loading->setBlinking(state_.registersIndexStale);
    d_.loadingStep(0, false);
    // The registers index (built when a package is new or changed, else
    // read), then the viewer.
    RegistersModule::startUp(
        paths_, &w_, [this](int message, bool showText) { d_.loadingStep(message, showText); });
    d_.closeLoading();
}

void StartUpSequence::titleAndRecent()
{
    d_.recent = RecentDrawings::read(paths_.recentDrawings());
    d_.rebuildRecentMenu();
    LanguageTable::global().setCurrentMessage(0, w_.applicationTitle());
    d_.applyLanguage();
    w_.setWindowTitle(w_.applicationTitle());
}

void StartUpSequence::createWindows()
{
    d_.loading = new LoadingWindow(&w_);
    d_.loading->setWindowTitle(msg(162));
    d_.loading->showNow();
    DocumentModule::createToolWindows(w_);
    d_.text = new DescriptiveTextWindow(&w_);
    w_.setToolWindow(MainWindow::ToolWindow::Text, d_.text);
    d_.miniatures = new MiniaturesWindow(&w_);
    d_.miniatures->resetLibraryList();
    w_.setToolWindow(MainWindow::ToolWindow::Miniatures, d_.miniatures);
    state_.imageExtensions = StartupEntryPoints::imageExtensions(msg(398));

    // The reference colours need no work here: nothing compares pixels with
    // them yet. Packages of "sources/"; palettes.
    failures_ << DataPackages::installSourcesPackages(paths_);
    StartupEntryPoints::listPalettes(paths_, state_);
    // The palette choosers' glyphs, now that the palettes are in place (on a
    // first run they were installed just above).
    ColouringModule::refreshPaletteChooser(w_);

    // The preferences window (the save-as window is made for each question,
    // by the prompter).
    d_.preferences = new PreferencesWindow(&w_);
    QObject::connect(d_.preferences, &PreferencesWindow::workAreaColourChanged, &w_,
                     &MainWindow::workAreaColourChanged);
    MainWindow* w = &w_;
    QObject::connect(d_.preferences, &PreferencesWindow::preferencesChanged, w, [w] {
        w->d->rebuildRecentMenu();
        Q_EMIT w->preferencesChanged();
    });
}

void StartUpSequence::prepareFolders()
{
    for (const QString& folder : paths_.foldersCreatedAtStart()) {
        if (!QDir().mkpath(folder)) {
            prompts().error(msg(566) + folder);
            throw StartUpStop("folder");
        }
    }
    // The library list; the library window and browser come with their
    // subsystems.
    StartupEntryPoints::loadLibraryList(paths_, state_);
    // Temporary folder; blazon page.
    TemporaryFolder::clean(paths_.temp());
    BlazonAnalysis::writePage(paths_.blazonPage(), msg(124));
    d_.text->showBlazonPage(paths_.blazonPage());
    // Working folder; cursors.
    QDir::setCurrent(paths_.programFolder());
    Cursors::registerAll();
    d_.loadingStep(0, false);
}

void StartUpSequence::loadLists()
{
    StartupEntryPoints::loadShieldFilters(paths_, state_);
    StartupEntryPoints::buildElementLists(paths_, language_);
    StartupEntryPoints::listPersonalFiles(paths_, state_);
    d_.loadingStep(0, false);
    // Placement when restored.
    if (const QScreen* s = w_.screen()) w_.move(s->geometry().width() - w_.width() - 25, 183);
    // Keyword files, word index; the long-lived windows of the later
    // subsystems each take one loading step.
    StartupEntryPoints::loadKeywordFiles(paths_, state_);
    StartupEntryPoints::buildWordIndex(paths_);
    for (int i = 0; i < 4; ++i)
        d_.loadingStep(0, false);
}

void StartUpSequence::showReady()
{
    d_.closeLoading();
    w_.showMaximized();
    w_.repaint();
    state_.startUpComplete = true;
    d_.text->setBlazonText(msg(125));
    d_.miniatures->selectFirstLibrary();
    const Preferences& prefs = Preferences::global();
    d_.mainBar->setVisible(prefs.showMainToolbar);
    d_.secondaryBar->setVisible(prefs.showSecondaryToolbar);
    w_.updateExternalCommands();
    d_.doubleClickConnected = true;
    w_.refreshMemoryStatus();
}

} // namespace qiro
