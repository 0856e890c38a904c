// The file commands on real windows: new drawings and their naming, saving,
// saving under another name and as a copy, closing with its question,
// opening through the browser, the recent-drawings menu and other picture
// formats, and the failures each of them reports.

#include "DocumentUiFixture.h"
#include "EditDrawing.h"
#include "TestImages.h"

#include "Pictures.h"
#include "TextFile.h"
#include "ZipArchive.h"
#include "document/OpenDrawings.h"
#include "document/ui/NewDrawingDialog.h"
#include "layers/ImageInsertion.h"
#include "layers/ui/DocumentCommands.h"
#include "layers/ui/ImagesListWindow.h"
#include "layers/ui/OptionsWindow.h"
#include "libraries/ui/DrawingBrowser.h"
#include "shell/Paths.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSlider>
#include <QStackedWidget>
#include <stdexcept>

using namespace qiro;
using namespace qiro::test;

namespace {

// Adds a plain opaque image to the drawing of a window, as the commands do.
int addPlainImage(DrawingWindow* w, const QString& name, QColor colour = Qt::blue)
{
    // The 40x30 bitmap gets one opaque colour, and "ex" is passed as its origin, the origin an
    // opaque picture also gets when opened (see OpeningAnotherFormat).
    QImage bmp = newBitmap(40, 30);
    bmp.fill(colour);
    const int i =
        ImageInsertion::add(w->drawing(), bmp, name, "ex", ImageInsertion::Variant::WorkingFolder);
    // changed() follows the insertion. The callers expect the drawing to be flagged modified
    // afterwards.
    w->changed();
    return i;
}

TEST_F(DocumentUiTest, NewShieldAsksForItsNameAndIsSavedAtOnce)
{
    // newShield queues the path that the naming chooser returns, so the shield is named and
    // written without any further question.
    DrawingWindow* w = newShield("Ecu de test.ptg");
    ASSERT_NE(w, nullptr);
    const Drawing& d = w->drawing();
    // A new shield is 840x1080 with one starting image named msg(157). That image is fully
    // transparent (every opacity 0), selected and visible.
    EXPECT_EQ(d.width(), 840);
    EXPECT_EQ(d.height(), 1080);
    EXPECT_TRUE(d.isShield());
    ASSERT_EQ(d.images().size(), 1u);
    EXPECT_EQ(d.image(0).name, msg(157));
    EXPECT_TRUE(allOf(d.image(0).opacity, 0));
    EXPECT_TRUE(d.image(0).selected);
    EXPECT_TRUE(d.image(0).visible);
    EXPECT_EQ(d.selected(), 0);

    // It is written at once: documentFile and filePath both name the new file, the modified flag
    // is clear, and the file heads the recent menu.
    const QString file = drawings() + "Ecu de test.ptg";
    EXPECT_TRUE(QFileInfo(file).isFile());
    EXPECT_EQ(d.documentFile, file);
    EXPECT_EQ(d.filePath, file);
    EXPECT_FALSE(d.modified());
    EXPECT_EQ(w->windowTitle(), file);
    EXPECT_EQ(main->windowTitle(), main->applicationTitle() + "  Ecu de test.ptg");
    EXPECT_EQ(main->recentMenu()->actions().value(0)->toolTip(), file);
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join("|").toStdString();
    // Exactly one chooser was shown, titled msg(507), and no message.
    EXPECT_EQ(chooserTitles(), QStringList{msg(507)});
    // The tool windows follow their preferences (all shown by default).
    EXPECT_TRUE(main->toolWindow(MainWindow::ToolWindow::Images)->isVisible());
    EXPECT_TRUE(main->toolWindow(MainWindow::ToolWindow::Options)->isVisible());
    EXPECT_EQ(ImagesListWindow::instance()->rowCount(), 1);
}

TEST_F(DocumentUiTest, CancellingTheNamingDiscardsTheNewDrawing)
{
    // Nothing is queued in prompter->paths here, so the naming chooser yields no path.
    main->action("mnFI03")->trigger(); // the save-as window is cancelled
    settle();
    EXPECT_TRUE(DrawingWindow::all().isEmpty());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(OpenDrawings::global().all().empty());
    EXPECT_TRUE(askedTexts().isEmpty()) << "no close question for a discarded drawing";
    EXPECT_FALSE(main->toolWindow(MainWindow::ToolWindow::Images)->isVisible());
    EXPECT_FALSE(main->toolWindow(MainWindow::ToolWindow::Options)->isVisible());
    EXPECT_EQ(main->windowTitle(), main->applicationTitle());
    // No .ptg reaches the drawings folder.
    EXPECT_TRUE(QDir(drawings()).entryList({"*.ptg"}, QDir::Files).isEmpty());
    // Nothing left in the temporary folder for it.
    EXPECT_FALSE(QDir(Paths::global().temp() + msg(142) + " 1").exists());
}

TEST_F(DocumentUiTest, NewArmsTakesItsSizeFromTheNewArmsWindow)
{
    // Width 100 mm (378 pixels), height 1200 pixels.
    whenModalShows<NewDrawingDialog>([](NewDrawingDialog* x) {
        x->widthUnit()->setCurrentIndex(1); // the shown 1600 pixels become 423 mm
        EXPECT_EQ(x->widthEdit()->text(), "423");
        // 100 mm converts back to round(100 x 3.7795) = 378 pixels, the width checked below. The
        // height edit is still in pixels.
        x->widthEdit()->setText("100");
        EXPECT_EQ(x->heightEdit()->text(), "1600");
        x->heightEdit()->setText("1200");
        x->validate();
    });
    prompter->paths.push_back(drawings() + "armes.ptg");
    // The callback is registered before this trigger because the modal window blocks inside it
    // until validate() or reject() ends it. The queued path then names the drawing.
    main->action("mnFI02")->trigger();
    DrawingWindow* w = DrawingWindow::active();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->drawing().width(), 378);
    EXPECT_EQ(w->drawing().height(), 1200);
    // Arms are not shields, and their starting image is msg(152) instead of msg(157).
    EXPECT_FALSE(w->drawing().isShield());
    EXPECT_EQ(w->drawing().image(0).name, msg(152));
    EXPECT_TRUE(QFileInfo(drawings() + "armes.ptg").isFile());

