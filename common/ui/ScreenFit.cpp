#include "ScreenFit.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace qiro {

void ScreenFit::install()
{
    static QPointer<ScreenFit> filter;
    if (filter || !qApp) return;
    filter = new ScreenFit;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

QRect ScreenFit::availableFor(const QWidget* window)
{
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QRect ScreenFit::fitted(const QRect& frame, const QRect& area, QSize minimum)
{
    if (area.isEmpty()) return frame;
    const int w = std::max(std::min(frame.width(), area.width()), minimum.width());
    const int h = std::max(std::min(frame.height(), area.height()), minimum.height());
    // Right and bottom edges first, then left and top: when the window is
    // larger than the area anyway, its top-left corner (title bar, menus)
    // stays reachable.
    int x = std::min(frame.x(), area.x() + area.width() - w);
    int y = std::min(frame.y(), area.y() + area.height() - h);
    x = std::max(x, area.x());
    y = std::max(y, area.y());
    return QRect(x, y, w, h);
}

void ScreenFit::fit(QWidget* window)
{
    if (!window || !window->isWindow()) return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QRect area = availableFor(window);
    if (area.isEmpty()) return;
    // The frame (title bar, borders) counts where the window system gives it.
    const QRect frame = window->frameGeometry();
    const QSize extra = frame.size() - window->size();
    const QRect target = fitted(frame, area, window->minimumSize() + extra);
    const QSize size = target.size() - extra;
    if (size != window->size()) window->resize(size);
    if (target.topLeft() != frame.topLeft()) window->move(target.topLeft());
}

QSize ScreenFit::boundedSize(const QWidget* window, QSize size)
{
    const QRect area = availableFor(window);
    if (area.isEmpty()) return size;
    return size.boundedTo(area.size());
}

void ScreenFit::limitDropDown(QComboBox* box, int rows)
{
    box->setMaxVisibleItems(rows);
    box->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    // A window manager frames a window only once it is shown: a window
    // whose frame was not known yet is fitted again, once, when it is.
    static const char* const kFramePending = "qiroScreenFitFramePending";
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Move) && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Menus and combo-box lists place themselves; tool tips too.
        if (w->isWindow() && !(w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)) {
            const bool framed = w->frameGeometry().size() != w->size();
            if (type == QEvent::Show) {
                fit(w);
                w->setProperty(kFramePending, !framed);
            } else if (framed && w->property(kFramePending).toBool()) {
                w->setProperty(kFramePending, false);
                fit(w);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qiro
