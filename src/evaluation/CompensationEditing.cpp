/*
 * Helpers of the compensation dialog: the text formats of its number fields, the regional lock of
 * the one-layer mode, the place it opens with, a fresh automatic calculation, and the way its
 * result goes back into the lot and the database. PrepareCompensationForDialog sets up the
 * compensation the dialog starts from. StoreCompensationInLot copies the shown result into a lot.
 * SaveCompensation writes that lot, reads it back and fills the compensation again from the
 * evaluation.
 */
#include "evaluation/CompensationEditing.h"

#include "base/Printf.h"
#include "evaluation/Auswertung.h"
#include "persistence/ImportTransaction.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/ValueListAccess.h"
#include "records/Stationing.h"

namespace {

// Regional rule of the lot: Sachsen-Anhalt.
constexpr int32_t kRegionalLSA = 2;

// Pointers into `lot` in remark-line order, so remark i lands in AD_Bemerk(i+1). They are valid
// only while `lot` lives.
std::array<std::string*, kRemarkLines> RemarkColumns(CBauleistung& lot) {
    return {&lot.AD_Bemerk1, &lot.AD_Bemerk2,  &lot.AD_Bemerk3,  &lot.AD_Bemerk4,
            &lot.AD_Bemerk5, &lot.AD_Bemerk6,  &lot.AD_Bemerk7,  &lot.AD_Bemerk8,
            &lot.AD_Bemerk9, &lot.AD_Bemerk10, &lot.AD_Bemerk11, &lot.AD_Bemerk12};
}

} // namespace

bool OneLayerChoiceLocked(const CBauleistung& lot) {
    return lot.SpAuswertung == kRegionalLSA;
}

void ApplyCompensationModeRule(CBauleistung& lot) {
    if (OneLayerChoiceLocked(lot))
        lot.Ausgleich_nur1Schicht = 0;
}

std::string TargetText(double sd) {
    return Printf("%.1f", sd);
}

std::string MeanText(double ist) {
    return Printf("%.2f", ist);
}

std::string AmountText(double value) {
    // Unlike PositiveText, negative amounts are shown; only exactly 0 gives an empty text.
    return value != 0 ? Printf("%.2f", value) : std::string();
}

std::string PositiveText(double value) {
    return value > 0 ? Printf("%.2f", value) : std::string();
}

std::string TypedThicknessText(const std::string& typed) {
    return PositiveText(ParseNumber(typed));
}

// SD 4 with Ist 0 clears both values, so a half-typed row shows no balance.
void UpdateFreeRowBalance(CAusgleichZeile& row) {
    if (row.SD > 0 && row.Ist > 0) {
        row.ComputeSurplusAndShortfall();
    } else {
        row.Mehr = 0;
        row.Minder = 0;
    }
}

std::string CompensationPlace(CDb& db, const CBauleistung& lot) {
    if (!lot.AD_Ort.empty())
        return lot.AD_Ort;
    if (!lot.Auswertungsort.empty())
        return lot.Auswertungsort;
    return DefaultEvaluationPlace(db);
}

// The lot is copied in first because Compute reads its rules and its one-layer setting.
void RecomputeCompensation(CAusgleichsberechnung& compensation, const CBauleistung& lot) {
    compensation.lot = lot;
    compensation.Compute();
    compensation.AddMinimumThicknessRemarks();
}

void PrepareCompensationForDialog(CAusgleichsberechnung& compensation, const CBauleistung& lot,
                                  const std::string& place) {
    compensation.place = place;
    // Without autom_Berechnung only the lot is replaced. The layers, rows and remarks already in
    // `compensation` stay as the shown results.
    if (lot.autom_Berechnung)
        RecomputeCompensation(compensation, lot);
    else
        compensation.lot = lot;
}

void StoreCompensationInLot(const CAusgleichsberechnung& compensation, CBauleistung& lot) {
    using Index = CAusgleichsberechnung::LayerIndex;
    const bool automatic = lot.autom_Berechnung != 0;
    // In automatic mode every result becomes 0; otherwise it is the shown value as float.
    const auto stored = [automatic](double value) {
        return automatic ? 0.0f : static_cast<float>(value);
    };
    lot.AD_Tragschicht = stored(compensation.Layer(Index::kTS).AD);
    lot.AD_Tragschicht2 = stored(compensation.Layer(Index::kTS2).AD);
    lot.AD_Abi1 = stored(compensation.Layer(Index::kBS).AD);
    lot.AD_Deckschicht = stored(compensation.Layer(Index::kDS).AD);
    lot.AD_Fundchicht = stored(compensation.Layer(Index::kFS).AD);
    const CAusgleichZeile& first = compensation.freeRows[0];
    const CAusgleichZeile& second = compensation.freeRows[1];
    lot.Soll_OB2 = stored(first.SD);
    lot.Ist_OB2 = stored(first.Ist);
    lot.AD_OB2 = stored(first.AD);
    lot.Name_OB2 = automatic ? std::string() : compensation.freeRowNames[0];
    lot.Soll_OB1 = stored(second.SD);
    lot.Ist_OB1 = stored(second.Ist);
    lot.AD_OB1 = stored(second.AD);
    lot.Name_OB1 = automatic ? std::string() : compensation.freeRowNames[1];
    const auto columns = RemarkColumns(lot);
    // Only the lines in use; texts left behind beyond them are not results.
    for (size_t i = 0; i < columns.size(); ++i)
        *columns[i] = automatic || static_cast<int>(i) >= compensation.remarkCount
                          ? std::string()
                          : compensation.remarks[i];
    lot.AD_Ort = compensation.place;
    lot.AD_Datum = compensation.date;
}

bool SaveCompensation(CDb& db, CAuswertung& evaluation, CBauleistung& lot,
                      CAusgleichsberechnung& compensation, const CBauleistung& edited) {
    CBauleistung stored = edited;
    if (!WriteAllOrNothing(db, [&] { return ChangeLot(db, stored); }))
        return false;
    CBauleistung reread;
    // Reading the lot back makes memory hold what the database holds. If the read fails, the copy
    // that was written is used instead.
    if (GetLot(db, stored.Bauleistung_ID, reread))
        stored = reread;
    lot = stored;
    evaluation.Lot() = stored;
    compensation.Fill(evaluation);
    return true;
}
