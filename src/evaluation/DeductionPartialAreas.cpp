/*
 * Backs the wizard page on which the partial areas of the deduction by single values are entered,
 * per item and per point below the limit. Open copies the evaluation's deduction list into
 * `points` and decides which items are enabled and ticked; Load and Refresh then fill the texts.
 * Tick, SetComputed, SetCell and the Leave calls keep the texts in step as the user edits. In
 * computed mode an item's total area is divided by a count; otherwise the top value fills empty
 * fields. CheckGoOn validates the texts, and Save writes settings, defaults and point areas in one
 * transaction.
 */
#include "evaluation/DeductionPartialAreas.h"

#include "base/Printf.h"
#include "evaluation/Auswertung.h"
#include "evaluation/Deduction.h"
#include "evaluation/DeductionWizardPages.h"
#include "evaluation/PointCompensation.h"
#include "evaluation/Regulations.h"
#include "persistence/DefaultsAccess.h"
#include "persistence/ImportTransaction.h"
#include "persistence/LotPartsAccess.h"
#include "records/Stationing.h"

#include <cmath>

namespace {

constexpr const char* kNoItemMessage = "Es muss mindestens eine Schicht aktiviert sein!";
constexpr const char* kEmptyAreaMessage = "Alle aktivierten Eingabefelder für die Teilflächen\n"
                                          "der Einzelwerte müssen gefüllt sein!\n";

// A reference to the point record's area field for an item, so Save can write through it. Any
// index outside the first five means TS2.
float& PointArea(CMesspunktRow& point, int item) {
    switch (item) {
    case kItemTS:
        return point.Flaeche_TS;
    case kItemBS:
        return point.Flaeche_BS;
    case kItemDS:
        return point.Flaeche_DS;
    case kItemDecke:
        return point.Flaeche_Decke;
    case kItemPackage:
        return point.Flaeche_Gesamt;
    default:
        return point.Flaeche_TS2;
    }
}

// A / count with two decimals; empty when the count is below 1.
std::string Share(double area, int count) {
    return count >= 1 ? Printf("%.2f", area / count) : std::string();
}

int CountOf(const std::string& text) {
    return IsNumberText(text) ? static_cast<int>(FieldValue(text)) : 0;
}

bool IsCountText(const std::string& text) {
    // Only whole numbers pass: "3" and "3.0" pass, "3.5" fails. Negative numbers pass here and are
    // cleared later by LeaveCount.
    return IsNumberText(text) && std::floor(FieldValue(text)) == FieldValue(text);
}

} // namespace

bool PartialAreasPage::CellEditable(int point, int item) const {
    const auto i = static_cast<size_t>(item);
    // A cell is editable only when its item is ticked and the point lies below the limit in that
    // item. `points.at` throws for a point index out of range.
    return items[i].ticked && points.at(static_cast<size_t>(point)).below[i] != 0;
}

double PartialAreasPage::ItemTotalArea(int item) const {
    CAbzugsberechnung& settings = evaluation_.deductionSettings;
    // The package is priced over the whole lot. Any other item uses its own area, falling back to
    // the whole lot when that area is 0.
    const double area =
        item == kItemPackage ? settings.Flaeche_GesamtesLos : ItemArea(settings, item);
    return area == 0 ? settings.Flaeche_GesamtesLos : area;
}

int PartialAreasPage::ColumnCount(int item) const {
    return evaluation_.Count(kItemColumn[static_cast<size_t>(item)]);
}

bool PartialAreasPage::Open() {
    // Runs before the deduction list is copied, so the page starts from the list as
    // CompensatePoints leaves it.
    CompensatePoints(evaluation_);
    const CBauleistung& lot = evaluation_.Lot();
    const CAbzugsberechnung& settings = evaluation_.deductionSettings;
    points.clear();
    for (const auto& point : evaluation_.deductionList)
        points.push_back({point.number, point.station, point.areas, point.below});

    const bool surfaceOnly = SurfaceWithoutSingleValues(lot);
    items[kItemTS].enabled = HasTS(lot);
    items[kItemTS2].enabled = HasTS2(lot);
    // BS is offered only outside the regional rule kRegionalLSA. Decke is offered only with BS and
    // with neither F8 nor the 25 rules. The package is offered only with TS or TS2 together with
    // BS or DS.
    items[kItemBS].enabled = HasBS(lot) && lot.SpAuswertung != kRegionalLSA;
    items[kItemDS].enabled = HasDS(lot) && !surfaceOnly;
    items[kItemDecke].enabled = HasBS(lot) && !UsesF8(lot) && !UsesRules25(lot);
    items[kItemPackage].enabled = (HasTS(lot) || HasTS2(lot)) && (HasBS(lot) || HasDS(lot));
    bool anyTicked = false;
    for (int item = 0; item < kItems; ++item) {
        PartialItem& entry = items[static_cast<size_t>(item)];
        // Ticks come from the stored Einzel flags, and only for enabled items. A locked binder is
        // unticked even when its tick is stored.
        entry.ticked = entry.enabled && settings.Einzel[static_cast<size_t>(item)] != 0;
        if (item == kItemBS && BinderLockedByEdition(lot))
            entry.ticked = false;
        anyTicked = anyTicked || entry.ticked;
    }
    // Open fails when there are no points, or when nothing is ticked on a lot for which
    // SurfaceWithoutSingleValues holds.
    if (points.empty() || (!anyTicked && surfaceOnly))
        return false;

    computed = settings.Teilflaeche_berechnen != 0;
    Load();
    for (int item = 0; item < kItems; ++item)
        Refresh(item, true);
    return true;
}

