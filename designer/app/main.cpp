// qiro, the arms designer.
#include "LanguageTable.h"
#include "armorial/ui/ArmorialModule.h"
#include "armorial/ui/ArmorialPanel.h"
#include "Pictures.h"
#include "Prompter.h"
#include "filters/ReliefSteps.h"
#include "ProgramFolder.h"
#include "shell/ui/DesignerPrompter.h"
#include "shell/ui/Icons.h"
#include "shell/ui/MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <exception>

using namespace qiro;

namespace {

// QIRO_SCREENSHOT=<file.png>: two seconds after the start-up the main window
// is grabbed to the file and the program quits (to look at the window on a
// machine without a desktop). With QIRO_SCREENSHOT_OPEN=<drawing> that
// drawing is opened first, as the recent-drawings menu opens it.
void scheduleScreenshot(MainWindow& window)
{
    const QString file = qEnvironmentVariable("QIRO_SCREENSHOT");
    if (file.isEmpty()) return;
    const QString drawing = qEnvironmentVariable("QIRO_SCREENSHOT_OPEN");
    if (!drawing.isEmpty())
        QTimer::singleShot(0, &window, [&window, drawing] { window.openRecentDrawing(drawing); });
    // QIRO_SCREENSHOT_ARMORIAL=<armorial file> (separator "¤"): the armorial
    // is loaded and shown; with QIRO_SCREENSHOT_DRAW set, the shield of its
    // first record is drawn first, then the armorial shown again.
    const QString armorial = qEnvironmentVariable("QIRO_SCREENSHOT_ARMORIAL");
    if (ArmorialPanel* panel = ArmorialModule::panel(); panel && !armorial.isEmpty())
        QTimer::singleShot(0, &window, [panel, armorial] {
            panel->chooseArmorial = [armorial] {
                return std::optional(ArmorialPanel::Choice{armorial, QChar(0x00A4)});
            };
            panel->loadArmorial();
            if (qEnvironmentVariableIsEmpty("QIRO_SCREENSHOT_DRAW")) return;
            panel->draw(RecordDrawings::Kind::Shield);
            panel->showArmorial();
        });
    // Without a window manager (a bare X server) nothing maximises the
    // window: give it the whole screen, as a desktop would.
    if (QScreen* s = window.screen(); s && window.geometry() != s->availableGeometry())
        window.setGeometry(s->availableGeometry());
    QTimer::singleShot(2000, &window, [&window, file] {
        QPixmap shot;
        if (QScreen* s = window.screen()) shot = s->grabWindow(0);
        if (shot.isNull() || shot.toImage().allGray()) shot = window.grab();
        Pictures::save(shot.toImage(), file);
        QApplication::quit();
    });
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qiro"));
    QApplication::setApplicationDisplayName(QStringLiteral("QIRO"));
    QApplication::setApplicationVersion(QStringLiteral(QIRO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("qiro"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/qiro.svg")));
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
        if (!window.startUp()) return 1;
        if (!folder.error.isEmpty()) prompts().warning(msg(2004) + folder.error);
        scheduleScreenshot(window);
        return app.exec();
    } catch (const std::exception& e) {
        prompts().error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
    }
    return 1;
}
