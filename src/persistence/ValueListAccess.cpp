/*
 * Gives each lookup table one ValueList, built as a function-local static on first call. Each is
 * set up with its key column, the columns Change writes and the columns plain FindOrAdd compares.
 * The FindOrAdd wrappers pass their own match rule and a hook that edits a record just before it
 * is inserted. The name lookups go through Get, so a key without a row yields empty text rather
 * than an error. The key-by-name searches scan All in key order inside db.Guard and return their
 * fallback both when nothing matches and after an engine error.
 */
#include "persistence/ValueListAccess.h"

#include "records/Stationing.h"

const ValueList<CAuftraggeber>& AuftraggeberList() {
    static const ValueList<CAuftraggeber> list(AuftraggeberTable(), "Auftraggeber_ID",
                                               {"AG1", "AG2", "AG3"}, {"AG1", "AG2", "AG3"});
    return list;
}

const ValueList<CAuftragnehmer>& AuftragnehmerList() {
    static const ValueList<CAuftragnehmer> list(AuftragnehmerTable(), "Auftragnehmer_ID",
                                                {"AN1", "AN2", "AN3"}, {"AN1", "AN2", "AN3"});
    return list;
}

const ValueList<CGegenpol>& GegenpolList() {
    // Key 0 is "no counter-pole" in lots and sheets, so an added entry never takes it.
    static const ValueList<CGegenpol> list(GegenpolTable(), "Gegenpol_ID", {"Gegenpol"},
                                           {"Gegenpol"}, 1);
    return list;
}

const ValueList<CGeraetetyp>& GeraetetypList() {
    // Info is written by Change but not compared by find, so two types that differ only in Info
    // are one entry.
    static const ValueList<CGeraetetyp> list(GeraetetypTable(), "Geraetetyp_ID",
                                             {"Geraetetyp", "Geraetename", "Lastcalib", "Info"},
                                             {"Geraetetyp", "Geraetename", "Lastcalib"});
    return list;
}

const ValueList<CLageZurAchse>& LageZurAchseList() {
    static const ValueList<CLageZurAchse> list(LageZurAchseTable(), "LZA_ID", {"LZA"}, {"LZA"});
    return list;
}

const ValueList<CMessmethode>& MessmethodeList() {
    static const ValueList<CMessmethode> list(MessmethodeTable(), "Messmethode_ID", {"Messmethode"},
                                              {"Messmethode"});
    return list;
}

const ValueList<COrt>& OrtList() {
    static const ValueList<COrt> list(OrtTable(), "Ort_ID", {"Ort"}, {"Ort"});
    return list;
}

const ValueList<CQSNr>& QSNrList() {
    static const ValueList<CQSNr> list(QSNrTable(), "QSNr_ID", {"QSNr"}, {"QSNr"});
    return list;
}

const ValueList<CTeilleistung>& TeilleistungList(int list) {
    static const ValueList<CTeilleistung> lists[3] = {
        {TeilleistungTable(1), "Teilleistung1_ID", {"Teilleistung1"}, {"Teilleistung1"}},
        {TeilleistungTable(2), "Teilleistung2_ID", {"Teilleistung2"}, {"Teilleistung2"}},
        {TeilleistungTable(3), "Teilleistung3_ID", {"Teilleistung3"}, {"Teilleistung3"}}};
    // A list number outside 1..3, such as 0 or 4, falls back to the first list.
    return lists[(list >= 1 && list <= 3) ? list - 1 : 0];
}

const ValueList<CWaehrung>& WaehrungList() {
    static const ValueList<CWaehrung> list(WaehrungTable(), "Waehrungs_ID", {"Waehrung"},
                                           {"Waehrung"});
    return list;
}

const ValueList<CTPD>& TPDList() {
    // eigene_Def can be changed but is not compared when finding.
    static const ValueList<CTPD> list(TPDTable(), "TPD_ID", {"Vorschrift", "Fassung", "eigene_Def"},
                                      {"Vorschrift", "Fassung"});
    return list;
}

const ValueList<ZTVT_Data>& ZTVTList() {
    static const ValueList<ZTVT_Data> list(
        ZTVTTable(), "ZTVT_ID", {"Fassung", "Vorschrift", "eigene_Def", "ED_ATS", "AD_ATS"},
        {"Vorschrift", "Fassung", "eigene_Def", "ED_ATS", "AD_ATS"});
    return list;
}