void PartialAreasPage::Load() {
    const CAbzugsberechnung& settings = evaluation_.deductionSettings;
    top = PositiveAmount(settings.Teilflaeche_GesamtesLos);
    for (int item = 0; item < kItems; ++item) {
        const auto i = static_cast<size_t>(item);
        PartialItem& entry = items[i];
        entry.count.clear();
        entry.partial.clear();
        int count = 0;
        if (computed && entry.ticked) {
            count = settings.Anz[i] >= 1 ? settings.Anz[i] : ColumnCount(item);
            entry.count = Printf("%d", count);
        }
        const double area = ItemTotalArea(item);
        if (entry.ticked) {
            // ItemPartialArea is called on a copy, which leaves the evaluation's settings
            // untouched. A stored partial area wins; otherwise the share is used in computed mode,
            // and the top value outside it.
            CAbzugsberechnung copy = settings;
            entry.partial = PositiveAmount(ItemPartialArea(copy, item));
            if (computed && entry.partial.empty())
                entry.partial = Share(area, count);
            if (entry.partial.empty())
                entry.partial = top;
        }
        for (size_t p = 0; p < points.size(); ++p) {
            std::string& cell = points[p].areas[i];
            if (!CellEditable(static_cast<int>(p), item)) {
                cell.clear();
                continue;
            }
            const double stored = FieldValue(evaluation_.deductionList[p].areas[i]);
            cell = PositiveAmount(stored);
            // In computed mode a stored 0 becomes the share: an area of 1200 with a count of 8
            // gives "150.00". Outside computed mode the count is 0 and Share stays empty, so only
            // stored areas show.
            if (computed && stored == 0)
                cell = Share(area, count);
        }
    }
}

void PartialAreasPage::Refresh(int item, bool opening) {
    const auto i = static_cast<size_t>(item);
    PartialItem& entry = items[i];
    if (!entry.ticked) {
        entry.partial.clear();
        entry.count.clear();
        for (auto& point : points)
            point.areas[i].clear();
        return;
    }
    // With a typed top value only empty fields take it; typed partial and cell values stay.
    if (!computed) {
        if (entry.partial.empty())
            entry.partial = top;
        entry.count.clear();
        for (size_t p = 0; p < points.size(); ++p)
            if (CellEditable(static_cast<int>(p), item) && points[p].areas[i].empty())
                points[p].areas[i] = top;
        return;
    }
    const int lines = LinesWithValue(evaluation_, item);
    if (lines < 1) {
        entry.partial.clear();
        entry.count = "0";
        return;
    }
    // On opening the loaded count (a stored one the user chose, else the values of the
    // range) divides the area, so that a changed count survives paging back and forth;
    // ticking an item starts again from the measured lines.
    int divisor = ColumnCount(item);
    // The count shows the lines that hold a value, while the area is divided by the item's column
    // count. An area of 900 over 6 values puts "150.00" into the partial field and into every
    // editable cell, typed ones included.
    entry.count = Printf("%d", lines);
    const int loaded = evaluation_.deductionSettings.Anz[i];
    if (opening && loaded >= 1) {
        divisor = loaded;
        entry.count = Printf("%d", loaded);
    }
    if (divisor < 1)
        return;
    const std::string share = Share(ItemTotalArea(item), divisor);
    entry.partial = share;
    for (size_t p = 0; p < points.size(); ++p)
        if (CellEditable(static_cast<int>(p), item))
            points[p].areas[i] = share;
}

