/*
 * Runs the single-value compensation of an evaluation and formats its report lines.
 * CompensatePoints turns each measurement line into a point and tests it against the item limits
 * with TestBelow. CompensatePoint then moves surplus between items through MovePointSurplus, and
 * the point is filed in the compensation list, the deduction list, both or neither.
 * CompensationLines reads the compensation list afterwards, so CompensatePoints must run first.
 * Both depend on itemEnabled, which SetItemEnabled resets at the start of every run.
 */
#include "evaluation/PointCompensation.h"

#include "base/Printf.h"
#include "evaluation/Auswertung.h"
#include "evaluation/Regulations.h"
#include "persistence/LotPartsAccess.h"
#include "records/Stationing.h"

#include <algorithm>
#include <map>

namespace {

// The limit and the SD are kept as texts in the item's column, and kItemColumn maps an item to
// that column.
float ItemLimit(const CAuswertung& evaluation, int item) {
    return static_cast<float>(ParseNumber(evaluation.Column(kItemColumn[item]).limit));
}

float ItemSd(const CAuswertung& evaluation, int item) {
    return static_cast<float>(ParseNumber(evaluation.Column(kItemColumn[item]).sd));
}

void SetItemEnabled(CAuswertung& evaluation) {
    const CBauleistung& lot = evaluation.Lot();
    auto& enabled = evaluation.itemEnabled;
    enabled = {};
    enabled[kItemTS] = HasTS(lot);
    enabled[kItemTS2] = HasTS2(lot);
    enabled[kItemBS] = HasBS(lot);
    // Decke is enabled exactly when BS is.
    enabled[kItemDecke] = HasBS(lot);
    enabled[kItemDS] = HasDS(lot);
    // The package item needs a TS layer (TS or TS2) together with a BS or DS layer.
    enabled[kItemPackage] = (HasTS(lot) || HasTS2(lot)) && (HasBS(lot) || HasDS(lot));
}

// Moves surplus of item s above its SD to item t below its limit.
void MovePointSurplus(CAbrechnungszeile& point, const CAuswertung& evaluation, int s, int t,
                      PointTransfer pair) {
    const auto si = static_cast<size_t>(s);
    const auto ti = static_cast<size_t>(t);
    float& source = point.values[si];
    float& target = point.values[ti];
    const float targetLimit = ItemLimit(evaluation, t);
    if (!(source > 0) || !(target > 0) || !evaluation.itemEnabled[si] ||
        !evaluation.itemEnabled[ti] || !(target < targetLimit))
        return;
    const float d = source - ItemSd(evaluation, s);
    if (!(d > 0))
        return;
    // Example: BS is 5.0 with SD 4.0, and TS2 is 9.5 with limit 10. Then d = 1.0 and m = min(1.0,
    // 0.5) = 0.5, so BS becomes 4.5, TS2 becomes 10.0 and the BS-to-TS2 transfer is 0.5. The
    // transfer slot is overwritten, not added to.
    const float m = std::min(d, targetLimit - target);
    point.transfers[static_cast<size_t>(pair)] = m;
    point.compensated[ti] = 1;
    source = RoundTwoDecimals(source - m);
    target = RoundTwoDecimals(target + m);
}

// Number texts of the lines are whole numbers ("%d").
bool FollowsDirectly(const std::string& number, const std::vector<CAbrechnungszeile>& listed) {
    // Say the last listed point is numbered 12. A ditto line numbered 13 keeps the ditto mark, but
    // one numbered 14 gets the last station written out.
    return !listed.empty() && ParseNumber(number) == ParseNumber(listed.back().number) + 1;
}

std::string OneDecimalIfPositive(float value) {
    return value > 0 ? Printf("%.1f", value) : std::string();
}

} // namespace

float RoundTwoDecimals(float value) {
    // The 0.5 is a double, so the sum is formed in double before it is truncated: 3.456 gives
    // 346.1, then 346, then 3.46.
    return static_cast<float>(static_cast<int>(value * 100.0f + 0.5) / 100.0);
}

int TestBelow(CAbrechnungszeile& point, const CAuswertung& evaluation) {
    int first = -1;
    for (int item = 0; item < kItems; ++item) {
        const auto i = static_cast<size_t>(item);
        // Flags of disabled items are cleared too, so a repeated call keeps no stale flag. A value
        // of zero or less is never below.
        point.below[i] = 0;
        if (!evaluation.itemEnabled[i])
            continue;
        if (point.values[i] > 0 && point.values[i] < ItemLimit(evaluation, item)) {
            point.below[i] = 1;
            if (first < 0)
                first = item;
        }
    }
    return first;
}

