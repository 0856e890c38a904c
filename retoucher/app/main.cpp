// keldoran, the image retoucher.
#include "ProgramArguments.h"
#include "ProgramFolder.h"
#include "Prompter.h"
#include "RetoucherPrompter.h"
#include "RetoucherWindow.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <exception>

namespace {

const qiro::ProgramCommandLine kCommandLine{
    QStringLiteral("keldoran"), QStringLiteral("The image retoucher of the qiro arms designer."),
    QStringLiteral("a picture, in any format the program reads")};

void bringToFront(QWidget& window)
{
    if (window.isMinimized()) window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

int main(int argc, char** argv)
{
    // The command line is judged before any display is opened: --help,
    // --version and a wrong command line answer in a terminal without one.
    qiro::ProgramArguments args;
    if (const auto code = qiro::ProgramArguments::judge(kCommandLine, argc, argv, &args))
        return *code;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("keldoran"));
    // No display name: the platform would append it to every window title,
    // and the main window's title names the program already.
    QApplication::setApplicationVersion(QStringLiteral(QIRO_VERSION));
    qiro::setPrompter(std::make_unique<keldoran::RetoucherPrompter>());

    // The program folder: the working folder when it holds the data,
    // otherwise the user's data folder, prepared from the installed packages.
    // One retoucher per user and program folder: a later start hands its
    // pictures to the running one.
    const QString working = QDir::currentPath();
    qiro::SingleInstance instance;
    if (const auto code = instance.startProgram(
            QStringLiteral("keldoran"),
            qiro::ProgramFolder::holdsData(working, qiro::ProgramFolder::kRetoucherPackages)
                ? working
                : qiro::ProgramFolder::userFolder(),
            args.files))
        return *code;

    const auto folder =
        qiro::ProgramFolder::resolveForThisRun(qiro::ProgramFolder::kRetoucherPackages);
    if (!QDir::setCurrent(folder.folder)) {
        qiro::prompts().error(
            QStringLiteral("Impossible de préparer le dossier des données : %1\r\n"
                           "Unable to prepare the data folder: %1")
                .arg(folder.folder));
        return 1;
    }
    try {
        const keldoran::RetoucherPaths paths(folder.folder);
        if (!keldoran::RetoucherWindow::prepare(paths,
                                                qiro::ProgramFolder::installedPackagesFolder()))
            return 1;
        keldoran::RetoucherWindow window(paths);
        bool started = false;
        QStringList waiting;
        QObject::connect(&instance, &qiro::SingleInstance::filesReceived, &window,
                         [&](const QStringList& files) {
                             if (!started) {
                                 waiting << files;
                                 return;
                             }
                             bringToFront(window);
                             for (const QString& f : files)
                                 window.openFile(f);
                         });
        window.startUp();
        window.show();
        started = true;
        for (const QString& f : args.files + waiting)
            window.openFile(f);
        return app.exec();
    } catch (const std::exception& e) {
        qiro::prompts().error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
    }
    return 1;
}
