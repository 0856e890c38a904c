/*
 * Prints one picture on one page. print() shows the system dialog and then hands over to
 * printTo(). printTo() either writes a PDF file through PrintLayout::writePdf or paints on the
 * printer through PrintLayout::paint. preview() paints the same page in Qt's preview dialog
 * whenever it asks.
 */
#include "PagePrinter.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace qiro {

PagePrinter::Outcome PagePrinter::print(QWidget* parent, QPrinter& printer, const QImage& picture,
                                        PrintSize size, PrintLayout::Placement* placement,
                                        QString* error)
{
    QPrintDialog dialog(&printer, parent);
    // Page ranges are turned off in the dialog since there is only ever one page.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted) return Outcome::Cancelled;
    return printTo(printer, picture, size, placement, error);
}

PagePrinter::Outcome PagePrinter::printTo(QPrinter& printer, const QImage& picture, PrintSize size,
                                          PrintLayout::Placement* placement, QString* error)
{
    // A PDF printer with a file name goes through writePdf, which fills error itself; this path
    // never reaches the message below.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return PrintLayout::writePdf(printer.outputFileName(), picture, printer.pageLayout(), size,
                                     printer.resolution(), placement, error)
                   ? Outcome::Printed
                   : Outcome::Failed;
    // A paint that succeeds still fails when the printer reports an error or an abort afterwards.
    if (PrintLayout::paint(printer, picture, size, placement) &&
        printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted)
        return Outcome::Printed;
    if (error)
        *error = QStringLiteral("the printer %1 did not take the page").arg(printer.printerName());
    return Outcome::Failed;
}

void PagePrinter::preview(QWidget* parent, QPrinter& printer, const QImage& picture, PrintSize size,
                          const QString& title)
{
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    // The lambda holds picture and size by reference, which stays valid because exec() is modal
    // and returns before this function does.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&](QPrinter* p) { PrintLayout::paint(*p, picture, size); });
    dialog.exec();
}

} // namespace qiro
