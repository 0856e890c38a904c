// keldoran, the image retoucher.
#include "ProgramFolder.h"
#include "Prompter.h"
#include "RetoucherPrompter.h"
#include "RetoucherWindow.h"

#include <QApplication>
#include <QDir>
#include <exception>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("keldoran"));
    QApplication::setApplicationDisplayName(QStringLiteral("KELDORAN"));
    QApplication::setApplicationVersion(QStringLiteral(QIRO_VERSION));
    qiro::setPrompter(std::make_unique<keldoran::RetoucherPrompter>());

    // The program folder: the working folder when it holds the data,
    // otherwise the user's data folder, prepared from the installed packages.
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
        window.startUp();
        window.show();
        return app.exec();
    } catch (const std::exception& e) {
        qiro::prompts().error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
    }
    return 1;
}
