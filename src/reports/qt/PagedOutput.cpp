/*
 * Sets up the A4 page layout and prints a ReportDocument on a paged device: Prepare runs once on a
 * surface, then each page is drawn on a new surface sharing the same painter.
 */
#include "reports/qt/PagedOutput.h"

#include "reports/ReportDocument.h"
#include "reports/qt/QPainterSurface.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

QPageLayout ReportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5),
                       QPageLayout::Millimeter);
}

bool PrintDocumentPages(ReportDocument& document, QPagedPaintDevice& device, int resolution) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    {
        QPainterSurface surface = QPainterSurface::ForPagedDevice(painter, device, resolution);
        // Prepare runs before PageCount is read; the surface for it is scoped to end before page
        // drawing starts.
        document.Prepare(surface);
    }
    const int pages = document.PageCount();
    for (int page = 1; page <= pages; ++page) {
        // A device starts on its first page, so a new page is needed only from the second page on.
        if (page > 1)
            device.newPage();
        QPainterSurface surface = QPainterSurface::ForPagedDevice(painter, device, resolution);
        document.DrawPage(surface, page);
    }
    // The result of ending the painter is what the caller receives.
    return painter.end();
}