    // Refused: nothing is created.
    whenModalShows<NewDrawingDialog>([](NewDrawingDialog* x) { x->reject(); });
    // After reject no naming chooser runs and the first window is still the only one.
    main->action("mnFI02")->trigger();
    EXPECT_EQ(DrawingWindow::all().size(), 1);
}

TEST(NewArmsWindow, ConversionsAreExactAndRoundHalvesToEven)
{
    struct Case {
        const char* text;
        // Example: 1600 / 3.7795 = 423.3 gives 423, and 1600 x 3.7795 = 6047.2 gives 6047.
        qint64 toMm;     // round(v / 3.7795)
        qint64 toPixels; // round(v x 3.7795)
        qint64 rounded;
    };
    const Case cases[] = {
        {"1600", 423, 6047, 1600},
        {"1000", 265, 3780, 1000}, // 3779.5: the half goes to the even 3780
        {"2", 1, 8, 2},            // 7.559
        {"0", 0, 0, 0},
        {"12,5", 3, 47, 12}, // 12.5 pixels: the half goes to the even 12
        {"13.5", 4, 51, 14},
        {"3000", 794, 11338, 3000}, // 11338.5 to even
    };
    // All three conversions run on one parsed value. "12,5" shows that a comma is read as a
    // decimal point. 12.5 rounds down to 12 while 13.5 rounds up to 14, halves going to even.
    for (const Case& c : cases) {
        const auto v = NewDrawingDialog::parse(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(NewDrawingDialog::toMillimetres(*v), c.toMm) << c.text;
        EXPECT_EQ(NewDrawingDialog::toPixels(*v), c.toPixels) << c.text;
        EXPECT_EQ(NewDrawingDialog::rounded(*v), c.rounded) << c.text;
    }
    // Refused: empty text, a lone point, two points, a letter, eight digits, four decimals and a
    // minus sign.
    for (const char* bad : {"", ".", "1.2.3", "a1", "12345678", "1.2345", "-3"})
        EXPECT_FALSE(NewDrawingDialog::parse(bad)) << bad;
}

TEST_F(DocumentUiTest, SaveCloseAndReopenThroughTheBrowserAndTheRecentMenu)
{
    DrawingWindow* w = newShield("roi.ptg");
    ASSERT_NE(w, nullptr);
    // The added image flags the drawing modified, so mnFI07 has something to write.
    addPlainImage(w, "lion");
    ASSERT_TRUE(w->drawing().modified());
    main->action("mnFI07")->trigger();
    EXPECT_FALSE(w->drawing().modified());
    const QString file = drawings() + "roi.ptg";
    // Members are named from the drawing's base name, then the image name, then "cl.bmp": roi +
    // lion + cl.bmp.
    EXPECT_TRUE(zipMemberNames(file).contains("roilioncl.bmp"));
    closeWindow(w); // not modified: no question
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join("|").toStdString();
    EXPECT_TRUE(DrawingWindow::all().isEmpty());
    // Closing removes the drawing's working folder under the temp path, named after its base name.
    EXPECT_FALSE(QDir(Paths::global().temp() + "roi").exists());

    // "Ouvrir (.ptg)": the browser on the drawings folder.
    main->action("mnFI05")->trigger();
    DrawingBrowser* browser = DrawingBrowser::panel();
    ASSERT_NE(browser, nullptr);
    auto* stack = qobject_cast<QStackedWidget*>(main->centralWidget());
    ASSERT_NE(stack, nullptr);
    // The open command switches the central stacked widget from the MDI area to the browser.
    // Opening a file switches it back, as checked below.
    EXPECT_EQ(stack->currentWidget(), browser);
    EXPECT_EQ(browser->headingLabel()->text(), msg(306));
    EXPECT_EQ(browser->fileList()->toolTip(), msg(570));
    ASSERT_NE(browser->importPanel()->findChild<QSlider*>(), nullptr);
    EXPECT_EQ(browser->importPanel()->findChild<QSlider*>()->toolTip(), msg(119));
    ASSERT_EQ(browser->files(), QStringList{file});
    EXPECT_EQ(browser->thumbnail(0).size(), QSize(140, 180)); // the file's own preview
    // Status panel 4 shows msg(439), trimmed, followed by the number of files listed, here 1.
    EXPECT_EQ(main->statusPanel(4), msg(439).trimmed() + " 1");

    browser->clickThumbnail(0);
    ASSERT_EQ(DrawingWindow::all().size(), 1);
    DrawingWindow* again = DrawingWindow::active();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->drawing().documentFile, file);
    ASSERT_EQ(again->drawing().images().size(), 2u);
    EXPECT_EQ(again->drawing().image(1).name, "lion");
    // The reopened drawing holds the starting image and lion. The last one, index 1, is selected
    // and the flag is clear.
    EXPECT_EQ(again->drawing().selected(), 1);
    EXPECT_FALSE(again->drawing().modified());
    EXPECT_EQ(stack->currentWidget(), main->mdiArea());
    EXPECT_TRUE(main->toolWindow(MainWindow::ToolWindow::Images)->isVisible());
    EXPECT_EQ(ImagesListWindow::instance()->drawingWindow(), again);

    // The same file a second time: 606 and nothing opened.
    browser->clickThumbnail(0);
    // Opening a file that is already open is refused with msg(606), " : \r\n" and the path, and no
    // second window appears.
    EXPECT_EQ(askedTexts(), QStringList{msg(606) + " : \r\n" + file});
    EXPECT_EQ(DrawingWindow::all().size(), 1);

    // The recent-drawings menu opens it too.
    closeWindow(again);
    ASSERT_TRUE(DrawingWindow::all().isEmpty());
    ASSERT_FALSE(main->recentMenu()->actions().isEmpty());
    EXPECT_EQ(main->recentMenu()->actions()[0]->toolTip(), file);
    // The most recent entry carries the full path as its tooltip, and triggering it opens that
    // file.
    main->recentMenu()->actions()[0]->trigger();
    ASSERT_EQ(DrawingWindow::all().size(), 1);
    EXPECT_EQ(DrawingWindow::active()->drawing().documentFile, file);
    EXPECT_EQ(DrawingWindow::active()->drawing().images().size(), 2u);
}