namespace {
// Schema order is kept; leaving out ZTV_Asphalt_ID keeps Change from writing the key column.
std::vector<std::string_view> ColumnNames(const TableSchema<ZTVA_Data>& schema, bool withKey) {
    std::vector<std::string_view> names;
    for (const auto& column : schema.columns)
        if (withKey || column.name != "ZTV_Asphalt_ID")
            names.push_back(column.name);
    return names;
}
} // namespace

const ValueList<ZTVA_Data>& ZTVAsphaltList() {
    // Change writes every non-key column, while the plain find compares only Vorschrift and
    // Fassung.
    static const ValueList<ZTVA_Data> list(ZTVAsphaltTable(), "ZTV_Asphalt_ID",
                                           ColumnNames(ZTVAsphaltTable(), false),
                                           {"Vorschrift", "Fassung"});
    return list;
}

int FindOrAddQSNr(CDb& db, const CQSNr& record) {
    return static_cast<int>(QSNrList().FindOrAdd(db, record));
}

int FindOrAddGeraetetyp(CDb& db, CGeraetetyp record) {
    const auto& list = GeraetetypList();
    return static_cast<int>(list.FindOrAdd(
        db, record,
        [&](const CGeraetetyp& row, const CGeraetetyp& wanted) {
            // Info is left out of the match, as in the plain find.
            return list.Equal(row, wanted, {"Geraetetyp", "Geraetename", "Lastcalib"});
        },
        [](CGeraetetyp& added) {
            // Runs only on the record about to be inserted, after its key was set.
            if (added.Geraetetyp.empty())
                added.Geraetetyp = " ";
        }));
}

int FindOrAddZTVAsphalt(CDb& db, ZTVA_Data record) {
    const auto& list = ZTVAsphaltList();
    // Built once: every non-key column of ZTV_Asphalt.
    static const auto parameters = ColumnNames(ZTVAsphaltTable(), false);
    // The hook sets eigene_Def 1 on an added edition, so later lookups must match all its
    // parameters.
    return static_cast<int>(list.FindOrAdd(
        db, record,
        [&](const ZTVA_Data& row, const ZTVA_Data& wanted) {
            if (row.Vorschrift != wanted.Vorschrift || row.Fassung != wanted.Fassung)
                return false;
            // A supplied row matches on Vorschrift and Fassung alone: wanted parameters that
            // differ from it still return its key.
            if (row.eigene_Def == 0)
                return true;
            return list.Equal(row, wanted, parameters);
        },
        [](ZTVA_Data& added) { added.eigene_Def = 1; }));
}

std::string GegenpolName(CDb& db, int16_t key) {
    CGegenpol record;
    // Get's result is not checked; an unknown key leaves the empty name.
    GegenpolList().Get(db, key, record);
    return record.Gegenpol;
}

std::string LzaText(CDb& db, int16_t key) {
    CLageZurAchse record;
    LageZurAchseList().Get(db, key, record);
    return record.LZA;
}

std::vector<std::string> LzaTerms(CDb& db, int16_t key) {
    return SplitLza(LzaText(db, key));
}

std::string MessmethodeName(CDb& db, int16_t key) {
    CMessmethode record;
    MessmethodeList().Get(db, key, record);
    return record.Messmethode;
}

std::string QSNrText(CDb& db, int16_t key) {
    CQSNr record;
    QSNrList().Get(db, key, record);
    return record.QSNr;
}

bool GetOrt(CDb& db, int16_t key, COrt& out) {
    const bool ok = OrtList().Get(db, key, out);
    // For a negative key the caller gets key 0 along with the empty name.
    if (key < 0)
        out.Ort_ID = 0;
    return ok;
}

std::string DefaultEvaluationPlace(CDb& db) {
    COrt place;
    // A negative or unknown default place gives an empty string.
    GetOrt(db, db.defaults.row.OrtAuswertung_ID, place);
    return place.Ort;
}

std::string WaehrungName(CDb& db, uint8_t key) {
    CWaehrung record;
    WaehrungList().Get(db, key, record);
    return record.Waehrung;
}

int WaehrungKeyByName(CDb& db, const std::string& name) {
    return db.Guard(
        [&] {
            // With duplicate names the first row in key order, the smallest key, wins.
            for (const auto& row : WaehrungList().All(db.Connection()))
                if (row.Waehrung == name)
                    return static_cast<int>(row.Waehrungs_ID);
            return 0;
        },
        0);
}

int ZTVTKeyByVorschrift(CDb& db, const std::string& vorschrift) {
    return db.Guard(
        [&] {
            for (const auto& row : ZTVTList().All(db.Connection()))
                if (row.Vorschrift == vorschrift)
                    return static_cast<int>(row.ZTVT_ID);
            // -1 means both no match and an engine error.
            return -1;
        },
        -1);
}
