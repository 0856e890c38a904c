// The start-up from an empty program folder holding only the data packages,
// and its failures: damaged packages, a folder that cannot be created, the
// temporary-folder rules.

#include "ShellFixture.h"

#include "Fields.h"
#include "ManualPages.h"
#include "TextFile.h"
#include "libraries/BlazonAnalysis.h"
#include "libraries/ui/DescriptiveTextWindow.h"
#include "libraries/ui/MiniaturesWindow.h"
#include "shell/Paths.h"
#include "shell/Preferences.h"
#include "shell/ShellState.h"
#include "shell/TemporaryFolder.h"

#include <QAction>
#include <QComboBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;

namespace {

bool exists(const ProgramFolderFixture& f, const QString& relative)
{
    return QFileInfo::exists(f.file(relative));
}

// The preferences file a new program folder gets: the default lines, the
// folder keys completed with their default folders.
// The folders inside the program folder are written relative to it, so
// that a copied program folder keeps using its own.
QStringList expectedNewPreferences()
{
    QStringList lines = Preferences::defaultLines();
    const QMap<QString, QString> folders = {
        {"DP", "imgptg/"}, {"DE", "imgptg/"}, {"DB", "images/"},   {"DJ", "images/"},
        {"DG", "images/"}, {"DI", "images/"}, {"ZA", "armoriaux/"}};
    for (QString& l : lines)
        if (folders.contains(l.left(2))) l += folders[l.left(2)];
    return lines;
}

TEST(StartUp, FromAProgramFolderHoldingOnlyThePackages)
{
    ASSERT_FALSE(ProgramFolderFixture::packages().isEmpty()) << "no built data package";
    ProgramFolderFixture program;
    // Leftovers of an earlier run in the temporary folder.
    ASSERT_TRUE(QDir(program.path()).mkpath("temp/drawing1"));
    ASSERT_TRUE(QDir(program.path()).mkpath("temp/drawing2"));
    for (const char* f :
         {"temp/a.bmp", "temp/b.JPG", "temp/c.fil", "temp/notes.txt", "temp/drawing1/x.tmp",
          "temp/drawing1/y.fge", "temp/drawing2/z.gif", "temp/drawing2/keep.doc"})
        ASSERT_TRUE(writeAll(program.file(f), "x"));

    // A manual folder without pages: no help command.
    TempDir noManual;
    ManualPages::setFolder(noManual.path());
    struct Restore {
        ~Restore() { ManualPages::setFolder({}); }
    } restore;
    ScopedPrompter prompter;
    int chooserCalls = 0;
    auto w = std::make_unique<MainWindow>();
    w->languageChooser = [&](int) {
        ++chooserCalls;
        return 1;
    };
    ASSERT_TRUE(w->startUp()) << prompter->texts().join("\n").toStdString();
    EXPECT_TRUE(prompter->asked.empty()) << prompter->texts().join("\n").toStdString();

    // The packages are installed and deleted.
    EXPECT_TRUE(QDir(program.path()).entryList({"ezx*.zip"}, QDir::Files).isEmpty());
    EXPECT_TRUE(exists(program, "sources/QALLangues.txt"));
    // The folders of the start-up.
    for (const char* f : {"armoriaux", "images", "temp", "bibliopers", "biblioplus", "semes_pers",
                          "motif_pers", "imgptg"})
        EXPECT_TRUE(QFileInfo(program.file(f)).isDir()) << f;
    // The language file was empty: the choice was asked once and stored.
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_EQ(TextFile::readLines(program.file("sources/QUSLangues.txt")).value_or(QStringList{}),
              QStringList{"1"});
    // Exactly the 44 default lines, the folders named.
    const QStringList prefs =
        TextFile::readLines(program.file("sources/preferences.txt")).value_or(QStringList{});
    EXPECT_EQ(prefs.size(), 44);
    EXPECT_EQ(prefs, expectedNewPreferences());
    // Empty recent-drawings and library lists.
    EXPECT_TRUE(exists(program, "sources/Anciens.txt"));
    EXPECT_TRUE(exists(program, "sources/Bibliotheques.txt"));
    // The temporary folder cleaned by its rules.
    QStringList left;
    QDirIterator it(program.file("temp"), QDir::AllEntries | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        left << QDir(program.file("temp")).relativeFilePath(it.next());
    left.sort();
    EXPECT_EQ(left, QStringList({"drawing2", "drawing2/keep.doc", "hqds.html", "notes.txt"}));
    // The blazon page: message 124 between the page's header and footer.
    EXPECT_EQ(TextFile::readLines(program.file("temp/hqds.html")).value_or(QStringList{}),
              BlazonAnalysis::page(msg(124)));
    EXPECT_EQ(w->textWindow()->blazonPageText(), msg(124));
    EXPECT_EQ(w->textWindow()->blazonText(), msg(125));

    // The main window and its tool windows.
    EXPECT_TRUE(ShellState::global().startUpComplete);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "QIRO");
    EXPECT_EQ(msg(0), "QIRO");
    EXPECT_EQ(w->statusPanel(1), msg(114));
    EXPECT_EQ(w->statusPanel(2), msg(115));
    EXPECT_TRUE(w->statusPanel(3).startsWith(msg(116) + " ")); // memory figures follow
    EXPECT_EQ(w->statusPanel(4), msg(439));
    QComboBox* libraries = w->miniaturesWindow()->libraryList();
    ASSERT_EQ(libraries->count(), 1);
    EXPECT_EQ(libraries->itemText(0), msg(430));
    EXPECT_EQ(libraries->currentIndex(), 0);
    EXPECT_EQ(ShellState::global().imageExtensions.first(), ".bmp");
    EXPECT_TRUE(ShellState::global().isImageExtension(".JPG"));
    // The palette choosers show the glyphs of the palette just installed.
    for (const char* name : {"jvPALP", "jvPAL"}) {
        auto* chooser = w->findChild<QComboBox*>(name);
        ASSERT_NE(chooser, nullptr) << name;
        EXPECT_EQ(chooser->count(), 11) << name;
    }
    EXPECT_EQ(w->action("mnAF20")->text(), "Langue");
    EXPECT_EQ(w->menu("dmFichier")->title(), msg(13));
    // No manual page, so no help command.
    EXPECT_FALSE(w->action("mnAD01")->isVisible());
    EXPECT_TRUE(w->action("mnAD03")->isVisible());
}

TEST(StartUp, SecondStartKeepsTheUsersChoicesAndAsksNothing)
{
    ProgramFolderFixture program;
    {
        ScopedPrompter prompter;
        bool ok = false;
        auto w = startedWindow(&ok, 2);
        ASSERT_TRUE(ok);
    }
    // A preference edited by hand, and the language: both kept.
    QStringList prefs = *TextFile::readLines(program.file("sources/preferences.txt"));
    prefs[0] = "OA0";
    ASSERT_TRUE(TextFile::writeLines(program.file("sources/preferences.txt"), prefs));
    ScopedPrompter prompter;
    auto w = std::make_unique<MainWindow>();
    w->languageChooser = [](int) -> int {
        ADD_FAILURE() << "the language was asked again";
        return 1;
    };
    ASSERT_TRUE(w->startUp());
    EXPECT_EQ(LanguageTable::global().language(), 2);
    EXPECT_EQ(w->menu("dmFichier")->title(), "&File");
    EXPECT_EQ(w->action("mnAF20")->text(), "Language");
    EXPECT_FALSE(w->mainToolBar()->isVisible());
    EXPECT_TRUE(w->secondaryToolBar()->isVisible());
    EXPECT_EQ(TextFile::readLines(program.file("sources/preferences.txt"))->first(), "OA0");
}

TEST(StartUp, DamagedPackageIsKeptAndNamedAndTheStartGoesOn)
{
    ProgramFolderFixture program;
    // A package cut short in a copy.
    const QByteArray whole = readAll(builtPackagesFolder() + "/ezxlang.zip");
    ASSERT_GT(whole.size(), 200);
    ASSERT_TRUE(writeAll(program.file("ezxbroken.zip"), whole.left(whole.size() / 2)));

    ScopedPrompter prompter;
    bool ok = false;
    auto w = startedWindow(&ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(exists(program, "ezxbroken.zip"));
    EXPECT_FALSE(exists(program, "ezxlang.zip"));
    ASSERT_EQ(prompter->asked.size(), 1u) << prompter->texts().join("\n").toStdString();
    EXPECT_TRUE(prompter->asked[0].text.startsWith(msg(2001)));
    EXPECT_TRUE(prompter->asked[0].text.contains(program.file("ezxbroken.zip")));
}

TEST(StartUp, WithoutALanguageTableItStopsAndSaysWhy)
{
    ProgramFolderFixture program(false);
    const QByteArray whole = readAll(builtPackagesFolder() + "/ezxlang.zip");
    ASSERT_TRUE(writeAll(program.file("ezxlang.zip"), whole.left(100)));

    ScopedPrompter prompter;
    bool ok = true;
    auto w = startedWindow(&ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(exists(program, "ezxlang.zip"));
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->asked[0].kind, Prompter::Kind::Error);
    EXPECT_TRUE(prompter->asked[0].text.contains("QALLangues.txt"));
    EXPECT_TRUE(prompter->asked[0].text.contains("ezxlang.zip"));
}

TEST(StartUp, AFolderThatCannotBeCreatedStopsWithMessage566)
{
    ProgramFolderFixture program;
    // A file where the images folder should be.
    ASSERT_TRUE(writeAll(program.file("images"), "not a folder"));
    ScopedPrompter prompter;
    bool ok = true;
    auto w = startedWindow(&ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(w->isVisible());
    ASSERT_EQ(prompter->asked.size(), 1u);
    EXPECT_EQ(prompter->asked[0].text, msg(566) + Paths::global().images());
}

TEST(StartUp, HostileFilesOfTheProgramFolderAreSurvived)
{
    ProgramFolderFixture program;
    // The filter package delivers its own shield list: without it, the hostile
    // list below is the one the start-up reads.
    QFile::remove(program.file("ezxfilt.zip"));
    ASSERT_TRUE(QDir(program.path()).mkpath("sources"));
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char(i * 37 % 256));
    const QByteArray longLine = "OA" + QByteArray(100000, '1') + "\r\n";
    ASSERT_TRUE(writeAll(program.file("sources/preferences.txt"), longLine + binary));
    ASSERT_TRUE(writeAll(program.file("sources/Anciens.txt"), binary + "\r\n" + longLine));
    ASSERT_TRUE(writeAll(program.file("sources/QUSLangues.txt"), binary));
    ASSERT_TRUE(writeAll(program.file("sources/Ecus filtres.txt"), "ab\r\n" + binary));

    ScopedPrompter prompter;
    bool ok = false;
    auto w = startedWindow(&ok);
    ASSERT_TRUE(ok);
    const QStringList prefs = *TextFile::readLines(program.file("sources/preferences.txt"));
    EXPECT_EQ(prefs.size(), 44);
    EXPECT_EQ(prefs[0], "OA1"); // the over-long line is not a value
    EXPECT_EQ(LanguageTable::global().language(), 1);
    for (QAction* a : w->recentMenu()->actions())
        EXPECT_LE(a->data().toString().size(), 4096);
    EXPECT_EQ(ShellState::global().shieldFilterCodes.first(), "ab");
}

struct TempCase {
    const char* folder;
    bool cleaned;
};

TEST(TemporaryFolder, OnlyAFolderNamedExactlyTempIsEmptied)
{
    const TempCase cases[] = {{"temp", true}, {"temp/", true},  {"Temp", false},
                              {"tmp", false}, {"temp2", false}, {"atemp", false}};
    for (const TempCase& c : cases) {
        TempDir dir;
        const QString folder = dir.file(QString::fromLatin1(c.folder).remove('/'));
        ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
        ASSERT_TRUE(writeAll(folder + "/a.bmp", "x"));
        ASSERT_TRUE(writeAll(folder + "/sub/b.html", "x"));
        const QString given = dir.file(QString::fromLatin1(c.folder));
        EXPECT_EQ(TemporaryFolder::clean(given), c.cleaned) << c.folder;
        EXPECT_EQ(QFileInfo::exists(folder + "/a.bmp"), !c.cleaned) << c.folder;
        EXPECT_EQ(QFileInfo::exists(folder + "/sub"), !c.cleaned) << c.folder;
    }
}

TEST(TemporaryFolder, LinksAreRemovedNeverFollowed)
{
    TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.file("outside")));
    ASSERT_TRUE(QDir().mkpath(dir.file("temp")));
    ASSERT_TRUE(writeAll(dir.file("outside/precious.bmp"), "x"));
    ASSERT_TRUE(QFile::link(dir.file("outside"), dir.file("temp/linked")));
    ASSERT_TRUE(QFile::link(dir.file("outside/precious.bmp"), dir.file("temp/l.bmp")));
    EXPECT_TRUE(TemporaryFolder::clean(dir.file("temp")));
    EXPECT_TRUE(QFileInfo::exists(dir.file("outside/precious.bmp")));
    EXPECT_FALSE(QFileInfo(dir.file("temp/l.bmp")).isSymLink());
}

} // namespace
