#pragma once

#include "persistence/ValueListRecords.h"
#include "records/RegulationRecords.h"

#include <string>
#include <vector>

class CDb;

// The entries the drop-downs of the project and lot dialogs offer, in key order. An engine
// error has been shown and gives an empty list.

// A contractor or client: the first line is shown in the drop-down, the other two below it.
struct PartyChoice {
    int key = 0;
    std::string line1, line2, line3;
};
std::vector<PartyChoice> ContractorChoices(CDb& db);
std::vector<PartyChoice> ClientChoices(CDb& db);

struct ListChoice {
    int key = 0;
    std::string text;
};
// Takes a drop-down's key into a key column; -1 (no choice) leaves the column as it was.
template <class Field> void TakeChosenKey(int key, Field& field) {
    if (key >= 0)
        field = static_cast<Field>(key);
}

std::vector<ListChoice> DeviceTypeChoices(CDb& db);
std::vector<ListChoice> MethodChoices(CDb& db);
std::vector<ListChoice> CounterPoleChoices(CDb& db);
std::vector<ListChoice> QsNumberChoices(CDb& db);
std::vector<ListChoice> TestRegulationChoices(CDb& db);
std::vector<ListChoice> BaseEditionChoices(CDb& db);
std::vector<ListChoice> PlaceChoices(CDb& db);
std::vector<ListChoice> CurrencyChoices(CDb& db);

std::vector<ZTVA_Data> AsphaltEditions(CDb& db);
// The drop-down entries of the asphalt editions read with AsphaltEditions.
std::vector<ListChoice> AsphaltEditionChoices(const std::vector<ZTVA_Data>& editions);
std::vector<CLageZurAchse> LateralSchemes(CDb& db);
