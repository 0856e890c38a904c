// The semé pages of the colouring window from a program folder holding the
// delivered packages: a semé of fleurs-de-lis on azure made from the delivered
// motifs in semé creation mode, saved, listed and used by the semé tool; the
// questions of Valider and Supprimer; the list's tabs.
#include "ColouringUiTools.h"
#include "DocumentUiFixture.h"

#include "colouring/ui/ColouringWindow.h"
#include "colouring/ui/SemePages.h"
#include "libraries/ElementCatalogue.h"
#include "libraries/ElementInsertion.h"

#include "Pictures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace qiro;
using markers::Rgb;
using test::pixel;
using test::screenshot;
using Tool = ColouringSession::Tool;

namespace {

// The first pixel of the canvas's untouched copy in a class.
QPoint firstOf(const SemeCanvas& c, const char* cls)
{
    const QImage& u = c.untouched();
    for (int y = 0; y < u.height(); ++y)
        for (int x = 0; x < u.width(); ++x) {
            const Rgb p = pixel(u, x, y);
            const auto k = MotifClass::of(p);
            if (k && k->contains(p) && std::string(k->name()) == cls) return {x, y};
        }
    return {-1, -1};
}

// Answers the name window with a name as soon as it shows.
void nameWith(const QString& name)
{
    test::whenModalShows<SemeNameDialog>([name](SemeNameDialog* d) {
        d->edit()->setText(name);
        d->accept();
    });
}

class SemePagesTest : public test::DocumentUiTest {};

TEST_F(SemePagesTest, FleursDeLisOnAzureMadeSavedAndUsed)
{
    const int starters = SemeList(Paths::global().personalSemes()).count();
    bool shown = false;
    test::whenModalShows<ColouringWindow>([&](ColouringWindow* c) {
        shown = true;
        EXPECT_TRUE(c->creatingSemes());
        EXPECT_TRUE(c->editingSeme());
        EXPECT_EQ(c->validateButton()->text(), msg(5));
        EXPECT_FALSE(c->toolAction(Tool::Transparent)->isVisible());
        EXPECT_FALSE(c->toolAction(Tool::Pipette)->isVisible());
        SemeEditPage* page = c->semeEdit();
        EXPECT_FALSE(page->cancelButton()->isVisible());
        // The category "Semés d..f" and its fleurs-de-lis.
        page->chooseCategory(4);
        const int lis = page->motifCombo()->findText("Fleurs de lis");
        ASSERT_GE(lis, 0);
        EXPECT_EQ(page->tiles()->count(), page->motifCombo()->count());
        page->widthEdit()->setText("450");
        page->heightEdit()->setText("510");
        page->applySize();
        page->chooseMotif(lis);
        ASSERT_EQ(page->canvas().canvas().size(), QSize(450, 510));
        // Azure on the field, Or on the flowers, as a user clicks.
        const int azure = 2, gold = 6;
        c->chooseTool(Tool::Tincture);
        c->chooseEntry(azure);
        EXPECT_GT(c->colourSeme(firstOf(page->canvas(), "red")), 0);
        c->chooseEntry(gold);
        EXPECT_GT(c->colourSeme(firstOf(page->canvas(), "green")), 0);
        EXPECT_TRUE(page->canvas().unsaved());
        // A click on an outline does nothing.
        QPoint outline(-1, -1);
        const QImage& u = page->canvas().untouched();
        for (int x = 0; x < u.width() && outline.x() < 0; ++x)
            if (pixel(u, x, u.height() / 2) == markers::kBlack) outline = {x, u.height() / 2};
        ASSERT_GE(outline.x(), 0);
        EXPECT_EQ(c->colourSeme(outline), 0);
        c->resize(1200, 800);
        page->refreshCanvas();
        screenshot(c, "seme-creation");

        // An unsafe name is refused with a message; nothing is written.
        nameWith("../lis");
        EXPECT_FALSE(c->saveSeme());
        EXPECT_EQ(askedTexts().back(), msg(2903));
        nameWith("Lis d'or sur azur");
        ASSERT_TRUE(c->saveSeme());
        EXPECT_FALSE(page->canvas().unsaved());
        EXPECT_EQ(c->pages()->currentWidget(), c->semeList());
        screenshot(c, "seme-list");

        // Another colouring, then Valider: the question, Cancel stays.
        c->chooseTool(Tool::Colour);
        EXPECT_FALSE(c->toolAction(Tool::Pipette)->isVisible());
        c->session().colour = {200, 0, 0};
        EXPECT_GT(c->colourSeme(firstOf(page->canvas(), "green")), 0);
        prompter->answers.push_back(Prompter::Answer::Cancel);
        EXPECT_FALSE(c->validate());
        EXPECT_EQ(askedTexts().back(), msg(160));
        prompter->answers.push_back(Prompter::Answer::No);
        EXPECT_TRUE(c->validate());
    });
    main->action("mnOP03")->trigger();
    ASSERT_TRUE(shown);
    SemeList list(Paths::global().personalSemes());
    EXPECT_EQ(list.count(), starters + 1);
    const int saved = list.indexOf("Lis d'or sur azur");
    ASSERT_GE(saved, 0);
    const QImage seme = Pictures::readBmp(list.files()[saved]);
    EXPECT_EQ(seme.size(), QSize(450, 510));
    EXPECT_FALSE(QFile::exists(Paths::global().personalSemes() + "../lis.bmp"));

    // The semé tool fills a zone of an image with the saved semé.
    DrawingWindow* w = newShield("Ecu");
    const QString archive = ElementCatalogue::elementArchive(Paths::global(), "p0001");
    ASSERT_GT(ElementInsertion::insert(w->drawing(), archive, "p0001001_Droit.gif").index, 0);
    w->changed();
    test::whenModalShows<ColouringWindow>([&](ColouringWindow* c) {
        EXPECT_FALSE(c->creatingSemes());
        EXPECT_FALSE(c->editingSeme());
        EXPECT_EQ(c->validateButton()->text(), msg(343));
        c->chooseTool(Tool::Seme);
        EXPECT_EQ(c->pages()->currentWidget(), c->semeList());
        SemeListPage* l = c->semeList();
        EXPECT_EQ(l->tabs()->count(), SemeList::tabCount(l->list().count()));
        EXPECT_EQ(l->tabs()->tabText(0), "A");
        l->select(l->list().indexOf("Lis d'or sur azur"));
        EXPECT_TRUE(l->frame(l->selected())->styleSheet().contains("red"));
        const ImageLayer& im = w->drawing().image(1);
        const QPoint middle(im.width() / 4, im.height() / 2); // in the dexter half
        EXPECT_GT(c->session().click(middle), 0);
        EXPECT_EQ(pixel(c->session().result(), middle.x(), middle.y()),
                  pixel(seme, middle.x() % seme.width(), middle.y() % seme.height()));
        c->resize(1200, 800);
        screenshot(c, "seme-tool");
        // Supprimer asks; No keeps the semé.
        prompter->answers.push_back(Prompter::Answer::No);
        l->removeSelected();
        EXPECT_EQ(askedTexts().back(), msg(358).arg(l->list().files()[l->selected()]));
        EXPECT_EQ(l->list().count(), starters + 1);
        prompter->answers.push_back(Prompter::Answer::Yes);
        l->removeSelected();
        EXPECT_EQ(l->list().count(), starters);
        c->reject();
    });
    main->action("mnOP02")->trigger();
}

} // namespace
