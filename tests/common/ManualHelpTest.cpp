// The manual's pages from the programs: a place's page in the language, else
// in English, with its section; F1 in a window opens that window's page; the
// main window keeps its own F1 command.
#include "ManualHelp.h"
#include "LanguageTable.h"
#include "TestFiles.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;

namespace {

// Short names so that each case of the table below fits on one line.
constexpr ManualProgram D = ManualProgram::Designer, R = ManualProgram::Retoucher;

// A temporary manual folder with a few pages in fr and en, installed as the manual's folder, and
// an opener that records each URL and reports success. TearDown clears both, so later tests
// neither read this folder nor call a lambda that captures this fixture.
class ManualHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(dir.path()).mkpath("fr");
        QDir(dir.path()).mkpath("en");
        // fr/index.html and fr/windows.html are the only French pages, so other places show the
        // English fallback; pages not listed here exist in neither language.
        for (const char* page :
             {"fr/index.html", "en/index.html", "en/glossary.html", "fr/windows.html",
              "en/windows.html", "en/keldoran.html", "en/keldoran-windows.html"})
            writeAll(dir.file(page), "<html></html>");
        ManualPages::setFolder(dir.path());
        ManualHelp::setOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override
    {
        ManualPages::setFolder({});
        ManualHelp::setOpener(nullptr);
    }
    // The expected URL: an absolute local file URL, with the section as fragment only when one is
    // given.
    QUrl url(const char* page, const char* section = "") const
    {
        QUrl u = QUrl::fromLocalFile(QFileInfo(dir.file(page)).absoluteFilePath());
        if (*section) u.setFragment(QLatin1String(section));
        return u;
    }

    TempDir dir;
    QList<QUrl> opened;
};

// Each place maps to a page and an optional section. The page in the language's folder is used
// when it exists, else the English one; a place whose page exists in neither language, or an
// unknown place, gives an empty URL.
TEST_F(ManualHelpTest, PlacesLeadToTheirPageInTheLanguageElseInEnglish)
{
    struct Case {
        ManualProgram program;
        const char* place;
        int language;
        QUrl expected;
    } cases[] = {
        {D, "contents", 1, url("fr/index.html")},
        {D, "contents", 2, url("en/index.html")},
        {D, "contents", 4, url("en/index.html")}, // German reads English
        {D, "glossary", 1, url("en/glossary.html")},
        {D, "FCOLOR", 1, url("fr/windows.html", "colouring")},
        {D, "FCOLOR", 8, url("en/windows.html", "colouring")},
        // Same object name, other program, other page.
        {D, "XNew", 2, url("en/windows.html", "new-drawing")},
        {R, "XNew", 2, url("en/keldoran-windows.html", "new-picture")},
        {R, "contents", 1, url("en/keldoran.html")},
        {D, "getting-started", 1, QUrl()}, // page missing in both languages
        {D, "no-such-place", 2, QUrl()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ManualPages::url(c.program, c.place, c.language), c.expected)
            << c.place << " " << c.language;
}

// placeOfCommand gives the place of a help command and an empty text for any other command. open
// returns false and records nothing when the place has no page, so opened holds only the one
// successful open.
TEST_F(ManualHelpTest, HelpCommandsOpenTheirPlaceAndNothingWhenItIsMissing)
{
    EXPECT_EQ(ManualPages::placeOfCommand(D, "mnAD01"), "contents");
    EXPECT_EQ(ManualPages::placeOfCommand(R, "tsxm_AD01"), "contents");
    EXPECT_EQ(ManualPages::placeOfCommand(D, "mnFI05"), "");
    EXPECT_TRUE(ManualHelp::open(R, ManualPages::placeOfCommand(R, "tsxm_AD01")));
    EXPECT_TRUE(ManualHelp::available(D, "glossary"));
    EXPECT_FALSE(ManualHelp::available(D, "getting-started"));
    EXPECT_FALSE(ManualHelp::open(D, "getting-started"));
    EXPECT_EQ(opened, QList<QUrl>{url("en/keldoran.html")});
}

TEST_F(ManualHelpTest, F1InAWindowOpensThatWindowsPage)
{
    // English, so every page expected below lies under en/.
    LanguageTable::global().setLanguage(2);
    // F1 handling for the Designer's places is installed before any window is built or any key is
    // sent.
    ManualHelp::installKey(D);
    // A drawing-like main window holding a tool window, and a dialog.
    QMainWindow main;
    main.setObjectName("FP");
    int helpTopics = 0;
    auto* topics = new QAction(&main);
    topics->setShortcut(Qt::Key_F1);
    main.addAction(topics);
    QObject::connect(topics, &QAction::triggered, [&] { ++helpTopics; });
    auto* central = new QWidget;
    auto* mainField = new QLineEdit;
    auto* colouring = new QWidget;
    colouring->setObjectName("FCOLOR");
    auto* colourField = new QLineEdit(colouring);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(mainField);
    layout->addWidget(colouring);
    main.setCentralWidget(central);
    main.show();
    QDialog dialog;
    dialog.setObjectName("FPREF");
    auto* dialogField = new QLineEdit(&dialog);
    QWidget unknown;
    unknown.setObjectName("NotAWindowOfTheManual");

    // F1 opens the page of the nearest window known to the manual: colourField lies inside FCOLOR,
    // the dialog and its field belong to FPREF. The unnamed window and Shift+F1 open nothing,
    // which leaves three URLs.
    QTest::keyClick(colourField, Qt::Key_F1);
    QTest::keyClick(&dialog, Qt::Key_F1);
    QTest::keyClick(dialogField, Qt::Key_F1);
    QTest::keyClick(&unknown, Qt::Key_F1);
    QTest::keyClick(dialogField, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_EQ(opened, (QList<QUrl>{url("en/windows.html", "colouring"),
                                   url("en/windows.html", "preferences"),
                                   url("en/windows.html", "preferences")}));
    // On the main window itself F1 stays its own command.
    main.activateWindow();
    // The main window's own F1 shortcut only triggers in the active window; waiting makes the next
    // key press reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    mainField->setFocus();
    QTest::keyClick(mainField, Qt::Key_F1);
    // The main window's action takes F1 and no page opens, so opened still holds three URLs.
    EXPECT_EQ(helpTopics, 1);
    EXPECT_EQ(opened.size(), 3);
}

} // namespace
