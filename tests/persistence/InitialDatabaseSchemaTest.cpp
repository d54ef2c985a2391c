// The structure of a new database: every table with its columns in binding order, their
// declared SQL types, keys and indexes, and the storage class of written values.
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "support/DbFixture.h"

#include <algorithm>
#include <map>
#include <set>
#include <sqlite3.h>
#include <sstream>

namespace {

// One row per table in the order AllTables returns them. An empty primaryKey (Standard, Version)
// splits into no words, so every column of such a table is expected at key position 0.
struct ExpectedTable {
    const char* name;
    const char* primaryKey; // blank-separated column names
    const char* columns;    // blank-separated "Name:Type"
};

// The schema written out independently of the table bindings, so that a slip in either
// shows up as a difference.
const ExpectedTable kExpectedTables[] = {
    {"Baumassnahme", "Baumassnahme_ID",
     "Baumassnahme_ID:Long Auftraggeber_ID:Short Auftragnehmer_ID:Short OZ1:Text OZ2:Text "
     "OZ3:Text OZ4:Text OZ5:Text Name:Text angelegt_am:Long geaendert_am:Long "
     "Bemerkungen:Text Kostenstelle:Text"},
    {"Bauleistung", "Bauleistung_ID",
     "Bauleistung_ID:Long Baumassnahme_ID:Long Auftraggeber_ID:Short Auftragnehmer_ID:Short "
     "Kostenstelle:Text OZ1:Text OZ2:Text OZ3:Text OZ4:Text OZ5:Text ZTVT_ID:Short "
     "ZTV_Asphalt_ID:Short TPD_ID:Short LZA_ID:Short Name:Text ProfilNr:Bool "
     "PlusNotation:Bool Station_Anfang:Single Station_Ende:Single Soll_Deckschicht:Single "
     "Soll_Abi2:Single Soll_Abi1:Single Soll_Tragschicht:Single Auswertungsort:Text "
     "Auswertungsdatum:Long angelegt_am:Long geaendert_am:Long Bemerkungen:Text "
     "Binderschicht_ID:Short Deckschicht_ID:Short Tragschicht_ID:Short QSNr_ID:Short "
     "AD_Abi1:Single AD_Abi2:Single AD_Deckschicht:Single AD_Tragschicht:Single "
     "Station_Abstand:Short GrossesBaulos:Bool BaulosTyp:Short BaulosM2:Single "
     "autom_Berechnung:Bool Gegenpol_ID:Short Geraetetyp_ID:Short AD_Bemerk1:Text "
     "AD_Bemerk2:Text AD_Bemerk3:Text AD_Bemerk4:Text AD_Bemerk5:Text AD_Bemerk6:Text "
     "AD_Bemerk7:Text AD_Bemerk8:Text AD_Datum:Long AD_Ort:Text AB_ohne_LfdNr:Bool "
     "AD_Bemerk10:Text AD_Bemerk11:Text AD_Bemerk12:Text AD_Bemerk9:Text AD_OB1:Single "
     "AD_OB2:Single Ausgleich_nur1Schicht:Bool DeckSchicht48:Bool SpAuswertung:Long "
     "Ist_OB1:Single Ist_OB2:Single Name_OB1:Text Name_OB2:Text Soll_OB1:Single "
     "Soll_OB2:Single Messmethode_ID:Short Rautiefe:Single RautiefeOK:Bool BlOld:Short "
     "Tragschicht2_ID:Short Fundschicht_ID:Short AD_Tragschicht2:Single AD_Fundchicht:Single "
     "Soll_Tragschicht2:Single Soll_Fundschicht:Single LZA_Typ:Short Flags:Long"},
    {"Objekt", "Bauleistung_ID LfdNr",
     "Bauleistung_ID:Long Station_Anfang:Single Station_Ende:Single LZA:Text "
     "Messwerte_erfassen:Bool LfdNr:Short Name:Text"},
    {"Abrechnungsbereich", "AbrBer_ID",
     "Bauleistung_ID:Long AbrBer_ID:Short LfdNr_von:Single LfdNr_bis:Single "
     "Auftraggeber_ID:Short Auftragnehmer_ID:Short Kostenstelle:Text OZ1:Text OZ2:Text "
     "OZ3:Text angelegt_am:Long Bemerkungen:Text geaendert_am:Long Station_Anfang:Single "
     "Station_Ende:Single"},
    {"Messpunkt", "Bauleistung_ID LfdNr",
     "Bauleistung_ID:Long LfdNr:Single Station:Single LZA:Text Flaeche_BS:Single "
     "Flaeche_Decke:Single Flaeche_DS:Single Flaeche_Gesamt:Single Flaeche_TS:Single "
     "Flaeche_TS2:Single Bemerkungen:Text"},
    {"Aufmassblatt", "Aufmassblatt_ID",
     "Aufmassblatt_ID:Long Bauleistung_ID:Long LfdNr:Short Station_Anfang:Single "
     "Station_Ende:Single Ort:Text aufgestellt_am:Long angelegt_am:Long geaendert_am:Long "
     "Bemerkungen:Text Teilleistung1_ID:Short Teilleistung2_ID:Short Teilleistung3_ID:Short "
     "PruefOK:Bool LastKalDate:Long Teilleistung1:Text Teilleistung2:Text Teilleistung3:Text "
     "MessType1:Byte MessType2:Byte MessType3:Byte MessType4:Byte MessType5:Byte "
     "GeraeteTyp_ID:Short Gegenpol1:Short Gegenpol2:Short Gegenpol3:Short Gegenpol4:Short "
     "Gegenpol5:Short"},
    {"Messung", "Aufmassblatt_ID LfdNr",
     "Aufmassblatt_ID:Long LfdNr:Single Bemerkungen:Text Schicht1:Single Schicht2:Single "
     "Schicht3:Single Schicht4:Single Schicht5:Single HoeheDecke:Double "
     "HoeheDeckbuch:Double Hoehe3:Double Hoehe4:Double Hoehe5:Double LageZurAchse:Long"},
    {"Abzugsberechnung", "Bauleistung_ID",
     "Bauleistung_ID:Long Ausgleich_nur1Schicht:Bool Teilflaeche_berechnen:Bool AEP_TS:Single "
     "AEP_TS2:Single AEP_BS:Single AEP_DS:Single Flaeche_GesamtesLos:Single "
     "Flaeche_TS:Single Flaeche_TS2:Single Flaeche_BS:Single Flaeche_DS:Single "
     "Flaeche_Decke:Single Teilflaeche_GesamtesLos:Single Teilflaeche_TS:Single "
     "Teilflaeche_TS2:Single Teilflaeche_BS:Single Teilflaeche_DS:Single "
     "Teilflaeche_Decke:Single Teilflaeche_DeckePlusTS:Single Waehrungs_ID:Byte "
     "Einzel_BS:Bool Einzel_Decke:Bool Einzel_DS:Bool Einzel_Gesamt:Bool Einzel_TS:Bool "
     "Einzel_TS2:Bool Mittel_BS:Bool Mittel_Decke:Bool Mittel_DS:Bool Mittel_TS:Bool "
     "Mittel_TS2:Bool Anz_BS:Short Anz_Decke:Short Anz_DS:Short Anz_Gesamt:Short "
     "Anz_TS:Short Anz_TS2:Short EP_berechnen:Bool"},
    {"Standard", "",
     "AG_ID:Short AN_ID:Short ZTVA_ID:Short ZTVT_ID:Short TPD_ID:Short Gegenpol_ID:Short "
     "Geraetetyp_ID:Short QSNr_ID:Short Ausgleich_nur1Schicht:Bool DeckSchicht48:Bool "
     "SpAuswertung:Long Grosses_Baulos:Bool BaulosTyp:Short BaulosM2:Single Flags:Long "
     "Teilflaeche_berechnen:Bool Waehrungs_ID:Byte Einzel_BS:Bool Einzel_Decke:Bool "
     "Einzel_DS:Bool Einzel_Gesamt:Bool Einzel_TS:Bool Mittel_BS:Bool Mittel_Decke:Bool "
     "Mittel_DS:Bool Mittel_TS:Bool EP_berechnen:Bool Messmethode_ID:Short "
     "OrtAuswertung_ID:Short OrtAufmassblatt_ID:Short Aufm_AG:Bool Aufm_AN:Bool "
     "Ausw_AG:Bool Ausw_AN:Bool"},
    {"Auftraggeber", "Auftraggeber_ID", "Auftraggeber_ID:Short AG1:Text AG2:Text AG3:Text"},
    {"Auftragnehmer", "Auftragnehmer_ID", "Auftragnehmer_ID:Short AN1:Text AN2:Text AN3:Text"},
    {"Gegenpol", "Gegenpol_ID", "Gegenpol:Text Gegenpol_ID:Short"},
    {"Geraetetyp", "Geraetetyp_ID",
     "Geraetetyp:Text Geraetetyp_ID:Short Geraetename:Text Lastcalib:Text Info:Text"},
    {"Lage_zur_Achse", "LZA_ID", "LZA_ID:Short LZA:Text"},
    {"Messmethode", "Messmethode_ID", "Messmethode:Text Messmethode_ID:Short"},
    {"Ort", "Ort_ID", "Ort_ID:Short Ort:Text"},
    {"QSNr", "QSNr_ID", "QSNr_ID:Short QSNr:Text"},
    {"Teilleistung1", "Teilleistung1_ID", "Teilleistung1:Text Teilleistung1_ID:Short"},
    {"Teilleistung2", "Teilleistung2_ID", "Teilleistung2:Text Teilleistung2_ID:Short"},
    {"Teilleistung3", "Teilleistung3_ID", "Teilleistung3:Text Teilleistung3_ID:Short"},
    {"Waehrung", "Waehrungs_ID", "Waehrungs_ID:Byte Waehrung:Text"},
    {"TPD", "TPD_ID", "TPD_ID:Short Vorschrift:Text Fassung:Text eigene_Def:Bool"},
    {"ZTVT", "ZTVT_ID",
     "ZTVT_ID:Short Fassung:Text Vorschrift:Text eigene_Def:Bool ED_ATS:Single AD_ATS:Single"},
    {"ZTV_Asphalt", "ZTV_Asphalt_ID",
     "ZTV_Asphalt_ID:Short Vorschrift:Text Fassung:Text eigene_Def:Bool ED_DEBIATS:Single "
     "ED_DEATS:Single ED_DEBI:Single ED_DE:Single ED_TS:Single ED_DS_PA:Single ED_TDS:Single "
     "AD_GR_DEBIATS:Single AD_GR_DEATS:Single AD_GR_DEBI:Single AD_GR_DE:Single "
     "AD_GR_DS_PA:Single AD_GR_TDS:Single AD_GR_TS:Single AD_GR_TDS2:Single "
     "AD_KL_DEBIATS:Single AD_KL_DEATS:Single AD_KL_DEBI:Single AD_KL_DE:Single "
     "AD_KL_DE3:Single AD_KL_DE4:Single AD_KL_DS_PA:Single AD_KL_TDS:Single AD_KL_TS:Single "
     "CM_KL_DS_BS_TS:Single CM_KL_DS_TS:Single CM_KL_TS:Single vergueteter_ME:Single "
     "vergueteter_ME_R:Single def_ZTVT_ID:Short OptZTVA_2026:Long Option1:Long"},
    {"Version", "", "VersNr:Text Datum:DateTime Bemerkungen:Text"},
};

// Splits on any whitespace; an empty or all-blank text gives an empty vector, which the empty
// primary keys rely on.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Maps the type names used in kExpectedTables to ColumnType values.
ColumnType TypeNamed(const std::string& name) {
    static const std::map<std::string, ColumnType> types{
        {"Long", ColumnType::Long},     {"Short", ColumnType::Short},
        {"Byte", ColumnType::Byte},     {"Single", ColumnType::Single},
        {"Double", ColumnType::Double}, {"Bool", ColumnType::Bool},
        {"Text", ColumnType::Text},     {"DateTime", ColumnType::DateTime}};
    // at() throws std::out_of_range for an unknown name, so a misspelt type in the table fails the
    // test instead of passing silently.
    return types.at(name);
}

// The declared type a column of this kind must have in the database file.
std::string DeclaredType(ColumnType type) {
    // Byte, Short, Long and Bool all fall to the default and are declared INTEGER; DateTime is
    // declared TEXT like Text.
    switch (type) {
    case ColumnType::Single:
    case ColumnType::Double:
        return "REAL";
    case ColumnType::Text:
    case ColumnType::DateTime:
        return "TEXT";
    default:
        return "INTEGER";
    }
}

// Derives the sqlite3_column_type value from the declared type: REAL gives SQLITE_FLOAT, TEXT
// gives SQLITE_TEXT, and anything else gives SQLITE_INTEGER. Building on DeclaredType keeps the
// two mappings from drifting apart.
int StorageClass(ColumnType type) {
    const auto declared = DeclaredType(type);
    return declared == "REAL" ? SQLITE_FLOAT : declared == "TEXT" ? SQLITE_TEXT : SQLITE_INTEGER;
}

// The defaulted equality compares both name and type, which the vector comparisons in the binding
// test need.
struct NamedType {
    std::string name;
    ColumnType type;
    bool operator==(const NamedType&) const = default;
};

// Splits each "Name:Type" word at its first colon; for example, "LfdNr:Single" becomes {"LfdNr",
// Single}.
std::vector<NamedType> ExpectedColumns(const ExpectedTable& table) {
    std::vector<NamedType> columns;
    for (const auto& word : Words(table.columns)) {
        const auto colon = word.find(':');
        columns.push_back({word.substr(0, colon), TypeNamed(word.substr(colon + 1))});
    }
    return columns;
}

// Column name, declared type and position in the primary key (0 = not part of it), as the
// file itself reports them.
struct FileColumn {
    std::string name;
    std::string declaredType;
    int keyPosition;
};

std::vector<FileColumn> FileColumns(SqliteConnection& db, const std::string& table) {
    auto statement = db.Prepare("SELECT name, type, pk FROM pragma_table_info(?) ORDER BY cid");
    statement.BindText(1, table);
    std::vector<FileColumn> columns;
    while (statement.Step())
        columns.push_back({statement.ColumnText(0), statement.ColumnText(1),
                           static_cast<int>(statement.ColumnInt(2))});
    return columns;
}

// Prints the type as its enum integer, so gtest failure output shows both name and type of a
// mismatching column.
std::ostream& operator<<(std::ostream& out, const NamedType& column) {
    return out << column.name << ":" << static_cast<int>(column.type);
}

// Compares the table bindings alone, without a database, with the hand-written schema in the same
// order.
TEST(TableBindings, MatchTheSchemaColumnByColumn) {
    const auto tables = AllTables();
    // The count is asserted first, so kExpectedTables[t] below stays in range.
    ASSERT_EQ(tables.size(), std::size(kExpectedTables));
    for (size_t t = 0; t < tables.size(); ++t) {
        const auto& expected = kExpectedTables[t];
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(tables[t].name, expected.name);
        std::vector<NamedType> bound;
        for (const auto& column : tables[t].columns)
            bound.push_back({column.name, column.type});
        EXPECT_EQ(bound, ExpectedColumns(expected));
        // The primary key must match column for column and in order; for tables without a key both
        // sides are empty.
        EXPECT_EQ(tables[t].primaryKey, Words(expected.primaryKey));
    }
}

using InitialDatabaseSchema = DbTest;

// The set comparison ignores order but catches any table that is missing or extra in the file.
TEST_F(InitialDatabaseSchema, HoldsExactlyTheTablesOfTheSchema) {
    auto statement = db->Connection().Prepare(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    std::set<std::string> inFile;
    while (statement.Step())
        inFile.insert(statement.ColumnText(0));
    std::set<std::string> expected;
    for (const auto& table : kExpectedTables)
        expected.insert(table.name);
    EXPECT_EQ(inFile, expected);
}

// Checks the file created by the fixture against the same expectations the bindings were checked
// against.
TEST_F(InitialDatabaseSchema, EveryTableHasItsColumnsTypesAndKeyInOrder) {
    for (const auto& table : kExpectedTables) {
        SCOPED_TRACE(table.name);
        const auto expected = ExpectedColumns(table);
        const auto keys = Words(table.primaryKey);
        const auto inFile = FileColumns(db->Connection(), table.name);
        // Asserting the size stops this table before inFile[i] could be read out of range.
        ASSERT_EQ(inFile.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].name);
            EXPECT_EQ(inFile[i].name, expected[i].name);
            EXPECT_EQ(inFile[i].declaredType, DeclaredType(expected[i].type));
            const auto key = std::find(keys.begin(), keys.end(), expected[i].name);
            // The expected key position is the 1-based index in the key list; for Objekt,
            // Bauleistung_ID gives 1, LfdNr gives 2, and Name gives 0.
            const int keyPosition = key == keys.end() ? 0 : int(key - keys.begin()) + 1;
            EXPECT_EQ(inFile[i].keyPosition, keyPosition);
        }
    }
}

