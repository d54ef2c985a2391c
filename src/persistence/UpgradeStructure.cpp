// The structural steps of the upgrade chain: the tables and columns each version added.
#include "persistence/Tables.h"
#include "persistence/UpgradeSteps.h"

namespace {

using T = ColumnType;

// A column of a table with its type and, where it matters, size and default.
TableField F(const char* table, const char* name, ColumnType type, int size = 255,
             double defaultValue = 0, bool required = false) {
    // Size defaults to 255, the default value to 0 and required to false, so F("Messung",
    // "Hoehe3", T::Double) becomes a column without NOT NULL and with DEFAULT 0.
    return {table, {name, type, size, defaultValue, required}};
}

// Adds a column and, when this run added it, fills it with a statement. A column that
// existed already keeps its values.
bool AddAndFill(UpgradeContext& c, const TableField& field, const std::string& fill,
                const std::string& caption) {
    // A column that could not be added was already reported by AddFields, so the fill is skipped
    // and false returned.
    if (!c.schema.AddFields({field}))
        return false;
    // The column existed before this run: its values are kept and the step counts as done.
    if (!c.schema.WasAdded(field.table, field.field.name))
        return true;
    // The fill statement runs over the whole table; its failure is shown with caption.
    return c.schema.Execute(fill, caption);
}

} // namespace

bool Structure_1_2(UpgradeContext& c) {
    // Both columns are NOT NULL with DEFAULT 0, so rows that exist already get 0.
    return c.schema.AddFields({F("Abrechnungsbereich", "Station_Anfang", T::Single, 255, 0, true),
                               F("Abrechnungsbereich", "Station_Ende", T::Single, 255, 0, true)});
}

bool Structure_1_4(UpgradeContext& c) {
    // Existing TPD rows get eigene_Def 0 through the NOT NULL DEFAULT 0 clause.
    return c.schema.AddFields({F("TPD", "eigene_Def", T::Bool, 255, 0, true)});
}

bool Structure_1_5(UpgradeContext& c) {
    // Each table and the fields are tried even when an earlier part failed; ok collects the
    // results.
    bool ok = c.schema.CreateTable(MessmethodeTable().Info(),
                                   "Fehler: Kann Tabelle Messmethode nicht erstellen:\n");
    // CreateTable stands left of && so it is always called; putting ok first would skip the Ort
    // table after a Messmethode failure.
    ok = c.schema.CreateTable(OrtTable().Info(), "Fehler: Kann Tabelle Ort nicht erstellen:\n") &&
         ok;
    // Same order here: AddFields runs before ok is read, so the columns are still added when a
    // table failed.
    return c.schema.AddFields({F("Bauleistung", "Messmethode_ID", T::Short),
                               F("Standard", "Messmethode_ID", T::Short),
                               F("Standard", "OrtAuswertung_ID", T::Short),
                               F("Standard", "OrtAufmassblatt_ID", T::Short),
                               F("Standard", "Aufm_AG", T::Bool), F("Standard", "Aufm_AN", T::Bool),
                               F("Standard", "Ausw_AG", T::Bool),
                               F("Standard", "Ausw_AN", T::Bool)}) &&
           ok;
}

bool Structure_1_7(UpgradeContext& c) {
    // Existing ZTV_Asphalt rows get def_ZTVT_ID 0.
    return c.schema.AddFields({F("ZTV_Asphalt", "def_ZTVT_ID", T::Short)});
}

bool Structure_1_8(UpgradeContext& c) {
    return c.schema.AddFields({F("Bauleistung", "Rautiefe", T::Short)});
}

bool Structure_1_9(UpgradeContext& c) {
    return c.schema.AddFields({F("Aufmassblatt", "PruefOK", T::Bool)});
}

bool Structure_2_0(UpgradeContext& c) {
    // Long columns get DEFAULT 0 through the integer branch of FieldDefinition.
    return c.schema.AddFields({F("Aufmassblatt", "LastKalDate", T::Long)});
}

bool Structure_2_1(UpgradeContext& c) {
    // The three text columns start as empty strings in existing rows.
    return c.schema.AddFields({F("Bauleistung", "RautiefeOK", T::Bool),
                               F("Bauleistung", "BlOld", T::Short),
                               F("Aufmassblatt", "Teilleistung1", T::Text, 50),
                               F("Aufmassblatt", "Teilleistung2", T::Text, 50),
                               F("Aufmassblatt", "Teilleistung3", T::Text, 50)});
}

bool Structure_2_2(UpgradeContext& c) {
    // The Byte and Short columns start at 0 in existing rows.
    return c.schema.AddFields(
        {F("Messung", "Schicht4", T::Short), F("Messung", "Schicht5", T::Short),
         F("Aufmassblatt", "MessType1", T::Byte), F("Aufmassblatt", "MessType2", T::Byte),
         F("Aufmassblatt", "MessType3", T::Byte), F("Aufmassblatt", "MessType4", T::Byte),
         F("Aufmassblatt", "MessType5", T::Byte)});
}

bool Structure_2_3(UpgradeContext& c) {
    return c.schema.AddFields({F("Bauleistung", "Tragschicht2_ID", T::Short),
                               F("Bauleistung", "Fundschicht_ID", T::Short),
                               F("Bauleistung", "AD_Tragschicht2", T::Single),
                               F("Bauleistung", "AD_Fundchicht", T::Single),
                               F("Bauleistung", "Soll_Tragschicht2", T::Single),
                               F("Bauleistung", "Soll_Fundschicht", T::Single)});
}

