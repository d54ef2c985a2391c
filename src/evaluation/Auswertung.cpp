/*
 * Loads one lot's thickness evaluation from the database into CAuswertung. Run clears all state
 * and reads the lot with its edition rows. It then sets up the combination code, title and column
 * blocks, builds the lines from the lot's measuring points and objects, and selects the whole
 * range. The order matters: the lines are built with the column blocks, and the range selection
 * works on the finished lines.
 */
#include "evaluation/Auswertung.h"

#include "evaluation/EvaluationLines.h"
#include "evaluation/Regulations.h"
#include "persistence/CDb.h"
#include "persistence/PointListLoading.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "records/PointLists.h"
#include "records/Stationing.h"

namespace {

// The lot with its editions. An edition key without a row evaluates with an all-zero
// parameter set (every limit then equals SD), not with the starting values of a new
// edition.
bool LoadLot(CDb& db, int32_t lotId, CBauleistung& lot) {
    if (!GetLot(db, lotId, lot))
        return false;
    return db.Guard(
        [&] {
            ZTVA_Data probe;
            probe.ZTV_Asphalt_ID = lot.ZTV_Asphalt_ID;
            ZTVA_Data found;
            if (!table_access::FindByKey(db.Connection(), ZTVAsphaltTable(), probe, found)) {
                // Only an edition key without a row is replaced; the zeroed record keeps the lot's
                // key.
                ZTVA_Data zero{};
                zero.ED_DS_PA = zero.AD_GR_DE = zero.AD_GR_DS_PA = zero.AD_GR_TS = 0;
                zero.AD_GR_TDS2 = zero.AD_KL_DE3 = zero.AD_KL_DE4 = 0;
                zero.AD_KL_DS_PA = zero.AD_KL_TS = 0;
                zero.ZTV_Asphalt_ID = lot.ZTV_Asphalt_ID;
                lot.ztva = zero;
            }
            return true;
        },
        false);
}

} // namespace

void BauVorSchrift::SetUpRegulation() {
    combinationCode_ = LayerCombinationCode(lot_);
    title_ = RegulationTitle(lot_.ztva, lot_.ztvt, lot_.SpAuswertung);
    columns_ = SetUpColumnBlocks(lot_);
}

void BauVorSchrift::ResetRegulation() {
    lot_ = CBauleistung{};
    combinationCode_ = 0;
    title_.clear();
    columns_ = ColumnBlocks{};
}

void CAuswertung::Reset() {
    ResetRegulation();
    lines_.clear();
    compensationList.clear();
    deductionList.clear();
    deductionSettings = CAbzugsberechnung{};
    itemEnabled = {};
    unitPrices = {};
    billingRangeId_ = -1;
    billingRange_ = CAbrBereich{};
    rangeText_.clear();
    lengthText_.clear();
    pointCount_ = 0;
    stationDisplayMode_ = 1;
    lotName_.clear();
    firstLine_ = 0;
    lastLine_ = -1;
    smallestStationLine_ = largestStationLine_ = -1;
    counts_ = {};
}

bool CAuswertung::Run(int32_t lotId) {
    // Reset runs first, and lot_ is cleared again on failure because LoadLot writes into it. A
    // false result therefore leaves an empty evaluation.
    Reset();
    if (!LoadLot(db_, lotId, lot_)) {
        lot_ = CBauleistung{};
        return false;
    }
    stationDisplayMode_ = StationDisplayKind(StationFormatOf(lot_));
    // The column blocks are set up before BuildLines, which passes them to the line builder.
    SetUpRegulation();
    BuildLines();
    SelectWholeRange();
    lotName_ = lot_.Name;
    return true;
}

void CAuswertung::BuildLines() {
    MesspunktList points;
    BuildPointList(db_, lot_.Bauleistung_ID, points);
    BLObjektList objects;
    LoadLotObjects(db_, lot_.Bauleistung_ID, objects);
    lines_ = BuildEvaluationLines(lot_, columns_, points.Items(), objects.Items());
    // The regional fill works on the finished lines with the same lot and column blocks.
    ApplyRegionalFill(lines_, lot_, columns_);
}