TEST_F(DocumentUiTest, ADamagedFileGives143AndNoWindow)
{
    const QString bad = drawings() + "abime.ptg";
    {
        ZipArchive zip(bad);
        // An archive whose only member holds text that is not a drawing description is refused
        // with msg(143) followed by the path.
        ASSERT_TRUE(zip.addData("abime.tmp", "not a description\r\n"));
    }
    const QString garbage = drawings() + "bruit.ptg";
    // This file begins like an archive but is not one. The check below accepts either msg(143)
    // with the path or msg(150).
    ASSERT_TRUE(writeAll(garbage, "PK\x03\x04 this is no archive"));
    DocumentCommands::openFromBrowser(bad);
    EXPECT_EQ(askedTexts(), QStringList{msg(143) + bad});
    EXPECT_TRUE(DrawingWindow::all().isEmpty());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(OpenDrawings::global().all().empty());
    // The commands are enabled again even after a failed open.
    EXPECT_TRUE(main->action("mnFI07")->isEnabled()) << "commands back on after a failure";

    // The asked list is cleared so each failure is checked on its own.
    prompter->asked.clear();
    main->openRecentDrawing(garbage);
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_TRUE(askedTexts()[0] == msg(143) + garbage || askedTexts()[0] == msg(150))
        << askedTexts()[0].toStdString();
    EXPECT_TRUE(DrawingWindow::all().isEmpty());
    // A missing file: 148.
    prompter->asked.clear();
    DocumentCommands::openFromBrowser(drawings() + "absent.ptg");
    EXPECT_EQ(askedTexts(), QStringList{msg(148) + drawings() + "absent.ptg"});
}

