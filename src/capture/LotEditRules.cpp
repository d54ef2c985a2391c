/*
 * Converts a stored lot into the texts and keys of the lot dialog and holds the rules applied when
 * single fields are left. LotEntriesOf fills the entries once. The leave functions normalise one
 * field's text at a time, and the station-format switch is asked before ClearStations wipes the
 * stations. CheckNewObjectAllowed guards the creation of objects.
 */
#include "capture/LotEditRules.h"

#include "base/Localise.h"
#include "base/Printf.h"
#include "base/Strings.h"
#include "capture/FieldNumbers.h"

#include <algorithm>
#include <cmath>

namespace {

// A leading number: blanks, a sign, then a digit, or a point followed by a digit.
bool HoldsNumber(const std::string& text) {
    // Only the start of the text is checked: "  -.5" and "3x" pass, while "-", ".x" and an empty
    // text fail.
    size_t pos = text.find_first_not_of(' ');
    if (pos == std::string::npos)
        return false;
    if (text[pos] == '+' || text[pos] == '-')
        ++pos;
    if (pos < text.size() && text[pos] == '.')
        ++pos;
    return pos < text.size() && text[pos] >= '0' && text[pos] <= '9';
}

// A value of 0 or less gives an empty text, so an unset thickness or depth shows as an empty
// field.
std::string FormatPositive(float value, const char* format) {
    // Shown with the user's decimal separator; both separators are read back.
    return value > 0 ? LocaliseDecimals(Printf(format, static_cast<double>(value))) : std::string();
}

} // namespace

// Depends on ThicknessDS to ThicknessFS following the LayerSlot order; for example, TS2 (index 2)
// gives ThicknessTS2.
LotField ThicknessField(LayerSlot slot) {
    return static_cast<LotField>(static_cast<int>(LotField::ThicknessDS) + SlotIndex(slot));
}

LotEntries LotEntriesOf(const CBauleistung& lot, bool isNew) {
    LotEntries entries;
    entries.name = lot.Name;
    // A new lot starts with no scheme chosen, whatever its LZA_ID holds.
    entries.schemeId = isNew ? -1 : lot.LZA_ID;
    entries.arrangement = lot.LZA_Typ;
    entries.profileNumbers = lot.ProfilNr != 0;
    entries.plusNotation = lot.PlusNotation != 0;
    // Bit 16 of Flags is read as the descending flag; it is not one of the option bits in
    // kLotFlagBits.
    entries.descending = (lot.Flags & 16) != 0;
    if (!isNew) {
        entries.start = FormatStation(lot.Station_Anfang, entries.Format());
        entries.end = FormatStation(lot.Station_Ende, entries.Format());
        // A step of 0 or less shows as an empty field.
        entries.step = lot.Station_Abstand > 0 ? Printf("%d", lot.Station_Abstand) : "";
    }
    // LayerKey and TargetThickness take a non-const lot, so they are given a copy of the const
    // parameter.
    CBauleistung copy = lot;
    for (const LayerSlot slot : kLayerSlots) {
        const int index = SlotIndex(slot);
        entries.layerKeys[index] = LayerKey(copy, slot);
        entries.thicknesses[index] = FormatPositive(TargetThickness(copy, slot), "%.1f");
    }
    entries.textureDepthUsed = lot.RautiefeOK != 0;
    entries.textureDepth = FormatPositive(lot.Rautiefe, "%.1f");
    entries.regionalRule = lot.SpAuswertung;
    entries.asphaltId = lot.ZTV_Asphalt_ID;
    entries.baseId = lot.ZTVT_ID;
    entries.tpdId = lot.TPD_ID;
    entries.remarks = lot.Bemerkungen;
    return entries;
}

StationLeave LotStationLeave(const std::string& text, StationFormat format) {
    if (text.empty())
        return {true, text};
    std::string plain;
    // Blanks are dropped, and both separators and the plus sign become a point; for example,
    // "0+100" is read as "0.100".
    for (const char c : text) {
        if (c != ' ')
            plain += (c == ',' || c == '+') ? '.' : c;
    }
    const float station = ParseFloatField(plain);
    // A refusal carries an empty text, which the caller must not show.
    if (!StationWithinLimit(station))
        return {false, {}};
    return {true, FormatStation(station, format)};
}

std::string StepLeaveText(const std::string& text) {
    if (text.empty())
        return text;
    // Truncated toward zero: "12.7" gives "12", "-3" gives empty, and "40000" is capped to
    // "32767".
    const double metres = std::trunc(ParseNumber(text));
    if (metres <= 0)
        return {};
    return Printf("%d", static_cast<int>(std::min(metres, 32767.0)));
}

std::string ThicknessLeaveText(const std::string& text) {
    const std::string decimal = ReplaceAll(text, ",", ".");
    // Negative and zero values are kept, since the sign passes HoldsNumber: "-1" gives "-1.0",
    // while "x" or an empty text gives empty.
    return HoldsNumber(decimal) ? LocaliseDecimals(Printf("%.1f", ParseNumber(decimal)))
                                : std::string();
}

std::string TextureDepthLeaveText(const std::string& text) {
    if (text.empty())
        return text;
    const double depth = ParseNumber(text);
    // An empty text stays empty; "0" or a negative value also empties the field.
    return depth > 0 ? LocaliseDecimals(Printf("%.1f", depth)) : std::string();
}

FormatSwitch AskStationFormatSwitch(int sheetCount, Prompter& prompter) {
    // A negative count means reading the sheets failed.
    if (sheetCount < 0)
        return FormatSwitch::Refused; // the engine error has been shown
    if (sheetCount > 0) {
        prompter.Show("Da zu dieser Bauleistung schon Aufmaßblätter existieren,\n"
                      "kann das Stationsformat nicht mehr geändert werden!\n",
                      MessageIcon::Warning);
        return FormatSwitch::Refused;
    }
    const MessageAnswer answer = prompter.Show("Bei einer Änderung des Stationsformats werden\n"
                                               "sämtliche bisherigen Stationseingaben gelöscht!\n\n"
                                               "Wollen Sie das Stationsformat tatsächlich ändern?",
                                               MessageIcon::Warning, MessageButtons::YesNoCancel);
    // Both "No" and "Cancel" leave the format as it was.
    return answer == MessageAnswer::Yes ? FormatSwitch::Accepted : FormatSwitch::Declined;
}

void ClearStations(LotEntries& entries, std::vector<CBLObjekt>& objects) {
    entries.start.clear();
    entries.end.clear();
    entries.step.clear();
    // The objects themselves are kept; only their stations drop to 0.
    for (auto& object : objects)
        object.Station_Anfang = object.Station_Ende = 0;
}

std::optional<Refusal<LotField>> CheckNewObjectAllowed(const LotEntries& entries) {
    // Checked in the order scheme, start, end; only the first failure is returned, with the field
    // to focus.
    if (entries.schemeId < 0)
        return Refusal<LotField>{"Sie müssen ein Schema \"Lage zur Achse\" auswählen!",
                                 LotField::Scheme};
    if (entries.start.empty())
        return Refusal<LotField>{"Sie müssen die Anfangsstation eintragen!", LotField::Start};
    if (entries.end.empty())
        return Refusal<LotField>{"Sie müssen die Endstation eintragen!", LotField::End};
    return std::nullopt;
}
