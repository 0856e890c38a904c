#pragma once
// A started main window with drawing windows made without naming them, whose
// images are plain coloured rectangles.

#include "DocumentUiFixture.h"
#include "EditDrawing.h"
#include "TestImages.h"

#include "layers/DrawingCreator.h"
#include "layers/ImageInsertion.h"
#include "layers/ui/DocumentCommands.h"
#include "layers/ui/DrawingWindow.h"
#include "layers/ui/OptionsWindow.h"

#include <QImage>
#include <QStringList>
#include <initializer_list>

namespace qiro::test {

inline QStringList namesFrom(const Drawing& d, int first = 1)
{
    QStringList names;
    for (int i = first; i <= d.lastIndex(); ++i)
        names << d.image(i).name;
    return names;
}

class LayerCommandsTest : public DocumentUiTest {
protected:
    // Distinct colours of the images made by drawingWith, by index: greys,
    // which the colour normalisation of added images keeps.
    static QColor colourOf(int index)
    {
        const int level = (30 + 50 * index) % 250;
        return QColor(level, level, level);
    }
    // A drawing window holding images 1..n named `names`, each w x h, opaque,
    // filled with colourOf(i), at (10 i, 20 i); the last one selected; not
    // modified.
    DrawingWindow* drawingWith(Drawing::Kind kind, const QStringList& names,
                               QSize image = {100, 80}, QSize canvas = {840, 1080})
    {
        DocumentStatus status;
        auto d = DrawingCreator::create(kind, canvas.width(), canvas.height(),
                                        DrawingCreator::defaultName(drawings()),
                                        Paths::global().temp(), OptionsWindow::current(), &status);
        if (!d) return nullptr;
        for (int i = 1; i <= names.size(); ++i) {
            QImage bmp = newBitmap(image.width(), image.height());
            bmp.fill(colourOf(i));
            const int at = ImageInsertion::add(*d, bmp, names[i - 1], QStringLiteral("ex"),
                                               ImageInsertion::Variant::WorkingFolder);
            if (at != i) return nullptr;
            edit(*d).image(i).x = 10 * i;
            edit(*d).image(i).y = 20 * i;
        }
        DrawingWindow* w = DocumentCommands::showDrawing(std::move(d));
        w->drawing().markSaved();
        w->rebuildImageLists();
        return w;
    }
    DrawingWindow* shieldWith(const QStringList& names)
    {
        return drawingWith(Drawing::Kind::Shield, names);
    }

    void trigger(const char* action) { main->action(QLatin1String(action))->trigger(); }
    static QStringList messages(std::initializer_list<int> numbers)
    {
        QStringList out;
        for (int n : numbers)
            out << msg(n);
        return out;
    }
};

} // namespace qiro::test
