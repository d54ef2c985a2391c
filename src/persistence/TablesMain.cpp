// The tables of the main hierarchy: projects, lots and everything a lot holds.
#include "persistence/Tables.h"

// Keyed by the Long column Baumassnahme_ID, which Bauleistung also carries as a column.
// Auftraggeber_ID and Auftragnehmer_ID are Short, the same type as the keys of those value lists,
// and angelegt_am and geaendert_am are Long columns rather than the DateTime type Version uses.
const TableSchema<CBaumassnahme>& BaumassnahmeTable() {
    using Rec = CBaumassnahme;
    // Thirteen columns and one key: Insert binds 13 parameters, a full-row Update 14 with the key
    // last, and FindByKey one.
    static const TableSchema<Rec> table{
        "Baumassnahme",
        {STRATANA_COLUMN(Long, Baumassnahme_ID), STRATANA_COLUMN(Short, Auftraggeber_ID),
         STRATANA_COLUMN(Short, Auftragnehmer_ID), STRATANA_COLUMN(Text, OZ1),
         STRATANA_COLUMN(Text, OZ2), STRATANA_COLUMN(Text, OZ3), STRATANA_COLUMN(Text, OZ4, 50),
         STRATANA_COLUMN(Text, OZ5, 50), STRATANA_COLUMN(Text, Name),
         STRATANA_COLUMN(Long, angelegt_am), STRATANA_COLUMN(Long, geaendert_am),
         STRATANA_COLUMN(Text, Bemerkungen), STRATANA_COLUMN(Text, Kostenstelle)},
        {"Baumassnahme_ID"},
        {}};
    return table;
}

