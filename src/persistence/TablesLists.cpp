// The shared value lists, the regulation tables, Standard and Version.
#include "persistence/Tables.h"

#include <stdexcept>

// Settings table declared with an empty key list. With no key columns WhereClause returns an empty
// string, so FindByKey reads whichever row the engine yields first, a key-based Update rewrites
// every row and Delete without named columns removes every row.
const TableSchema<CStandard>& StandardTable() {
    using Rec = CStandard;
    // A function-local static: it is built on the first call, C++ runs that construction once even
    // if threads race on the first call, and every call returns the same object, which lives until
    // the program ends. The column list fixes the order of the SELECT and INSERT column lists and
    // the positions Read and Bind use, so moving an entry changes statements and positions
    // together.
    static const TableSchema<Rec> table{"Standard",
                                        {STRATANA_COLUMN(Short, AG_ID),
                                         STRATANA_COLUMN(Short, AN_ID),
                                         STRATANA_COLUMN(Short, ZTVA_ID),
                                         STRATANA_COLUMN(Short, ZTVT_ID),
                                         STRATANA_COLUMN(Short, TPD_ID),
                                         STRATANA_COLUMN(Short, Gegenpol_ID),
                                         STRATANA_COLUMN(Short, Geraetetyp_ID),
                                         STRATANA_COLUMN(Short, QSNr_ID),
                                         STRATANA_COLUMN(Bool, Ausgleich_nur1Schicht),
                                         STRATANA_COLUMN(Bool, DeckSchicht48),
                                         STRATANA_COLUMN(Long, SpAuswertung),
                                         STRATANA_COLUMN(Bool, Grosses_Baulos),
                                         STRATANA_COLUMN(Short, BaulosTyp),
                                         STRATANA_COLUMN(Single, BaulosM2),
                                         STRATANA_COLUMN(Long, Flags),
                                         STRATANA_COLUMN(Bool, Teilflaeche_berechnen),
                                         STRATANA_COLUMN(Byte, Waehrungs_ID),
                                         STRATANA_COLUMN(Bool, Einzel_BS),
                                         STRATANA_COLUMN(Bool, Einzel_Decke),
                                         STRATANA_COLUMN(Bool, Einzel_DS),
                                         STRATANA_COLUMN(Bool, Einzel_Gesamt),
                                         STRATANA_COLUMN(Bool, Einzel_TS),
                                         STRATANA_COLUMN(Bool, Mittel_BS),
                                         STRATANA_COLUMN(Bool, Mittel_Decke),
                                         STRATANA_COLUMN(Bool, Mittel_DS),
                                         STRATANA_COLUMN(Bool, Mittel_TS),
                                         STRATANA_COLUMN(Bool, EP_berechnen),
                                         STRATANA_COLUMN(Short, Messmethode_ID),
                                         STRATANA_COLUMN(Short, OrtAuswertung_ID),
                                         STRATANA_COLUMN(Short, OrtAufmassblatt_ID),
                                         STRATANA_COLUMN(Bool, Aufm_AG),
                                         STRATANA_COLUMN(Bool, Aufm_AN),
                                         STRATANA_COLUMN(Bool, Ausw_AG),
                                         STRATANA_COLUMN(Bool, Ausw_AN)},
                                        {},
                                        {}};
    return table;
}

// Each value list below names one key column as its only key; the key name Auftraggeber_ID
// reappears as a Short column of Baumassnahme, Bauleistung and Abrechnungsbereich, while Standard
// uses AG_ID.
const TableSchema<CAuftraggeber>& AuftraggeberTable() {
    using Rec = CAuftraggeber;
    static const TableSchema<Rec> table{"Auftraggeber",
                                        {STRATANA_COLUMN(Short, Auftraggeber_ID),
                                         STRATANA_COLUMN(Text, AG1), STRATANA_COLUMN(Text, AG2),
                                         STRATANA_COLUMN(Text, AG3, 255)},
                                        {"Auftraggeber_ID"},
                                        {}};
    return table;
}

