// qiro-manual: the build-time helper of the user manual.
//
//   qiro-manual new TABLE OUT.ptg
//       A new empty shield drawing (840 x 1080), as "Nouvel écu" makes it:
//       the first step of the manual's example, which qiro-cli carries on.
//   qiro-manual shortcuts TABLE LANGUAGE TEMPLATE OUT
//       TEMPLATE with "@SHORTCUTS@" replaced by the table of the main window's
//       keyboard shortcuts (menu caption in LANGUAGE, 1 French, 2 English),
//       read from the action table itself, so that the page follows it.
//
// TABLE is the designer's language table (QALLangues.txt).
#include "LanguageTable.h"
#include "SafeFile.h"
#include "document/DisplayOptions.h"
#include "document/DrawingCreator.h"
#include "document/PtgWriter.h"
#include "shell/ActionTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QTemporaryDir>
#include <cstdio>

using namespace qiro;

namespace {

int fail(const QString& why)
{
    std::fprintf(stderr, "qiro-manual: %s\n", why.toLocal8Bit().constData());
    return 1;
}

QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

// The caption of an action as its menu shows it, without the "&" marks.
QString caption(const ActionEntry& a)
{
    QString text = a.tag > 0 ? msg(a.tag) : QString::fromUtf8(a.text);
    if (text.isEmpty()) text = QString::fromUtf8(a.text);
    return text.remove(QLatin1Char('&'));
}

int newDrawing(const QString& out)
{
    QTemporaryDir temp;
    auto d = DrawingCreator::create(Drawing::Kind::Shield, DrawingCreator::kShieldWidth,
                                    DrawingCreator::kShieldHeight, out, temp.path() + "/",
                                    DisplayOptions());
    if (!d) return fail(QStringLiteral("cannot create the drawing"));
    d->filePath = d->documentFile = QFileInfo(out).absoluteFilePath();
    if (!PtgWriter::write(*d, DisplayOptions(), true))
        return fail(QStringLiteral("cannot write ") + out);
    return 0;
}

int shortcuts(const QString& templ, const QString& out)
{
    QFile in(templ);
    if (!in.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read ") + templ);
    QString page = QString::fromUtf8(in.readAll());
    if (!page.contains(QLatin1String("@SHORTCUTS@")))
        return fail(templ + QStringLiteral(" has no @SHORTCUTS@"));
    QString rows;
    for (const ActionEntry& a : ActionTable::actions()) {
        if (!*a.shortcut || a.name[0] != 'm') continue;
        QStringList keys;
        for (const QKeySequence& k : QKeySequence::listFromString(QString::fromUtf8(a.shortcut),
                                                                  QKeySequence::PortableText))
            keys << QStringLiteral("<kbd>%1</kbd>")
                        .arg(escaped(k.toString(QKeySequence::PortableText)));
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td><code>%3</code></td></tr>\n")
                    .arg(keys.join(QStringLiteral(", ")), escaped(caption(a)),
                         QString::fromLatin1(a.name));
    }
    page.replace(QLatin1String("@SHORTCUTS@"), rows);
    if (!SafeFile::write(out, page.toUtf8())) return fail(QStringLiteral("cannot write ") + out);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2) return fail(QStringLiteral("usage: qiro-manual new|shortcuts TABLE ..."));
    LanguageTable& table = LanguageTable::global();
    if (!table.load(args[1])) return fail(QStringLiteral("cannot read ") + args[1]);
    if (args[0] == QLatin1String("new") && args.size() == 3) {
        table.setLanguage(1);
        return newDrawing(args[2]);
    }
    if (args[0] == QLatin1String("shortcuts") && args.size() == 5) {
        table.setLanguage(args[2].toInt());
        return shortcuts(args[3], args[4]);
    }
    return fail(QStringLiteral("usage: qiro-manual new|shortcuts TABLE ..."));
}
