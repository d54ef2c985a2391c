/*
 * Loads a lot's data sheet, wraps it in a LotDataDocument and shows it in a modal Qt print
 * preview. Each paint request prints the document's pages at the resolution of the printer it is
 * given.
 */
#include "capture/ui/LotDataPreview.h"

#include "reports/LotDataDocument.h"
#include "reports/qt/PagedOutput.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

void ShowLotDataPreview(CDb& db, int32_t lotId, QWidget* parent) {
    LotDataSheetData data;
    if (!LoadLotDataSheet(db, lotId, data))
        return;
    LotDataDocument document(std::move(data));
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ReportPageLayout());
    printer.setDocName(QString::fromStdString(document.Title()));
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName("lotDataPreview");
    // exec below runs the preview inside this function while document still exists; each repaint
    // of the preview calls this lambda again.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&document](QPrinter* target) {
                         PrintDocumentPages(document, *target, target->resolution());
                     });
    preview.exec();
}