// Laid out like Auftraggeber with AN in place of AG in every column name; the two layouts are
// declared separately, so a change to one is not carried over to the other.
const TableSchema<CAuftragnehmer>& AuftragnehmerTable() {
    using Rec = CAuftragnehmer;
    static const TableSchema<Rec> table{"Auftragnehmer",
                                        {STRATANA_COLUMN(Short, Auftragnehmer_ID),
                                         STRATANA_COLUMN(Text, AN1), STRATANA_COLUMN(Text, AN2),
                                         STRATANA_COLUMN(Text, AN3, 255)},
                                        {"Auftragnehmer_ID"},
                                        {}};
    return table;
}

// The key is the second column, after the text; key-based helpers find it by name through
// KeyColumns, while Read fills fields by list position, so position 0 here is the text.
const TableSchema<CGegenpol>& GegenpolTable() {
    using Rec = CGegenpol;
    static const TableSchema<Rec> table{
        "Gegenpol",
        {STRATANA_COLUMN(Text, Gegenpol), STRATANA_COLUMN(Short, Gegenpol_ID)},
        {"Gegenpol_ID"},
        {}};
    return table;
}

// Five columns and one key, so a full-row Update binds the five column values first and then the
// key, six parameters in all.
const TableSchema<CGeraetetyp>& GeraetetypTable() {
    using Rec = CGeraetetyp;
    static const TableSchema<Rec> table{
        "Geraetetyp",
        {STRATANA_COLUMN(Text, Geraetetyp), STRATANA_COLUMN(Short, Geraetetyp_ID),
         STRATANA_COLUMN(Text, Geraetename, 50), STRATANA_COLUMN(Text, Lastcalib, 50),
         STRATANA_COLUMN(Text, Info, 80)},
        {"Geraetetyp_ID"},
        {}};
    return table;
}

// The SQL table name is the string Lage_zur_Achse, not the accessor or record name, and
// QuoteIdentifier wraps it in every statement; Bauleistung carries a Short column also named
// LZA_ID.
const TableSchema<CLageZurAchse>& LageZurAchseTable() {
    using Rec = CLageZurAchse;
    static const TableSchema<Rec> table{
        "Lage_zur_Achse",
        {STRATANA_COLUMN(Short, LZA_ID), STRATANA_COLUMN(Text, LZA)},
        {"LZA_ID"},
        {}};
    return table;
}

// Text first and key second, as in Gegenpol; Messmethode_ID also appears as a column of
// Bauleistung and Standard.
const TableSchema<CMessmethode>& MessmethodeTable() {
    using Rec = CMessmethode;
    static const TableSchema<Rec> table{
        "Messmethode",
        {STRATANA_COLUMN(Text, Messmethode, 50), STRATANA_COLUMN(Short, Messmethode_ID)},
        {"Messmethode_ID"},
        {}};
    return table;
}

// Standard carries OrtAuswertung_ID and OrtAufmassblatt_ID, both of the same Short type as this
// key.
const TableSchema<COrt>& OrtTable() {
    using Rec = COrt;
    static const TableSchema<Rec> table{
        "Ort", {STRATANA_COLUMN(Short, Ort_ID), STRATANA_COLUMN(Text, Ort, 50)}, {"Ort_ID"}, {}};
    return table;
}

// QSNr_ID also appears as a column of Bauleistung and Standard.
const TableSchema<CQSNr>& QSNrTable() {
    using Rec = CQSNr;
    static const TableSchema<Rec> table{
        "QSNr", {STRATANA_COLUMN(Short, QSNr_ID), STRATANA_COLUMN(Text, QSNr)}, {"QSNr_ID"}, {}};
    return table;
}

