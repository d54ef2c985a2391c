/*
 * Holds the models of the deduction wizard's pages 1, 2 and 4, plus the helpers that check and
 * format number fields. Page 1 loads the lot's settings into `evaluation.deductionSettings`, shows
 * layer names, prices and currencies, and on saving chooses between adding and changing the stored
 * row through `newSettings`. New settings also take their flags from the Standard defaults. Page 2
 * starts from those settings, edits the total and per-item mean areas, and on saving changes the
 * row and the Standard row's mean flags in one transaction. Page 2 only calls `ChangeDeduction`,
 * so its save relies on page 1 having chosen add or change. Page 4 supplies headings and saves or
 * reloads the settings.
 */
#include "evaluation/DeductionWizardPages.h"

#include "base/Printf.h"
#include "evaluation/Auswertung.h"
#include "evaluation/DeductionResult.h"
#include "evaluation/LayerCatalogues.h"
#include "evaluation/Regulations.h"
#include "persistence/DefaultsAccess.h"
#include "persistence/ImportTransaction.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ValueListAccess.h"
#include "records/Stationing.h"

#include <cctype>

namespace {

// Only spaces and tabs are trimmed; an all-blank text becomes empty.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A stored value as a field shows it: two decimals, empty when not positive.
std::string Shown(float value) {
    return PositiveAmount(value);
}

// Page 2's positions: TS, TS2, BS, DS, Decke.
constexpr std::array<int, 5> kMeanPositions = {kItemTS, kItemTS2, kItemBS, kItemDS, kItemDecke};

std::vector<std::pair<int, std::string>> Currencies(CDb& db) {
    std::vector<std::pair<int, std::string>> currencies;
    // An empty list is the fallback value handed to `Guard`.
    const auto rows =
        db.Guard([&] { return WaehrungList().All(db.Connection()); }, std::vector<CWaehrung>{});
    for (const auto& row : rows)
        currencies.emplace_back(row.Waehrungs_ID, row.Waehrung);
    return currencies;
}

bool HasCurrency(const PricesPage& page, int key) {
    for (const auto& [currencyKey, text] : page.currencies)
        if (currencyKey == key)
            return true;
    return false;
}

// New settings take the item choices of the Standard row and count the points per item.
void TakeDefaults(CAuswertung& evaluation) {
    CAbzugsberechnung& settings = evaluation.deductionSettings;
    const CDefaults& defaults = evaluation.Db().defaults;
    settings.Mittel[kItemTS] = defaults.row.Mittel_TS;
    settings.Mittel[kItemBS] = defaults.row.Mittel_BS;
    settings.Mittel[kItemDS] = defaults.row.Mittel_DS;
    settings.Mittel[kItemDecke] = defaults.row.Mittel_Decke;
    settings.Mittel[kItemTS2] = defaults.Mittel_TS2;
    settings.Einzel[kItemTS] = defaults.row.Einzel_TS;
    settings.Einzel[kItemBS] = defaults.row.Einzel_BS;
    settings.Einzel[kItemDS] = defaults.row.Einzel_DS;
    settings.Einzel[kItemDecke] = defaults.row.Einzel_Decke;
    settings.Einzel[kItemPackage] = defaults.row.Einzel_Gesamt;
    settings.Einzel[kItemTS2] = defaults.Einzel_TS2;
    settings.Teilflaeche_berechnen = defaults.row.Teilflaeche_berechnen;
    settings.EP_berechnen = defaults.row.EP_berechnen;
    for (int item = 0; item < kItems; ++item)
        settings.Anz[static_cast<size_t>(item)] =
            static_cast<int16_t>(LinesWithValue(evaluation, item));
}

} // namespace

std::string PositiveAmount(double value) {
    return value > 0 ? Printf("%.2f", value) : std::string();
}

// Accepts an optional sign, digits and at most one comma or point. For example "1,5" and "-2."
// pass, while "1.2.3", "-", "." and "" fail.
bool IsNumberText(const std::string& text) {
    const std::string trimmed = Trimmed(text);
    size_t i = 0;
    if (i < trimmed.size() && (trimmed[i] == '-' || trimmed[i] == '+'))
        ++i;
    int digits = 0;
    int separators = 0;
    for (; i < trimmed.size(); ++i) {
        const char c = trimmed[i];
        if (std::isdigit(static_cast<unsigned char>(c)))
            ++digits;
        else if ((c == ',' || c == '.') && separators == 0)
            ++separators;
        else
            return false;
    }
    return digits > 0;
}

