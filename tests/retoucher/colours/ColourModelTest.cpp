// The retoucher's colours without windows: the drawing colours, the picker's
// knobs, bars and fields, the horizontal colour bar, the palette, the colour
// window's picks and buttons, and the colour dialog's square.
#include "ColourBar.h"
#include "ColourPalette.h"
#include "ColourPicker.h"
#include "ColourSelection.h"
#include "ColourWindowModel.h"
#include "DrawingColours.h"
#include "TestImages.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <vector>

using namespace keldoran;
using qiro::ColourBar;
using qiro::test::rgbAt;

// Counts the changed signal: one for the first setForeground, one for each swap, none when the
// colour is already set, and one for blackAndWhite, which also puts black back in front.
TEST(DrawingColours, StartBlackOnWhiteAndSwapBack)
{
    DrawingColours colours;
    EXPECT_EQ(colours.foreground(), qRgb(0, 0, 0));
    EXPECT_EQ(colours.background(), qRgb(255, 255, 255));
    QSignalSpy spy(&colours, &DrawingColours::changed);
    colours.setForeground(qRgb(1, 2, 3));
    colours.swap();
    EXPECT_EQ(colours.foreground(), qRgb(255, 255, 255));
    EXPECT_EQ(colours.background(), qRgb(1, 2, 3));
    colours.swap();
    EXPECT_EQ(colours.foreground(), qRgb(1, 2, 3));
    EXPECT_EQ(colours.background(), qRgb(255, 255, 255));
    colours.setForeground(qRgb(1, 2, 3)); // no change, no signal
    EXPECT_EQ(spy.count(), 3);
    colours.blackAndWhite();
    EXPECT_EQ(colours.foreground(), qRgb(0, 0, 0));
    EXPECT_EQ(spy.count(), 4);
}

// The cases put value 0 at position 50 and 255 at 150. The 256 values share 101 knob positions, so
// several values land on one position, as 0 and 1 both do at 50.
TEST(ColourPicker, KnobPositionsAndValuesAreExactInverses)
{
    const std::vector<std::pair<int, int>> cases = {{0, 50},    {1, 50},    {2, 51},   {127, 100},
                                                    {128, 100}, {254, 150}, {255, 150}};
    for (const auto& [value, left] : cases)
        EXPECT_EQ(ColourPicker::knobLeftOf(value), left) << value;
    // Every position along the bar must come back unchanged after valueAtKnob and then knobLeftOf,
    // so the two functions have to round in step at each position.
    for (int left = ColourPicker::kKnobMin; left <= ColourPicker::kKnobMax; ++left)
        EXPECT_EQ(ColourPicker::knobLeftOf(ColourPicker::valueAtKnob(left)), left) << left;
    EXPECT_EQ(ColourPicker::valueAtKnob(51), 3);    // 2.55 rounds to 3
    EXPECT_EQ(ColourPicker::valueAtKnob(52), 5);    // 5.1
    EXPECT_EQ(ColourPicker::valueAtKnob(60), 26);   // 25.5: half to even
    EXPECT_EQ(ColourPicker::valueAtKnob(100), 128); // 127.5: half to even
}

TEST(ColourPicker, KnobsStayOnTheirBars)
{
    ColourPicker picker;
    // 250 sits at position 148, since 250 / 2.55 is about 98 and 50 is added. That leaves it two
    // short of the end.
    picker.setComponents(250, 0, 0);
    EXPECT_EQ(picker.knobLeft(0), 148);
    EXPECT_TRUE(picker.moveKnob(0, 2));
    EXPECT_EQ(picker.component(0), 255);
    // A step past 150 is refused as a whole and returns false rather than clamping, so the
    // component stays 255.
    EXPECT_FALSE(picker.moveKnob(0, 1)); // beyond the end: stays at the last position
    EXPECT_EQ(picker.fieldText(0), "255");
    EXPECT_FALSE(picker.moveKnob(1, -1));
    EXPECT_EQ(picker.component(1), 0);
    // A huge step is refused in the same way. The next step of +100 from 50 lands exactly on 150,
    // which is 255.
    EXPECT_FALSE(picker.moveKnob(1, 1000000000));
    EXPECT_TRUE(picker.moveKnob(1, 100));
    EXPECT_EQ(picker.component(1), 255);
    // slot(0) holds the picker's whole colour: red and green at 255, with blue still 0.
    EXPECT_EQ(picker.slot(0), qRgb(255, 255, 0));
}

