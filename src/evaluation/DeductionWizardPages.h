#pragma once

#include "evaluation/CompensationRecords.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

class CAuswertung;
struct CAbzugsberechnung;
struct CBauleistung;

// What the pages of the deduction wizard show and save, without widgets. A page holds the
// texts of its fields; the widgets copy what the user types into them and show them again
// after every step. Every page saves its entries through the data access in one
// transaction, so a failed write leaves nothing behind.

inline constexpr const char* kPricesPageTitle = "Abzugsberechnung - Einheitspreise";
inline constexpr const char* kAreasPageTitle = "Abzugsberechnung - Gesamtflächen (Mittelwerte)";
inline constexpr const char* kPartialAreasPageTitle =
    "Abzugsberechnung - zugehörige Teilflächen (Einzelwerte)";
inline constexpr const char* kResultPageTitle = "Abzugsberechnung - Ergebnis";

// "%.2f" of the value; empty when it is not positive.
std::string PositiveAmount(double value);
// Whether a typed text is a number: blanks around it, an optional sign, digits with at most
// one decimal separator ("," or "."). An empty text is no number.
bool IsNumberText(const std::string& text);
// The warning for a field whose text is not a number.
std::string NotANumberMessage(const std::string& text);
// The number a field shows; an empty text (or one that is no number) reads as 0.
double FieldValue(const std::string& text);

// The item-indexed fields of the settings (item index of the deduction).
float& ItemArea(CAbzugsberechnung& settings, int item);        // Flaeche_*, package: 0-field
float& ItemPartialArea(CAbzugsberechnung& settings, int item); // Teilflaeche_*

// Page 1: offer unit prices and currency. Columns TS, TS2, BS, DS.
struct PriceColumn {
    std::string typeName; // mix type of the lot's layer; empty: the lot has no such layer
    std::string price;
    bool Enabled() const { return !typeName.empty(); }
};
struct PricesPage {
    std::array<PriceColumn, 4> columns;
    std::vector<std::pair<int, std::string>> currencies; // key, text
    int currency = -1;
    bool newSettings = false;
};
// Reads the lot's settings into the evaluation (starting settings when it has none).
PricesPage OpenPricesPage(CAuswertung& evaluation);
// "Einheitspreis [" + currency text + "]".
std::string PriceLabel(const PricesPage& page);
// Leaving a price: a number is shown with two decimals.
void LeavePrice(PricesPage& page, int column);
// "Weiter" is enabled when every enabled price is filled.
bool PricesComplete(const PricesPage& page);
// The first enabled price that is not a number; -1 when all are.
int FirstInvalidPrice(const PricesPage& page);
// Prices and currency into the settings (new settings also take their defaults from the
// Standard row and the counts from the evaluation), then inserted or updated.
bool SavePricesPage(CAuswertung& evaluation, PricesPage& page);

// Page 2: total area and the items of the deduction by the mean. Items TS, TS2, BS, DS,
// Decke (by position; `item` is the item index).
struct MeanItem {
    int item = 0;
    bool enabled = false; // by the lot's layers and rules
    bool locked = false;  // shown disabled although enabled (Decke under the 25 rules)
    bool ticked = false;
    bool readOnlyArea = false; // BS of a supplied ZTV Asphalt edition, earlier rules
    std::string area;
    bool Editable() const { return ticked && !readOnlyArea; }
};
struct AreasPage {
    std::string total;
    bool totalEditable = true;
    std::array<MeanItem, 5> items;
};
AreasPage OpenAreasPage(const CAuswertung& evaluation);
// Ticking fills the area with the total area, unticking empties it.
void TickMeanItem(AreasPage& page, int position, bool ticked);
// Leaving the total area; `previous` is its text before the user typed.
void LeaveTotalArea(AreasPage& page, const std::string& previous);
// Leaving an item area: ticked areas with two decimals (negative: empty), others empty.
void LeaveMeanAreas(AreasPage& page);
// "Weiter": at least one item ticked and every ticked item has an area.
bool AreasComplete(const AreasPage& page);
// The first field that is not a number: 0 the total area, 1 + position an item area; -1
// when all are numbers (empty fields included).
int FirstInvalidArea(const AreasPage& page);
// Areas and mean-value flags into the settings and the row; with a ticked item the choices
// become the defaults of the Standard row as well.
bool SaveAreasPage(CAuswertung& evaluation, const AreasPage& page);

// Page 4: the headings of the six columns in page order (Decke empty and the package
// "DS+BS+TS" under the 25 rules).
std::array<std::string, kItems> ResultHeadings(const CBauleistung& lot);
// Page 4: the unit-price slots of the offer price (AEP) and of the billing price (EP) of each
// column in page order.
inline constexpr std::array<size_t, kItems> kOfferPriceSlots = {0, 1, 2, 3, 4, 5};
inline constexpr std::array<size_t, kItems> kBillingPriceSlots = {10, 11, 6, 8, 7, 9};
// Page 4: the row captions: the two price rows, the three deduction rows, the total.
inline constexpr std::array<const char*, 6> kResultRowLabels = {
    "Angebots-EP (AEP)",   "Abrechnungs-EP (EP)",     "1. Abzug Einzelwerte",
    "2. Abzug Mittelwert", "3. Maximum (1. oder 2.)", "4. Summe (aus 3.)"};
// Updates the settings row from the evaluation ("Beenden", "Druckvorschau", "Zurück").
bool SaveDeductionSettings(CAuswertung& evaluation);
// Drops what the open page changed in memory: the settings of the row again.
void RestoreDeductionSettings(CAuswertung& evaluation);

// Whether the surface course is one of the types 34, 35, 41, 42 (no single values needed).
bool SurfaceWithoutSingleValues(const CBauleistung& lot);
// A supplied ZTV Asphalt edition under the earlier rules: the binder course stays out.
bool BinderLockedByEdition(const CBauleistung& lot);
// Measurement lines (objects excluded) with a value in the item's column.
int LinesWithValue(const CAuswertung& evaluation, int item);
