// qiro-cli: render and inspect drawings without a window.
#include "CliCommands.h"

#include <QCoreApplication>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qiro-cli"));
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        qiro::CliCommands::loadLanguageTable();
        const int code = qiro::CliCommands::run(app.arguments().mid(1), out, err);
        out.flush();
        err.flush();
        return code;
    } catch (const std::exception& e) {
        err << "qiro-cli: " << e.what() << Qt::endl;
    } catch (...) {
        err << "qiro-cli: unexpected failure" << Qt::endl;
    }
    return qiro::CliCommands::Failed;
}