TEST(ColourPicker, PressesOnAChannelBarStepTheKnob)
{
    struct Case {
        int value, x, expected;
        bool moved;
    };
    // Worked values: position 65 gives 15 × 2.55 = 38.25, so 38; position 135 gives 85 × 2.55 =
    // 216.75, so 217; position 85 gives 35 × 2.55 = 89.25, so 89. A refused press leaves the value
    // as it was.
    const std::vector<Case> cases = {
        {0, 90, 38, true},     // knob at 50, press to its right: 65
        {255, 10, 217, true},  // knob at 150, press to its left: 135
        {230, 99, 230, false}, // knob at 140, press to its right: 155 is beyond the bar
        {0, 0, 0, false},      // 50 < 0 + 50 is false: 35 is before the bar
        {128, 50, 89, true},   // knob at 100, not left of 100: 85
    };
    for (const Case& c : cases) {
        ColourPicker picker;
        picker.setComponents(0, c.value, 0);
        EXPECT_EQ(picker.pressChannelBar(1, c.x), c.moved) << c.value << " " << c.x;
        EXPECT_EQ(picker.component(1), c.expected) << c.value << " " << c.x;
    }
}

TEST(ColourPicker, FieldsAreNormalisedOnEnter)
{
    // Out-of-range numbers clamp to 0 or 255 and text that is not a number gives 0, while an empty
    // field gives 255. Surrounding spaces are ignored, and a number too large for an int still
    // clamps to 255.
    const std::vector<std::pair<QString, int>> cases = {
        {"300", 255}, {"abc", 0}, {"", 255}, {"-4", 0}, {" 17 ", 17}, {"99999999999", 255}};
    for (const auto& [text, value] : cases) {
        ColourPicker picker;
        picker.enterField(2, text);
        EXPECT_EQ(picker.component(2), value) << text.toStdString();
        // Entering a field rewrites it with the normalised number and moves the knob to match, so
        // the field, the component and the knob agree after each case.
        EXPECT_EQ(picker.fieldText(2), QString::number(value));
        EXPECT_EQ(picker.knobLeft(2), ColourPicker::knobLeftOf(value));
    }
}

TEST(ColourPicker, ChangesGoToTheActiveSlot)
{
    ColourPicker picker;
    EXPECT_EQ(picker.activeSlot(), 0);
    // loadSlots fills both slots but leaves slot 0 active.
    picker.loadSlots(qRgb(10, 20, 30), qRgb(40, 50, 60));
    EXPECT_EQ(picker.activeSlot(), 0);
    EXPECT_EQ(picker.colour(), qRgb(10, 20, 30));
    picker.selectSlot(1);
    EXPECT_EQ(picker.colour(), qRgb(40, 50, 60));
    picker.setColour(qRgb(1, 1, 1));
    EXPECT_EQ(picker.slot(0), qRgb(10, 20, 30)); // the first slot, hosts read, is unchanged
    EXPECT_EQ(picker.slot(1), qRgb(1, 1, 1));
    // refreshBothSlots makes slot 0 active again, so colour() reads the first slot.
    picker.refreshBothSlots();
    EXPECT_EQ(picker.activeSlot(), 0);
    EXPECT_EQ(picker.colour(), qRgb(10, 20, 30));
}

