// qiro-manual: the build-time helper of the user manual.
//
//   qiro-manual new TABLE OUT.ptg
//       A new empty shield drawing (840 x 1080), as "Nouvel écu" makes it:
//       the first step of the manual's example, which qiro-cli carries on.
//   qiro-manual shortcuts TABLE LANGUAGE TEMPLATE OUT
//       TEMPLATE with "@SHORTCUTS@" replaced by the table of the main window's
//       keyboard shortcuts (menu caption in LANGUAGE, 1 French, 2 English),
//       read from the action table itself, so that the page follows it.
//   qiro-manual menus TABLE LANGUAGE TEMPLATE OUT
//       TEMPLATE with "@MENUS@" replaced by every menu of the main window and
//       its commands, captions and hints in LANGUAGE, from the action table.
//   qiro-manual lexicon TABLE LANGUAGE TEMPLATE OUT
//       TEMPLATE with "@LEXICON@" replaced by the words the blazon reader
//       understands, kind by kind: the French form and every other form
//       (French variants, English), from the lexicon built into the program.
//   qiro-manual check FOLDER
//       The checks of the built manual (ManualCheck.h): each fault on one
//       line and exit code 1.
//
// TABLE is the designer's language table (QALLangues.txt).
#include "LanguageTable.h"
#include "ManualCheck.h"
#include "SafeFile.h"
#include "blazon/BlazonLexicon.h"
#include "compositing/DisplayOptions.h"
#include "layers/DrawingCreator.h"
#include "ptg/PtgWriter.h"
#include "shell/ActionTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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

