// The "Courbes et Textes" commands of a started designer: the active
// drawing's picture becomes the editor's background, and the editor's trace
// picture comes back into the drawing as one undoable new image.

#include "DocumentUiFixture.h"

#include "app/MainWindow.h"
#include "curves/ui/CurvesModule.h"
#include "curves/ui/CurvesWindow.h"
#include "layers/LayerOperations.h"

#include <QAction>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

using namespace qiro;
using namespace qiro::test;

namespace {

class CurvesLink : public DocumentUiTest {};

TEST_F(CurvesLink, TraceOverTheArmsAndExportBack)
{
    DrawingWindow* w = newShield("Ecu");
    ASSERT_TRUE(w);
    for (const char* name : {"mnTC01", "mnTC02", "mnTC03", "mnTC04", "mnTC05"})
        EXPECT_TRUE(main->action(name)->isEnabled()) << name;

    // "Création / armes ou écu": asked first, then the arms picture.
    prompter->answers = {Prompter::Answer::Yes};
    main->action("mnTC05")->trigger();
    curves::CurvesWindow* editor = CurvesModule::window(*main);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(QFileInfo::exists(LayerOperations::tracingFile(w->drawing())));
    EXPECT_EQ(editor->editor().background().size(),
              QSize(w->drawing().width(), w->drawing().height()));

    // A square traced, exported into the drawing.
    editor->action("acForme0")->trigger();
    ASSERT_EQ(editor->editor().drawing().traces.size(), 1u);
    const int before = w->drawing().lastIndex();
    editor->action("acExportTrace")->trigger();
    ASSERT_EQ(w->drawing().lastIndex(), before + 1);
    const ImageLayer& image = w->drawing().image(before + 1);
    EXPECT_EQ(image.name, "reprendrevtg");
    // 200 units of square, the pen and a border of 10 on each side.
    EXPECT_NEAR(image.width(), 200 + 20, 4);
    // One step of the drawing's history.
    main->action("mnED13")->trigger();
    EXPECT_EQ(w->drawing().lastIndex(), before);

    // "Création / images visibles" needs two images.
    prompter->asked.clear();
    main->action("mnTC03")->trigger();
    ASSERT_EQ(askedTexts().size(), 1u);
    EXPECT_EQ(askedTexts()[0], msg(800));
    editor->editor().edit().traces.clear();
    editor->close();
}

TEST_F(CurvesLink, AMottoOnAScrollGoesUnderTheShield)
{
    DrawingWindow* w = newShield("Ecu");
    ASSERT_TRUE(w);
    prompter->answers = {Prompter::Answer::Yes};
    main->action("mnTC05")->trigger();
    curves::CurvesWindow* editor = CurvesModule::window(*main);
    ASSERT_TRUE(editor);
    // A scroll under the shield carrying a motto, laid out as the export does.
    curves::CurvesEditor& e = editor->editor();
    const double bottom = e.backgroundPosition().y() + w->drawing().height();
    const double left = e.backgroundPosition().x(), width = w->drawing().width();
    curves::Trace t;
    t.points = {{left, bottom - 40},
                {left + 10, bottom - 40},
                {left + 0.3 * width, bottom + 30},
                {left + 0.7 * width, bottom + 30},
                {left + width - 10, bottom - 40},
                {left + width, bottom - 40}};
    t.fitLengths();
    t.text = QStringLiteral("NEC PLURIBUS IMPAR");
    t.format.fontName = QStringLiteral("Times New Roman");
    t.format.fontSize = 24;
    t.format.alignment = 0;
    t.format.textColour = 0x000080; // dark red
    e.edit().traces = {t};
    e.edit().renumber();
    e.refresh();
    e.commit(curves::step::Text);
    const int before = w->drawing().lastIndex();
    editor->action("acExportTexte")->trigger();
    ASSERT_EQ(w->drawing().lastIndex(), before + 1);
    const ImageLayer& image = w->drawing().image(before + 1);
    EXPECT_EQ(image.name, "reprendrevtg");
    // The letters' colour is in the picture.
    const QImage letters = image.colour.convertToFormat(QImage::Format_RGB32);
    int ink = 0;
    for (int y = 0; y < letters.height(); ++y)
        for (int x = 0; x < letters.width(); ++x)
            ink += (letters.pixel(x, y) & 0xFFFFFF) == 0x800000u;
    EXPECT_GT(ink, 100);
    editor->grab().save(QStringLiteral(QIRO_BINARY_DIR "/curves-motto-over-arms.png"));
    w->grab().save(QStringLiteral(QIRO_BINARY_DIR "/curves-motto-in-arms.png"));
    e.edit().traces.clear();
    editor->close();
}

} // namespace
