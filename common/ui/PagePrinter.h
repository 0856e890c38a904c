#pragma once
// Printing one picture on one page through Qt's print support, as the print
// windows of both editors do: the system print dialog, the preview, and the
// page itself laid out by PrintLayout. A printer that writes a PDF file
// writes it whole or not at all: the page is made in memory and the file
// replaced only when complete.

#include "PrintLayout.h"

#include <QString>

class QPrinter;
class QWidget;

namespace qiro {

class PagePrinter {
public:
    enum class Outcome { Printed, Cancelled, Failed };

    // The print dialog on printer, then the page. Cancelled when the user
    // closed the dialog.
    static Outcome print(QWidget* parent, QPrinter& printer, const QImage& picture, PrintSize size,
                         PrintLayout::Placement* placement = nullptr, QString* error = nullptr);
    // The page on printer, without a dialog.
    static Outcome printTo(QPrinter& printer, const QImage& picture, PrintSize size,
                           PrintLayout::Placement* placement = nullptr, QString* error = nullptr);
    // The preview window of the page on printer (paper and orientation can
    // be changed there and stay with the printer); modal.
    static void preview(QWidget* parent, QPrinter& printer, const QImage& picture, PrintSize size,
                        const QString& title);
};

} // namespace qiro
