// The keyword index and the blazon analysis.
//
// Building the word index of a library tree of 20,000 pictures (walk, word
// rule, Index.txt written) is timed against `find` listing the same tree:
// the goal is a ratio of at most 3. The analysis of a 2,000-character
// blazon over the delivered keyword tables, alone and as the
// descriptive-text window runs it (page written and shown), is timed
// against one key stroke in the entry zone with its repaint: the goal is a
// ratio of at most 1.
#include "BenchRatio.h"

#include "libraries/BlazonAnalysis.h"
#include "libraries/KeywordTables.h"
#include "libraries/LibraryIndex.h"
#include "libraries/ui/DescriptiveTextWindow.h"
#include "shell/Paths.h"

#include "Fields.h"
#include "TextFile.h"
#include "ZipArchive.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

using namespace qiro;

namespace {

constexpr int kFolders = 200;
constexpr int kPicturesPerFolder = 100;

const char* const kNames[] = {"Lion rampant", "Aigle", "Croix de Malte", "le cerf", "Tour",
                              "Fleur-de-lis", "Bande ondée", "Chevron (2)", "Étoile", "Rose"};

struct Tree {
    QTemporaryDir dir{QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/qiro-bench-XXXXXX")
                                                : QDir::tempPath() + "/qiro-bench-XXXXXX"};
    QString root;
    Tree()
    {
        root = dir.path() + "/lib";
        for (int f = 0; f < kFolders; ++f) {
            // Two levels: ten groups of twenty folders.
            const QString folder = QString("%1/groupe %2/dossier %3").arg(root).arg(f / 20).arg(f);
            QDir().mkpath(folder);
            for (int n = 0; n < kPicturesPerFolder; ++n) {
                QFile file(QString("%1/%2 %3.bmp").arg(folder, kNames[n % 10]).arg(n));
                file.open(QIODevice::WriteOnly);
            }
        }
    }
};

Tree& tree()
{
    static Tree t;
    return t;
}

void BM_FindListing(benchmark::State& state)
{
    const QString root = tree().root;
    for (auto _ : state) {
        QProcess find;
        find.setStandardOutputFile(QProcess::nullDevice());
        find.start("find", {root});
        find.waitForFinished(-1);
    }
}
BENCHMARK(BM_FindListing)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_IndexBuild(benchmark::State& state)
{
    const QString root = tree().root;
    const QString out = tree().dir.path() + "/Index.txt";
    qsizetype words = 0;
    for (auto _ : state) {
        const QStringList lines = LibraryIndex::build(LibraryIndex::collectFiles({root}));
        TextFile::writeLines(out, lines);
        words = lines.size();
    }
    state.counters["words"] = double(words);
}
BENCHMARK(BM_IndexBuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Where the time goes: the walk alone, and the words of a listed tree.
void BM_IndexWalk(benchmark::State& state)
{
    const QString root = tree().root;
    for (auto _ : state)
        benchmark::DoNotOptimize(LibraryIndex::collectFiles({root}));
}
BENCHMARK(BM_IndexWalk)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_IndexWords(benchmark::State& state)
{
    const QStringList files = LibraryIndex::collectFiles({tree().root});
    for (auto _ : state)
        benchmark::DoNotOptimize(LibraryIndex::build(files));
}
BENCHMARK(BM_IndexWords)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_IndexWrite(benchmark::State& state)
{
    const QStringList lines = LibraryIndex::build(LibraryIndex::collectFiles({tree().root}));
    const QString out = tree().dir.path() + "/Index2.txt";
    for (auto _ : state)
        TextFile::writeLines(out, lines);
}
BENCHMARK(BM_IndexWrite)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The delivered keyword tables when the build made them, else a table of
// the same size.
KeywordTables& tables()
{
    static KeywordTables t = [] {
        KeywordTables k;
        QTemporaryDir dir;
        ZipArchive zip(QStringLiteral(QIRO_PACKAGE_DIR "/ezxblaz.zip"));
        if (zip.extractAll(dir.path(), ZipArchive::Folders::KeepFolders)) {
            k.load(Paths(dir.path()));
        } else {
            QStringList pairs;
            for (int i = 0; i < 1000; ++i)
                pairs << QString("mot%1").arg(i) + Fields::kSeparator + QString("forme%1").arg(i);
            k.setPairs(pairs);
        }
        return k;
    }();
    return t;
}

QString blazon2000()
{
    const QString part = QString::fromUtf8(
        "Écartelé : aux 1 et 4 d'azur au lion d'or armé et lampassé de gueules,\r\n"
        "aux 2 et 3 de sinople à la bande d'argent chargée de trois étoiles\tde sable ; ");
    QString text;
    while (text.size() < 2000)
        text += part;
    return text.left(2000);
}

void BM_Analysis2000(benchmark::State& state)
{
    const QString text = blazon2000();
    KeywordTables& t = tables();
    qsizetype links = 0;
    for (auto _ : state) {
        const QStringList l = BlazonAnalysis::links(text, t);
        const QString content = BlazonAnalysis::content(l);
        benchmark::DoNotOptimize(content);
        links = l.size();
    }
    state.counters["links"] = double(links);
}
BENCHMARK(BM_Analysis2000)->Unit(benchmark::kMicrosecond);

// The window's analysis of a zone typed since the last one (already one
// paragraph: pasted breaks are rewritten once): the links found, the page
// written and shown.
void BM_WindowAnalysis2000(benchmark::State& state)
{
    KeywordTables::global() = tables();
    QTemporaryDir dir;
    Paths::global() = Paths(dir.path());
    QDir().mkpath(Paths::global().temp());
    DescriptiveTextWindow window;
    window.resize(420, 400);
    window.show();
    window.setBlazonText(BlazonAnalysis::normalise(blazon2000()));
    for (auto _ : state)
        window.analyse();
}
BENCHMARK(BM_WindowAnalysis2000)->Unit(benchmark::kMicrosecond);

// One key stroke in the entry zone holding the same blazon, painted.
void BM_KeystrokeRepaint(benchmark::State& state)
{
    QPlainTextEdit edit;
    edit.resize(420, 200);
    edit.setPlainText(BlazonAnalysis::normalise(blazon2000()));
    edit.show();
    edit.moveCursor(QTextCursor::End);
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(&edit, &press);
        QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QApplication::sendEvent(&edit, &back);
        // Only one of the two keys is counted: the loop does two.
        benchmark::DoNotOptimize(edit.viewport()->grab());
    }
}
BENCHMARK(BM_KeystrokeRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tree();
    return bench::runWithRatios(argc, argv,
                                {{"BM_IndexBuild/min_time:2.000", "BM_FindListing/min_time:2.000"},
                                 {"BM_IndexWalk/min_time:1.000", "BM_FindListing/min_time:2.000"},
                                 {"BM_IndexWords/min_time:1.000", "BM_FindListing/min_time:2.000"},
                                 {"BM_Analysis2000", "BM_KeystrokeRepaint"},
                                 {"BM_WindowAnalysis2000", "BM_KeystrokeRepaint"}},
                                3.0);
}