TEST(ColourBar, WideBarRunsThroughTheHuesAlongItsColumns)
{
    struct Case {
        int x, y;
        QRgb expected;
    };
    // The columns run through six hue segments of 31 columns each, starting at 0, 31, 62, 93, 124
    // and 155. Row 9 holds the pure hue. Rows above it lighten towards white at row 0, and row 8
    // adds about 255 / 9 ≈ 28 to the other channels. Rows below it darken, down to 28 at row 17.
    const std::vector<Case> cases = {
        {0, 0, qRgb(255, 255, 255)}, // top-left: white
        {0, 9, qRgb(255, 0, 0)},     // pure red starts the lower half
        {31, 9, qRgb(255, 255, 0)},  // yellow starts the second segment
        {62, 9, qRgb(0, 255, 0)},    // green
        {93, 9, qRgb(0, 255, 255)},  // cyan
        {124, 9, qRgb(0, 0, 255)},   // blue
        {155, 9, qRgb(255, 0, 255)}, // magenta
        {0, 17, qRgb(28, 0, 0)},     // dark red: 255 - round(8 / 9 x 255)
        {0, 8, qRgb(255, 28, 28)},   // light red
        {186, 9, qRgb(255, 0, 255)}, // the position value wraps at the sixth segment's end
    };
    // Each point is checked both on the per-pixel function and on the rendered 188 × 18 picture,
    // so the two must produce the same colours.
    const QImage bar = ColourBar::wideBar();
    ASSERT_EQ(bar.size(), QSize(188, 18));
    for (const Case& c : cases) {
        EXPECT_EQ(ColourBar::wideBarColour(c.x, c.y).rgb(), c.expected) << c.x << "," << c.y;
        EXPECT_EQ(rgbAt(bar, c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    // The horizontal segments are the vertical bar's turned by a quarter:
    // the same position value and weight give the same colour.
    EXPECT_EQ(ColourBar::segmentColour(1, true, 113, 41).rgb(), ColourBar::barColour(4, 36).rgb());
}

TEST(ColourBar, WideChannelBarsCarryTheirChannelAlongX)
{
    // The red bar ignores the red it is given (9) and sets red to column × 2.55 across its 100
    // columns, keeping green and blue. Column 99 gives 252.45, so 252.
    const QImage red = ColourBar::wideChannelBar(0, 9, 20, 30);
    ASSERT_EQ(red.size(), QSize(100, 5));
    EXPECT_EQ(rgbAt(red, 0, 4), qRgb(0, 20, 30));
    EXPECT_EQ(rgbAt(red, 2, 0), qRgb(5, 20, 30));   // 5.1
    EXPECT_EQ(rgbAt(red, 10, 2), qRgb(26, 20, 30)); // 25.5 half to even
    EXPECT_EQ(rgbAt(red, 99, 0), qRgb(252, 20, 30));
    const QImage blue = ColourBar::wideChannelBar(2, 9, 20, 30);
    EXPECT_EQ(rgbAt(blue, 50, 3), qRgb(9, 20, 128)); // 127.5 half to even
}

TEST(ColourPalette, PressesTakeCellsAndGridLinesNothing)
{
    struct Case {
        QPoint at;
        std::optional<QRgb> expected;
    };
    // Cells are 11 pixels wide, with a grid column every 12 pixels up to x = 191, and 16 columns
    // fill the width of 192. Rows are 10 pixels high with a grid row every 11, and the row at y =
    // 88 repeats the colours of the eighth. Points outside the picture give nullopt.
    const std::vector<Case> cases = {
        {{5, 5}, qRgb(255, 0, 0)},
        {{6 * 12 + 5, 5}, qRgb(255, 255, 255)},
        {{11, 5}, std::nullopt}, // grid column
        {{5, 10}, std::nullopt}, // grid row
        {{0, 11}, qRgb(0xE1, 0, 0)},
        {{191, 0}, std::nullopt}, // last grid column
        {{190, 0}, qRgb(0x80, 0x80, 0x80)},
        {{180, 80}, qRgb(0x4B, 0x4B, 0x69)},
        {{180, 88}, qRgb(0x4B, 0x4B, 0x69)}, // the last row repeats the eighth
        {{192, 5}, std::nullopt},
        {{-1, 5}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColourPalette::colourAt(c.at), c.expected) << c.at.x() << "," << c.at.y();

    const QImage picture = ColourPalette::picture();
    ASSERT_EQ(picture.size(), QSize(192, 89));
    // Only points inside the picture are compared with its pixels; grid lines are drawn black
    // there.
    for (const Case& c : cases)
        if (picture.rect().contains(c.at)) {
            EXPECT_EQ(rgbAt(picture, c.at.x(), c.at.y()), c.expected.value_or(qRgb(0, 0, 0)));
        }
}

// The window loads the foreground into slot 0 and the background into slot 1, and starts with slot
// 0 active.
TEST(ColourWindowModel, StartsWithTheDrawingColours)
{
    DrawingColours colours;
    ColourWindowModel window(colours);
    EXPECT_EQ(window.picker().activeSlot(), 0);
    EXPECT_EQ(window.picker().colour(), qRgb(0, 0, 0));
    EXPECT_EQ(window.picker().slot(1), qRgb(255, 255, 255));
}

TEST(ColourWindowModel, TheFirstPressOnTheBarOnlyArmsIt)
{
    DrawingColours colours;
    ColourWindowModel window(colours);
    // activated() disarms the bar. The next press only arms it, picks nothing and returns false.
    window.activated();
    EXPECT_FALSE(window.pressBar({31, 9}));
    EXPECT_EQ(colours.foreground(), qRgb(0, 0, 0));
    EXPECT_TRUE(window.pressBar({31, 9}));
    EXPECT_EQ(colours.foreground(), qRgb(255, 255, 0));
    // While the bar is pressed, moves keep picking. y = 18 is one row below the 18-row bar, so
    // that move is refused and the green stays.
    EXPECT_TRUE(window.moveBar({62, 9}));
    EXPECT_EQ(colours.foreground(), qRgb(0, 255, 0));
    EXPECT_FALSE(window.moveBar({62, 18})); // off the bar: kept
    window.releaseBar();
    // After the release, moves pick nothing until the bar is pressed again.
    EXPECT_FALSE(window.moveBar({0, 9}));
    EXPECT_EQ(colours.foreground(), qRgb(0, 255, 0));

    window.activated();
    window.arm(); // a click on the picker's background arms it as well
    EXPECT_TRUE(window.pressBar({0, 9}));
    EXPECT_EQ(colours.foreground(), qRgb(255, 0, 0));
}

TEST(ColourWindowModel, PicksGoToTheActiveSlotsColour)
{
    DrawingColours colours;
    ColourWindowModel window(colours);
    EXPECT_FALSE(window.pressPalette({11, 0}));
    EXPECT_TRUE(window.pressPalette({5, 5}));
    EXPECT_EQ(colours.foreground(), qRgb(255, 0, 0));
    // With Alt held, a palette press goes to the background and leaves the foreground alone; (13,
    // 5) is in the second cell, which is yellow.
    window.altHeld(true);
    EXPECT_TRUE(window.pressPalette({13, 5}));
    EXPECT_EQ(colours.foreground(), qRgb(255, 0, 0));
    EXPECT_EQ(colours.background(), qRgb(255, 255, 0));
    window.altHeld(false);
    EXPECT_EQ(window.picker().colour(), qRgb(255, 0, 0));

    // A pick with true goes to the background and makes slot 1 active; a pick with false goes to
    // the foreground.
    window.pickFromPicture(qRgb(7, 8, 9), true);
    EXPECT_EQ(colours.background(), qRgb(7, 8, 9));
    EXPECT_EQ(window.picker().activeSlot(), 1);
    window.pickFromPicture(qRgb(1, 2, 3), false);
    EXPECT_EQ(colours.foreground(), qRgb(1, 2, 3));
    EXPECT_EQ(colours.background(), qRgb(7, 8, 9));

    // chosen() writes the named colour and makes its slot the active one, so the picker shows that
    // colour.
    window.chosen(ColourWindowModel::Background, qRgb(100, 0, 0));
    EXPECT_EQ(colours.background(), qRgb(100, 0, 0));
    EXPECT_EQ(window.picker().activeSlot(), 1);
    EXPECT_EQ(window.picker().colour(), qRgb(100, 0, 0));

    // pickerEdited pushes the active slot to its drawing colour: red 40 over the foreground (1, 2,
    // 3) gives (40, 2, 3).
    window.picker().selectSlot(0);
    window.picker().enterField(0, "40");
    window.pickerEdited();
    EXPECT_EQ(colours.foreground(), qRgb(40, 2, 3));
}

TEST(ColourWindowModel, ButtonsSwapOrResetBothColours)
{
    DrawingColours colours;
    ColourWindowModel window(colours);
    window.pickFromPicture(qRgb(1, 2, 3), false);
    window.pickFromPicture(qRgb(4, 5, 6), true);
    // swap exchanges the drawing colours and reloads both slots with slot 0 active, even though
    // the last pick had made slot 1 active.
    window.swap();
    EXPECT_EQ(colours.foreground(), qRgb(4, 5, 6));
    EXPECT_EQ(colours.background(), qRgb(1, 2, 3));
    EXPECT_EQ(window.picker().activeSlot(), 0);
    EXPECT_EQ(window.picker().colour(), qRgb(4, 5, 6));
    EXPECT_EQ(window.picker().slot(1), qRgb(1, 2, 3));
    window.swap();
    EXPECT_EQ(colours.foreground(), qRgb(1, 2, 3));
    EXPECT_EQ(colours.background(), qRgb(4, 5, 6));
    window.blackAndWhite();
    EXPECT_EQ(colours.foreground(), qRgb(0, 0, 0));
    EXPECT_EQ(colours.background(), qRgb(255, 255, 255));
    EXPECT_EQ(window.picker().slot(0), qRgb(0, 0, 0));
    EXPECT_EQ(window.picker().slot(1), qRgb(255, 255, 255));
}

TEST(ColourSelection, OpensOnTheColourAndFollowsTheSquare)
{
    ColourSelection dialog;
    // Red is component 0. The square shows green along x and blue along y, both at the current
    // red.
    dialog.openWith(qRgb(0, 255, 0));
    EXPECT_EQ(dialog.component(0), 0);
    EXPECT_EQ(dialog.fieldText(1), "255");
    EXPECT_EQ(dialog.fieldText(2), "0");
    // The marker is the square's point for green 255 and blue 0, which is (255, 0), shifted by
    // (-4, -3).
    EXPECT_EQ(dialog.marker(), QPoint(251, -3));
    const QImage square = dialog.square();
    ASSERT_EQ(square.size(), QSize(256, 256));
    EXPECT_EQ(rgbAt(square, 255, 0), qRgb(0, 255, 0));
    EXPECT_EQ(rgbAt(square, 3, 200), qRgb(0, 3, 200));

    // Points on the square set green and blue. x = 256 and y = -1 lie off the 256 × 256 square and
    // are refused without changing the result.
    EXPECT_TRUE(dialog.pointAt({10, 20}));
    EXPECT_FALSE(dialog.pointAt({256, 20}));
    EXPECT_FALSE(dialog.pointAt({10, -1}));
    EXPECT_EQ(dialog.result(), qRgb(0, 10, 20));
    // setRed clamps 300 to 255 and redraws the square, so its corner (0, 0) is now pure red.
    dialog.setRed(300);
    EXPECT_EQ(dialog.result(), qRgb(255, 10, 20));
    EXPECT_EQ(rgbAt(dialog.square(), 0, 0), qRgb(255, 0, 0));
    // The fields normalise as the picker's do: "x" gives green 0 and the empty field gives blue
    // 255. initial() keeps the colour the dialog opened with.
    dialog.enterField(1, "x");
    dialog.enterField(2, "");
    EXPECT_EQ(dialog.result(), qRgb(255, 0, 255));
    EXPECT_EQ(dialog.initial(), qRgb(0, 255, 0));
}

#include "ToleranceRule.h"

TEST(ToleranceRule, KeysAndTexts)
{
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool accepted;
    };
    // The editing keys, Left, Home and digits from either the keypad or the digit row are
    // accepted, and so is Shift with Ampersand. Up, keypad plus, any Control chord and the key
    // reporting Agrave are refused.
    const std::vector<Key> keys = {
        {Qt::Key_Backspace, Qt::NoModifier, true},
        {Qt::Key_Delete, Qt::NoModifier, true},
        {Qt::Key_Left, Qt::NoModifier, true},
        {Qt::Key_Home, Qt::NoModifier, true},
        {Qt::Key_5, Qt::KeypadModifier, true},
        {Qt::Key_5, Qt::NoModifier, true},       // the digit row of most keyboards
        {Qt::Key_Agrave, Qt::NoModifier, false}, // the unshifted "0" key of a French keyboard
        {Qt::Key_5, Qt::ControlModifier, false},
        {Qt::Key_Ampersand, Qt::ShiftModifier, true},
        {Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier, false},
        {Qt::Key_Plus, Qt::KeypadModifier, false},
        {Qt::Key_Up, Qt::NoModifier, false},
    };
    for (const Key& k : keys)
        EXPECT_EQ(keldoran::tolerance::keyAccepted(k.key, k.modifiers), k.accepted) << k.key;

    // Unlike the picker's field, an empty text gives 0 here. Values clamp to 0..255, any letter
    // turns the whole text into 0, and leading zeros are dropped.
    const std::vector<std::pair<QString, QString>> texts = {
        {"", "0"}, {"12", "12"}, {"256", "255"}, {"-3", "0"}, {"1a", "0"}, {"007", "7"}};
    for (const auto& [text, expected] : texts)
        EXPECT_EQ(keldoran::tolerance::normalised(text), expected) << text.toStdString();
}