void CompensatePoint(CAbrechnungszeile& point, const CAuswertung& evaluation) {
    const bool onlyAbove = evaluation.Lot().Ausgleich_nur1Schicht != 0;
    // The order matters: TS2 is filled from BS before its own surplus above SD is moved on to TS.
    // Under the 25 rules DS never gives surplus.
    if (UsesRules25(evaluation.Lot())) {
        MovePointSurplus(point, evaluation, kItemBS, kItemTS2, kBSToTS2);
        MovePointSurplus(point, evaluation, kItemTS2, kItemTS, kTS2ToTS);
        if (!onlyAbove)
            MovePointSurplus(point, evaluation, kItemBS, kItemTS, kBSToTS);
        return;
    }
    MovePointSurplus(point, evaluation, kItemDS, kItemBS, kDSToBS);
    MovePointSurplus(point, evaluation, kItemBS, kItemTS2, kBSToTS2);
    MovePointSurplus(point, evaluation, kItemTS2, kItemTS, kTS2ToTS);
    // When Ausgleich_nur1Schicht is set, only the moves between neighbours in the order DS, BS,
    // TS2, TS are kept.
    if (!onlyAbove) {
        MovePointSurplus(point, evaluation, kItemDS, kItemTS2, kDSToTS2);
        MovePointSurplus(point, evaluation, kItemDS, kItemTS, kDSToTS);
        MovePointSurplus(point, evaluation, kItemBS, kItemTS, kBSToTS);
    }
}

void CompensatePoints(CAuswertung& evaluation) {
    SetItemEnabled(evaluation);
    evaluation.compensationList.clear();
    evaluation.deductionList.clear();
    // The measuring points of the lot by number, read once when the first point is listed.
    std::map<float, CMesspunktRow> stored;
    bool storedRead = false;
    std::string lastStation; // of the nearest earlier line with a station
    for (const auto& line : evaluation.Lines()) {
        if (line.object)
            continue;
        CAbrechnungszeile point;
        point.number = line.number;
        point.station = line.station;
        if (line.station == kDittoMark) {
            if (!FollowsDirectly(line.number, evaluation.deductionList))
                point.station = lastStation;
        } else if (!line.station.empty()) {
            // lastStation also takes stations from lines that end up unlisted, so a ditto may
            // resolve to one of them.
            lastStation = line.station;
        }
        for (int item = 0; item < kItems; ++item)
            point.values[static_cast<size_t>(item)] =
                line.values[static_cast<size_t>(kItemColumn[item])];
        point.valuesBefore = point.values;

        if (TestBelow(point, evaluation) < 0)
            continue;
        // Only points below in TS, BS or TS2 are compensated. A point that is below only in
        // another item goes straight to the deduction list.
        if (point.below[kItemTS] || point.below[kItemBS] || point.below[kItemTS2]) {
            CompensatePoint(point, evaluation);
            evaluation.compensationList.push_back(point);
            // The point is tested again after the moves. One that is no longer below in any item
            // stays out of the deduction list.
            if (TestBelow(point, evaluation) < 0)
                continue;
        }

        // The stored points are read at most once per run, and only when some point reaches the
        // deduction list. When an LfdNr repeats, emplace keeps the first row.
        if (!storedRead) {
            for (auto& row : ListPoints(evaluation.Db(), evaluation.Lot().Bauleistung_ID))
                stored.emplace(row.LfdNr, std::move(row));
            storedRead = true;
        }
        CMesspunktRow measuringPoint;
        const auto found = stored.find(static_cast<float>(ParseNumber(point.number)));
        // Without a stored point, the areas are formatted from a default-constructed row.
        if (found != stored.end())
            measuringPoint = found->second;
        point.areas = {Printf("%.2f", measuringPoint.Flaeche_TS),
                       Printf("%.2f", measuringPoint.Flaeche_BS),
                       Printf("%.2f", measuringPoint.Flaeche_DS),
                       Printf("%.2f", measuringPoint.Flaeche_Decke),
                       Printf("%.2f", measuringPoint.Flaeche_Gesamt),
                       Printf("%.2f", measuringPoint.Flaeche_TS2)};
        evaluation.deductionList.push_back(std::move(point));
    }
}

std::vector<CompensationLine> CompensationLines(const CAuswertung& evaluation, int item) {
    std::vector<CompensationLine> lines;
    const auto i = static_cast<size_t>(item);
    const double limit = ParseNumber(evaluation.Column(kItemColumn[i]).limit);
    for (const auto& point : evaluation.compensationList) {
        if (!point.compensated[i])
            continue;
        CompensationLine line;
        line.number = point.number;
        line.before = OneDecimalIfPositive(point.valuesBefore[i]);
        const auto& moved = point.transfers;
        // Only TS, TS2 and BS are ever targets of a move, so any other item yields no lines.
        if (item == kItemTS) {
            line.fromTS2 = OneDecimalIfPositive(moved[kTS2ToTS]);
            line.fromBS = OneDecimalIfPositive(moved[kBSToTS]);
            line.fromDS = OneDecimalIfPositive(moved[kDSToTS]);
        } else if (item == kItemTS2) {
            line.fromBS = OneDecimalIfPositive(moved[kBSToTS2]);
            line.fromDS = OneDecimalIfPositive(moved[kDSToTS2]);
        } else if (item == kItemBS) {
            line.fromDS = OneDecimalIfPositive(moved[kDSToBS]);
        }
        line.after = Printf("%.1f", point.values[i]);
        const double shortfall = limit - point.values[i];
        // Example: a limit of 10 and a value of 9.5 after compensation give "0.50". At or above
        // the limit the cell stays empty.
        line.shortfall = shortfall > 0 ? Printf("%.2f", shortfall) : std::string();
        lines.push_back(std::move(line));
    }
    return lines;
}
