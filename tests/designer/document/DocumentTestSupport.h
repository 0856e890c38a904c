#pragma once
// Small builders shared by the drawing tests.

#include "document/Drawing.h"

#include "LanguageTable.h"
#include "TestFiles.h"

#include <QColor>
#include <QString>

namespace qiro::test {

// An image of w x h filled with one colour and one opacity value.
ImageLayer plainImage(const QString& name, int w, int h, QColor colour, int opacity, int x = 0,
                      int y = 0);

// A drawing of w x h holding n plain 2 x 2 images named "i0".."i<n-1>",
// image 0 selected, all visible, every list holding only its own index.
Drawing stackOf(int n, int w = 20, int h = 20, Drawing::Kind kind = Drawing::Kind::Arms);

// The association list as a vector of its non-free entries, slot order.
std::vector<int> linksOf(const ImageLayer& im);
// The whole list (30 slots).
std::vector<int> slotsOf(const ImageLayer& im);

} // namespace qiro::test
