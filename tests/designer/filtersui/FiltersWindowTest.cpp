// The filters window and the models windows on a started main window with
// the delivered data: lighting, contouring, texturing and shadowing a shield,
// validating, saving and reopening; models added, applied and deleted.
#include "DocumentUiFixture.h"

#include "compositing/Compositor.h"
#include "document/DrawingHistory.h"
#include "filters/FilterModels.h"
#include "filters/ui/FilterTile.h"
#include "filters/ui/FiltersModule.h"
#include "filters/ui/FiltersWindow.h"
#include "filters/ui/ModelManagementWindow.h"
#include "filters/ui/ModelTile.h"
#include "filters/ui/ModelsWindow.h"
#include "layers/ImageInsertion.h"
#include "layers/ui/OptionsWindow.h"

#include "Pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>

using namespace qiro;
using namespace qiro::test;

namespace {

class FiltersUiTest : public DocumentUiTest {
protected:
    // Opens the filters window on the active drawing and runs f in it.
    void inFilters(std::function<void(FiltersWindow*)> f)
    {
        // The handler is registered before the action fires because the trigger only returns once
        // the modal window has run it, so the tests check their results straight after this call.
        whenModalShows<FiltersWindow>(f);
        main->action("mnOP05")->trigger();
    }
    // Where screenshots go when asked (QIRO_TEST_SCREENSHOTS=folder).
    static void shoot(QWidget* w, const QString& name)
    {
        const QString folder = qEnvironmentVariable("QIRO_TEST_SCREENSHOTS");
        // With the variable unset or empty nothing is written, so the test behaves the same with
        // or without screenshots.
        if (!folder.isEmpty()) Pictures::save(w->grab().toImage(), folder + "/" + name);
    }
    // A shield in azure with a gold chevron, outlined in black, on white:
    // an imported picture, something for the relief to show.
    static void paintArms(Drawing& d)
    {
        // The picture takes the drawing's own size, so the coordinates below land on the same spot
        // as in the drawing; the timing message later reports 840 x 1080.
        QImage art(d.width(), d.height(), QImage::Format_RGB32);
        art.fill(Qt::white);
        QPainterPath shield;
        // The shield has a straight top from x 40 to 800 and straight sides down to y 560, then
        // two cubic curves meeting at the point (420, 1040).
        shield.moveTo(40, 40);
        shield.lineTo(800, 40);
        shield.lineTo(800, 560);
        shield.cubicTo(800, 820, 620, 980, 420, 1040);
        shield.cubicTo(220, 980, 40, 820, 40, 560);
        shield.closeSubpath();
        // The upper edge rises from (40, 800) to (420, 380) and falls to (800, 800); the lower
        // edge runs back through (420, 540), so the band is 160 pixels tall at the sides.
        QPainterPath chevron;
        chevron.moveTo(40, 800);
        chevron.lineTo(420, 380);
        chevron.lineTo(800, 800);
        chevron.lineTo(800, 960);
        chevron.lineTo(420, 540);
        chevron.lineTo(40, 960);
        chevron.closeSubpath();
        QPainter p(&art);
        p.fillPath(shield, QColor(20, 60, 170));
        p.setPen(QPen(Qt::black, 8));
        // The chevron is clipped to the shield so the gold does not spill past the curved base;
        // fillPath uses only the brush, so the black pen set above affects just the two drawPath
        // outlines.
        p.fillPath(chevron.intersected(shield), QColor(230, 180, 30));
        p.drawPath(chevron.intersected(shield));
        p.drawPath(shield);
        p.end();
        // A failed ASSERT inside this void helper only leaves the helper, so the calling test
        // carries on after it.
        ASSERT_EQ(ImageInsertion::add(d, art.convertToFormat(QImage::Format_BGR888), "armes", "ex",
                                      ImageInsertion::Variant::TemporaryFolder),
                  1);
    }
    // The first tile whose file name starts with the prefix wins; nullptr when none matches, which
    // callers either ASSERT against or compare to directly.
    static FilterTile* tileNamed(const std::vector<FilterTile*>& tiles, const QString& start)
    {
        for (FilterTile* t : tiles)
            if (t->fileName().startsWith(start)) return t;
        return nullptr;
    }
};

} // namespace