// Keyed by Bauleistung_ID. Objekt, Abrechnungsbereich, Messpunkt, Aufmassblatt and
// Abzugsberechnung all carry a Bauleistung_ID column, so Delete with where {"Bauleistung_ID"} and
// a probe holding that value removes the matching rows from any of them; each row here also
// carries the Baumassnahme_ID column of the Baumassnahme table.
const TableSchema<CBauleistung>& BauleistungTable() {
    using Rec = CBauleistung;
    // 81 columns with the key first: Insert binds 81 parameters and a full-row Update 82.
    // AD_Bemerk9 sits after AD_Bemerk12; statements and Read and Bind positions all follow this
    // list, so the numeric order of names plays no part, and inserting an entry shifts every later
    // position in all generated statements alike.
    static const TableSchema<Rec> table{"Bauleistung",
                                        {STRATANA_COLUMN(Long, Bauleistung_ID),
                                         STRATANA_COLUMN(Long, Baumassnahme_ID),
                                         STRATANA_COLUMN(Short, Auftraggeber_ID),
                                         STRATANA_COLUMN(Short, Auftragnehmer_ID),
                                         STRATANA_COLUMN(Text, Kostenstelle),
                                         STRATANA_COLUMN(Text, OZ1),
                                         STRATANA_COLUMN(Text, OZ2),
                                         STRATANA_COLUMN(Text, OZ3),
                                         STRATANA_COLUMN(Text, OZ4, 50),
                                         STRATANA_COLUMN(Text, OZ5, 50),
                                         STRATANA_COLUMN(Short, ZTVT_ID),
                                         STRATANA_COLUMN(Short, ZTV_Asphalt_ID),
                                         STRATANA_COLUMN(Short, TPD_ID),
                                         STRATANA_COLUMN(Short, LZA_ID),
                                         STRATANA_COLUMN(Text, Name),
                                         STRATANA_COLUMN(Bool, ProfilNr),
                                         STRATANA_COLUMN(Bool, PlusNotation),
                                         STRATANA_COLUMN(Single, Station_Anfang),
                                         STRATANA_COLUMN(Single, Station_Ende),
                                         STRATANA_COLUMN(Single, Soll_Deckschicht),
                                         STRATANA_COLUMN(Single, Soll_Abi2),
                                         STRATANA_COLUMN(Single, Soll_Abi1),
                                         STRATANA_COLUMN(Single, Soll_Tragschicht),
                                         STRATANA_COLUMN(Text, Auswertungsort),
                                         STRATANA_COLUMN(Long, Auswertungsdatum),
                                         STRATANA_COLUMN(Long, angelegt_am),
                                         STRATANA_COLUMN(Long, geaendert_am),
                                         STRATANA_COLUMN(Text, Bemerkungen),
                                         STRATANA_COLUMN(Short, Binderschicht_ID),
                                         STRATANA_COLUMN(Short, Deckschicht_ID),
                                         STRATANA_COLUMN(Short, Tragschicht_ID),
                                         STRATANA_COLUMN(Short, QSNr_ID),
                                         STRATANA_COLUMN(Single, AD_Abi1),
                                         STRATANA_COLUMN(Single, AD_Abi2),
                                         STRATANA_COLUMN(Single, AD_Deckschicht),
                                         STRATANA_COLUMN(Single, AD_Tragschicht),
                                         STRATANA_COLUMN(Short, Station_Abstand),
                                         STRATANA_COLUMN(Bool, GrossesBaulos),
                                         STRATANA_COLUMN(Short, BaulosTyp),
                                         STRATANA_COLUMN(Single, BaulosM2),
                                         STRATANA_COLUMN(Bool, autom_Berechnung),
                                         STRATANA_COLUMN(Short, Gegenpol_ID),
                                         STRATANA_COLUMN(Short, Geraetetyp_ID),
                                         STRATANA_COLUMN(Text, AD_Bemerk1),
                                         STRATANA_COLUMN(Text, AD_Bemerk2),
                                         STRATANA_COLUMN(Text, AD_Bemerk3),
                                         STRATANA_COLUMN(Text, AD_Bemerk4),
                                         STRATANA_COLUMN(Text, AD_Bemerk5),
                                         STRATANA_COLUMN(Text, AD_Bemerk6),
                                         STRATANA_COLUMN(Text, AD_Bemerk7),
                                         STRATANA_COLUMN(Text, AD_Bemerk8),
                                         STRATANA_COLUMN(Long, AD_Datum),
                                         STRATANA_COLUMN(Text, AD_Ort),
                                         STRATANA_COLUMN(Bool, AB_ohne_LfdNr),
                                         STRATANA_COLUMN(Text, AD_Bemerk10),
                                         STRATANA_COLUMN(Text, AD_Bemerk11),
                                         STRATANA_COLUMN(Text, AD_Bemerk12),
                                         STRATANA_COLUMN(Text, AD_Bemerk9),
                                         STRATANA_COLUMN(Single, AD_OB1),
                                         STRATANA_COLUMN(Single, AD_OB2),
                                         STRATANA_COLUMN(Bool, Ausgleich_nur1Schicht),
                                         STRATANA_COLUMN(Bool, DeckSchicht48),
                                         STRATANA_COLUMN(Long, SpAuswertung),
                                         STRATANA_COLUMN(Single, Ist_OB1),
                                         STRATANA_COLUMN(Single, Ist_OB2),
                                         STRATANA_COLUMN(Text, Name_OB1),
                                         STRATANA_COLUMN(Text, Name_OB2),
                                         STRATANA_COLUMN(Single, Soll_OB1),
                                         STRATANA_COLUMN(Single, Soll_OB2),
                                         STRATANA_COLUMN(Short, Messmethode_ID),
                                         STRATANA_COLUMN(Single, Rautiefe),
                                         STRATANA_COLUMN(Bool, RautiefeOK),
                                         STRATANA_COLUMN(Short, BlOld),
                                         STRATANA_COLUMN(Short, Tragschicht2_ID),
                                         STRATANA_COLUMN(Short, Fundschicht_ID),
                                         STRATANA_COLUMN(Single, AD_Tragschicht2),
                                         STRATANA_COLUMN(Single, AD_Fundchicht),
                                         STRATANA_COLUMN(Single, Soll_Tragschicht2),
                                         STRATANA_COLUMN(Single, Soll_Fundschicht),
                                         STRATANA_COLUMN(Short, LZA_Typ),
                                         STRATANA_COLUMN(Long, Flags)},
                                        {"Bauleistung_ID"},
                                        {}};
    return table;
}

