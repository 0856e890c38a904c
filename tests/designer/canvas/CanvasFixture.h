#pragma once
// A started main window showing one drawing in a window of known client
// size, and synthetic mouse events carrying their modifiers.

#include "DocumentUiFixture.h"
#include "EditDrawing.h"

#include "layers/DrawingCreator.h"
#include "layers/ImageInsertion.h"
#include "layers/ui/CanvasInteraction.h"
#include "layers/ui/DocumentCommands.h"
#include "layers/ui/DrawingCanvas.h"
#include "layers/ui/OptionsWindow.h"
#include "layers/ui/WorkArea.h"
#include "shell/ShellState.h"
#include "shell/StepFactors.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>

namespace qiro::test {

class CanvasTest : public DocumentUiTest {
protected:
    void SetUp() override
    {
        DocumentUiTest::SetUp();
        StepFactors::global().reset();
        CanvasInteraction::filterWarningSilenced() = false;
        ShellState::global().resizeWithMouse = false;
        ShellState::global().rotateWithMouse = false;
    }
    void TearDown() override
    {
        StepFactors::global().reset();
        DocumentUiTest::TearDown();
    }

    // A drawing of the size (an armes: white background, image 0 a fully
    // transparent field) in a window whose client area has the given size.
    DrawingWindow* open(QSize drawing, QSize client)
    {
        auto d = DrawingCreator::create(Drawing::Kind::Arms, drawing.width(), drawing.height(),
                                        QStringLiteral("Essai"), Paths::global().temp(),
                                        OptionsWindow::current());
        if (!d) return nullptr;
        DrawingWindow* w = DocumentCommands::showDrawing(std::move(d));
        QWidget* frame = w->subWindow() ? static_cast<QWidget*>(w->subWindow()) : w;
        frame->resize(frame->size() + client - w->size());
        QCoreApplication::processEvents();
        EXPECT_EQ(w->size(), client);
        w->drawing().markSaved();
        return w;
    }
    // An opaque image of the colour at the place; it becomes the selected one.
    static int add(DrawingWindow* w, const QRect& place, QColor colour = Qt::darkBlue)
    {
        QImage bmp = newBitmap(place.width(), place.height());
        bmp.fill(colour);
        Drawing& d = w->drawing();
        const int i = ImageInsertion::add(d, bmp, QString(), QStringLiteral("ex"),
                                          ImageInsertion::Variant::TemporaryFolder);
        if (i < 0) return i;
        edit(d).image(i).x = place.x();
        edit(d).image(i).y = place.y();
        w->changed();
        d.markSaved();
        return i;
    }
    static QRect placeOf(const DrawingWindow* w, int i)
    {
        const ImageLayer& im = w->drawing().image(i);
        return QRect(im.x, im.y, im.width(), im.height());
    }

    // One mouse event; a move carries the left button when `held`.
    static void mouse(QWidget* target, QEvent::Type type, QPoint pos,
                      Qt::KeyboardModifiers modifiers = {}, bool held = true)
    {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonPress || (type == QEvent::MouseMove && held)
                ? Qt::MouseButtons(Qt::LeftButton)
                : Qt::MouseButtons(Qt::NoButton);
        QMouseEvent e(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button, buttons,
                      modifiers);
        QApplication::sendEvent(target, &e);
    }
    static void press(QWidget* t, QPoint p, Qt::KeyboardModifiers m = {})
    {
        mouse(t, QEvent::MouseButtonPress, p, m);
    }
    static void moveTo(QWidget* t, QPoint p, Qt::KeyboardModifiers m = {})
    {
        mouse(t, QEvent::MouseMove, p, m);
    }
    static void hover(QWidget* t, QPoint p) { mouse(t, QEvent::MouseMove, p, {}, false); }
    static void release(QWidget* t, QPoint p, Qt::KeyboardModifiers m = {})
    {
        mouse(t, QEvent::MouseButtonRelease, p, m);
    }
    // Press, a few moves on the way, the last one on `to`, and the release there.
    static void drag(QWidget* t, QPoint from, QPoint to, Qt::KeyboardModifiers m = {})
    {
        press(t, from, m);
        for (int k = 1; k <= 4; ++k)
            moveTo(t, from + (to - from) * k / 4, m);
        release(t, to, m);
    }
};

} // namespace qiro::test