TEST_F(FiltersUiTest, LightContourTextureShadowValidateSaveReopen)
{
    DrawingWindow* w = newShield("Relief.ptg");
    ASSERT_NE(w, nullptr);
    Drawing& d = w->drawing();
    paintArms(d);
    bool shown = false;
    QStringList pages;
    // Slowest of the timed preview refreshes, in milliseconds; it is only printed, never asserted.
    qint64 worst = 0;
    inFilters([&](FiltersWindow* f) {
        shown = true;
        // Page names are gathered while the modal window is open and compared only after it has
        // closed.
        for (int i = 0; i < f->pages()->count(); ++i)
            pages << f->pages()->widget(i)->objectName();
        // The delivered data: fields, contours of the first code, textures.
        EXPECT_GE(f->lightTiles().size(), 7u);
        EXPECT_EQ(f->contourTiles().size(), 3u);
        EXPECT_EQ(f->textureTiles().size(), 5u);
        EXPECT_EQ(f->lightTiles()[0]->objectName(), "LEfcha0");
        EXPECT_EQ(f->textureTiles()[1]->objectName(), "TEftxt1");
        EXPECT_EQ(f->textureTiles()[1]->y(), 104);
        // A prefix match, so the tile's file name may carry more after these words.
        FilterTile* light = tileNamed(f->lightTiles(), "ec001 bombe haut gauche");
        ASSERT_NE(light, nullptr);
        // A light tile's slider stays disabled until its box is ticked.
        EXPECT_FALSE(light->slider()->isEnabled());
        light->box()->click();
        EXPECT_TRUE(light->slider()->isEnabled());
        f->contourTiles()[0]->box()->click();
        // One texture at most.
        f->textureTiles()[0]->box()->click();
        f->textureTiles()[2]->box()->click();
        // Read after the second tick, to show that ticking texture 2 cleared texture 0.
        EXPECT_FALSE(f->textureTiles()[0]->isChecked());
        // This intensity reappears below as the drawing's textureIntensity and again when the
        // window is reopened.
        f->textureTiles()[2]->setValue(6);
        f->shadowBox()->click();
        f->directionButton(6)->click();
        f->shadowDistance()->setValue(20);
        f->haloBox()->click();
        f->haloWidth()->setValue(8);
        QElapsedTimer t;
        // Three timed refreshes with every chosen filter active; the maximum is kept.
        for (int i = 0; i < 3; ++i) {
            t.start();
            f->updatePreview();
            worst = std::max(worst, t.elapsed());
        }
        shoot(f, "filters-window.png");
        // Every drawing field checked after the window returns is set by this click.
        f->validateButton()->click();
    });
    // Guards against the handler never running, which would let every expectation inside it pass
    // unseen.
    ASSERT_TRUE(shown);
    EXPECT_EQ(pages, QStringList({"tsxc_ongLE", "tsxc_ongCO", "tsxc_ongTE", "tsxc_ongFC"}));
    std::printf("filters window preview at 840 x 1080, every filter at its largest: %lld ms\n",
                static_cast<long long>(worst));

    EXPECT_TRUE(d.content().lightPresent);
    EXPECT_FALSE(d.noContour());
    EXPECT_TRUE(d.content().shadowOn);
    EXPECT_TRUE(d.content().haloOn);
    EXPECT_EQ(d.content().haloWidth, 8);
    EXPECT_EQ(d.content().shadowDistance, 20);
    EXPECT_EQ(d.content().textureIntensity, 6);
    EXPECT_EQ(d.filterSettings().size(), 5);
    EXPECT_TRUE(d.filterSettings().last().startsWith("FL4"));
    EXPECT_TRUE(d.modified());
    // Valider switched "filtres 3D" on: the display shows the relief.
    OptionsWindow* o = OptionsWindow::instance();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->filtersBox()->isChecked());
    // The pending redraw is flushed first so the screenshot shows the filtered display.
    w->flushRedraw();
    shoot(w, "filtered-shield.png");

    // Saving and reopening keeps the filters.
    main->action("mnFI07")->trigger();
    EXPECT_FALSE(d.modified());
    // Copied before closing, because d refers to the drawing owned by the window that closeWindow
    // removes.
    const QStringList settings = d.filterSettings();
    const auto results = d.filterResults();
    closeWindow(w);
    // The hook is a callable that may be unset, so it is asserted before it is called.
    ASSERT_TRUE(main->openDrawingHook);
    ASSERT_TRUE(main->openDrawingHook(drawings() + "Relief.ptg"));
    DrawingWindow* again = DrawingWindow::active();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->drawing().filterSettings(), settings);
    EXPECT_FALSE(again->drawing().modified());
    // The index is streamed into each failure so the differing result can be named.
    for (size_t k = 0; k < results.size(); ++k)
        EXPECT_EQ(again->drawing().filterResults()[k], results[k]) << k;

    // Reopening the window shows the same choices; Annuler changes nothing.
    inFilters([&](FiltersWindow* f) {
        EXPECT_TRUE(tileNamed(f->lightTiles(), "ec001 bombe haut gauche")->isChecked());
        EXPECT_TRUE(f->shadowBox()->isChecked());
        EXPECT_TRUE(f->directionButton(6)->isChecked());
        EXPECT_EQ(f->haloWidth()->value(), 8);
        EXPECT_EQ(f->textureTiles()[2]->value(), 6);
        f->cancelButton()->click();
    });
    // Cancelling after only reading the choices leaves the reopened drawing unmodified.
    EXPECT_FALSE(again->drawing().modified());
}

