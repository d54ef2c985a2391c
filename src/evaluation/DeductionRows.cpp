/*
 * Builds the unit-price table and the per-item rows for the single-value deduction.
 * `ComputeUnitPrices` rebuilds the table from the entered layer prices (AEP slots). It derives
 * billing prices (EP slots) by scaling each price with the column's billing thickness over its
 * target thickness. The combined items Decke and package are either scaled from their own column
 * or summed from the layer EPs, depending on `EP_berechnen`. `SetUpRows` recomputes the prices and
 * then sets up one row per type code; each row may replace or clear its layer's EP slot. Finally
 * it indexes, for every item, the deduction-list points flagged below.
 */
#include "base/Printf.h"
#include "evaluation/Auswertung.h"
#include "evaluation/Deduction.h"
#include "evaluation/Regulations.h"
#include "records/Stationing.h"

namespace {

// Slots of the unit-price table.
enum Slot : size_t {
    // Slots 0–5 hold entered prices and slots 6–11 hold derived billing prices; the two groups are
    // not in the same order.
    kAepTS = 0,
    kAepTS2 = 1,
    kAepBS = 2,
    kAepDS = 3,
    kAepDecke = 4,
    kAepPackage = 5,
    kEpBS = 6,
    kEpDecke = 7,
    kEpDS = 8,
    kEpPackage = 9,
    kEpTS = 10,
    kEpTS2 = 11,
};

// The billing unit price slot of each item.
constexpr std::array<size_t, kItems> kItemEpSlot = {kEpTS,    kEpBS,      kEpDS,
                                                    kEpDecke, kEpPackage, kEpTS2};

// Zero or negative prices become empty text, so the later `empty()` checks treat them as missing.
std::string PriceText(double value) {
    return value > 0 ? Printf("%.2f", value) : std::string();
}

double Number(const std::string& text) {
    return ParseNumber(text);
}

// AD / SD · price from the column's block texts; empty unless SD is positive.
std::string BillingPrice(const ColumnBlock& block, double price) {
    const double sd = Number(block.sd);
    if (!(sd > 0))
        return {};
    // Example: billing "3.80", SD "4.00" and price 20 give 3.80 / 4.00 · 20 = "19.00".
    return Printf("%.2f", Number(block.billing) / sd * price);
}

// The type code's item and column; FS has no item.
int ItemOfCode(int code) {
    // The type code is the index into both tables: 0 TS, 1 TS2, 2 BS, 3 DS, 4 FS, 5 Decke, 6
    // package.
    constexpr int items[] = {kItemTS, kItemTS2, kItemBS, kItemDS, -1, kItemDecke, kItemPackage};
    return items[code];
}

int ColumnOfCode(int code) {
    constexpr int columns[] = {kColumnTS, kColumnTS2,   kColumnBS,     kColumnDS,
                               kColumnFS, kColumnDecke, kColumnPackage};
    return columns[code];
}

} // namespace

void ComputeUnitPrices(CAuswertung& evaluation) {
    const CAbzugsberechnung& s = evaluation.deductionSettings;
    CEinheitspreisTabelle& p = evaluation.unitPrices;
    // The table is cleared first so that slots whose conditions fail below stay empty instead of
    // keeping values from an earlier call.
    p = {};
    const double ts = s.AEP_TS;
    const double ts2 = s.AEP_TS2;
    const double bs = s.AEP_BS;
    const double ds = s.AEP_DS;
    p[kAepTS] = PriceText(ts);
    p[kAepTS2] = PriceText(ts2);
    p[kAepBS] = PriceText(bs);
    p[kAepDS] = PriceText(ds);
    // Decke gets a price only when BS has a positive price and single-value deduction for Decke is
    // chosen. Example: BS 12.50 and DS 8.00 give "20.50".
    if (bs > 0 && s.Einzel[kItemDecke])
        p[kAepDecke] = Printf("%.2f", bs + ds);
    // The package needs a TS or TS2 price and a positive BS + DS price; its price is the sum of
    // all four.
    if ((ts > 0 || ts2 > 0) && bs + ds > 0)
        p[kAepPackage] = Printf("%.2f", ts + ts2 + bs + ds);
    // A combined price that prints as "0.00" counts as no price, matching `PriceText`.
    for (size_t slot : {kAepDecke, kAepPackage})
        if (p[slot] == "0.00")
            p[slot].clear();

    // TS and TS2 also require SD text in their column. BS and DS only require a price, because
    // `BillingPrice` already returns empty without a positive SD.
    if (!evaluation.Column(kColumnTS).sd.empty() && !p[kAepTS].empty())
        p[kEpTS] = BillingPrice(evaluation.Column(kColumnTS), ts);
    if (!evaluation.Column(kColumnTS2).sd.empty() && !p[kAepTS2].empty())
        p[kEpTS2] = BillingPrice(evaluation.Column(kColumnTS2), ts2);
    if (!p[kAepBS].empty())
        p[kEpBS] = BillingPrice(evaluation.Column(kColumnBS), bs);
    if (!p[kAepDS].empty())
        p[kEpDS] = BillingPrice(evaluation.Column(kColumnDS), ds);
    // A package without a target thickness has no billing unit price by thickness.
    if (!p[kAepDecke].empty()) {
        // This must run after the layer EPs above. With `EP_berechnen` set, the summed price is
        // scaled by the Decke column; otherwise the BS and DS billing prices are added, e.g. 11.88
        // + 8.00 = "19.88".
        p[kEpDecke] = s.EP_berechnen ? BillingPrice(evaluation.Column(kColumnDecke), bs + ds)
                                     : Printf("%.2f", Number(p[kEpBS]) + Number(p[kEpDS]));
    }
    if (!p[kAepPackage].empty()) {
        p[kEpPackage] = s.EP_berechnen
                            ? BillingPrice(evaluation.Column(kColumnPackage), ts + ts2 + bs + ds)
                            : Printf("%.2f", Number(p[kEpTS]) + Number(p[kEpTS2]) +
                                                 Number(p[kEpBS]) + Number(p[kEpDS]));
    }
}

