#pragma once
// The rules of the tolerance control (TMFTek) of the fill and the magic
// wand: which keys its field takes as typed, and how its text is set right
// after every key.

#include <QString>
#include <Qt>

namespace keldoran::tolerance {

// Keys the field takes as typed: Backspace, Clear, Shift, Caps Lock, End,
// Home, Left, Right, Delete, digits (of the keypad, or of the digit row on
// keyboards that give them without Shift), and any key pressed with Shift
// alone (the digit row of a French keyboard). After any other key the field
// keeps the text it had before.
bool keyAccepted(int key, Qt::KeyboardModifiers modifiers);

// The text after a key: empty gives "0" (the track bar's minimum), a number
// is clamped to 0..255, anything else gives "0".
QString normalised(const QString& text);

} // namespace keldoran::tolerance
