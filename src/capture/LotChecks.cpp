/*
 * Validates the entries of the lot dialog and, only if all pass, stores them into the lot row.
 * CheckLot runs the checks in a fixed order (unique name, scheme, stations, regulations, existing
 * measuring points, object coverage, layer combination, thicknesses) and returns the first refusal
 * with the field to focus. The entries are applied to a copy by TakeOver, so the combination and
 * thickness checks see the stored form and the caller's lot changes only on success. The start and
 * end entries, however, may be swapped in place even when a later check refuses.
 */
#include "capture/LotChecks.h"

#include "base/Printf.h"
#include "capture/FieldNumbers.h"
#include "evaluation/LayerCatalogues.h"
#include "evaluation/Regulations.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int16_t kFallbackBaseEdition = 1;
// The bit in Flags that TakeOver sets or clears for a descending lot.
constexpr int32_t kDescendingBit = 16;
// Indents the station in the refusal texts so it stands apart under the explanation.
const std::string kTwentyOneBlanks(21, ' ');

// The checks in the order the thicknesses are asked for.
constexpr LayerSlot kThicknessOrder[] = {LayerSlot::DS, LayerSlot::BS, LayerSlot::TS1,
                                         LayerSlot::TS2, LayerSlot::FS};

std::optional<Refusal<LotField>> Refuse(std::string message, LotField focus) {
    return Refusal<LotField>{std::move(message), focus};
}

std::optional<Refusal<LotField>> CheckPoints(const LotCheckContext& context, float start, float end,
                                             StationFormat format) {
    // New lots and lots without measuring points have nothing to conflict with; otherwise the span
    // must still enclose every point.
    if (context.isNew || !context.pointStations)
        return std::nullopt;
    const auto [smallest, largest] = *context.pointStations;
    // With points from 120 to 480, a start of 150 is refused and the message names 120 as the
    // largest allowed start.
    if (start > smallest)
        return Refuse("Zu dieser Bauleistung gibt es bereits Messpunkte, deren\n"
                      "Stationierung vor der hier angegebenen Anfangsstation liegen!\n\n"
                      "Der größte zulässige Wert für den Stationsanfang liegt bei:\n" +
                          kTwentyOneBlanks + FormatStation(smallest, format),
                      LotField::Start);
    if (end < largest)
        return Refuse("Zu dieser Bauleistung gibt es bereits Messpunkte, deren\n"
                      "Stationierung hinter dem hier angegebenen Stationsende liegen!\n\n"
                      "Der kleinste zulässige Wert für das Stationsende liegt bei:\n" +
                          kTwentyOneBlanks + FormatStation(largest, format),
                      LotField::End);
    return std::nullopt;
}

int16_t ClampedStep(const std::string& text) {
    // The step is truncated toward zero and held to the int16 column range, so 12.7 gives 12 and
    // -40000 gives -32768.
    const double metres = std::trunc(ParseNumber(text));
    return static_cast<int16_t>(std::clamp(metres, -32768.0, 32767.0));
}

// Step 6 and the storing of step 9: the entries as the lot row holds them.
void TakeOver(const LotEntries& entries, float start, float end, CBauleistung& lot) {
    lot.Name = entries.name;
    lot.LZA_ID = static_cast<int16_t>(entries.schemeId);
    lot.LZA_Typ = static_cast<int16_t>(entries.arrangement);
    lot.Station_Anfang = start;
    lot.Station_Ende = end;
    lot.Station_Abstand = ClampedStep(entries.step);
    lot.ProfilNr = entries.profileNumbers ? 1 : 0;
    lot.PlusNotation = entries.plusNotation ? 1 : 0;
    lot.Flags = entries.descending ? (lot.Flags | kDescendingBit) : (lot.Flags & ~kDescendingBit);
    for (const LayerSlot slot : kLayerSlots) {
        const int key = entries.layerKeys[SlotIndex(slot)];
        // A negative key, a drop-down without choice, is stored as 0, which counts as no layer.
        LayerKey(lot, slot) = static_cast<int16_t>(std::max(key, 0));
    }
    const auto isTragdeckschicht = [](int16_t key) {
        return LayerTypeOf(BaseCourseTypes(), key).klass == kClassTragdeckschicht;
    };
    // If either base-course slot holds a type of the Tragdeckschicht class, the binder layer is
    // cleared, since that class takes its place.
    if (isTragdeckschicht(lot.Tragschicht2_ID) || isTragdeckschicht(lot.Tragschicht_ID))
        lot.Binderschicht_ID = 0;
    for (const LayerSlot slot : kLayerSlots) {
        const bool present = LayerKey(lot, slot) != 0;
        // Absent layers get thickness 0, so a thickness left in the dialog for a removed layer is
        // not kept.
        TargetThickness(lot, slot) =
            present ? ParseFloatField(entries.thicknesses[SlotIndex(slot)]) : 0;
    }
    lot.RautiefeOK = entries.textureDepthUsed ? 1 : 0;
    lot.Rautiefe = ParseFloatField(entries.textureDepth);
    lot.SpAuswertung = entries.regionalRule;
    lot.ZTV_Asphalt_ID = static_cast<int16_t>(entries.asphaltId);
    // A base-course regulation without choice is stored as kFallbackBaseEdition rather than a
    // negative key.
    lot.ZTVT_ID = entries.baseId < 0 ? kFallbackBaseEdition : static_cast<int16_t>(entries.baseId);
    lot.TPD_ID = static_cast<int16_t>(entries.tpdId);
    lot.Bemerkungen = entries.remarks;
}

} // namespace

