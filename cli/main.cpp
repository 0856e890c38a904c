// qiro-cli: render and inspect drawings without a window.
#include "CommandTable.h"

#include "shell/ProgramFolder.h"

#include "LanguageTable.h"
#include "ZipArchive.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QFileInfo>

#include <cstring>
#include <exception>
#include <memory>

namespace {

constexpr int kEnglish = 2;

// The designer's language table (English) when one is found: in the working
// folder's "sources/", in the user's program folder, or in the language
// package installed beside the executables (read in memory).
void loadLanguageTable()
{
    using namespace qiro;
    LanguageTable& table = LanguageTable::global();
    const QStringList candidates = {QDir::currentPath() + QStringLiteral("/sources/QALLangues.txt"),
                                    ProgramFolder::userFolder() +
                                        QStringLiteral("/sources/QALLangues.txt")};
    for (const QString& path : candidates)
        if (QFileInfo(path).isFile() && table.load(path)) {
            table.setLanguage(kEnglish);
            return;
        }
    ZipArchive package(ProgramFolder::installedPackagesFolder() + QStringLiteral("/ezxlang.zip"));
    const auto data = package.read(QStringLiteral("sources/QALLangues.txt"));
    if (data && table.loadData(*data)) table.setLanguage(kEnglish);
}

} // namespace

int main(int argc, char** argv)
{
    // The contact sheet draws text, which needs the GUI application: on the
    // offscreen platform unless told otherwise, so no display is needed.
    std::unique_ptr<QCoreApplication> application;
    if (argc > 1 && std::strcmp(argv[1], "sheet") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication& app = *application;
    QCoreApplication::setApplicationName(QStringLiteral("qiro-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        loadLanguageTable();
        const int code = qiro::cli::CommandTable::run(app.arguments().mid(1), out, err);
        out.flush();
        err.flush();
        return code;
    } catch (const std::exception& e) {
        err << "qiro-cli: " << qiro::cli::Console::printable(QString::fromUtf8(e.what()))
            << Qt::endl;
    } catch (...) {
        err << "qiro-cli: unexpected failure" << Qt::endl;
    }
    return qiro::cli::Failed;
}
