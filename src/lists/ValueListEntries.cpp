/*
 * Maps each value list onto its table and moves entries between the store and the editor's copy.
 * One Mapping per list supplies the select with its order, the conversion of a row to texts and
 * back, and, for the regulation lists, the own-definition flag. WithMapping picks the mapping by
 * kind and passes it to the generic Load or Write. Load turns rows into sorted entries and shows a
 * stored " " as kLeer in the list's leer field, and RowOf reverses that before it fills a row.
 * Write reconciles the table with the copy by key inside one transaction.
 */
#include "lists/ValueListEntries.h"

#include "base/Strings.h"
#include "lists/EditionFields.h"
#include "persistence/CDb.h"
#include "persistence/TableAccess.h"
#include "persistence/ValueListAccess.h"

#include <algorithm>
#include <set>

namespace {

// How the entries of one list map onto the rows of its table.
template <class R> struct Mapping {
    // list provides key access, the schema and all rows. select gives the rows in load order,
    // which is the final order when sortedFields is 0.
    const ValueList<R>& list;
    std::vector<R> (*select)(SqliteConnection&);
    std::vector<std::string> (*texts)(const R&);
    void (*fill)(R&, const std::vector<std::string>&);
    // These stay null for lists without own definitions. Their entries then keep ownDefinition
    // true for sorting, and no flag is written to the row.
    bool (*own)(const R&) = nullptr;
    void (*setOwn)(R&, bool) = nullptr;
    // The leading texts the list is sorted by in German order (after the own definitions
    // first, for the regulations); 0 keeps the table's order.
    size_t sortedFields = 1;
};

// The list's order as the user reads it: case does not count and the umlauts stand with
// their base letters ("elektromagnetisch" before "Nivellement", "Ötztal" before "Zeven").
void SortGerman(std::vector<ListEntry>& entries, size_t fields) {
    if (fields == 0)
        return;
    // stable_sort keeps the select's order among entries that compare equal, and own definitions
    // come before supplied ones. Among regulations with the same flag, Vorschrift decides first
    // and Fassung breaks ties.
    std::ranges::stable_sort(entries, [fields](const ListEntry& a, const ListEntry& b) {
        if (a.ownDefinition != b.ownDefinition)
            return a.ownDefinition;
        // The comparison stops at the shorter texts vector, so a missing text does not reorder
        // anything.
        for (size_t i = 0; i < fields && i < a.texts.size() && i < b.texts.size(); ++i)
            if (const int order = CompareGerman(a.texts[i], b.texts[i]); order != 0)
                return order < 0;
        return false;
    });
}

// Only the leer field's single blank becomes kLeer. A blank in any other field, or any other text
// in this field, passes through unchanged.
std::string Shown(const std::string& stored, bool leer) {
    return leer && stored == " " ? std::string(kLeer) : stored;
}

std::string Stored(const std::string& shown, bool leer) {
    return leer && shown == kLeer ? std::string(" ") : shown;
}

template <class R> std::vector<ListEntry> Load(CDb& db, ListKind kind, const Mapping<R>& mapping) {
    // leer is -1 for lists without such a field, so no index matches it.
    const int leer = Traits(kind).blankShownAsLeer;
    std::vector<ListEntry> entries;
    for (const auto& row : mapping.select(db.Connection())) {
        // Keys are narrowed to int16_t. ownDefinition starts true and is replaced only where the
        // list has an own flag.
        ListEntry entry{static_cast<int16_t>(mapping.list.KeyOf(row)), mapping.texts(row), true};
        if (mapping.own)
            entry.ownDefinition = mapping.own(row);
        entries.push_back(std::move(entry));
    }
    // Sorting runs before the switch to kLeer, so a blank sorts as the stored " " and not as its
    // shown text.
    SortGerman(entries, mapping.sortedFields);
    for (auto& entry : entries)
        for (size_t i = 0; i < entry.texts.size(); ++i)
            entry.texts[i] = Shown(entry.texts[i], static_cast<int>(i) == leer);
    return entries;
}

template <class R> R RowOf(ListKind kind, const Mapping<R>& mapping, const ListEntry& entry) {
    const int leer = Traits(kind).blankShownAsLeer;
    std::vector<std::string> texts = entry.texts;
    // Resizing to fieldCount lets fill index every field even when the entry holds fewer texts.
    texts.resize(static_cast<size_t>(Traits(kind).fieldCount));
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = Stored(texts[i], static_cast<int>(i) == leer);
    // The row starts value-initialised, receives the entry's key, and is then filled from the
    // texts.
    R row{};
    mapping.list.SetKey(row, entry.id);
    mapping.fill(row, texts);
    if (mapping.setOwn)
        mapping.setOwn(row, entry.ownDefinition);
    return row;
}

// Returns whether a row changed.
template <class R>
bool Write(CDb& db, ListKind kind, const Mapping<R>& mapping,
           const std::vector<ListEntry>& entries) {
    auto& connection = db.Connection();
    const auto& schema = mapping.list.Schema();
    // written collects the keys of the rows that were kept, so the second pass inserts only
    // entries that have no row.
    std::set<int16_t> written;
    bool changed = false;
    for (const auto& row : mapping.list.All(connection)) {
        const int16_t key = static_cast<int16_t>(mapping.list.KeyOf(row));
        const auto entry = std::ranges::find(entries, key, &ListEntry::id);
        // A row whose key no longer appears in the copy is deleted.
        if (entry == entries.end()) {
            table_access::Delete(connection, schema, row);
            changed = true;
            continue;
        }
        written.insert(key);
        const R wanted = RowOf(kind, mapping, *entry);
        // A row is updated only when ColumnsEqual reports a difference from the rebuilt row, so a
        // list the user did not touch writes nothing and changed stays false.
        if (!table_access::ColumnsEqual(schema, row, wanted)) {
            table_access::Update(connection, schema, wanted);
            changed = true;
        }
    }
    for (const auto& entry : entries) {
        if (written.contains(entry.id))
            continue;
        table_access::Insert(connection, schema, RowOf(kind, mapping, entry));
        // Recording the key means a later entry with the same id is not inserted a second time.
        written.insert(entry.id);
        changed = true;
    }
    return changed;
}

// The three address lines map to the three texts in order. The rows load ordered by AG1 and are
// sorted again by the first text in German order.
const Mapping<CAuftraggeber> kClients{
    AuftraggeberList(),
    [](SqliteConnection& c) { return table_access::SelectAll(c, AuftraggeberTable(), {{"AG1"}}); },
    [](const CAuftraggeber& r) {
        return std::vector<std::string>{r.AG1, r.AG2, r.AG3};
    },
    [](CAuftraggeber& r, const std::vector<std::string>& t) {
        r.AG1 = t[0];
        r.AG2 = t[1];
        r.AG3 = t[2];
    }};

const Mapping<CAuftragnehmer> kContractors{
    AuftragnehmerList(),
    [](SqliteConnection& c) { return table_access::SelectAll(c, AuftragnehmerTable(), {{"AN1"}}); },
    [](const CAuftragnehmer& r) {
        return std::vector<std::string>{r.AN1, r.AN2, r.AN3};
    },
    [](CAuftragnehmer& r, const std::vector<std::string>& t) {
        r.AN1 = t[0];
        r.AN2 = t[1];
        r.AN3 = t[2];
    }};

// The device type's four columns map to the four texts, and only the first text decides the sort
// order.
const Mapping<CGeraetetyp> kDeviceTypes{
    GeraetetypList(),
    [](SqliteConnection& c) {
        return table_access::SelectAll(c, GeraetetypTable(), {{"Geraetetyp"}});
    },
    [](const CGeraetetyp& r) {
        return std::vector<std::string>{r.Geraetetyp, r.Geraetename, r.Lastcalib, r.Info};
    },
    [](CGeraetetyp& r, const std::vector<std::string>& t) {
        r.Geraetetyp = t[0];
        r.Geraetename = t[1];
        r.Lastcalib = t[2];
        r.Info = t[3];
    }};

const Mapping<CGegenpol> kCounterPoles{
    GegenpolList(),
    [](SqliteConnection& c) { return table_access::SelectAll(c, GegenpolTable(), {{"Gegenpol"}}); },
    [](const CGegenpol& r) { return std::vector<std::string>{r.Gegenpol}; },
    [](CGegenpol& r, const std::vector<std::string>& t) { r.Gegenpol = t[0]; }};

const Mapping<CLageZurAchse> kSchemes{
    LageZurAchseList(),
    [](SqliteConnection& c) { return table_access::SelectAll(c, LageZurAchseTable(), {{"LZA"}}); },
    [](const CLageZurAchse& r) { return std::vector<std::string>{r.LZA}; },
    [](CLageZurAchse& r, const std::vector<std::string>& t) { r.LZA = t[0]; }};

const Mapping<CMessmethode> kMethods{
    MessmethodeList(),
    [](SqliteConnection& c) {
        return table_access::SelectAll(c, MessmethodeTable(), {{"Messmethode"}});
    },
    [](const CMessmethode& r) { return std::vector<std::string>{r.Messmethode}; },
    [](CMessmethode& r, const std::vector<std::string>& t) { r.Messmethode = t[0]; }};

const Mapping<COrt> kPlaces{
    OrtList(),
    [](SqliteConnection& c) { return table_access::SelectAll(c, OrtTable(), {{"Ort_ID"}}); },
    [](const COrt& r) { return std::vector<std::string>{r.Ort}; },
    [](COrt& r, const std::vector<std::string>& t) { r.Ort = t[0]; },
    nullptr,
    nullptr,
    0}; // by key

const Mapping<CQSNr> kQsNumbers{
    QSNrList(),
    [](SqliteConnection& c) { return table_access::SelectAll(c, QSNrTable(), {{"QSNr"}}); },
    [](const CQSNr& r) { return std::vector<std::string>{r.QSNr}; },
    [](CQSNr& r, const std::vector<std::string>& t) { r.QSNr = t[0]; }};

// Two texts are sorted, so regulations with the same Vorschrift are ordered by Fassung. The own
// flag is read from eigene_Def and written back as 1 or 0.
const Mapping<CTPD> kRegulations{TPDList(),
                                 [](SqliteConnection& c) {
                                     return table_access::SelectAll(
                                         c, TPDTable(),
                                         {{"eigene_Def", true}, {"Vorschrift"}, {"Fassung"}});
                                 },
                                 [](const CTPD& r) {
                                     return std::vector<std::string>{r.Vorschrift, r.Fassung};
                                 },
                                 [](CTPD& r, const std::vector<std::string>& t) {
                                     r.Vorschrift = t[0];
                                     r.Fassung = t[1];
                                 },
                                 [](const CTPD& r) { return r.eigene_Def != 0; },
                                 [](CTPD& r, bool own) { r.eigene_Def = own ? 1 : 0; },
                                 2};

// Edition texts come from AsphaltTexts and go back through FillAsphalt, which hold the numbers as
// entry texts. Sorting uses the first two texts, Vorschrift and Fassung.
const Mapping<ZTVA_Data> kAsphaltEditions{
    ZTVAsphaltList(),
    [](SqliteConnection& c) {
        return table_access::SelectAll(c, ZTVAsphaltTable(),
                                       {{"eigene_Def", true}, {"Vorschrift"}, {"Fassung"}});
    },
    AsphaltTexts,
    FillAsphalt,
    [](const ZTVA_Data& r) { return r.eigene_Def != 0; },
    [](ZTVA_Data& r, bool own) { r.eigene_Def = own ? 1 : 0; },
    2};

const Mapping<ZTVT_Data> kBaseCourseEditions{
    ZTVTList(),
    [](SqliteConnection& c) {
        return table_access::SelectAll(c, ZTVTTable(),
                                       {{"eigene_Def", true}, {"Vorschrift"}, {"Fassung"}});
    },
    BaseCourseTexts,
    FillBaseCourse,
    [](const ZTVT_Data& r) { return r.eigene_Def != 0; },
    [](ZTVT_Data& r, bool own) { r.eigene_Def = own ? 1 : 0; },
    2};

// Calls `action` with the mapping of the list.
template <class F> auto WithMapping(ListKind kind, F&& action) {
    // Each case returns the same type as action(kRegulations). TestRegulations leaves the switch
    // and uses the regulations mapping below it, and so does any value outside the enumerators.
    switch (kind) {
    case ListKind::Clients:
        return action(kClients);
    case ListKind::Contractors:
        return action(kContractors);
    case ListKind::DeviceTypes:
        return action(kDeviceTypes);
    case ListKind::CounterPoles:
        return action(kCounterPoles);
    case ListKind::LateralPositions:
        return action(kSchemes);
    case ListKind::MeasuringMethods:
        return action(kMethods);
    case ListKind::Places:
        return action(kPlaces);
    case ListKind::QsNumbers:
        return action(kQsNumbers);
    case ListKind::AsphaltEditions:
        return action(kAsphaltEditions);
    case ListKind::BaseCourseEditions:
        return action(kBaseCourseEditions);
    case ListKind::TestRegulations:
        break;
    }
    return action(kRegulations);
}

} // namespace

