#pragma once
// Small helpers of the colouring window tests.

#include "colouring/MarkerColours.h"

#include <QImage>
#include <QString>
#include <QWidget>

namespace qiro::test {

inline markers::Rgb pixel(const QImage& img, int x, int y)
{
    return markers::Rgb::of(img.constScanLine(y) + 3 * x);
}

// Saves a look at the window when QIRO_SCREENSHOTS names a folder.
inline void screenshot(QWidget* w, const char* name)
{
    const QString folder = qEnvironmentVariable("QIRO_SCREENSHOTS");
    if (!folder.isEmpty()) w->grab().save(folder + "/" + name + ".png");
}

} // namespace qiro::test