// The three lists share the record type CTeilleistung and one layout; only the table and column
// names carry the list number. The named-column form gives each column name as a string and the
// record member (Text or ID) separately, so one record type serves all three tables.
const TableSchema<CTeilleistung>& TeilleistungTable(int list) {
    using Rec = CTeilleistung;
    // One static array holds all three schemas; it is built on the first call with any argument,
    // before the range check runs, and later calls only index into it.
    static const TableSchema<Rec> tables[3] = {
        {"Teilleistung1",
         {STRATANA_NAMED_COLUMN(Text, "Teilleistung1", Text),
          STRATANA_NAMED_COLUMN(Short, "Teilleistung1_ID", ID)},
         {"Teilleistung1_ID"},
         {}},
        {"Teilleistung2",
         {STRATANA_NAMED_COLUMN(Text, "Teilleistung2", Text),
          STRATANA_NAMED_COLUMN(Short, "Teilleistung2_ID", ID)},
         {"Teilleistung2_ID"},
         {}},
        {"Teilleistung3",
         {STRATANA_NAMED_COLUMN(Text, "Teilleistung3", Text),
          STRATANA_NAMED_COLUMN(Short, "Teilleistung3_ID", ID)},
         {"Teilleistung3_ID"},
         {}}};
    // Rejects 0, 4 and negative values before indexing, so no call reads outside the three-element
    // array.
    if (list < 1 || list > 3)
        throw std::out_of_range("partial-work list must be 1 to 3");
    // Maps list 1 to 3 onto indices 0 to 2: list 2 returns tables[1], the Teilleistung2 schema.
    return tables[list - 1];
}

// The key is a Byte column, the same type as the Waehrungs_ID columns of Standard and
// Abzugsberechnung.
const TableSchema<CWaehrung>& WaehrungTable() {
    using Rec = CWaehrung;
    static const TableSchema<Rec> table{
        "Waehrung",
        {STRATANA_COLUMN(Byte, Waehrungs_ID), STRATANA_COLUMN(Text, Waehrung)},
        {"Waehrungs_ID"},
        {}};
    return table;
}

// Holds the key TPD_ID that Bauleistung and Standard also carry as columns; Vorschrift comes
// before Fassung here.
const TableSchema<CTPD>& TPDTable() {
    using Rec = CTPD;
    static const TableSchema<Rec> table{
        "TPD",
        {STRATANA_COLUMN(Short, TPD_ID), STRATANA_COLUMN(Text, Vorschrift),
         STRATANA_COLUMN(Text, Fassung), STRATANA_COLUMN(Bool, eigene_Def, 255, "0")},
        {"TPD_ID"},
        {}};
    return table;
}

// Fassung comes before Vorschrift here, unlike TPD and ZTV_Asphalt. The table_access statements
// name every column and read results by position in this same list, so they stay consistent
// whatever the order here.
const TableSchema<ZTVT_Data>& ZTVTTable() {
    using Rec = ZTVT_Data;
    static const TableSchema<Rec> table{
        "ZTVT",
        {STRATANA_COLUMN(Short, ZTVT_ID), STRATANA_COLUMN(Text, Fassung),
         STRATANA_COLUMN(Text, Vorschrift), STRATANA_COLUMN(Bool, eigene_Def),
         STRATANA_COLUMN(Single, ED_ATS), STRATANA_COLUMN(Single, AD_ATS)},
        {"ZTVT_ID"},
        {}};
    return table;
}

