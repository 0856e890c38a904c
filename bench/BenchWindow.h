#pragma once
// The drawing window the window benchmarks work on: the bench drawing in a
// window of the client size of a drawing window on a 1080-line screen,
// shown, and kept for the whole run.

#include "BenchDrawing.h"

#include "layers/ui/DrawingWindow.h"

#include <QApplication>
#include <QTemporaryDir>

namespace qiro::bench {

inline DrawingWindow& benchWindow()
{
    static QTemporaryDir dir;
    static DrawingWindow* w = [] {
        auto* t = new DrawingWindow(layeredDrawing(dir.path() + "/", dir.path() + "/Bench.ptg"));
        t->resize(640, 820);
        t->show();
        QApplication::processEvents();
        return t;
    }();
    return *w;
}

} // namespace qiro::bench