TEST_F(DocumentUiTest, SaveAsAsksAgainOnNoAndKeepsTheFlagOnCancel)
{
    DrawingWindow* w = newShield("premier.ptg");
    ASSERT_NE(w, nullptr);
    DrawingWindow* other = newShield("second.ptg");
    ASSERT_NE(other, nullptr);
    // Activating w makes mnFI08 act on it instead of on second.ptg, the window created last.
    main->mdiArea()->setActiveSubWindow(w->subWindow());
    ASSERT_EQ(DrawingWindow::active(), w);
    addPlainImage(w, "tour");

    // The name of the other open drawing: 605 and asked again; an existing
    // file: No asks again; then a new name.
    const QString existing = drawings() + "existant.ptg";
    ASSERT_TRUE(writeAll(existing, "old"));
    // Paths and answers are consumed in order. second.ptg is open in the other window, so msg(605)
    // is shown and Ok leads to the chooser again. existant.ptg exists, so msg(309) asks, and No
    // leads to the chooser again. "nouveau" then gets .ptg added.
    prompter->paths = {drawings() + "second.ptg", existing, drawings() + "nouveau"};
    prompter->answers = {Prompter::Answer::Ok, Prompter::Answer::No};
    main->action("mnFI08")->trigger();
    EXPECT_EQ(askedTexts(), QStringList({msg(605), msg(309).arg(existing)}));
    const QString target = drawings() + "nouveau.ptg";
    EXPECT_EQ(w->drawing().documentFile, target);
    EXPECT_EQ(w->drawing().filePath, target);
    EXPECT_FALSE(w->drawing().modified());
    EXPECT_TRUE(QFileInfo(target).isFile());
    // The No left the existing file untouched.
    EXPECT_EQ(readAll(existing), "old");
    EXPECT_EQ(main->recentMenu()->actions()[0]->toolTip(), target);

    // Cancel on the overwrite question of a named drawing: the drawing keeps
    // its name and its modified flag, the file is untouched.
    addPlainImage(w, "tour2");
    prompter->asked.clear();
    prompter->paths = {existing};
    // Cancel on the overwrite question ends the command with no further chooser.
    prompter->answers = {Prompter::Answer::Cancel};
    main->action("mnFI08")->trigger();
    EXPECT_TRUE(w->drawing().modified());
    EXPECT_EQ(w->drawing().documentFile, target);
    EXPECT_EQ(readAll(existing), "old");
    EXPECT_EQ(DrawingWindow::all().size(), 2);

    // Yes replaces the file.
    prompter->paths = {existing};
    prompter->answers = {Prompter::Answer::Yes};
    main->action("mnFI08")->trigger();
    EXPECT_FALSE(w->drawing().modified());
    // Yes rewrites existant.ptg with members renamed to the new base name: existant + tour2 +
    // cl.bmp.
    EXPECT_TRUE(zipMemberNames(existing).contains("existanttour2cl.bmp"));
}

