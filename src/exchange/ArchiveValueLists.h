#pragma once

#include "persistence/CDb.h"
#include "persistence/ValueListRecords.h"
#include "records/RegulationRecords.h"

#include <cstdint>
#include <optional>
#include <string>

// Resolves the value-list texts of an archive to keys of this database (FindOrAddListEntry):
// the entry whose texts are all equal (exact, case-sensitive; first in key order), or a new
// entry under the smallest free key. Nullopt after an engine error (shown) or when the key
// does not fit the column.
std::optional<int16_t> ResolveClient(CDb& db, const CAuftraggeber& client);
std::optional<int16_t> ResolveContractor(CDb& db, const CAuftragnehmer& contractor);
std::optional<int16_t> ResolveLza(CDb& db, const std::string& scheme);
std::optional<int16_t> ResolveQsNr(CDb& db, const std::string& text);
// All four texts must match; a device type whose type text is empty is stored as " ".
std::optional<int16_t> ResolveDevice(CDb& db, const CGeraetetyp& device);
// An empty name is key 0, no counter-pole; nothing is added for it.
std::optional<int16_t> ResolveCounterPole(CDb& db, const std::string& name);
std::optional<int16_t> ResolveMeasuringMethod(CDb& db, const std::string& name);
std::optional<uint8_t> ResolveCurrency(CDb& db, const std::string& name);
// Vorschrift and Fassung must match.
std::optional<int16_t> ResolveTpd(CDb& db, const CTPD& edition);
// Never adds: the first edition equal in Vorschrift, Fassung, eigene_Def, ED_ATS and AD_ATS,
// otherwise key 1.
std::optional<int16_t> ResolveBaseCourseEdition(CDb& db, const ZTVT_Data& edition);
// A supplied edition matches by name; a user edition only with every parameter. An added
// edition becomes a user edition.
std::optional<int16_t> ResolveAsphaltEdition(CDb& db, const ZTVA_Data& edition);
