#include "ToleranceRule.h"

#include "Region.h"

#include <algorithm>

namespace keldoran::tolerance {

bool keyAccepted(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Clear:
    case Qt::Key_Shift:
    case Qt::Key_CapsLock:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
        return true;
    default:
        break;
    }
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    // A digit is a digit on every keyboard: on the keypad, on the digit row
    // of keyboards that give digits without Shift, or with Shift.
    if (key >= Qt::Key_0 && key <= Qt::Key_9 &&
        (held == Qt::NoModifier || held == Qt::ShiftModifier))
        return true;
    return held == Qt::ShiftModifier;
}

QString normalised(const QString& text)
{
    if (text.isEmpty()) return QStringLiteral("0");
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok);
    if (!ok) return QStringLiteral("0");
    return QString::number(std::clamp<qlonglong>(v, 0, kMaxTolerance));
}

} // namespace keldoran::tolerance
