/*
 * Maps the value-list texts of an archive to keys of this database. Most resolvers put the text
 * into one member of a list record and call FindOrAdd through FindOrAddListEntry. KeyOfColumn then
 * narrows the int64 result to the column's type and turns -1 or an oversized key into nullopt. The
 * device, base-course edition and asphalt edition resolvers take their own routes to a key.
 */
#include "exchange/ArchiveValueLists.h"

#include "persistence/ValueListAccess.h"

#include <limits>

namespace {

// Find-or-add gives -1 after an engine error; a list that has run out of keys gives a key
// beyond its column's range.
template <class K> std::optional<K> KeyOfColumn(int64_t key) {
    // For a uint8_t currency column, key 256 is above 255 and gives nullopt, as does the -1 from
    // an engine error.
    if (key < 0 || key > std::numeric_limits<K>::max())
        return std::nullopt;
    return static_cast<K>(key);
}

// The key ResolveBaseCourseEdition returns when no existing edition matches.
constexpr int16_t kFallbackBaseCourseEdition = 1;

// The key of the first entry (in key order) whose compared texts all equal those of `entry`,
// or a new entry under the smallest free key.
template <class K, class R>
std::optional<K> FindOrAddListEntry(CDb& db, const ValueList<R>& list, const R& entry) {
    return KeyOfColumn<K>(list.FindOrAdd(db, entry));
}

} // namespace

std::optional<int16_t> ResolveClient(CDb& db, const CAuftraggeber& client) {
    return FindOrAddListEntry<int16_t>(db, AuftraggeberList(), client);
}

std::optional<int16_t> ResolveContractor(CDb& db, const CAuftragnehmer& contractor) {
    return FindOrAddListEntry<int16_t>(db, AuftragnehmerList(), contractor);
}

std::optional<int16_t> ResolveLza(CDb& db, const std::string& scheme) {
    CLageZurAchse entry;
    entry.LZA = scheme;
    return FindOrAddListEntry<int16_t>(db, LageZurAchseList(), entry);
}

std::optional<int16_t> ResolveQsNr(CDb& db, const std::string& text) {
    CQSNr entry;
    entry.QSNr = text;
    return FindOrAddListEntry<int16_t>(db, QSNrList(), entry);
}

std::optional<int16_t> ResolveDevice(CDb& db, const CGeraetetyp& device) {
    const auto& list = GeraetetypList();
    // FindOrAdd is given its own equality, which compares all four device texts. It is also given
    // a hook that sets an empty type text on the added record to " " before storing.
    return KeyOfColumn<int16_t>(list.FindOrAdd(
        db, device,
        [&](const CGeraetetyp& row, const CGeraetetyp& wanted) {
            return list.Equal(row, wanted, {"Geraetetyp", "Geraetename", "Lastcalib", "Info"});
        },
        [](CGeraetetyp& added) {
            if (added.Geraetetyp.empty())
                added.Geraetetyp = " ";
        }));
}

std::optional<int16_t> ResolveCounterPole(CDb& db, const std::string& name) {
    // An empty name is how a lot without counter-pole was written.
    if (name.empty())
        return int16_t{0};
    CGegenpol entry;
    entry.Gegenpol = name;
    return FindOrAddListEntry<int16_t>(db, GegenpolList(), entry);
}

std::optional<int16_t> ResolveMeasuringMethod(CDb& db, const std::string& name) {
    CMessmethode entry;
    entry.Messmethode = name;
    return FindOrAddListEntry<int16_t>(db, MessmethodeList(), entry);
}

std::optional<uint8_t> ResolveCurrency(CDb& db, const std::string& name) {
    CWaehrung entry;
    entry.Waehrung = name;
    return FindOrAddListEntry<uint8_t>(db, WaehrungList(), entry);
}

std::optional<int16_t> ResolveTpd(CDb& db, const CTPD& edition) {
    return FindOrAddListEntry<int16_t>(db, TPDList(), edition);
}

std::optional<int16_t> ResolveBaseCourseEdition(CDb& db, const ZTVT_Data& edition) {
    const auto& list = ZTVTList();
    // Guard returns the empty optional after an engine error. Otherwise rows are compared in the
    // order All returns them, and the first row equal in the five named columns wins.
    return db.Guard(
        [&]() -> std::optional<int16_t> {
            for (const auto& row : list.All(db.Connection()))
                if (list.Equal(row, edition,
                               {"Vorschrift", "Fassung", "eigene_Def", "ED_ATS", "AD_ATS"}))
                    return row.ZTVT_ID;
            return kFallbackBaseCourseEdition;
        },
        std::optional<int16_t>{});
}

std::optional<int16_t> ResolveAsphaltEdition(CDb& db, const ZTVA_Data& edition) {
    // The asphalt lookup has its own find-or-add, and its int64 result goes through the same range
    // check as the others.
    return KeyOfColumn<int16_t>(FindOrAddZTVAsphalt(db, edition));
}