std::string NotANumberMessage(const std::string& text) {
    return "\"" + Trimmed(text) + "\" ist keine Zahl.\n" +
           "Bitte geben Sie eine Zahl ein (mit Komma oder Punkt).";
}

// Text that is not a number counts as 0.
double FieldValue(const std::string& text) {
    return IsNumberText(text) ? ParseNumber(Trimmed(text)) : 0;
}

// The package and any other index fall through to `Flaeche_GesamtesLos`, so writing the package's
// area writes the lot total.
float& ItemArea(CAbzugsberechnung& settings, int item) {
    switch (item) {
    case kItemTS:
        return settings.Flaeche_TS;
    case kItemBS:
        return settings.Flaeche_BS;
    case kItemDS:
        return settings.Flaeche_DS;
    case kItemDecke:
        return settings.Flaeche_Decke;
    case kItemTS2:
        return settings.Flaeche_TS2;
    default:
        return settings.Flaeche_GesamtesLos;
    }
}

// The package and any other index map to `Teilflaeche_DeckePlusTS`.
float& ItemPartialArea(CAbzugsberechnung& settings, int item) {
    switch (item) {
    case kItemTS:
        return settings.Teilflaeche_TS;
    case kItemBS:
        return settings.Teilflaeche_BS;
    case kItemDS:
        return settings.Teilflaeche_DS;
    case kItemDecke:
        return settings.Teilflaeche_Decke;
    case kItemTS2:
        return settings.Teilflaeche_TS2;
    default:
        return settings.Teilflaeche_DeckePlusTS;
    }
}

// True for four surface-course keys.
bool SurfaceWithoutSingleValues(const CBauleistung& lot) {
    const int key = lot.Deckschicht_ID;
    return key == 34 || key == 35 || key == 41 || key == 42;
}

// Locked only outside the 25 rules, with no own definition, and when the regulation name contains
// "ZTV Asphalt".
bool BinderLockedByEdition(const CBauleistung& lot) {
    return !UsesRules25(lot) && lot.ztva.eigene_Def == 0 &&
           lot.ztva.Vorschrift.find("ZTV Asphalt") != std::string::npos;
}

// Object lines are skipped. BS also counts lines whose column 2 holds text.
int LinesWithValue(const CAuswertung& evaluation, int item) {
    const auto column = static_cast<size_t>(kItemColumn[static_cast<size_t>(item)]);
    int count = 0;
    for (const auto& line : evaluation.Lines()) {
        if (line.object)
            continue;
        const bool value =
            !line.valueTexts[column].empty() || (item == kItemBS && !line.valueTexts[2].empty());
        count += value ? 1 : 0;
    }
    return count;
}

// Page 1.

PricesPage OpenPricesPage(CAuswertung& evaluation) {
    // A failed read marks the page as new, so saving adds a row instead of changing one.
    PricesPage page;
    const CBauleistung& lot = evaluation.Lot();
    CAbzugsberechnung settings;
    page.newSettings = !GetDeduction(evaluation.Db(), lot.Bauleistung_ID, settings);
    if (page.newSettings) {
        settings = CAbzugsberechnung{};
        settings.Bauleistung_ID = lot.Bauleistung_ID;
    }
    evaluation.deductionSettings = settings;
    // Column positions are 0 TS, 1 TS2, 2 BS, 3 DS; the prices array below uses the same order.
    page.columns[0].typeName = LayerTypeOf(BaseCourseTypes(), lot.Tragschicht_ID).name;
    page.columns[1].typeName = LayerTypeOf(BaseCourseTypes(), lot.Tragschicht2_ID).name;
    page.columns[2].typeName = LayerTypeOf(BinderCourseTypes(), lot.Binderschicht_ID).name;
    page.columns[3].typeName = LayerTypeOf(SurfaceCourseTypes(), lot.Deckschicht_ID).name;
    const float prices[] = {settings.AEP_TS, settings.AEP_TS2, settings.AEP_BS, settings.AEP_DS};
    for (size_t i = 0; i < page.columns.size(); ++i)
        page.columns[i].price = Shown(prices[i]);
    page.currencies = Currencies(evaluation.Db());
    // Stored settings keep their currency; new ones start with the default currency.
    page.currency = evaluation.Db().defaults.row.Waehrungs_ID;
    // A stored currency missing from the list falls back to the default currency.
    if (!page.newSettings && HasCurrency(page, settings.Waehrungs_ID))
        page.currency = settings.Waehrungs_ID;
    return page;
}

