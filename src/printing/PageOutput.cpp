/*
 * Sends laid-out pages to the system printer, a print preview or a PDF file the user names, each
 * through a standard Qt dialog. The local setUp gives every printer the same A4 portrait full-page
 * setup, so the scaling in paintPages matches the paper it paints on.
 */
#include "printing/PageOutput.h"

#include "printing/PageRenderer.h"
#include "printing/PrintWindowCaptions.h"

#include <QDir>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace kolbrix::printing
{

namespace
{
void setUp(QPrinter& printer, const QString& job)
{
    printer.setDocName(job);
    // Full-page mode puts the painter's origin at the paper corner rather than inside the printer
    // margins, so paintPages scales over the whole sheet.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}
} // namespace

bool PageOutput::hasPrinter() const
{
    return !QPrinterInfo::availablePrinters().isEmpty();
}

bool PageOutput::print(QWidget* parent, const std::vector<Page>& pages, const QString& job,
                       bool withDialog)
{
    // When no printer is installed, print returns false before any dialog opens.
    if (!hasPrinter())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, job);
    if (withDialog) {
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    return paintPages(printer, pages);
}

void PageOutput::preview(QWidget* parent, const std::vector<Page>& pages)
{
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, QString());
    QPrintPreviewDialog dialog(&printer, parent);
    // The lambda holds pages by reference, which holds up only because exec() below blocks until
    // the preview closes; the preview may call it again each time it repaints.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&pages](QPrinter* p) { paintPages(*p, pages); });
    dialog.exec();
}

std::optional<QString> PageOutput::pdfFile(QWidget* parent, const QString& suggestedName)
{
    const QString file = QFileDialog::getSaveFileName(
        parent, QString(), QDir::home().filePath(suggestedName), QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty())
        return std::nullopt;
    // "report" becomes "report.pdf", while "Report.PDF" is kept as typed because the check ignores
    // case.
    return file.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)
               ? file
               : file + QStringLiteral(".pdf");
}

} // namespace kolbrix::printing