// Writes TEMPLATE to OUT with its placeholder replaced by text.
int fillTemplate(const QString& templ, const char* placeholder, const QString& text,
                 const QString& out)
{
    QFile in(templ);
    if (!in.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot read ") + templ);
    QString page = QString::fromUtf8(in.readAll());
    if (!page.contains(QLatin1String(placeholder)))
        return fail(templ + QStringLiteral(" has no ") + QLatin1String(placeholder));
    page.replace(QLatin1String(placeholder), text);
    if (!SafeFile::write(out, page.toUtf8())) return fail(QStringLiteral("cannot write ") + out);
    return 0;
}

QString keysOf(const ActionEntry& a)
{
    QStringList keys;
    for (const QKeySequence& k :
         QKeySequence::listFromString(QString::fromUtf8(a.shortcut), QKeySequence::PortableText))
        keys
            << QStringLiteral("<kbd>%1</kbd>").arg(escaped(k.toString(QKeySequence::PortableText)));
    return keys.join(QStringLiteral(", "));
}

int menus(const QString& templ, const QString& out)
{
    QString text;
    for (const MenuEntry& m : ActionTable::menus()) {
        QString title = m.tag > 0 ? msg(m.tag) : QString::fromUtf8(m.title);
        if (title.isEmpty()) title = QString::fromUtf8(m.title);
        title.remove(QLatin1Char('&'));
        QString rows;
        for (const char* item : m.items) {
            const ActionEntry* a = ActionTable::find(QLatin1String(item));
            if (!a) continue;
            rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td><code>%3</code></td></tr>\n")
                        .arg(escaped(caption(*a)), keysOf(*a), QString::fromLatin1(a->name));
        }
        if (rows.isEmpty()) continue;
        text += QStringLiteral("<h2 id=\"%1\">%2</h2>\n<table>\n%3</table>\n")
                    .arg(QString::fromLatin1(m.name), escaped(title), rows);
    }
    return fillTemplate(templ, "@MENUS@", text, out);
}

int lexicon(int language, const QString& templ, const QString& out)
{
    using blazon::WordKind;
    // The kinds in the order of a blazon's reading, with their headings.
    struct Kind {
        const char* word;
        WordKind kind;
        const char* french;
        const char* english;
    };
    static const Kind kKinds[] = {
        {"tincture", WordKind::Tincture, "Émaux : métaux, couleurs et fourrures",
         "Tinctures: metals, colours and furs"},
        {"partition", WordKind::Partition, "Partitions", "Partitions"},
        {"ordinary", WordKind::Ordinary, "Pièces honorables", "Ordinaries"},
        {"charge", WordKind::Charge, "Meubles", "Charges"},
        {"line", WordKind::Line, "Lignes de partition", "Lines"},
        {"attitude", WordKind::Attitude, "Attitudes", "Attitudes"},
        {"detail", WordKind::Detail, "Détails et parties émaillées à part",
         "Details and parts of their own tincture"},
        {"arrangement", WordKind::Arrangement, "Dispositions", "Arrangements"},
        {"number", WordKind::Number, "Nombres", "Numbers"},
        {"connector", WordKind::Connector, "Mots de liaison", "Joining words"},
    };
    QFile file(QStringLiteral(":/blazon/lexicon.txt"));
    const blazon::BlazonLexicon& loaded = blazon::BlazonLexicon::builtIn();
    if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("no blazon lexicon"));
    QHash<QString, QString> rows;
    int words = 0;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty()) continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f.size() < 4) continue;
        const Kind* kind = nullptr;
        for (const Kind& k : kKinds)
            if (f[0] == QLatin1String(k.word)) kind = &k;
        // Only what the reader loaded: the page never promises a word it
        // does not know.
        if (!kind || !loaded.find(kind->kind, f[1].trimmed())) continue;
        QStringList others = f[3].trimmed() == QLatin1String("-")
                                 ? QStringList()
                                 : f[3].split(QLatin1Char('|'), Qt::SkipEmptyParts);
        for (QString& o : others)
            o = escaped(o.trimmed());
        rows[QLatin1String(kind->word)] +=
            QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n")
                .arg(escaped(f[1].trimmed()), others.join(QStringLiteral(", ")));
        ++words;
    }
    if (words == 0) return fail(QStringLiteral("the blazon lexicon is empty"));
    QString text;
    const bool french = language == 1;
    for (const Kind& k : kKinds) {
        const QString r = rows.value(QLatin1String(k.word));
        if (r.isEmpty()) continue;
        text +=
            QStringLiteral(
                "<h3 "
                "id=\"words-%1\">%2</h3>\n<table>\n<tr><th>%3</th><th>%4</th></tr>\n%5</table>\n")
                .arg(QLatin1String(k.word), QString::fromUtf8(french ? k.french : k.english),
                     french ? QStringLiteral("Forme du blason") : QStringLiteral("French form"),
                     french ? QStringLiteral("Autres formes comprises (variantes, anglais)")
                            : QStringLiteral("Other forms understood (variants, English)"),
                     r);
    }
    return fillTemplate(templ, "@LEXICON@", text, out);
}

int shortcuts(const QString& templ, const QString& out)
{
    QString rows;
    for (const ActionEntry& a : ActionTable::actions()) {
        if (!*a.shortcut || a.name[0] != 'm') continue;
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td><code>%3</code></td></tr>\n")
                    .arg(keysOf(a), escaped(caption(a)), QString::fromLatin1(a.name));
    }
    return fillTemplate(templ, "@SHORTCUTS@", rows, out);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("check")) {
        const QStringList faults = manual::checkManual(args[1]);
        for (const QString& f : faults)
            std::fprintf(stderr, "qiro-manual: %s\n", f.toLocal8Bit().constData());
        return faults.isEmpty() ? 0 : 1;
    }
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
    if (args[0] == QLatin1String("menus") && args.size() == 5) {
        table.setLanguage(args[2].toInt());
        return menus(args[3], args[4]);
    }
    if (args[0] == QLatin1String("lexicon") && args.size() == 5) {
        table.setLanguage(args[2].toInt());
        return lexicon(args[2].toInt(), args[3], args[4]);
    }
    return fail(QStringLiteral("usage: qiro-manual new|shortcuts TABLE ..."));
}