// The last matching currency wins; with no match the label reads "Einheitspreis []".
std::string PriceLabel(const PricesPage& page) {
    std::string text;
    for (const auto& [key, name] : page.currencies)
        if (key == page.currency)
            text = name;
    return "Einheitspreis [" + text + "]";
}

// Valid text is reformatted with two decimals. Invalid text stays as typed so that
// `FirstInvalidPrice` can report it. `at` throws for a column outside 0–3.
void LeavePrice(PricesPage& page, int column) {
    std::string& price = page.columns.at(static_cast<size_t>(column)).price;
    if (IsNumberText(price))
        price = Printf("%.2f", ParseNumber(Trimmed(price)));
}

// Only enabled columns need a price.
bool PricesComplete(const PricesPage& page) {
    for (const auto& column : page.columns)
        if (column.Enabled() && Trimmed(column.price).empty())
            return false;
    return true;
}

// An empty enabled price also fails `IsNumberText`; -1 means every enabled price is a number.
int FirstInvalidPrice(const PricesPage& page) {
    for (size_t i = 0; i < page.columns.size(); ++i)
        if (page.columns[i].Enabled() && !IsNumberText(page.columns[i].price))
            return static_cast<int>(i);
    return -1;
}

// Non-number prices are stored as 0.
bool SavePricesPage(CAuswertung& evaluation, PricesPage& page) {
    CAbzugsberechnung& settings = evaluation.deductionSettings;
    settings.AEP_TS = static_cast<float>(FieldValue(page.columns[0].price));
    settings.AEP_TS2 = static_cast<float>(FieldValue(page.columns[1].price));
    settings.AEP_BS = static_cast<float>(FieldValue(page.columns[2].price));
    settings.AEP_DS = static_cast<float>(FieldValue(page.columns[3].price));
    settings.Waehrungs_ID = static_cast<uint8_t>(page.currency);
    if (page.newSettings)
        TakeDefaults(evaluation);
    CDb& db = evaluation.Db();
    const bool saved = WriteAllOrNothing(db, [&] {
        return page.newSettings ? AddDeduction(db, settings) : ChangeDeduction(db, settings);
    });
    // After a successful add, a second save changes the row instead of adding another.
    if (saved)
        page.newSettings = false;
    return saved;
}

// Page 2.

AreasPage OpenAreasPage(const CAuswertung& evaluation) {
    AreasPage page;
    const CBauleistung& lot = evaluation.Lot();
    // A copy, because the evaluation is read-only here.
    CAbzugsberechnung settings = evaluation.deductionSettings;
    float total = settings.Flaeche_GesamtesLos;
    // For this lot type with a positive area, the total comes from the lot and cannot be edited.
    if (lot.BaulosTyp == 3 && lot.BaulosM2 > 0) {
        total = lot.BaulosM2;
        page.totalEditable = false;
    }
    page.total = Shown(total);
    const bool rules25 = UsesRules25(lot);
    for (size_t k = 0; k < kMeanPositions.size(); ++k) {
        MeanItem& entry = page.items[k];
        entry.item = kMeanPositions[k];
        switch (entry.item) {
        case kItemTS:
            entry.enabled = HasTS(lot);
            break;
        case kItemTS2:
            entry.enabled = HasTS2(lot);
            break;
        case kItemBS:
            // BS mean deduction is unavailable under the regional LSA rule.
            entry.enabled = HasBS(lot) && lot.SpAuswertung != kRegionalLSA;
            entry.readOnlyArea = BinderLockedByEdition(lot);
            break;
        case kItemDS:
            entry.enabled = HasDS(lot);
            break;
        // The remaining position is Decke: it is enabled when BS exists and F8 does not apply, and
        // locked under the 25 rules.
        default:
            entry.enabled = HasBS(lot) && !UsesF8(lot);
            entry.locked = rules25;
            break;
        }
        // A stored `Mittel` flag only ticks an enabled item.
        entry.ticked = entry.enabled && settings.Mittel[static_cast<size_t>(entry.item)] != 0;
        entry.area = Shown(ItemArea(settings, entry.item));
    }
    return page;
}

// Ticking copies the total into the area; unticking clears it.
void TickMeanItem(AreasPage& page, int position, bool ticked) {
    MeanItem& entry = page.items.at(static_cast<size_t>(position));
    entry.ticked = ticked;
    entry.area = ticked ? page.total : std::string();
}