TEST_F(DocumentUiTest, AFailedSaveKeepsTheOldFileTheNameAndTheModifiedFlag)
{
    DrawingWindow* w = newShield("garde.ptg");
    ASSERT_NE(w, nullptr);
    const QString file = drawings() + "garde.ptg";
    // The bytes before the attempt are compared at the end, which shows a failed save-as leaves
    // the original file unchanged.
    const QByteArray before = readAll(file);
    addPlainImage(w, "bande");
    // A target inside a file cannot be written.
    const QString blocker = drawings() + "bloque";
    ASSERT_TRUE(writeAll(blocker, "x"));
    // "bloque" is a regular file, so no path beneath it can be created. The save fails with a
    // single message starting with msg(237).
    prompter->paths = {blocker + "/autre.ptg"};
    main->action("mnFI08")->trigger();
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_TRUE(askedTexts()[0].startsWith(msg(237))) << askedTexts()[0].toStdString();
    EXPECT_TRUE(w->drawing().modified());
    EXPECT_EQ(w->drawing().documentFile, file);
    EXPECT_EQ(w->windowTitle(), file);
    EXPECT_EQ(readAll(file), before);
}

TEST_F(DocumentUiTest, CopyRenamesEveryMemberAndRefusesItsOwnSource)
{
    DrawingWindow* w = newShield("source.ptg");
    ASSERT_NE(w, nullptr);
    addPlainImage(w, "aigle");
    main->action("mnFI07")->trigger();
    const QString source = drawings() + "source.ptg";

    prompter->paths = {drawings() + "copie"};
    // mnFI10 writes a copy under the chosen name, with .ptg added, and renames every member to
    // begin with the new base name, as in copieaiglecl.bmp.
    main->action("mnFI10")->trigger();
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join("|").toStdString();
    const QStringList members = zipMemberNames(drawings() + "copie.ptg");
    ASSERT_FALSE(members.isEmpty());
    for (const QString& m : members)
        EXPECT_TRUE(m.startsWith("copie")) << m.toStdString();
    EXPECT_TRUE(members.contains("copieaiglecl.bmp"));
    EXPECT_EQ(w->drawing().documentFile, source) << "the drawing keeps its own file";

    // An existing target: No asks again; its own source is refused.
    prompter->paths = {drawings() + "copie.ptg", source};
    // copie.ptg exists, so msg(309) is asked and No leads to the chooser again. The source also
    // exists; Yes is given, but a copy onto its own source is then refused with msg(2052) and its
    // path. That makes three texts, and the source stays.
    prompter->answers = {Prompter::Answer::No, Prompter::Answer::Yes};
    main->action("mnFI10")->trigger();
    ASSERT_EQ(askedTexts().size(), 3);
    EXPECT_EQ(askedTexts()[0], msg(309).arg(drawings() + "copie.ptg"));
    EXPECT_EQ(askedTexts()[1], msg(309).arg(source));
    EXPECT_EQ(askedTexts()[2], msg(2052) + source);
    EXPECT_TRUE(QFileInfo(source).isFile());
}