// Checks that the objects, in the given order, tile the lot's span exactly; the first problem
// found is returned as message text.
std::optional<std::string> CheckObjectCoverage(const std::vector<CBLObjekt>& objects, float start,
                                               float end, bool profileNumbers) {
    if (objects.empty())
        return std::nullopt;
    // The ends are compared with exact float equality, so the lot must start and end precisely at
    // the outer objects.
    if (objects.front().Station_Anfang != start)
        return "Stations-Anfang muss mit dem Anfang des 1. Objekts übereinstimmen!\n";
    if (objects.back().Station_Ende != end)
        return "Stations-Ende muss mit dem Ende des letzten Objekts übereinstimmen!\n";
    for (size_t i = 0; i + 1 < objects.size(); ++i) {
        const CBLObjekt& object = objects[i];
        const CBLObjekt& next = objects[i + 1];
        // With profile numbers, stations count whole profiles, so an object ending at 10 must be
        // followed by one starting at 11; otherwise the next one starts at 10. Lower is an
        // overlap, higher a gap.
        const float expected = profileNumbers ? object.Station_Ende + 1 : object.Station_Ende;
        if (next.Station_Anfang < expected)
            return "Das Objekt \"" + object.Name + "\" und das Objekt \"" + next.Name + "\"\n" +
                   "überschneiden sich!\n" + "Berichtigen Sie die entsprechenden Stations-Werte!";
        if (next.Station_Anfang > expected)
            return "Zwischen Objekt \"" + object.Name + "\" und Objekt \"" + next.Name + "\"\n" +
                   "ist eine Lücke!\n" + "Berichtigen Sie die entsprechenden Stations-Werte!";
    }
    return std::nullopt;
}

std::optional<Refusal<LotField>> CheckLot(LotEntries& entries, const LotCheckContext& context,
                                          CBauleistung& lot) {
    // Empty names and the unchanged name of an existing lot skip the duplicate search, so saving a
    // lot again never collides with itself.
    if (!entries.name.empty() && (context.isNew || entries.name != context.originalName) &&
        std::ranges::find(context.otherLotNames, entries.name) != context.otherLotNames.end())
        return Refuse("Der Name der Bauleistung ist bereits\n"
                      "für eine andere Bauleistung innerhalb\n"
                      "dieser Baumaßnahme vergeben!\n\n"
                      "Wählen Sie bitte einen anderen Namen aus.",
                      LotField::Name);
    if (entries.schemeId < 0)
        return Refuse("Sie müssen ein \"Schema Lage zur Achse\" auswählen!", LotField::Scheme);
    if (entries.start.empty() || entries.end.empty())
        return Refuse("Sie müssen den Anfang und das Ende der Station eintragen!", LotField::Start);
    if (entries.asphaltId < 0 || entries.tpdId < 0)
        return Refuse("Alle Vorschriften unter \"weitere Einstellungen...\"\n"
                      "müssen ausgewählt worden sein!\n",
                      LotField::Regulations);

    float start = ParseStation(entries.start);
    float end = ParseStation(entries.end);
    // Reversed stations are swapped in the entries too, so the dialog then shows them in ascending
    // order.
    if (end < start) {
        std::swap(entries.start, entries.end);
        std::swap(start, end);
    }
    if (auto refused = CheckPoints(context, start, end, entries.Format()))
        return refused;
    if (auto gap = CheckObjectCoverage(context.objects, start, end, entries.profileNumbers))
        return Refuse(*gap, LotField::Objects);

    // Later checks need the stored form (keys clamped, binder cleared, thicknesses parsed), so a
    // copy takes the entries and replaces the lot only after every check has passed.
    CBauleistung taken = lot;
    TakeOver(entries, start, end, taken);
    if (LayerCombinationCode(taken) == 0)
        return Refuse("Die Kombination der Schichten ist nicht zulässig!", LotField::Layers);
    // Thicknesses are asked for in the order DS, BS, TS1, TS2, FS, unlike the slot order; the
    // negated comparison also refuses a thickness that parsed as NaN.
    for (const LayerSlot slot : kThicknessOrder) {
        if (LayerKey(taken, slot) != 0 && !(TargetThickness(taken, slot) > 0))
            return Refuse("Zu jeder ausgewählten Schicht muss\n"
                          "die Solldicke eigetragen werden!",
                          ThicknessField(slot));
    }
    lot = taken;
    return std::nullopt;
}