// The index named SecondaryKey must cover exactly lot and sheet number, in that order, and belong
// to the sheet table.
TEST_F(InitialDatabaseSchema, SheetsHaveTheSecondaryKeyOnLotAndNumber) {
    auto statement = db->Connection().Prepare(
        "SELECT name FROM pragma_index_info('SecondaryKey') ORDER BY seqno");
    std::vector<std::string> columns;
    while (statement.Step())
        columns.push_back(statement.ColumnText(0));
    EXPECT_EQ(columns, (std::vector<std::string>{"Bauleistung_ID", "LfdNr"}));

    auto owner = db->Connection().Prepare(
        "SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = 'SecondaryKey'");
    // A missing index gives no row, which stops the test here.
    ASSERT_TRUE(owner.Step());
    EXPECT_EQ(owner.ColumnText(0), "Aufmassblatt");
}

// Writes one row through the table's binding with a value in every column that the engine
// would be tempted to convert (a whole number in a float column, digits in a text column)
// and checks the storage class that comes back.
template <class R> void ExpectStorageClasses(SqliteConnection& db, const TableSchema<R>& schema) {
    // The trace names the table, since one helper call covers each table.
    SCOPED_TRACE(std::string(schema.name));
    // The record starts value-initialised; each bound member is then set through its accessor,
    // strings to "12" and every other type to V(1).
    R record{};
    // column.access is a variant over accessors of different member types, so std::visit picks the
    // matching one and V tells which kind of value to write.
    for (const auto& column : schema.columns)
        std::visit(
            [&](auto access) {
                auto& value = access(record);
                using V = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<V, std::string>)
                    value = "12";
                else
                    value = V(1);
            },
            column.access);
    // Clearing the table first makes the row read back the one just inserted, whatever rows the
    // new database already holds.
    db.Execute("DELETE FROM " + QuoteIdentifier(schema.name));
    table_access::Insert(db, schema, record);

    // Result column i is compared with binding column i, so the select list is read in binding
    // order.
    auto statement = db.Prepare("SELECT " + table_access::SelectList(schema) + " FROM " +
                                QuoteIdentifier(schema.name));
    ASSERT_TRUE(statement.Step());
    // For example, a Single column written as 1.0 must come back as SQLITE_FLOAT, and a Text
    // column holding "12" must stay SQLITE_TEXT.
    for (size_t i = 0; i < schema.columns.size(); ++i)
        EXPECT_EQ(statement.ColumnStorageClass(static_cast<int>(i)),
                  StorageClass(schema.columns[i].type))
            << schema.columns[i].name;
}

