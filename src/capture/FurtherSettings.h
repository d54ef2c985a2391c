#pragma once

#include "capture/LotSizeClass.h"
#include "records/LotRecords.h"

#include <array>
#include <string>

// The dialog "Weitere Einstellungen der Bauleistung". Keys of -1 are drop-downs without
// choice; they leave the lot's key as it was.
struct FurtherSettingsEntries {
    int contractorId = -1;
    int clientId = -1;
    std::string costCentre;
    int qsNrId = -1;
    std::array<std::string, 5> ordinals; // OZ1 (DS), OZ2 (BS), OZ3 (TS2), OZ4 (TS1), OZ5 (FS)
    int deviceTypeId = -1;
    int methodId = -1;
    int counterPoleId = -1;
    // 0 "<= 6000 m²", 1 ">   6000 m²", 2 "ca." with the area.
    int lotSize = 0;
    std::string area;
    LotFlagBoxes flags{};
};

FurtherSettingsEntries FurtherSettingsOf(const CBauleistung& lot);
// Stores the entries; of Flags only the five bits of the boxes change.
void ApplyFurtherSettings(const FurtherSettingsEntries& entries, CBauleistung& lot);
