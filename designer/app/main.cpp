// qiro, the arms designer.
//
//   qiro [OPTION...] [FILE...]
//
// Each FILE is opened as the recent-drawings menu opens it: a ".ptg" drawing
// as "Ouvrir (.ptg)" does, any other picture as "Ouvrir (autres formats)"
// does. One designer runs per user and program folder: a later start hands
// its files to the running one, which comes to the front. --screenshot FILE
// (with --action NAME) saves a picture of the screen once the files are open
// and quits; the user manual's pictures are made this way under the offscreen
// platform.
#include "LanguageTable.h"
#include "Languages.h"
#include "MainWindow.h"
#include "Pictures.h"
#include "ProgramArguments.h"
#include "ProgramFolder.h"
#include "Prompter.h"
#include "SingleInstance.h"
#include "filters/ReliefSteps.h"
#include "shell/ui/DesignerPrompter.h"
#include "shell/ui/Icons.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <exception>

using namespace qiro;

namespace {

const ProgramCommandLine kCommandLine{
    QStringLiteral("qiro"),
    QStringLiteral("The arms designer: draws coats of arms from heraldic elements."),
    QStringLiteral("a drawing \".ptg\", or a picture that becomes a new drawing"), true};

void print(FILE* to, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
}

// The files of the command line, or of a later start, opened in order.
void openFiles(MainWindow& window, const QStringList& files)
{
    for (const QString& file : files) {
        try {
            window.openRecentDrawing(file);
        } catch (const std::exception& e) {
            prompts().error(QString::fromLocal8Bit(e.what()));
        }
    }
}

void bringToFront(MainWindow& window)
{
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

// --screenshot: the actions run, then, once the windows have settled, the
// screen (or the main window where the platform cannot grab the screen) is
// saved and the program ends. The actions run in their order; a modal window
// that one of them opens is in the picture.
void scheduleScreenshot(MainWindow& window, const ProgramArguments& args)
{
    // Without a window manager (a bare X server, the offscreen platform)
    // nothing maximises the window: give it the whole screen, as a desktop
    // would.
    if (QScreen* s = window.screen(); s && window.geometry() != s->availableGeometry())
        window.setGeometry(s->availableGeometry());
    const QString file = args.screenshot;
    QTimer::singleShot(2000, &window, [file] {
        QWidget* top = QApplication::activeModalWidget();
        QWidget* main = MainWindow::instance();
        QPixmap shot;
        if (QScreen* s = main->screen()) shot = s->grabWindow(0);
        if (shot.isNull() || shot.toImage().allGray()) shot = (top ? top : main)->grab();
        const bool saved = Pictures::save(shot.toImage(), file);
        if (!saved) print(stderr, QStringLiteral("qiro: cannot write %1\n").arg(file));
        // exit() also leaves the loop of a modal window still open.
        QCoreApplication::exit(saved ? 0 : 1);
    });
    for (const QString& name : args.actions) {
        QAction* action = window.action(name);
        if (!action) {
            print(stderr, QStringLiteral("qiro: no action named %1\n").arg(name));
            continue;
        }
        // After the files are open and the windows have settled.
        QTimer::singleShot(500, &window, [action, name] {
            if (action->isEnabled())
                action->trigger();
            else
                print(stderr, QStringLiteral("qiro: the action %1 is disabled\n").arg(name));
        });
    }
}

// The program folder the start-up will choose (ProgramFolder::resolve),
// found without preparing it: it names the running instance.
QString programFolderOfThisStart()
{
    const QString working = QDir::currentPath();
    return ProgramFolder::holdsData(working) ? working : ProgramFolder::userFolder();
}

} // namespace

int main(int argc, char** argv)
{
    // The command line is judged before any display is opened: --help,
    // --version and a wrong command line answer in a terminal without one.
    ProgramArguments args;
    if (const auto code = ProgramArguments::judge(kCommandLine, argc, argv, &args)) return *code;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qiro"));
    QApplication::setApplicationDisplayName(QStringLiteral("QIRO"));
    QApplication::setApplicationVersion(QStringLiteral(QIRO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("qiro"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/qiro.svg")));

    // One designer per user and program folder. A screenshot run is a
    // program of its own: it neither hands over nor takes files.
    SingleInstance instance;
    if (args.screenshot.isEmpty())
        if (const auto code = instance.startProgram(QStringLiteral("qiro"),
                                                    programFolderOfThisStart(), args.files))
            return *code;

    setPrompter(std::make_unique<DesignerPrompter>());
    ReliefSteps::installForThisRun();
    Icons::setUpTheme();

    // The program folder: the working folder when it holds the data,
    // otherwise the user's data folder, prepared from the installed packages.
    const ProgramFolder::Result folder = ProgramFolder::resolveForThisRun();
    if (!QDir::setCurrent(folder.folder)) {
        prompts().error(QStringLiteral("Impossible de préparer le dossier des données : %1\r\n"
                                       "Unable to prepare the data folder: %1")
                            .arg(folder.folder));
        return 1;
    }

    try {
        MainWindow window;
        // A screenshot run never waits for a user: at a first start the
        // language is the desktop's when French, else English.
        if (!args.screenshot.isEmpty())
            window.languageChooser = [](int) {
                return QLocale().language() == QLocale::French ? Languages::kFrench
                                                               : Languages::kEnglish;
            };
        // Files handed over during the start-up wait for its end.
        bool started = false;
        QStringList waiting;
        QObject::connect(&instance, &SingleInstance::filesReceived, &window,
                         [&](const QStringList& files) {
                             if (!started) {
                                 waiting << files;
                                 return;
                             }
                             bringToFront(window);
                             openFiles(window, files);
                         });
        if (!window.startUp()) return 1;
        if (!folder.error.isEmpty()) prompts().warning(msg(2004) + folder.error);
        started = true;
        const QStringList files = args.files + waiting;
        if (!files.isEmpty())
            QTimer::singleShot(0, &window, [&window, files] { openFiles(window, files); });
        if (!args.screenshot.isEmpty()) scheduleScreenshot(window, args);
        return app.exec();
    } catch (const std::exception& e) {
        prompts().error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
    }
    return 1;
}