std::optional<std::vector<ListEntry>> LoadListEntries(CDb& db, ListKind kind) {
    // Filled in place: g++ 12 at -O3 takes the move of an empty optional vector out of
    // Guard for a read of uninitialised members.
    std::optional<std::vector<ListEntry>> entries;
    // entries is set only inside the guarded lambda, so a failure before that assignment leaves it
    // nullopt for the caller.
    db.Guard(
        [&] {
            entries =
                WithMapping(kind, [&](const auto& mapping) { return Load(db, kind, mapping); });
            return true;
        },
        false);
    return entries;
}

bool WriteListEntries(CDb& db, ListKind kind, const std::vector<ListEntry>& entries) {
    return db.Guard(
        [&] {
            // Every delete, update and insert of Write runs inside this transaction before Commit.
            SqliteTransaction transaction(db.Connection());
            const bool changed = WithMapping(
                kind, [&](const auto& mapping) { return Write(db, kind, mapping, entries); });
            transaction.Commit();
            // The modified flag is set only after Commit, and only when Write changed a row.
            if (changed)
                db.SetModified();
            return true;
        },
        false);
}

// The search counts up from firstKey. With keys {0, 1, 3} and firstKey 0 the result is 2.
// Counter-poles start at 1, so they never receive key 0 here.
int16_t NewEntryKey(ListKind kind, const std::vector<ListEntry>& entries) {
    int key = Traits(kind).firstKey;
    while (std::ranges::find(entries, static_cast<int16_t>(key), &ListEntry::id) != entries.end())
        ++key;
    return static_cast<int16_t>(key);
}
