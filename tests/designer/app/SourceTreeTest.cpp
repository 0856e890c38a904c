// The shape of the source tree: the designer's subsystems include only the
// headers of those below them, and the glossary of record names matches the
// declarations it points to.

#include "RecordNames.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace qiro;

namespace {

const QString kSource = QStringLiteral(QIRO_SOURCE_DIR);

QString readSource(const QString& relative)
{
    QFile f(kSource + QLatin1Char('/') + relative);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The subsystems bottom to top, as the build lists them, and the app on top.
QStringList subsystemsBottomToTop()
{
    const QRegularExpression list(QStringLiteral(R"(set\(QIRO_SUBSYSTEMS ([a-z ]+)\))"));
    const QRegularExpressionMatch m =
        list.match(readSource(QStringLiteral("designer/CMakeLists.txt")));
    if (!m.hasMatch()) return {};
    return m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts) << QStringLiteral("app");
}

// Every include of a designer subsystem's file, "file -> header", that names
// a subsystem above the file's own (a header of the file's own folder
// included by its bare name belongs to that subsystem).
QStringList upwardIncludes(const QStringList& order)
{
    const QString designer = kSource + QStringLiteral("/designer/");
    const QRegularExpression include(QStringLiteral(R"re(#include "([^"]+)")re"));
    QStringList found;
    for (int rank = 0; rank < order.size(); ++rank) {
        QDirIterator it(designer + order[rank], {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            auto matches = include.globalMatch(readSource(path.mid(kSource.size() + 1)));
            while (matches.hasNext()) {
                const QString header = matches.next().captured(1);
                if (QFileInfo::exists(QFileInfo(path).absolutePath() + QLatin1Char('/') + header))
                    continue;
                const int target = order.indexOf(header.section(QLatin1Char('/'), 0, 0));
                if (target > rank && QFileInfo::exists(designer + header))
                    found << path.mid(designer.size()) + QStringLiteral(" -> ") + header;
            }
        }
    }
    return found;
}

} // namespace

TEST(SourceTree, NoDesignerSubsystemIncludesOneAboveIt)
{
    const QStringList order = subsystemsBottomToTop();
    ASSERT_GE(order.size(), 10) << "the subsystem list of designer/CMakeLists.txt was not found";
    EXPECT_EQ(order.first(), QStringLiteral("shell"));
    EXPECT_EQ(upwardIncludes(order), QStringList());

    // The check itself: with the app at the bottom, every subsystem that the
    // app wires is found above it.
    QStringList reversed = order;
    reversed.move(reversed.size() - 1, 0);
    const QStringList fromApp = upwardIncludes(reversed);
    EXPECT_TRUE(fromApp.filter(QStringLiteral("app/MainWindow.cpp -> layers/")).size() > 0)
        << fromApp.join(QLatin1Char('\n')).toStdString();
}

TEST(SourceTree, RecordNamesPointToTheirDeclarations)
{
    for (const RecordName& r : kRecordNames) {
        const QString type = QString::fromLatin1(r.typeName.data(), qsizetype(r.typeName.size()));
        const QString text =
            readSource(QString::fromLatin1(r.header.data(), qsizetype(r.header.size())));
        ASSERT_FALSE(text.isEmpty()) << r.header;
        const QRegularExpression declared(
            QStringLiteral(R"(\b(struct|class) %1\b|\busing %1 =)").arg(type));
        EXPECT_TRUE(declared.match(text).hasMatch()) << type.toStdString() << " in " << r.header;
    }
}
