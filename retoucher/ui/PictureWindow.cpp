/*
 * Holds one picture window: it owns the document, builds the tool session on it and shows the
 * display in a scroll area. The view's signals are relayed outward under the window's own names,
 * and refresh and selectionChanged pass the main window's changes back down to the view. A close
 * first asks mayClose, and the undo steps are dropped only once the close goes ahead.
 */
#include "PictureWindow.h"

#include "PictureView.h"

#include <QCloseEvent>
#include <QScrollArea>

#include <algorithm>

namespace keldoran {

PictureWindow::PictureWindow(std::unique_ptr<PictureDocument> document, QWidget* parent)
    : QMdiSubWindow(parent), document_(std::move(document)), session_(*document_)
{
    setObjectName(QStringLiteral("FD"));
    setAttribute(Qt::WA_DeleteOnClose);
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Dark);
    view_ = new PictureView(*document_, session_, scroll_);
    scroll_->setWidget(view_);
    setWidget(scroll_);
    setWindowTitle(document_->shortName());
    // The session has recorded the step already.
    connect(view_, &PictureView::pictureChanged, this, &PictureWindow::pictureChanged);
    connect(view_, &PictureView::pointerMoved, this, &PictureWindow::pointerMoved);
    connect(view_, &PictureView::dragging, this, &PictureWindow::dragging);
}

PictureWindow::~PictureWindow() = default;

void PictureWindow::refresh()
{
    view_->refresh();
    setWindowTitle(document_->shortName());
}

void PictureWindow::selectionChanged()
{
    view_->restartOutline();
}

QRect PictureWindow::placement(int n, QSize picture, QSize client)
{
    // Example: n = 3 in a client area 700 high gives top 49; since 49 + 600 > 620 it moves up to
    // 27, then to 5, and stops there because 5 − 22 < 0, while left stays 49.
    int top = 22 * (n - 1) + 5;
    const int left = top;
    // Never above the client area.
    while (top - 22 >= 0 && top + 600 > client.height() - 80)
        top -= 22;
    const int w = std::max(100, std::min(picture.width() + 35, client.width() - 35));
    const int h = std::max(100, std::min(picture.height() + 50, client.height() - 50));
    return QRect(left, top, w, h);
}

void PictureWindow::closeEvent(QCloseEvent* event)
{
    // With no mayClose set, the window closes without asking.
    if (mayClose && !mayClose(this)) {
        event->ignore();
        return;
    }
    // The undo steps go with the window.
    document_->steps().discard();
    QMdiSubWindow::closeEvent(event);
}

} // namespace keldoran
