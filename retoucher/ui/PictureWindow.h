#pragma once
// TFD: A picture window of the retoucher: one picture (PictureDocument) shown
// in a scroll box, its tool session, and its placement inside the main
// window. Closing a modified picture asks whether to save it; the window
// stays open when that save fails or is cancelled.

#include "PictureDocument.h"
#include "ToolSession.h"

#include <QMdiSubWindow>
#include <functional>
#include <memory>

class QScrollArea;

namespace keldoran {

class PictureView;

class PictureWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    PictureWindow(std::unique_ptr<PictureDocument> document, QWidget* parent = nullptr);
    ~PictureWindow() override;

    PictureDocument& document() { return *document_; }
    ToolSession& session() { return session_; }
    PictureView* view() const { return view_; }

    // Asked before a modified picture closes: true lets it close.
    std::function<bool(PictureWindow*)> mayClose;

    // The display follows the document (zoom, size, undo, crop).
    void refresh();
    void selectionChanged();

    // The n-th child's place and size in a main window client area of
    // `client`: (22 × (n − 1) + 5) from the top-left, moved up by 22 while
    // its top + 600 exceeds the height − 80; at most the picture + (35, 50)
    // and the client area − (35, 50).
    static QRect placement(int n, QSize picture, QSize client);

Q_SIGNALS:
    void pictureChanged();
    void pointerMoved(QPoint at);
    void dragging(QSize size);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<PictureDocument> document_;
    ToolSession session_;
    QScrollArea* scroll_;
    PictureView* view_;
};

} // namespace keldoran
