// The value-list entries that lot records refer to.
#include "persistence/ValueListAccess.h"
#include "records/LotRecords.h"
#include "records/SheetRecords.h"

// The client is read from its value list by this record's Auftraggeber_ID, and the lookup's
// success is returned as it stands.
bool CAbrBereich::LoadClient(CDb& db, CAuftraggeber& out) const {
    return AuftraggeberList().Get(db, Auftraggeber_ID, out);
}

bool CAbrBereich::LoadContractor(CDb& db, CAuftragnehmer& out) const {
    return AuftragnehmerList().Get(db, Auftragnehmer_ID, out);
}

// A column outside 1 to 5 gives an empty name without reading the database.
std::string CAufmassblatt::GegenpolName(CDb& db, int column) const {
    if (column < 1 || column > 5)
        return {};
    return ::GegenpolName(db, Gegenpol(column));
}

// After a failed lookup the result is reset to a default record, so nothing the lookup left behind
// reaches the caller.
CGeraetetyp CAufmassblatt::DeviceType(CDb& db) const {
    CGeraetetyp device;
    if (!GeraetetypList().Get(db, GeraeteTyp_ID, device))
        device = CGeraetetyp{};
    return device;
}