void PartialAreasPage::Tick(int item, bool ticked) {
    PartialItem& entry = items.at(static_cast<size_t>(item));
    if (!entry.enabled)
        return;
    // Set before the loop because CellEditable checks the tick.
    entry.ticked = ticked;
    if (ticked) {
        // The cells of the points below take their stored areas first.
        const auto i = static_cast<size_t>(item);
        for (size_t p = 0; p < points.size(); ++p)
            if (CellEditable(static_cast<int>(p), item))
                points[p].areas[i] =
                    PositiveAmount(FieldValue(evaluation_.deductionList[p].areas[i]));
    }
    // In computed mode Refresh then overwrites these cells with the share; with a top value only
    // empty cells take it.
    Refresh(item, false);
}

void PartialAreasPage::SetComputed(bool computedMode) {
    computed = computedMode;
    // Leaving computed mode clears only the counts, so partial areas and cells keep their shares
    // until they are edited. Entering computed mode reloads everything through Load.
    if (!computed) {
        for (auto& entry : items)
            entry.count.clear();
        return;
    }
    Load();
}

void PartialAreasPage::LeaveTop(const std::string& previous) {
    if (!IsNumberText(top) || FieldValue(top) <= 0) {
        top = previous;
        return;
    }
    top = Printf("%.2f", FieldValue(top));
    // Fields still showing the previous top text follow the new one, and typed fields stay. A
    // previous "10.00" with a typed "12" gives "12.00" in every field that read "10.00".
    for (int item = 0; item < kItems; ++item) {
        const auto i = static_cast<size_t>(item);
        if (!items[i].ticked)
            continue;
        if (items[i].partial == previous)
            items[i].partial = top;
        for (size_t p = 0; p < points.size(); ++p)
            if (CellEditable(static_cast<int>(p), item) && points[p].areas[i] == previous)
                points[p].areas[i] = top;
    }
}

void PartialAreasPage::LeavePartial(int item, const std::string& previous) {
    const auto i = static_cast<size_t>(item);
    std::string& partial = items.at(i).partial;
    if (!IsNumberText(partial))
        return; // kept as typed; "Weiter" names it
    partial = PositiveAmount(FieldValue(partial));
    for (size_t p = 0; p < points.size(); ++p)
        if (CellEditable(static_cast<int>(p), item) && points[p].areas[i] == previous)
            points[p].areas[i] = partial;
}

void PartialAreasPage::LeaveCount(int item, const std::string& previous) {
    const auto i = static_cast<size_t>(item);
    PartialItem& entry = items.at(i);
    if (!entry.count.empty() && !IsCountText(entry.count))
        return; // kept as typed; "Weiter" names it
    const int count = CountOf(entry.count);
    const double area = ItemTotalArea(item);
    // An empty, zero or negative count clears the item's count, its partial area and every cell of
    // the item.
    if (count < 1) {
        entry.count.clear();
        entry.partial.clear();
        for (auto& point : points)
            point.areas[i].clear();
        return;
    }
    entry.count = Printf("%d", count);
    // Cells holding the old share or nothing take the new share, so with an area of 1200, changing
    // the count from 8 to 6 turns "150.00" into "200.00". An invalid previous count gives an empty
    // old share, so then only empty cells change.
    const std::string before = Share(area, CountOf(previous));
    const std::string after = Share(area, count);
    for (size_t p = 0; p < points.size(); ++p) {
        std::string& cell = points[p].areas[i];
        if (CellEditable(static_cast<int>(p), item) && (cell == before || cell.empty()))
            cell = after;
    }
    if (entry.partial.empty() || entry.partial == before)
        entry.partial = after;
}

bool PartialAreasPage::SetCell(int point, int item, const std::string& text) {
    if (!CellEditable(point, item) || !IsNumberText(text) || FieldValue(text) <= 0)
        return false;
    points[static_cast<size_t>(point)].areas[static_cast<size_t>(item)] =
        Printf("%.2f", FieldValue(text));
    return true;
}

