#pragma once

#include "persistence/CDb.h"
#include "reports/LotDataDocument.h"
#include "reports/PrintSetup.h"
#include "reports/SheetDocument.h"

#include <memory>

// The print jobs of the selection view.

// Every sheet of the store's current lot in the order of their numbers, as one job
// ("Aufmassblatt"), with the print options of the default settings and the installation's
// letterhead.
class LotSheetsJob {
public:
    explicit LotSheetsJob(CDb& db);
    LotSheetsJob(const LotSheetsJob&) = delete;
    LotSheetsJob& operator=(const LotSheetsJob&) = delete;

    // False when the lot has no sheets, or a sheet cannot be read (its message was shown).
    bool Load();
    SheetDocument& Document() { return document_; }

private:
    CDb& db_;
    PrintSetup setup_; // read by the document while it draws
    SheetDocument document_;
};

// The data sheet of a lot ("Bauleistung"); null when the lot cannot be read.
std::unique_ptr<LotDataDocument> LotDataJob(CDb& db, int32_t lotId);
