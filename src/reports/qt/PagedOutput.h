#pragma once

#include <QPageLayout>

class QPagedPaintDevice;
class ReportDocument;

// A4 portrait with 5 mm margins, the printable area of a common office printer; the
// reports lay out their own margins inside it.
QPageLayout ReportPageLayout();

// Draws every page of the document on a printer or PDF writer, one device page each.
// False when the painter cannot start on the device.
bool PrintDocumentPages(ReportDocument& document, QPagedPaintDevice& device, int resolution);