// Empty when the item has no billing price.
const std::string& ItemEP(const CAuswertung& evaluation, int item) {
    return evaluation.unitPrices[kItemEpSlot[static_cast<size_t>(item)]];
}

// The factor is 3.75 by default, and 4.5 for Decke and package rows under the 25 rules.
void SetUpRow(CAuswertung& evaluation, int typeCode, CAbzugszeile& row) {
    row = CAbzugszeile{};
    row.factor = 3.75;
    if ((typeCode == kTypeDecke || typeCode == kTypePackage) && UsesRules25(evaluation.Lot()))
        row.factor = 4.5;
    row.factorText = Printf("%.2f", row.factor);
    const int item = ItemOfCode(typeCode);
    // FS has no item, so the row is reset again and the factor set above is dropped.
    if (item < 0) {
        row = CAbzugszeile{};
        return;
    }
    row.block = evaluation.Column(ColumnOfCode(typeCode));
    row.enabled = evaluation.itemEnabled[static_cast<size_t>(item)];
    // Without a positive SD the row keeps its block and enabled flag, but the price table is left
    // as `ComputeUnitPrices` made it.
    if (!(Number(row.block.sd) > 0))
        return;
    const CAbzugsberechnung& s = evaluation.deductionSettings;
    CEinheitspreisTabelle& p = evaluation.unitPrices;
    // Clears the slot first, so a disabled layer or a zero price removes the EP that
    // `ComputeUnitPrices` set.
    const auto layerPrice = [&](size_t slot, float price) {
        p[slot].clear();
        if (row.enabled && price != 0)
            p[slot] = BillingPrice(row.block, price);
    };
    switch (typeCode) {
    case kTypeTS:
        layerPrice(kEpTS, s.AEP_TS);
        break;
    case kTypeTS2:
        layerPrice(kEpTS2, s.AEP_TS2);
        break;
    case kTypeBS:
        layerPrice(kEpBS, s.AEP_BS);
        break;
    case kTypeDS:
        layerPrice(kEpDS, s.AEP_DS);
        break;
    // Combined EPs are kept from `ComputeUnitPrices` and only removed when the item is disabled.
    // They are not re-summed from layer EPs cleared above.
    case kTypeDecke:
        if (!row.enabled)
            p[kEpDecke].clear();
        break;
    case kTypePackage:
        if (!row.enabled)
            p[kEpPackage].clear();
        break;
    default:
        break;
    }
}

void SetUpRows(CAuswertung& evaluation, CAbzugszeilen& rows) {
    // Prices are recomputed first so that each `SetUpRow` starts from a complete table.
    ComputeUnitPrices(evaluation);
    for (int code : {kTypeTS, kTypeTS2, kTypeBS, kTypeDS, kTypeDecke, kTypePackage})
        SetUpRow(evaluation, code, rows.rows[static_cast<size_t>(ItemOfCode(code))]);
    // For each item, the points flagged below are recorded as deduction-list indices, once in list
    // order and once keyed by point number.
    for (int item = 0; item < kItems; ++item) {
        auto& positions = rows.pointsBelow[static_cast<size_t>(item)];
        auto& byNumber = rows.pointsBelowByNumber[static_cast<size_t>(item)];
        positions.clear();
        byNumber.clear();
        const auto& list = evaluation.deductionList;
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].below[static_cast<size_t>(item)])
                continue;
            positions.push_back(static_cast<int>(i));
            byNumber.emplace(list[i].number, static_cast<int>(i));
        }
    }
}

// Returns 0 for an empty deduction list.
int CountBelow(const CAuswertung& evaluation, int item) {
    int count = 0;
    for (const auto& point : evaluation.deductionList)
        count += point.below[static_cast<size_t>(item)] ? 1 : 0;
    return count;
}