TEST_F(DocumentUiTest, TheCloseQuestionAnswers)
{
    DrawingWindow* w = newShield("question.ptg");
    ASSERT_NE(w, nullptr);
    const QString file = drawings() + "question.ptg";
    addPlainImage(w, "etoile");
    // The close question is msg(158) filled with the file path. It is asked only because the
    // drawing is modified.
    const QString asked = msg(158).arg(file);

    // Cancel: the window stays.
    prompter->answers = {Prompter::Answer::Cancel};
    closeWindow(w);
    EXPECT_EQ(askedTexts(), QStringList{asked});
    ASSERT_EQ(DrawingWindow::all().size(), 1);
    EXPECT_TRUE(w->drawing().modified());

    // Yes: saved, then closed.
    prompter->asked.clear();
    prompter->answers = {Prompter::Answer::Yes};
    // Yes saves before closing, as the new member questionetoilecl.bmp shows.
    closeWindow(w);
    EXPECT_EQ(askedTexts(), QStringList{asked});
    EXPECT_TRUE(DrawingWindow::all().isEmpty());
    EXPECT_TRUE(zipMemberNames(file).contains("questionetoilecl.bmp"));

    // No: closed, the file as it was.
    DocumentCommands::openFromBrowser(file);
    DrawingWindow* again = DrawingWindow::active();
    ASSERT_NE(again, nullptr);
    addPlainImage(again, "lune");
    // The bytes are read after reopening and editing but before No, so equal bytes afterwards show
    // that No wrote nothing.
    const QByteArray saved = readAll(file);
    prompter->asked.clear();
    prompter->answers = {Prompter::Answer::No};
    closeWindow(again);
    EXPECT_EQ(askedTexts(), QStringList{asked});
    EXPECT_TRUE(DrawingWindow::all().isEmpty());
    EXPECT_EQ(readAll(file), saved);

    // Duplicate names refuse the save and keep the window.
    DocumentCommands::openFromBrowser(file);
    DrawingWindow* third = DrawingWindow::active();
    ASSERT_NE(third, nullptr);
    addPlainImage(third, "double");
    // edit() gives write access so image 0 can take the same name as the image just added. Yes
    // then fails with msg(196) after the close question, and the window is not closed.
    edit(third->drawing()).image(0).name = "double";
    prompter->asked.clear();
    prompter->answers = {Prompter::Answer::Yes};
    closeWindow(third);
    EXPECT_EQ(askedTexts(), QStringList({asked, msg(196)}));
    EXPECT_EQ(DrawingWindow::all().size(), 1);
}

// A prompter whose first question throws, as a failing save inside the close
// question would; it records the texts asked after that.
class ThrowingPrompter final : public Prompter {
public:
    // The number of calls to ask that still throw before it starts answering; one by default.
    int throwsLeft = 1;
    QStringList texts;
    Answer ask(const QString& text, Kind, Buttons buttons) override
    {
        // Post-decrement: with 1, the first call sees 1 and throws, leaving 0. Later calls record
        // the text and return defaultAnswer for the buttons.
        if (throwsLeft-- > 0) throw std::runtime_error("save failed");
        texts << text;
        return defaultAnswer(buttons);
    }
    Answer askWithCheck(const QString& text, const QString&, bool&, Kind kind,
                        Buttons buttons) override
    {
        // The check-box variant goes through ask, so it counts and throws the same way.
        return ask(text, kind, buttons);
    }
    // Every chooser returns an empty path.
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
};

TEST_F(DocumentUiTest, AnExceptionInTheCloseQuestionKeepsTheWindow)
{
    DrawingWindow* w = newShield("fragile.ptg");
    ASSERT_NE(w, nullptr);
    addPlainImage(w, "tour");
    auto owned = std::make_unique<ThrowingPrompter>();
    ThrowingPrompter* throwing = owned.get();
    // setPrompter hands back the prompter it replaces. The raw pointer lets the test read texts
    // after ownership has moved.
    std::unique_ptr<Prompter> previous = setPrompter(std::move(owned));
    closeWindow(w);
    const QStringList asked = throwing->texts;
    // The previous prompter is restored before any ASSERT, because a failing ASSERT returns at
    // once and teardown would otherwise run with the throwing one.
    setPrompter(std::move(previous));
    ASSERT_EQ(DrawingWindow::all().size(), 1);
    EXPECT_TRUE(w->drawing().modified());
    // After the exception the only text recorded is msg(237) with the drawing's path, and the
    // window stays open and modified.
    EXPECT_EQ(asked, QStringList{msg(237) + drawings() + "fragile.ptg"});
}