// Keyed by the pair Bauleistung_ID and LfdNr in that order, so FindByKey and key-based Delete
// build WHERE Bauleistung_ID = ? AND LfdNr = ? and bind the probe's two fields as parameters 1 and
// 2. FirstFreeKey takes only a table and a column, so on LfdNr here it counts over the rows of
// every Bauleistung_ID together.
const TableSchema<CBLObjekt>& ObjektTable() {
    using Rec = CBLObjekt;
    // Station_Anfang and Station_Ende are Single, as in Bauleistung; LZA is a Text column here,
    // while Bauleistung holds the Short LZA_ID.
    static const TableSchema<Rec> table{
        "Objekt",
        {STRATANA_COLUMN(Long, Bauleistung_ID), STRATANA_COLUMN(Single, Station_Anfang),
         STRATANA_COLUMN(Single, Station_Ende), STRATANA_COLUMN(Text, LZA),
         STRATANA_COLUMN(Bool, Messwerte_erfassen), STRATANA_COLUMN(Short, LfdNr),
         STRATANA_COLUMN(Text, Name)},
        {"Bauleistung_ID", "LfdNr"},
        {}};
    return table;
}

// Keyed by AbrBer_ID alone, a Short, although every row also carries Bauleistung_ID; FindByKey
// therefore matches a row by AbrBer_ID whatever its Bauleistung_ID. LfdNr_von and LfdNr_bis are
// Single, the same type as the LfdNr of Messpunkt.
const TableSchema<CAbrBereich>& AbrechnungsbereichTable() {
    using Rec = CAbrBereich;
    // Fifteen columns: Insert binds 15 parameters, and a full-row Update binds the record's
    // AbrBer_ID as parameter 16.
    static const TableSchema<Rec> table{
        "Abrechnungsbereich",
        {STRATANA_COLUMN(Long, Bauleistung_ID), STRATANA_COLUMN(Short, AbrBer_ID),
         STRATANA_COLUMN(Single, LfdNr_von), STRATANA_COLUMN(Single, LfdNr_bis),
         STRATANA_COLUMN(Short, Auftraggeber_ID), STRATANA_COLUMN(Short, Auftragnehmer_ID),
         STRATANA_COLUMN(Text, Kostenstelle), STRATANA_COLUMN(Text, OZ1),
         STRATANA_COLUMN(Text, OZ2), STRATANA_COLUMN(Text, OZ3), STRATANA_COLUMN(Long, angelegt_am),
         STRATANA_COLUMN(Text, Bemerkungen), STRATANA_COLUMN(Long, geaendert_am),
         STRATANA_COLUMN(Single, Station_Anfang, 255, "0"),
         STRATANA_COLUMN(Single, Station_Ende, 255, "0")},
        {"AbrBer_ID"},
        {}};
    return table;
}

// Keyed by Bauleistung_ID and LfdNr, where LfdNr is a Single like the station and area columns;
// key lookups compare both with =, so a probe must hold exactly the stored LfdNr to find its row.
const TableSchema<CMesspunktRow>& MesspunktTable() {
    using Rec = CMesspunktRow;
    // The six Flaeche columns follow the suffix order BS, Decke, DS, Gesamt, TS, TS2, the same
    // order as the named columns of Abzugsberechnung.
    static const TableSchema<Rec> table{
        "Messpunkt",
        {STRATANA_COLUMN(Long, Bauleistung_ID), STRATANA_COLUMN(Single, LfdNr),
         STRATANA_COLUMN(Single, Station), STRATANA_COLUMN(Text, LZA),
         STRATANA_COLUMN(Single, Flaeche_BS), STRATANA_COLUMN(Single, Flaeche_Decke),
         STRATANA_COLUMN(Single, Flaeche_DS), STRATANA_COLUMN(Single, Flaeche_Gesamt),
         STRATANA_COLUMN(Single, Flaeche_TS), STRATANA_COLUMN(Single, Flaeche_TS2),
         STRATANA_COLUMN(Text, Bemerkungen)},
        {"Bauleistung_ID", "LfdNr"},
        {}};
    return table;
}