bool Structure_2_4(UpgradeContext& c) {
    return c.schema.AddFields(
        {F("Bauleistung", "OZ4", T::Text, 50), F("Bauleistung", "OZ5", T::Text, 50),
         F("Baumassnahme", "OZ4", T::Text, 50), F("Baumassnahme", "OZ5", T::Text, 50),
         F("Abzugsberechnung", "AEP_TS2", T::Single),
         F("Abzugsberechnung", "Flaeche_TS2", T::Single),
         F("Abzugsberechnung", "Teilflaeche_TS2", T::Single),
         F("Abzugsberechnung", "Einzel_TS2", T::Bool), F("Abzugsberechnung", "Mittel_TS2", T::Bool),
         F("Abzugsberechnung", "Anz_TS2", T::Short)});
}

bool Structure_2_5(UpgradeContext& c) {
    return c.schema.AddFields({F("Messpunkt", "Flaeche_TS2", T::Single)});
}

bool Structure_2_8(UpgradeContext& c) {
    // The UPDATE sets LZA_Typ to 0 on every row, and it runs only when this run created the
    // column.
    return AddAndFill(c, F("Bauleistung", "LZA_Typ", T::Short),
                      "UPDATE Bauleistung Set LZA_Typ = 0", "Fehler: Update Bauleistung");
}

bool Structure_3_0(UpgradeContext& c) {
    return c.schema.AddFields(
        {F("Bauleistung", "DeckSchicht48", T::Bool), F("Standard", "DeckSchicht48", T::Bool)});
}

// The fills read DeckSchicht48, which Structure_3_0 adds; without it the UPDATE fails and its
// caption is shown. The Standard column is handled only when the Bauleistung part succeeded.
bool Structure_3_4(UpgradeContext& c) {
    // The former 4.8 cm flag becomes the regional rule (1 = Schleswig-Holstein).
    return AddAndFill(c, F("Bauleistung", "SpAuswertung", T::Long),
                      "UPDATE Bauleistung Set SpAuswertung = DeckSchicht48",
                      "Fehler: Update Bauleistung") &&
           AddAndFill(c, F("Standard", "SpAuswertung", T::Long),
                      "UPDATE Standard Set SpAuswertung = DeckSchicht48",
                      "Fehler: Update Standard");
}

bool Structure_3_5(UpgradeContext& c) {
    // All eight columns start at 0; one failing column does not stop the others, since AddFields
    // tries each.
    return c.schema.AddFields(
        {F("Bauleistung", "BaulosTyp", T::Short), F("Bauleistung", "BaulosM2", T::Single),
         F("Bauleistung", "Flags", T::Long), F("Standard", "BaulosTyp", T::Short),
         F("Standard", "BaulosM2", T::Single), F("Standard", "Flags", T::Long),
         F("ZTV_Asphalt", "AD_KL_DE3", T::Short), F("ZTV_Asphalt", "AD_KL_DE4", T::Short)});
}

bool Structure_3_6(UpgradeContext& c) {
    // Existing rows get LageZurAchse -99999999, printed with "%d" after truncation, while both
    // heights start at 0 through "%g".
    return c.schema.AddFields({F("Messung", "HoeheDecke", T::Double),
                               F("Messung", "HoeheDeckbuch", T::Double),
                               F("Messung", "LageZurAchse", T::Long, 255, -99999999)});
}

bool Structure_3_7(UpgradeContext& c) {
    // Double columns get DEFAULT 0, since "%g" prints 0 as "0".
    return c.schema.AddFields({F("Messung", "Hoehe3", T::Double), F("Messung", "Hoehe4", T::Double),
                               F("Messung", "Hoehe5", T::Double)});
}

bool Structure_3_8(UpgradeContext& c) {
    // The four text columns start empty in existing rows.
    return c.schema.AddFields(
        {F("Auftraggeber", "AG3", T::Text, 255), F("Auftragnehmer", "AN3", T::Text, 255),
         F("Geraetetyp", "Geraetename", T::Text, 50), F("Geraetetyp", "Lastcalib", T::Text, 50)});
}

bool Structure_4_0(UpgradeContext& c) {
    // Info starts as empty text and the six Short columns at 0 in existing rows.
    return c.schema.AddFields(
        {F("Geraetetyp", "Info", T::Text, 80), F("Aufmassblatt", "GeraeteTyp_ID", T::Short),
         F("Aufmassblatt", "Gegenpol1", T::Short), F("Aufmassblatt", "Gegenpol2", T::Short),
         F("Aufmassblatt", "Gegenpol3", T::Short), F("Aufmassblatt", "Gegenpol4", T::Short),
         F("Aufmassblatt", "Gegenpol5", T::Short)});
}

bool Structure_4_1(UpgradeContext& c) {
    // Given defaults are printed with "%g", so 15 gives DEFAULT 15 and 25 gives DEFAULT 25; the
    // columns without one get DEFAULT 0.
    return c.schema.AddFields(
        {F("ZTV_Asphalt", "ED_DS_PA", T::Single, 255, 15),
         F("ZTV_Asphalt", "AD_GR_DS_PA", T::Single, 255, 10),
         F("ZTV_Asphalt", "AD_KL_DS_PA", T::Single, 255, 15),
         F("ZTV_Asphalt", "AD_GR_TDS2", T::Single, 255, 25),
         F("ZTV_Asphalt", "ED_TS", T::Single, 255, 10), F("ZTV_Asphalt", "AD_GR_TS", T::Single),
         F("ZTV_Asphalt", "AD_KL_TS", T::Single), F("ZTV_Asphalt", "CM_KL_DS_BS_TS", T::Single),
         F("ZTV_Asphalt", "CM_KL_DS_TS", T::Single), F("ZTV_Asphalt", "CM_KL_TS", T::Single),
         F("ZTV_Asphalt", "vergueteter_ME_R", T::Single), F("ZTV_Asphalt", "OptZTVA_2026", T::Long),
         F("ZTV_Asphalt", "Option1", T::Long)});
}
