// The measure of the window sweep on single controls: a text that fits, a
// text cut by a narrow control, and the retoucher's picker fields at their
// widest value.
#include "WindowInspection.h"

#include "ColourPicker.h"
#include "PickerFrame.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace qiro::test;

namespace {

// A width just wide enough for the text alone.
constexpr int kTextOnly = -1;

// make builds the control as a child of the given window, so the control is destroyed along with
// it.
struct FitCase {
    const char* what;
    std::function<QWidget*(QWidget*)> make; // made in the given window
    int width;
    bool fits;
};

const QString kLong = QStringLiteral("Übernehmen und alle Änderungen speichern");

// The widths are chosen around kLong. For example, 120 pixels cuts a plain label but not a wrapped
// one, and a line edit that scrolls counts as fitting even at 60.
const FitCase kCases[] = {
    {"label wide enough", [](QWidget* p) { return new QLabel(kLong, p); }, 400, true},
    {"label too narrow", [](QWidget* p) { return new QLabel(kLong, p); }, 120, false},
    {"wrapped label",
     [](QWidget* p) {
         auto* l = new QLabel(kLong, p);
         l->setWordWrap(true);
         return l;
     },
     120, true},
    {"elided label with its text in the tool tip",
     [](QWidget* p) {
         auto* l = new QLabel(kLong.left(10) + QStringLiteral("…"), p);
         l->setToolTip(kLong);
         return l;
     },
     60, true},
    {"button wide enough", [](QWidget* p) { return new QPushButton(kLong, p); }, 400, true},
    {"button too narrow", [](QWidget* p) { return new QPushButton(kLong, p); }, 150, false},
    {"check box counts its indicator", [](QWidget* p) { return new QCheckBox(kLong, p); },
     kTextOnly, false},
    {"short number in a narrow field", [](QWidget* p) { return new QLineEdit("255", p); }, 18,
     false},
    {"long text in a field scrolls", [](QWidget* p) { return new QLineEdit(kLong, p); }, 60, true},
};

TEST(ControlFit, TextsAreMeasuredWithTheControlsFont)
{
    for (const FitCase& c : kCases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        QWidget* control = c.make(&window);
        // kTextOnly gives the text's advance plus 2 pixels. This leaves no room for a check box's
        // indicator, so that case must not fit.
        const int width =
            c.width == kTextOnly ? control->fontMetrics().horizontalAdvance(kLong) + 2 : c.width;
        control->setGeometry(0, 0, width, 30);
        // The control's geometry is set directly and no layout changes it. The window is shown
        // before the control is measured.
        window.resize(600, 60);
        window.show();
        // An empty problem list means the control fits. Any problems are printed when the case
        // fails.
        EXPECT_EQ(controlProblems(control).isEmpty(), c.fits)
            << controlProblems(control).join('\n').toStdString();
    }
}

TEST(ControlFit, RetoucherPickerFieldsShowTheirWidestValue)
{
    // All three fields hold "255", their widest value, and refresh runs before show so the frame
    // displays them.
    keldoran::ColourPicker picker;
    for (int c = 0; c < 3; ++c)
        picker.enterField(c, QStringLiteral("255"));
    keldoran::PickerFrame frame(picker);
    frame.refresh();
    frame.show();
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(frame.field(c)->text(), QStringLiteral("255"));
        // Comparing the joined problems with "" prints any problems when this fails.
        EXPECT_EQ(controlProblems(frame.field(c)).join('\n').toStdString(), "");
    }
}

} // namespace