TEST_F(DocumentUiTest, OpeningAnotherFormatMakesADrawingOfThePictureSize)
{
    const QString png = program.file("images/rose.png");
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(QColor(255, 0, 0)); // pure red: opaque all the same ("ex")
    ASSERT_TRUE(picture.save(png));
    prompter->paths = {png};
    // The queued png path answers the open chooser.
    main->action("mnFI06")->trigger();
    DrawingWindow* w = DrawingWindow::active();
    ASSERT_NE(w, nullptr);
    const Drawing& d = w->drawing();
    EXPECT_EQ(d.width(), 30);
    EXPECT_EQ(d.height(), 20);
    ASSERT_EQ(d.images().size(), 1u);
    EXPECT_EQ(d.image(0).name, "rose");
    EXPECT_EQ(d.image(0).origin, "ex");
    // An opaque picture gets opacity 100, checked at one sample point.
    EXPECT_EQ(d.image(0).opacity.at(5, 5), 100);
    // For a picture, both filePath and documentFile are the picture's own path, and that path
    // heads the recent menu.
    EXPECT_EQ(d.filePath, png);
    EXPECT_EQ(d.documentFile, png);
    EXPECT_EQ(main->recentMenu()->actions()[0]->toolTip(), png);
    // A picture closes without the question, also when the window itself
    // is closed: its MDI child goes with it.
    w->close();
    // settle() lets the deferred deletions run before the window lists are checked.
    settle();
    EXPECT_TRUE(DrawingWindow::all().isEmpty());
    EXPECT_TRUE(main->mdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(askedTexts().isEmpty());

    // Unsupported extension: 153; unreadable picture: 151.
    const QString text = program.file("images/note.txt");
    ASSERT_TRUE(writeAll(text, "hello"));
    const QString broken = program.file("images/casse.png");
    ASSERT_TRUE(writeAll(broken, "not a png"));
    prompter->paths = {text, broken};
    // Each trigger takes the next queued path: note.txt is refused by its extension (153), and
    // casse.png is refused as unreadable (151).
    main->action("mnFI06")->trigger();
    main->action("mnFI06")->trigger();
    EXPECT_EQ(askedTexts(), QStringList({msg(153), msg(151)}));
    settle();
    EXPECT_TRUE(DrawingWindow::all().isEmpty());
}

TEST_F(DocumentUiTest, SavingAPictureDrawingMakesANewShieldHoldingIt)
{
    const QString png = program.file("images/blason.png");
    QImage picture(50, 60, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(png));
    // openPictureFile reports success. The picture's drawing starts modified, unlike a new shield.
    ASSERT_TRUE(DocumentCommands::openPictureFile(png));
    DrawingWindow* source = DrawingWindow::active();
    ASSERT_TRUE(source->drawing().modified());
    // Saving a picture opens a second window holding an 840-wide shield. The picture becomes image
    // 1 after the starting image and keeps the file's base name. With no path queued, the test
    // expects blason.ptg in the drawings folder.
    main->action("mnFI07")->trigger();
    ASSERT_EQ(DrawingWindow::all().size(), 2) << askedTexts().join("|").toStdString();
    DrawingWindow* created = DrawingWindow::active();
    ASSERT_NE(created, source);
    const QString target = drawings() + "blason.ptg";
    EXPECT_TRUE(QFileInfo(target).isFile()) << askedTexts().join("|").toStdString();
    EXPECT_EQ(created->drawing().documentFile, target);
    EXPECT_EQ(created->drawing().width(), 840);
    ASSERT_EQ(created->drawing().images().size(), 2u);
    EXPECT_EQ(created->drawing().image(1).name, "blason");
    // The picture's own window keeps the png as its document.
    EXPECT_EQ(source->drawing().documentFile, png) << "the picture's window stays as it was";
}

} // namespace