// ExpectStorageClasses takes the typed TableSchema<R>, so each table binding is named here: one
// call for each of the 25 tables.
TEST_F(InitialDatabaseSchema, WrittenValuesKeepTheStorageClassOfTheirColumnType) {
    auto& connection = db->Connection();
    ExpectStorageClasses(connection, BaumassnahmeTable());
    ExpectStorageClasses(connection, BauleistungTable());
    ExpectStorageClasses(connection, ObjektTable());
    ExpectStorageClasses(connection, AbrechnungsbereichTable());
    ExpectStorageClasses(connection, MesspunktTable());
    ExpectStorageClasses(connection, AufmassblattTable());
    ExpectStorageClasses(connection, MessungTable());
    ExpectStorageClasses(connection, AbzugsberechnungTable());
    ExpectStorageClasses(connection, StandardTable());
    ExpectStorageClasses(connection, AuftraggeberTable());
    ExpectStorageClasses(connection, AuftragnehmerTable());
    ExpectStorageClasses(connection, GegenpolTable());
    ExpectStorageClasses(connection, GeraetetypTable());
    ExpectStorageClasses(connection, LageZurAchseTable());
    ExpectStorageClasses(connection, MessmethodeTable());
    ExpectStorageClasses(connection, OrtTable());
    ExpectStorageClasses(connection, QSNrTable());
    // The three Teilleistung tables come from one binding function, selected by list number 1 to
    // 3.
    for (int list = 1; list <= 3; ++list)
        ExpectStorageClasses(connection, TeilleistungTable(list));
    ExpectStorageClasses(connection, WaehrungTable());
    ExpectStorageClasses(connection, TPDTable());
    ExpectStorageClasses(connection, ZTVTTable());
    ExpectStorageClasses(connection, ZTVAsphaltTable());
    ExpectStorageClasses(connection, VersionTable());
}

} // namespace