TEST_F(FiltersUiTest, MissingFilesAreReportedAndLeftOut)
{
    DrawingWindow* w = newShield("Manque.ptg");
    ASSERT_NE(w, nullptr);
    {
        // The block ends the change before the filters window opens, so the window reads the new
        // settings.
        DrawingChange change(w->drawing(), kStepChange);
        // Two settings lines, each a code and a value joined by U+00A4: a CH10 line naming a file
        // that does not exist, and an FL3 line whose 5 the window shows as the halo width.
        change->filterSettings = {QString("CH10") + QChar(0xA4) +
                                      "\\sources\\filtres22\\champsec\\absent.bmp",
                                  QString("FL3") + QChar(0xA4) + "5"};
    }
    inFilters([&](FiltersWindow* f) {
        EXPECT_TRUE(f->haloBox()->isChecked());
        EXPECT_EQ(f->haloWidth()->value(), 5);
        f->validateButton()->click();
    });
    // Exactly one message: the missing path placed between two catalog texts.
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_EQ(askedTexts()[0],
              msg(564) + " \\sources\\filtres22\\champsec\\absent.bmp " + msg(565));
    // After validating, only the FL3 line survives; the line naming the absent file is dropped.
    EXPECT_EQ(w->drawing().filterSettings(), QStringList({QString("FL3") + QChar(0xA4) + "5"}));
}

TEST_F(FiltersUiTest, ModelsAddedAppliedAndDeleted)
{
    DrawingWindow* first = newShield("Modele.ptg");
    ASSERT_NE(first, nullptr);
    // The first drawing is given a light and a halo, so the model added from it carries settings.
    inFilters([&](FiltersWindow* f) {
        f->lightTiles()[0]->box()->click();
        f->haloBox()->click();
        f->validateButton()->click();
    });
    main->action("mnOP06")->trigger();
    ModelsWindow* models = FiltersModule::modelsWindow();
    ASSERT_NE(models, nullptr);
    ASSERT_TRUE(models->isVisible());
    // Later counts are checked against this starting count.
    const size_t starters = models->tiles().size();
    EXPECT_EQ(starters, 3u); // the delivered ones
    models->addButton()->click();
    ASSERT_EQ(models->tiles().size(), starters + 1);
    // The thumbnail takes the drawing's name (Modele.ptg gives Modele.jpg) and measures 122 x 156.
    EXPECT_TRUE(QFileInfo::exists(Paths::global().filterModels() + "Modele.jpg"));
    const QImage thumb = Pictures::load(Paths::global().filterModels() + "Modele.jpg");
    EXPECT_EQ(thumb.size(), QSize(122, 156));
    // Adding again asks before replacing the thumbnail; No abandons.
    prompter->answers.push_back(Prompter::Answer::No);
    models->addButton()->click();
    EXPECT_EQ(models->tiles().size(), starters + 1);

    // Applied to another shield.
    DrawingWindow* second = newShield("Autre.ptg");
    ASSERT_NE(second, nullptr);
    // back() is the newest tile, the model just added.
    ModelTile* mine = models->tiles().back();
    // An arms model cannot be checked on a shield.
    for (ModelTile* t : models->tiles())
        if (!t->shield) {
            t->box()->click();
            EXPECT_FALSE(t->isChecked());
        }
    mine->box()->click();
    EXPECT_TRUE(mine->isChecked());
    // Applied to the active drawing, which is the second shield opened last.
    models->applyButton()->click();
    EXPECT_EQ(second->drawing().filterSettings(), first->drawing().filterSettings());
    EXPECT_TRUE(second->drawing().content().lightPresent);
    EXPECT_TRUE(second->drawing().content().haloOn);
    EXPECT_TRUE(OptionsWindow::instance()->generalFilterBox()->isChecked());
    EXPECT_TRUE(OptionsWindow::instance()->filtersBox()->isChecked());
    // Undo takes the model off as one step.
    second->drawing().history().undo();
    EXPECT_TRUE(second->drawing().filterSettings().isEmpty());

    // Deleted: No keeps it, Yes removes line and thumbnail.
    models->reload();
    models->tiles().back()->box()->click();
    prompter->answers.push_back(Prompter::Answer::No);
    models->deleteButton()->click();
    EXPECT_EQ(models->tiles().size(), starters + 1);
    models->tiles().back()->box()->click();
    prompter->answers.push_back(Prompter::Answer::Yes);
    models->deleteButton()->click();
    EXPECT_EQ(models->tiles().size(), starters);
    EXPECT_FALSE(QFileInfo::exists(Paths::global().filterModels() + "Modele.jpg"));
    // Triggering the same action again hides the models window.
    main->action("mnOP06")->trigger();
    EXPECT_FALSE(models->isVisible());
}

