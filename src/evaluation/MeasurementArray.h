#pragma once

#include "evaluation/RecordList.h"
#include "records/SheetRecords.h"

#include <string>
#include <vector>

class CDb;

// The measurement rows of a sheet, held by value so that they can be reordered in place.
class CArrayME : public ValueArray<CMessung> {
public:
    using ValueArray::ValueArray;

    // Inserts every row into table Messung; a failed insert does not stop the loop. True
    // when every row was saved.
    bool SaveAll(CDb& db);
    // Copies the first row with exactly this station and lateral text; false when none.
    bool FindByStationAndLza(float station, const std::string& lza, CMessung& out) const;
    // Overwrites the first row with the same Aufmassblatt_ID and LfdNr; false when none.
    bool Replace(const CMessung& row);
    // Sets each row's LzaOrder to the index of the first scheme text equal to its lateral
    // text; rows whose text is not in the scheme keep their order key.
    void AssignLateralOrder(const std::vector<std::string>& schemeTexts);
    // Drops every later row with the same station and lateral order as an earlier one (the
    // last row takes its place), then sorts by station (ascending or descending) and
    // lateral order. The numbers (LfdNr) stay at their places in the array.
    void RemoveDuplicatesAndSort(bool descending);
};
