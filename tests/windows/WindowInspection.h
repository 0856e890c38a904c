#pragma once
// What a person would find wrong with a window on a small screen: a window
// larger than the screen or partly off it, and controls whose text does not
// fit the control (measured with the control's own font).

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace qiro::test {

// The smallest common laptop screen, less the desktop's panels.
inline constexpr QSize kLaptopScreen(1366, 768);
inline constexpr QSize kLaptopWorkArea(1366, 720);

// The problems of a shown top-level window, each one line naming the window
// (title) and the control (object name, class, text). Every page of its tab
// widgets is looked at in turn.
QStringList windowProblems(QWidget* window, QSize workArea = kLaptopWorkArea);

// The problems of one control alone (none for a control without text or
// not shown).
QStringList controlProblems(QWidget* control);

// Saves a picture of window as folder/name.png (nothing when folder is
// empty); name is made a safe file name.
void saveWindowPicture(QWidget* window, const QString& folder, const QString& name);

} // namespace qiro::test