void LeaveTotalArea(AreasPage& page, const std::string& previous) {
    // Invalid or non-positive input restores the previous text.
    if (!IsNumberText(page.total) || ParseNumber(Trimmed(page.total)) <= 0) {
        page.total = previous;
        return;
    }
    page.total = Printf("%.2f", ParseNumber(Trimmed(page.total)));
    // Ticked areas that still equal the old total follow the new one. Example: "1000.00" changed
    // to "1200" turns those areas into "1200.00", while an area edited to "800.00" stays.
    for (auto& entry : page.items)
        if (entry.ticked && entry.area == previous)
            entry.area = page.total;
}

void LeaveMeanAreas(AreasPage& page) {
    for (auto& entry : page.items) {
        if (!entry.ticked)
            entry.area.clear();
        else if (IsNumberText(entry.area)) {
            const double value = ParseNumber(Trimmed(entry.area));
            // Negative areas are cleared; non-number text is left for `FirstInvalidArea`.
            entry.area = value < 0 ? std::string() : Printf("%.2f", value);
        }
    }
}

bool AreasComplete(const AreasPage& page) {
    bool any = false;
    for (const auto& entry : page.items) {
        if (!entry.ticked)
            continue;
        any = true;
        if (Trimmed(entry.area).empty())
            return false;
    }
    // False when no item is ticked.
    return any;
}

// Returns 0 for the total and k + 1 for the item at position k. A blank total is accepted.
int FirstInvalidArea(const AreasPage& page) {
    if (!Trimmed(page.total).empty() && !IsNumberText(page.total))
        return 0;
    for (size_t k = 0; k < page.items.size(); ++k)
        if (page.items[k].ticked && !IsNumberText(page.items[k].area))
            return static_cast<int>(k) + 1;
    return -1;
}

bool SaveAreasPage(CAuswertung& evaluation, const AreasPage& page) {
    CAbzugsberechnung& settings = evaluation.deductionSettings;
    settings.Flaeche_GesamtesLos = static_cast<float>(FieldValue(page.total));
    bool anyTicked = false;
    for (const auto& entry : page.items) {
        // Unticked items store the value of their area text, which `LeaveMeanAreas` has emptied,
        // giving 0.
        ItemArea(settings, entry.item) = static_cast<float>(FieldValue(entry.area));
        settings.Mittel[static_cast<size_t>(entry.item)] = entry.ticked ? 1 : 0;
        anyTicked = anyTicked || entry.ticked;
    }
    CDb& db = evaluation.Db();
    // Snapshot of the in-memory defaults, restored if the write fails.
    const CDefaults before = db.defaults;
    // The Standard flags change only when some item is ticked, and only for enabled items.
    if (anyTicked) {
        for (const auto& entry : page.items) {
            if (!entry.enabled)
                continue;
            const int32_t flag = entry.ticked ? 1 : 0;
            switch (entry.item) {
            case kItemTS:
                db.defaults.row.Mittel_TS = flag;
                break;
            case kItemBS:
                db.defaults.row.Mittel_BS = flag;
                break;
            case kItemDS:
                db.defaults.row.Mittel_DS = flag;
                break;
            case kItemDecke:
                db.defaults.row.Mittel_Decke = flag;
                break;
            default:
                db.defaults.Mittel_TS2 = flag;
                break;
            }
        }
    }
    const bool saved = WriteAllOrNothing(
        db, [&] { return ChangeDeduction(db, settings) && (!anyTicked || SaveDefaults(db)); });
    if (!saved)
        db.defaults = before;
    return saved;
}

// Page 4.

std::array<std::string, kItems> ResultHeadings(const CBauleistung& lot) {
    // The order is TS1, TS2, BS, DS, Decke, package; the Decke heading is empty under the 25
    // rules.
    const bool rules25 = UsesRules25(lot);
    return {"Tragschicht 1", "Tragschicht 2",        "Binderschicht",
            "Deckschicht",   rules25 ? "" : "Decke", DeductionItemLabel(lot, kItemPackage)};
}

bool SaveDeductionSettings(CAuswertung& evaluation) {
    CDb& db = evaluation.Db();
    return WriteAllOrNothing(db, [&] { return ChangeDeduction(db, evaluation.deductionSettings); });
}

void RestoreDeductionSettings(CAuswertung& evaluation) {
    CAbzugsberechnung settings;
    // If the read fails, the evaluation keeps its current settings.
    if (GetDeduction(evaluation.Db(), evaluation.Lot().Bauleistung_ID, settings))
        evaluation.deductionSettings = settings;
}
