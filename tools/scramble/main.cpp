// qiro-scramble: turns a readable UTF-8 source into a delivered scrambled file.
//
//   qiro-scramble --table SOURCE... OUT  language-table sources: lines
//                                        "N<TAB>text", N the message number;
//                                        numbers may leave gaps (empty lines)
//                                        but never repeat, across all sources.
//   qiro-scramble --lines SOURCE OUT     plain lines, scrambled one by one.
//
// Lines beginning with "#" and blank lines of a table source are comments.
// The output is Windows-1252 with CR LF whenever it can hold the text.

#include "Scrambler.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <cstdio>

using namespace qiro;

static int fail(const QString& text)
{
    std::fprintf(stderr, "qiro-scramble: %s\n", qPrintable(text));
    return 1;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool table = args.size() >= 4 && args[1] == "--table";
    if (!table && (args.size() != 4 || args[1] != "--lines"))
        return fail("usage: qiro-scramble --table SOURCE... OUT | --lines SOURCE OUT");
    const QStringList inputs = args.mid(2, args.size() - 3);
    const QString output = args.last();

    QStringList out;
    QMap<int, QString> entries;
    for (const QString& input : inputs) {
        QFile in(input);
        if (!in.open(QIODevice::ReadOnly)) return fail("cannot read " + input);
        const QStringList source = TextFile::splitLines(QString::fromUtf8(in.readAll()));
        if (!table) {
            out = source;
            break;
        }
        for (int i = 0; i < source.size(); ++i) {
            const QString& l = source[i];
            if (l.trimmed().isEmpty() || l.startsWith('#')) continue;
            const qsizetype tab = l.indexOf('\t');
            bool ok = false;
            const int n = tab > 0 ? l.left(tab).toInt(&ok) : -1;
            if (!ok || n < 0)
                return fail(QString("%1:%2: expected \"N<TAB>text\"").arg(input).arg(i + 1));
            if (entries.contains(n))
                return fail(QString("%1:%2: message %3 given twice").arg(input).arg(i + 1).arg(n));
            entries.insert(n, l.mid(tab + 1));
        }
    }
    if (table) {
        const int last = entries.isEmpty() ? -1 : entries.lastKey();
        for (int n = 0; n <= last; ++n)
            out << entries.value(n);
    }
    for (QString& l : out)
        l = Scrambler::scramble(l);
    if (!TextFile::writeLines(output, out)) return fail("cannot write " + output);
    return 0;
}
