/*
 * Builds the two print jobs of the selection view: all sheets of the current lot as one sheet
 * document, or a lot's data sheet.
 */
#include "app/SelectionPrinting.h"

// setup_ is declared before document_, so it is built first and can be handed to the document.
LotSheetsJob::LotSheetsJob(CDb& db)
    : db_(db), setup_(ProgramPrintSetup(db.defaults.row)), document_(db, setup_) {}

bool LotSheetsJob::Load() {
    if (db_.currentLot == -1)
        return false;
    const auto sheets = SheetsInPrintOrder(db_, db_.currentLot);
    if (sheets.empty())
        return false;
    for (int32_t sheet : sheets)
        if (!document_.AddSheet(sheet))
            return false;
    return true;
}

std::unique_ptr<LotDataDocument> LotDataJob(CDb& db, int32_t lotId) {
    LotDataSheetData data;
    if (!LoadLotDataSheet(db, lotId, data))
        return nullptr;
    return std::make_unique<LotDataDocument>(std::move(data));
}
