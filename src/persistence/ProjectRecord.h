#pragma once

#include <cstdint>
#include <string>

// A construction project (table Baumassnahme). The address lines of client and contractor
// are filled only by GetProjectWithParties.
struct CBaumassnahme {
    int32_t Baumassnahme_ID = -1;
    int16_t Auftraggeber_ID = 0;
    int16_t Auftragnehmer_ID = 0;
    std::string OZ1, OZ2, OZ3, OZ4, OZ5;
    std::string Name;
    int32_t angelegt_am = 0;
    int32_t geaendert_am = 0;
    std::string Bemerkungen;
    std::string Kostenstelle;

    std::string AG1, AG2, AG3;
    std::string AN1, AN2, AN3;
};