// 36 columns: the key, two text columns, a Bool, 29 Single columns, a Short and two Long columns.
// A full-row Update therefore binds 37 parameters with the key last, and Insert binds 36.
const TableSchema<ZTVA_Data>& ZTVAsphaltTable() {
    using Rec = ZTVA_Data;
    static const TableSchema<Rec> table{"ZTV_Asphalt",
                                        {STRATANA_COLUMN(Short, ZTV_Asphalt_ID),
                                         STRATANA_COLUMN(Text, Vorschrift),
                                         STRATANA_COLUMN(Text, Fassung),
                                         STRATANA_COLUMN(Bool, eigene_Def),
                                         STRATANA_COLUMN(Single, ED_DEBIATS),
                                         STRATANA_COLUMN(Single, ED_DEATS),
                                         STRATANA_COLUMN(Single, ED_DEBI),
                                         STRATANA_COLUMN(Single, ED_DE),
                                         STRATANA_COLUMN(Single, ED_TS),
                                         STRATANA_COLUMN(Single, ED_DS_PA),
                                         STRATANA_COLUMN(Single, ED_TDS),
                                         STRATANA_COLUMN(Single, AD_GR_DEBIATS),
                                         STRATANA_COLUMN(Single, AD_GR_DEATS),
                                         STRATANA_COLUMN(Single, AD_GR_DEBI),
                                         STRATANA_COLUMN(Single, AD_GR_DE),
                                         STRATANA_COLUMN(Single, AD_GR_DS_PA),
                                         STRATANA_COLUMN(Single, AD_GR_TDS),
                                         STRATANA_COLUMN(Single, AD_GR_TS),
                                         STRATANA_COLUMN(Single, AD_GR_TDS2),
                                         STRATANA_COLUMN(Single, AD_KL_DEBIATS),
                                         STRATANA_COLUMN(Single, AD_KL_DEATS),
                                         STRATANA_COLUMN(Single, AD_KL_DEBI),
                                         STRATANA_COLUMN(Single, AD_KL_DE),
                                         STRATANA_COLUMN(Single, AD_KL_DE3),
                                         STRATANA_COLUMN(Single, AD_KL_DE4),
                                         STRATANA_COLUMN(Single, AD_KL_DS_PA),
                                         STRATANA_COLUMN(Single, AD_KL_TDS),
                                         STRATANA_COLUMN(Single, AD_KL_TS),
                                         STRATANA_COLUMN(Single, CM_KL_DS_BS_TS),
                                         STRATANA_COLUMN(Single, CM_KL_DS_TS),
                                         STRATANA_COLUMN(Single, CM_KL_TS),
                                         STRATANA_COLUMN(Single, vergueteter_ME),
                                         STRATANA_COLUMN(Single, vergueteter_ME_R),
                                         STRATANA_COLUMN(Short, def_ZTVT_ID),
                                         STRATANA_COLUMN(Long, OptZTVA_2026),
                                         STRATANA_COLUMN(Long, Option1)},
                                        {"ZTV_Asphalt_ID"},
                                        {}};
    return table;
}

// Three columns and no key, like Standard; Datum is the only DateTime column among all these
// schemas.
const TableSchema<CVersion>& VersionTable() {
    using Rec = CVersion;
    static const TableSchema<Rec> table{"Version",
                                        {STRATANA_COLUMN(Text, VersNr),
                                         STRATANA_COLUMN(DateTime, Datum),
                                         STRATANA_COLUMN(Text, Bemerkungen)},
                                        {},
                                        {}};
    return table;
}

// Builds 25 table descriptions, one per accessor and three for the Teilleistung lists in list
// order 1, 2, 3; calling it builds every schema that has not been built yet.
std::vector<TableInfo> AllTables() {
    // The order matches the declarations in Tables.h: the main hierarchy first, then Standard, the
    // value lists, the regulation tables, and Version last.
    return {BaumassnahmeTable().Info(),  BauleistungTable().Info(),
            ObjektTable().Info(),        AbrechnungsbereichTable().Info(),
            MesspunktTable().Info(),     AufmassblattTable().Info(),
            MessungTable().Info(),       AbzugsberechnungTable().Info(),
            StandardTable().Info(),      AuftraggeberTable().Info(),
            AuftragnehmerTable().Info(), GegenpolTable().Info(),
            GeraetetypTable().Info(),    LageZurAchseTable().Info(),
            MessmethodeTable().Info(),   OrtTable().Info(),
            QSNrTable().Info(),          TeilleistungTable(1).Info(),
            TeilleistungTable(2).Info(), TeilleistungTable(3).Info(),
            WaehrungTable().Info(),      TPDTable().Info(),
            ZTVTTable().Info(),          ZTVAsphaltTable().Info(),
            VersionTable().Info()};
}
