#pragma once

#include "base/Prompter.h"
#include "capture/LotChoices.h"
#include "capture/Refusal.h"
#include "records/Stationing.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// What the lot dialog shows, as texts and keys; a key of -1 is a drop-down without choice.
struct LotEntries {
    std::string name;
    int schemeId = -1;
    int arrangement = 0; // LZA_Typ
    std::string start;
    std::string end;
    std::string step;
    bool profileNumbers = false;
    bool plusNotation = false;
    bool descending = false;
    std::array<int, kLayerSlotCount> layerKeys{}; // by LayerSlot
    std::array<std::string, kLayerSlotCount> thicknesses;
    bool textureDepthUsed = false;
    std::string textureDepth;
    int regionalRule = 0;
    int asphaltId = -1;
    int baseId = -1;
    int tpdId = -1;
    std::string remarks;

    StationFormat Format() const { return {profileNumbers, plusNotation}; }
};

enum class LotField {
    Name,
    Scheme,
    Start,
    End,
    Step,
    Regulations,
    Objects,
    Layers, // the surface-course drop-down
    ThicknessDS,
    ThicknessBS,
    ThicknessTS2,
    ThicknessTS1,
    ThicknessFS
};
LotField ThicknessField(LayerSlot slot);

// The entries of a stored lot; a new lot shows empty stations and step.
LotEntries LotEntriesOf(const CBauleistung& lot, bool isNew);

// Field rules applied when a field is left.
struct StationLeave {
    bool accepted = true;
    std::string text; // accepted: the text the field shows now
};
// "," and "+" become ".", blanks go, the number is shown in the dialog's station format. A
// value of 10000 or more is refused (kStationLimitMessage; the field gets its old text back).
StationLeave LotStationLeave(const std::string& text, StationFormat format);
// The whole number of metres, or empty for 0 or less (at most 32767, the column's range).
std::string StepLeaveText(const std::string& text);
// One decimal for a text that holds a number, any other text is emptied.
std::string ThicknessLeaveText(const std::string& text);
// One decimal, or empty when the value is not greater than 0.
std::string TextureDepthLeaveText(const std::string& text);

// Switching between kilometres and profile numbers: refused when the lot has sheets (or their
// count could not be read), otherwise asked. Accepted clears the stations (use
// ClearStations).
enum class FormatSwitch { Refused, Declined, Accepted };
FormatSwitch AskStationFormatSwitch(int sheetCount, Prompter& prompter);
// Empties start, end and step and sets every object's stations to 0.
void ClearStations(LotEntries& entries, std::vector<CBLObjekt>& objects);

// "Neues Objekt" needs a scheme, a start and an end.
std::optional<Refusal<LotField>> CheckNewObjectAllowed(const LotEntries& entries);
