#pragma once

#include <cstdint>

class CDb;
class QWidget;

// The print preview of a lot's master data on one page (print job "Bauleistung"), as the lot
// dialog's "Druckvorschau" asks for it. Nothing is shown when the lot cannot be read.
void ShowLotDataPreview(CDb& db, int32_t lotId, QWidget* parent);