// The only schema in either file with an index: SecondaryKey over Bauleistung_ID and LfdNr, while
// the key itself is Aufmassblatt_ID, which Messung carries as a column. LfdNr is a Short here,
// unlike the Single LfdNr of Messpunkt and Messung.
const TableSchema<CAufmassblatt>& AufmassblattTable() {
    using Rec = CAufmassblatt;
    // 29 columns, so Insert binds 29 parameters. Teilleistung1_ID to Teilleistung3_ID share their
    // names with the key columns of the three Teilleistung lists, and the texts Teilleistung1 to
    // Teilleistung3 are held alongside them; MessType1 to MessType5 and Gegenpol1 to Gegenpol5 are
    // numbered 1 to 5.
    static const TableSchema<Rec> table{"Aufmassblatt",
                                        {STRATANA_COLUMN(Long, Aufmassblatt_ID),
                                         STRATANA_COLUMN(Long, Bauleistung_ID),
                                         STRATANA_COLUMN(Short, LfdNr),
                                         STRATANA_COLUMN(Single, Station_Anfang),
                                         STRATANA_COLUMN(Single, Station_Ende),
                                         STRATANA_COLUMN(Text, Ort),
                                         STRATANA_COLUMN(Long, aufgestellt_am),
                                         STRATANA_COLUMN(Long, angelegt_am),
                                         STRATANA_COLUMN(Long, geaendert_am),
                                         STRATANA_COLUMN(Text, Bemerkungen),
                                         STRATANA_COLUMN(Short, Teilleistung1_ID),
                                         STRATANA_COLUMN(Short, Teilleistung2_ID),
                                         STRATANA_COLUMN(Short, Teilleistung3_ID),
                                         STRATANA_COLUMN(Bool, PruefOK),
                                         STRATANA_COLUMN(Long, LastKalDate),
                                         STRATANA_COLUMN(Text, Teilleistung1, 50),
                                         STRATANA_COLUMN(Text, Teilleistung2, 50),
                                         STRATANA_COLUMN(Text, Teilleistung3, 50),
                                         STRATANA_COLUMN(Byte, MessType1),
                                         STRATANA_COLUMN(Byte, MessType2),
                                         STRATANA_COLUMN(Byte, MessType3),
                                         STRATANA_COLUMN(Byte, MessType4),
                                         STRATANA_COLUMN(Byte, MessType5),
                                         STRATANA_COLUMN(Short, GeraeteTyp_ID),
                                         STRATANA_COLUMN(Short, Gegenpol1),
                                         STRATANA_COLUMN(Short, Gegenpol2),
                                         STRATANA_COLUMN(Short, Gegenpol3),
                                         STRATANA_COLUMN(Short, Gegenpol4),
                                         STRATANA_COLUMN(Short, Gegenpol5)},
                                        {"Aufmassblatt_ID"},
                                        {IndexInfo{"SecondaryKey", {"Bauleistung_ID", "LfdNr"}}}};
    return table;
}

// Keyed by Aufmassblatt_ID and the Single LfdNr. Select(db, MessungTable(), {"Aufmassblatt_ID"},
// probe, {{"LfdNr"}}) returns the rows of one Aufmassblatt_ID sorted by LfdNr. Schicht1 to
// Schicht5 are Single while the five height columns are Double.
const TableSchema<CMessung>& MessungTable() {
    using Rec = CMessung;
    // Fourteen columns; a full-row Update binds the 14 values and then both key columns, 16
    // parameters in all.
    static const TableSchema<Rec> table{
        "Messung",
        {STRATANA_COLUMN(Long, Aufmassblatt_ID), STRATANA_COLUMN(Single, LfdNr),
         STRATANA_COLUMN(Text, Bemerkungen), STRATANA_COLUMN(Single, Schicht1),
         STRATANA_COLUMN(Single, Schicht2), STRATANA_COLUMN(Single, Schicht3),
         STRATANA_COLUMN(Single, Schicht4), STRATANA_COLUMN(Single, Schicht5),
         STRATANA_COLUMN(Double, HoeheDecke), STRATANA_COLUMN(Double, HoeheDeckbuch),
         STRATANA_COLUMN(Double, Hoehe3), STRATANA_COLUMN(Double, Hoehe4),
         STRATANA_COLUMN(Double, Hoehe5), STRATANA_COLUMN(Long, LageZurAchse, 255, "-99999999")},
        {"Aufmassblatt_ID", "LfdNr"},
        {}};
    return table;
}