TEST_F(FiltersUiTest, OptionsActionsToggleTheSwitches)
{
    OptionsWindow* o = OptionsWindow::instance();
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->applicationCombo()->currentText(), "40");
    const bool filters = o->filtersBox()->isChecked();
    // Each action flips its box; comparing with the state before keeps the test independent of
    // what earlier tests left.
    main->action("mnOP12")->trigger();
    EXPECT_NE(o->filtersBox()->isChecked(), filters);
    const bool general = o->generalFilterBox()->isChecked();
    main->action("mnOP13")->trigger();
    EXPECT_NE(o->generalFilterBox()->isChecked(), general);
}

TEST_F(FiltersUiTest, ShieldCodeAndLock)
{
    DrawingWindow* w = newShield("Code.ptg");
    ASSERT_NE(w, nullptr);
    inFilters([&](FiltersWindow* f) {
        // Another shield filter code lists its own contours and fields.
        ASSERT_GE(f->contourCodeCombo()->count(), 2);
        EXPECT_EQ(f->contourCodeCombo()->currentIndex(), 0);
        // Calling activated emits the signal without moving the current index, so the index is set
        // on the next line as well.
        f->contourCodeCombo()->activated(1);
        f->contourCodeCombo()->setCurrentIndex(1);
        // The light code combo follows the contour code.
        EXPECT_EQ(f->lightCodeCombo()->currentIndex(), 1);
        ASSERT_EQ(f->contourTiles().size(), 3u);
        EXPECT_TRUE(f->contourTiles()[0]->fileName().startsWith("ec002"));
        EXPECT_NE(tileNamed(f->lightTiles(), "ec002 bombe"), nullptr);
        EXPECT_EQ(tileNamed(f->lightTiles(), "ec001 bombe"), nullptr);
        f->contourTiles()[1]->box()->click();
        f->validateButton()->click();
    });
    // One settings line, from contour tile 1 of code ec002.
    ASSERT_EQ(w->drawing().filterSettings().size(), 1);
    EXPECT_TRUE(w->drawing().filterSettings()[0].contains("ec002"));

    // With "bloquer" a new drawing opens with the last validated settings.
    OptionsWindow::instance()->lockBox()->setChecked(true);
    DrawingWindow* next = newShield("Suivant.ptg");
    ASSERT_NE(next, nullptr);
    inFilters([&](FiltersWindow* f) {
        EXPECT_EQ(f->contourCodeCombo()->currentIndex(), 1);
        EXPECT_TRUE(f->contourTiles()[1]->isChecked());
        f->validateButton()->click();
    });
    EXPECT_EQ(next->drawing().filterSettings(), w->drawing().filterSettings());
    // Unticked again so later drawings are not opened with these settings.
    OptionsWindow::instance()->lockBox()->setChecked(false);
}

TEST_F(FiltersUiTest, ManagementWindowWithoutDrawing)
{
    // With no drawing open, the same action shows the modal management window instead of the
    // models window.
    ASSERT_EQ(DrawingWindow::active(), nullptr);
    bool shown = false;
    whenModalShows<ModelManagementWindow>([&](ModelManagementWindow* m) {
        shown = true;
        EXPECT_EQ(m->tiles().size(), 3u);
        m->tiles()[0]->box()->click();
        m->tiles()[2]->box()->click();
        EXPECT_TRUE(m->tiles()[0]->isChecked());
        shoot(m, "models-management.png");
        prompter->answers.push_back(Prompter::Answer::Yes);
        // Ticks on tiles 0 and 2 plus a Yes delete two models, leaving one of the three.
        m->deleteButton()->click();
        EXPECT_EQ(m->tiles().size(), 1u);
        m->accept();
    });
    main->action("mnOP06")->trigger();
    EXPECT_TRUE(shown);
    // Read back from the program folder to show the deletion was written out.
    FilterModels models(Paths::global().programFolder());
    models.read();
    ASSERT_EQ(models.models().size(), 1u);
    EXPECT_EQ(models.models()[0].thumbnailName(), "Pierre taillee.jpg");
}