PartialAreasCheck PartialAreasPage::CheckGoOn() {
    PartialAreasCheck check;
    const auto invalid = [&](int field, const std::string& text) {
        check.field = field;
        check.message = NotANumberMessage(text);
        return check;
    };
    // Fields are checked in page order and the first bad one is reported. Field 0 is the top
    // value, 1 + item the partial area and 1 + kItems + item the count, so the TS2 count is field
    // 12.
    if (!top.empty() && !IsNumberText(top))
        return invalid(0, top);
    for (int item : kItemPageOrder) {
        const PartialItem& entry = items[static_cast<size_t>(item)];
        if (!entry.partial.empty() && !IsNumberText(entry.partial))
            return invalid(1 + item, entry.partial);
        if (!entry.count.empty() && !IsCountText(entry.count))
            return invalid(1 + kItems + item, entry.count);
    }
    bool anyTicked = false;
    for (const auto& entry : items)
        anyTicked = anyTicked || entry.ticked;
    if (!anyTicked && !SurfaceWithoutSingleValues(evaluation_.Lot())) {
        check.message = kNoItemMessage;
        return check;
    }
    // The ticks are stored in the settings before the empty-cell test, so they stay stored even
    // when that test then fails.
    for (int item = 0; item < kItems; ++item)
        evaluation_.deductionSettings.Einzel[static_cast<size_t>(item)] =
            items[static_cast<size_t>(item)].ticked ? 1 : 0;
    // The first editable empty cell, found by point and then by page order, stops the page.
    for (size_t p = 0; p < points.size(); ++p) {
        for (int item : kItemPageOrder) {
            if (CellEditable(static_cast<int>(p), item) &&
                points[p].areas[static_cast<size_t>(item)].empty()) {
                check.message = kEmptyAreaMessage;
                check.point = static_cast<int>(p);
                return check;
            }
        }
    }
    return check;
}

bool PartialAreasPage::Save() {
    CAuswertung& evaluation = evaluation_;
    CAbzugsberechnung& settings = evaluation.deductionSettings;
    settings.Teilflaeche_GesamtesLos = static_cast<float>(FieldValue(top));
    bool layerTicked = false;
    for (int item = 0; item < kItems; ++item) {
        const auto i = static_cast<size_t>(item);
        // Every item's partial area, tick and count are written, unticked items included; a count
        // that is no number stores 0.
        ItemPartialArea(settings, item) = static_cast<float>(FieldValue(items[i].partial));
        settings.Einzel[i] = items[i].ticked ? 1 : 0;
        settings.Anz[i] = static_cast<int16_t>(CountOf(items[i].count));
        if (item != kItemPackage)
            layerTicked = layerTicked || items[i].ticked;
    }
    settings.Teilflaeche_berechnen = computed ? 1 : 0;

    CDb& db = evaluation.Db();
    // db.defaults changes in memory before the write, so this copy restores it when the
    // transaction fails.
    const CDefaults before = db.defaults;
    // Default ticks are updated only when an item other than the package is ticked, and only for
    // enabled items. The TS2 flag lives outside `row`.
    if (layerTicked) {
        const auto flag = [&](int item) {
            return static_cast<int32_t>(items[static_cast<size_t>(item)].ticked ? 1 : 0);
        };
        const auto take = [&](int item, int32_t& target) {
            if (items[static_cast<size_t>(item)].enabled)
                target = flag(item);
        };
        take(kItemTS, db.defaults.row.Einzel_TS);
        take(kItemBS, db.defaults.row.Einzel_BS);
        take(kItemDS, db.defaults.row.Einzel_DS);
        take(kItemDecke, db.defaults.row.Einzel_Decke);
        take(kItemPackage, db.defaults.row.Einzel_Gesamt);
        take(kItemTS2, db.defaults.Einzel_TS2);
    }
    const int32_t lotId = evaluation.Lot().Bauleistung_ID;
    const bool saved = WriteAllOrNothing(db, [&] {
        if (!ChangeDeduction(db, settings) || (layerTicked && !SaveDefaults(db)))
            return false;
        for (size_t p = 0; p < points.size(); ++p) {
            CMesspunktRow stored;
            // Points are found again by their number read as a float; a point GetPoint does not
            // return is skipped without failing the save.
            if (!GetPoint(db, lotId, static_cast<float>(ParseNumber(points[p].number)), stored))
                continue;
            // Only the areas the page offered are taken; the others stay as stored.
            for (int item = 0; item < kItems; ++item)
                if (CellEditable(static_cast<int>(p), item))
                    PointArea(stored, item) =
                        static_cast<float>(FieldValue(points[p].areas[static_cast<size_t>(item)]));
            if (!ChangePoint(db, stored))
                return false;
        }
        return true;
    });
    if (!saved) {
        db.defaults = before;
        return false;
    }
    // After a successful write the deduction list takes the saved areas, passed through float as
    // they were stored. The indices line up because Open built `points` from this list in order.
    for (size_t p = 0; p < points.size(); ++p)
        for (int item = 0; item < kItems; ++item)
            if (CellEditable(static_cast<int>(p), item))
                evaluation.deductionList[p].areas[static_cast<size_t>(item)] = Printf(
                    "%.2f",
                    static_cast<float>(FieldValue(points[p].areas[static_cast<size_t>(item)])));
    return true;
}