// One row per Bauleistung_ID, its only key. The named-column form maps each column to an array
// element, so Einzel_BS reads and writes Einzel[1] and Einzel_TS Einzel[0]; in list order the
// indices of Einzel and Anz run 1, 3, 2, 4, 0, 5. The element comes from the macro argument, not
// from the position in the list.
const TableSchema<CAbzugsberechnung>& AbzugsberechnungTable() {
    using Rec = CAbzugsberechnung;
    // The flag and count arrays are indexed by deduction item: 0 TS, 1 BS, 2 DS, 3 Decke,
    // 4 DS+BS+TS ("Gesamt"), 5 TS2.
    static const TableSchema<Rec> table{"Abzugsberechnung",
                                        {STRATANA_COLUMN(Long, Bauleistung_ID),
                                         STRATANA_COLUMN(Bool, Ausgleich_nur1Schicht),
                                         STRATANA_COLUMN(Bool, Teilflaeche_berechnen),
                                         STRATANA_COLUMN(Single, AEP_TS),
                                         STRATANA_COLUMN(Single, AEP_TS2),
                                         STRATANA_COLUMN(Single, AEP_BS),
                                         STRATANA_COLUMN(Single, AEP_DS),
                                         STRATANA_COLUMN(Single, Flaeche_GesamtesLos),
                                         STRATANA_COLUMN(Single, Flaeche_TS),
                                         STRATANA_COLUMN(Single, Flaeche_TS2),
                                         STRATANA_COLUMN(Single, Flaeche_BS),
                                         STRATANA_COLUMN(Single, Flaeche_DS),
                                         STRATANA_COLUMN(Single, Flaeche_Decke),
                                         STRATANA_COLUMN(Single, Teilflaeche_GesamtesLos),
                                         STRATANA_COLUMN(Single, Teilflaeche_TS),
                                         STRATANA_COLUMN(Single, Teilflaeche_TS2),
                                         STRATANA_COLUMN(Single, Teilflaeche_BS),
                                         STRATANA_COLUMN(Single, Teilflaeche_DS),
                                         STRATANA_COLUMN(Single, Teilflaeche_Decke),
                                         STRATANA_COLUMN(Single, Teilflaeche_DeckePlusTS),
                                         STRATANA_COLUMN(Byte, Waehrungs_ID),
                                         STRATANA_NAMED_COLUMN(Bool, "Einzel_BS", Einzel[1]),
                                         STRATANA_NAMED_COLUMN(Bool, "Einzel_Decke", Einzel[3]),
                                         STRATANA_NAMED_COLUMN(Bool, "Einzel_DS", Einzel[2]),
                                         STRATANA_NAMED_COLUMN(Bool, "Einzel_Gesamt", Einzel[4]),
                                         STRATANA_NAMED_COLUMN(Bool, "Einzel_TS", Einzel[0]),
                                         STRATANA_NAMED_COLUMN(Bool, "Einzel_TS2", Einzel[5]),
                                         STRATANA_NAMED_COLUMN(Bool, "Mittel_BS", Mittel[1]),
                                         STRATANA_NAMED_COLUMN(Bool, "Mittel_Decke", Mittel[3]),
                                         STRATANA_NAMED_COLUMN(Bool, "Mittel_DS", Mittel[2]),
                                         STRATANA_NAMED_COLUMN(Bool, "Mittel_TS", Mittel[0]),
                                         STRATANA_NAMED_COLUMN(Bool, "Mittel_TS2", Mittel[5]),
                                         STRATANA_NAMED_COLUMN(Short, "Anz_BS", Anz[1]),
                                         STRATANA_NAMED_COLUMN(Short, "Anz_Decke", Anz[3]),
                                         STRATANA_NAMED_COLUMN(Short, "Anz_DS", Anz[2]),
                                         STRATANA_NAMED_COLUMN(Short, "Anz_Gesamt", Anz[4]),
                                         STRATANA_NAMED_COLUMN(Short, "Anz_TS", Anz[0]),
                                         STRATANA_NAMED_COLUMN(Short, "Anz_TS2", Anz[5]),
                                         STRATANA_COLUMN(Bool, EP_berechnen)},
                                        {"Bauleistung_ID"},
                                        {}};
    return table;
}
