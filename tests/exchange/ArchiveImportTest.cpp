/*
 * Tests importing an archive into the test database through ImportProject, checking both what is
 * stored and how references are resolved. Named entries such as layer types, asphalt and
 * base-course editions, currencies, clients and counter-poles are either matched or added by each
 * list's rules. Older file layouts are converted, short records read their missing fields as
 * empty, lateral positions outside a lot's scheme raise a question through the prompter, and
 * records naming unknown lots or sheets are skipped. Round trips re-export the imported project
 * and compare it with the fixture after replacing the file's keys with the keys the import
 * assigned.
 */
#include "exchange/ArchiveImport.h"
#include "ArchiveTestSupport.h"
#include "base/Files.h"
#include "base/Strings.h"
#include "base/TextEncoding.h"
#include "exchange/ArchiveExport.h"
#include "exchange/ArchiveValueLists.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "persistence/ValueListAccess.h"
#include "support/DbFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// This default handler makes any name conflict fail the test and aborts the import.
NameConflictDecision NoConflictExpected(const CBaumassnahme&, const std::string&) {
    ADD_FAILURE() << "unexpected name conflict";
    return {NameConflictChoice::Abort, {}};
}

class ArchiveImportTest : public DbTest {
protected:
    ImportResult Import(const std::string& content,
                        const NameConflictHandler& onConflict = NoConflictExpected) {
        return ImportProject(*db, content, onConflict);
    }

    ImportResult ImportFixture(const std::string& name,
                               const NameConflictHandler& onConflict = NoConflictExpected) {
        // The status is checked here, but the result is still returned, so a test can go on to use
        // its keys.
        const ImportResult result = Import(ArchiveFixture(name), onConflict);
        EXPECT_EQ(result.status, ImportStatus::Imported) << name;
        return result;
    }

    // Builds the archive text in memory from the database, without writing a file; an empty string
    // on failure makes the comparison that follows fail visibly.
    std::string Export(int32_t projectId) {
        const auto archive = LoadProjectArchive(*db, projectId);
        EXPECT_TRUE(archive);
        return archive ? FormatProjectArchive(*archive) : std::string();
    }

    CBauleistung Lot(int32_t key) {
        CBauleistung lot;
        EXPECT_TRUE(GetLot(*db, key, lot));
        return lot;
    }

    // The sample as this database exports it again: keys as the import gave them, and the
    // fifth counter-pole, which the file leaves empty, the default entry (key 0).
    std::string ExpectedReexport(const std::string& sample, const ImportResult& result) {
        // RekeyArchive uses the pairs of file key and assigned key, such as lot 7 becoming 0; the
        // default entry's name is converted to CP1252 to match the fixture's bytes.
        return ReplaceAll(RekeyArchive(sample, result.lotKeys, result.sheetKeys), ";Alu;;",
                          ";Alu;" + Utf8ToCp1252(GegenpolName(*db, 0)) + ";");
    }

    // Reads every row of the given table directly.
    template <class R> std::vector<R> Rows(const TableSchema<R>& table) {
        return table_access::SelectAll(db->Connection(), table);
    }
};

TEST_F(ArchiveImportTest, SampleComesBackFieldForField) {
    AddSampleBaseCourseEdition(*db);
    // The flag is cleared first, so that the check further down shows that the import itself set
    // it.
    db->SetModified(false);
    const ImportResult result = ImportFixture("sample.stx");
    EXPECT_EQ(result.projectId, 0);
    EXPECT_EQ(result.projectName, "Ortsumgehung Süd; 2. BA");
    // Each pair is the file key and the key the import gave: lot 7 and sheet 12 both become key 0
    // here.
    EXPECT_THAT(result.lotKeys, ElementsAre(std::pair(7, 0)));
    EXPECT_THAT(result.sheetKeys, ElementsAre(std::pair(12, 0)));
    EXPECT_EQ(Export(result.projectId), ExpectedReexport(ArchiveFixture("sample.stx"), result));
    EXPECT_TRUE(db->IsModified());
    EXPECT_TRUE(prompter.messages.empty());

    // What the file does not carry.
    const CBauleistung lot = Lot(0);
    // Fields the archive does not carry stay 0 after the import.
    EXPECT_EQ(lot.Soll_Abi2, 0);
    EXPECT_EQ(lot.Soll_Tragschicht, 0);
    EXPECT_EQ(lot.LZA_Typ, 0);
    const auto rows = Rows(MessungTable());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].LageZurAchse, 0);
    EXPECT_EQ(rows[0].HoeheDecke, 0);
    // The sheet keeps its own calibration date, also when other sheets exist.
    CAufmassblatt sheet;
    ASSERT_TRUE(GetSheet(*db, 0, sheet));
    EXPECT_EQ(sheet.LastKalDate, 1690000000);
}

TEST_F(ArchiveImportTest, LineFeedsAloneAreLineEnds) {
    AddSampleBaseCourseEdition(*db);
    const std::string crlf = ArchiveFixture("sample.stx");
    const ImportResult result = Import(ReplaceAll(crlf, "\r\n", "\n"));
    ASSERT_EQ(result.status, ImportStatus::Imported);
    // The re-export is compared with the CRLF form, so LF-only input gives the same stored data.
    EXPECT_EQ(Export(result.projectId), ExpectedReexport(crlf, result));
}

TEST_F(ArchiveImportTest, DecimalCommasAreRead) {
    const ImportResult result = ImportFixture("decimal_commas.stx");
    const CBauleistung lot = Lot(result.lotKeys.at(0).second);
    EXPECT_FLOAT_EQ(lot.Station_Anfang, 1.5f);
    EXPECT_FLOAT_EQ(lot.Station_Ende, 2.25f);
    EXPECT_FLOAT_EQ(lot.Soll_Deckschicht, 3.5f);
    EXPECT_FLOAT_EQ(lot.Rautiefe, 0.4f);
    EXPECT_FLOAT_EQ(lot.BaulosM2, 1000.5f);
    EXPECT_FLOAT_EQ(lot.Soll_OB1, 2.75f);
    EXPECT_FLOAT_EQ(lot.ztva.vergueteter_ME, 3.0f);
    EXPECT_FLOAT_EQ(lot.ztva.AD_GR_DS_PA, 12.5f);
    CAbzugsberechnung deduction;
    ASSERT_TRUE(GetDeduction(*db, lot.Bauleistung_ID, deduction));
    EXPECT_FLOAT_EQ(deduction.AEP_TS, 1.25f);
    EXPECT_FLOAT_EQ(deduction.AEP_TS2, 2.5f);
    const auto points = ListPoints(*db, lot.Bauleistung_ID);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FLOAT_EQ(points[0].Station, 1.5f);
    EXPECT_FLOAT_EQ(points[0].Flaeche_TS, 1.25f);
    const auto rows = Rows(MessungTable());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(rows[0].Schicht1, 4.5f);
    EXPECT_FLOAT_EQ(rows[0].Schicht2, -1.0f);
}

TEST_F(ArchiveImportTest, UnknownNamesResolveByTheirListsRules) {
    // Counted before the import, to show later that no base-course edition was added.
    const int64_t baseCourseEditions = table_access::CountRows(db->Connection(), "ZTVT");
    const ImportResult result = ImportFixture("decimal_commas.stx");
    const CBauleistung lot = Lot(result.lotKeys.at(0).second);
    EXPECT_EQ(lot.Deckschicht_ID, 10);  // "SMA 11 S"
    EXPECT_EQ(lot.Binderschicht_ID, 0); // "XYZ" is no binder type
    EXPECT_EQ(lot.ZTVT_ID, 1);          // no equal base-course edition: key 1, none added
    EXPECT_EQ(table_access::CountRows(db->Connection(), "ZTVT"), baseCourseEditions);
    CAbzugsberechnung deduction;
    ASSERT_TRUE(GetDeduction(*db, lot.Bauleistung_ID, deduction));
    EXPECT_EQ(WaehrungName(*db, deduction.Waehrungs_ID), "CHF"); // added
    EXPECT_EQ(lot.ztva.Vorschrift, "ZTV Komma");
    EXPECT_EQ(lot.ztva.eigene_Def, 1); // added as a user edition
}

// Key 0 means "no counter-pole" in lots and sheets: an added name must not take it, or every
// sheet without counter-pole would show it.
TEST_F(ArchiveImportTest, CounterPolesNeverTakeTheKeyOfNone) {
    const int64_t rows = table_access::CountRows(db->Connection(), "Gegenpol");
    // The empty name resolves to 0 without adding a row.
    EXPECT_EQ(ResolveCounterPole(*db, ""), 0);
    EXPECT_EQ(table_access::CountRows(db->Connection(), "Gegenpol"), rows);

    const std::optional<int16_t> added = ResolveCounterPole(*db, "AL 40x40");
    ASSERT_TRUE(added);
    // A new name gets a key of at least 1, and resolving it again returns that same key.
    EXPECT_GE(*added, 1);
    EXPECT_EQ(GegenpolName(*db, *added), "AL 40x40");
    EXPECT_EQ(GegenpolName(*db, 0), "");
    EXPECT_EQ(ResolveCounterPole(*db, "AL 40x40"), added);
}

TEST_F(ArchiveImportTest, AsphaltEditionsMatchByTheirKind) {
    // A supplied edition of the same name is taken whatever its parameters; a user edition
    // only with equal parameters; otherwise the smallest free key gets a new user edition.
    ZTVA_Data supplied;
    // Its ED_DE of 99 differs from the file's value, yet the first import takes this supplied
    // edition by its name.
    supplied.Vorschrift = "ZTV Test", supplied.Fassung = "26", supplied.ED_DE = 99;
    supplied.ZTV_Asphalt_ID = static_cast<int16_t>(
        table_access::FirstFreeKey(db->Connection(), "ZTV_Asphalt", "ZTV_Asphalt_ID"));
    ASSERT_TRUE(ZTVAsphaltList().Add(*db, supplied));
    EXPECT_EQ(Lot(ImportFixture("sample.stx").lotKeys.at(0).second).ZTV_Asphalt_ID,
              supplied.ZTV_Asphalt_ID);

    // As a user edition with different parameters it no longer matches, so the second import adds
    // a new user edition at the free key read before the import.
    supplied.eigene_Def = 1;
    ASSERT_TRUE(ZTVAsphaltList().Change(*db, supplied));
    const int64_t freeKey =
        table_access::FirstFreeKey(db->Connection(), "ZTV_Asphalt", "ZTV_Asphalt_ID");
    // Renaming avoids a conflict with the project already imported, which NoConflictExpected would
    // report as a failure.
    const auto renamed = [](const CBaumassnahme&, const std::string&) {
        return NameConflictDecision{NameConflictChoice::Rename, "Zweiter Import"};
    };
    const CBauleistung lot = Lot(ImportFixture("sample.stx", renamed).lotKeys.at(0).second);
    EXPECT_EQ(lot.ZTV_Asphalt_ID, freeKey);
    EXPECT_EQ(lot.ztva.eigene_Def, 1);
    // The new edition takes its parameters from the file, so ED_DE is 25 rather than 99.
    EXPECT_FLOAT_EQ(lot.ztva.ED_DE, 25.0f);
}

TEST_F(ArchiveImportTest, ClientDifferingInTheThirdLineIsAdded) {
    // The file's client differs from this entry only in the third line, which is "Kiel", so the
    // import must use a different client entry.
    const int16_t rendsburg = ClientKey(*db, "Land SH", "LBV", "Rendsburg");
    const ImportResult result = ImportFixture("sample.stx");
    CBaumassnahme project;
    ASSERT_TRUE(GetProjectWithParties(*db, result.projectId, project));
    EXPECT_NE(project.Auftraggeber_ID, rendsburg);
    EXPECT_EQ(project.AG3, "Kiel");
    EXPECT_EQ(ClientKey(*db, "Land SH", "LBV", "Kiel"), project.Auftraggeber_ID);
    // The contractor of project and lot is one entry.
    EXPECT_EQ(Lot(result.lotKeys.at(0).second).Auftragnehmer_ID, project.Auftragnehmer_ID);
}

TEST_F(ArchiveImportTest, OlderFileMovesItsBaseCourseToTs2) {
    // An older file's base-course values end up in the second base-course fields, leaving the
    // first ones at 0.
    const ImportResult result = ImportFixture("older_version.stx");
    const CBauleistung lot = Lot(result.lotKeys.at(0).second);
    EXPECT_EQ(lot.Deckschicht_ID, 5); // "AC 11 D S"
    EXPECT_EQ(lot.Tragschicht_ID, 0);
    EXPECT_EQ(lot.Tragschicht2_ID, 4); // "AC 22 T S"
    EXPECT_EQ(lot.Soll_Tragschicht, 0);
    EXPECT_FLOAT_EQ(lot.Soll_Tragschicht2, 12.0f);
    EXPECT_EQ(lot.AD_Tragschicht, 0);
    EXPECT_FLOAT_EQ(lot.AD_Tragschicht2, 11.5f);
    CAbzugsberechnung d;
    ASSERT_TRUE(GetDeduction(*db, lot.Bauleistung_ID, d));
    EXPECT_EQ(d.AEP_TS, 0);
    EXPECT_FLOAT_EQ(d.AEP_TS2, 3.5f);
    EXPECT_EQ(d.Flaeche_TS, 0);
    EXPECT_FLOAT_EQ(d.Flaeche_TS2, 100.0f);
    EXPECT_EQ(d.Teilflaeche_TS, 0);
    EXPECT_FLOAT_EQ(d.Teilflaeche_TS2, 50.0f);
    EXPECT_EQ(d.Mittel[5], 1);
    EXPECT_EQ(d.Einzel[5], 1);
}

TEST_F(ArchiveImportTest, ShortRecordsReadMissingFieldsAsEmpty) {
    const ImportResult result = ImportFixture("older_version.stx");
    const CBauleistung lot = Lot(result.lotKeys.at(0).second);
    // The lot's device-type texts are all missing: an entry " " is added.
    CGeraetetyp device;
    ASSERT_TRUE(GeraetetypList().Get(*db, lot.Geraetetyp_ID, device));
    EXPECT_EQ(device.Geraetetyp, " ");
    EXPECT_EQ(device.Geraetename, "");
    // The three-field sheet keeps a new sheet's masks and takes its lot's device type.
    CAufmassblatt sheet;
    ASSERT_TRUE(GetSheet(*db, result.sheetKeys.at(0).second, sheet));
    EXPECT_EQ(sheet.Bauleistung_ID, lot.Bauleistung_ID);
    EXPECT_EQ(sheet.LfdNr, 1);
    // The five masks keep the values of a new sheet: 1, 3, 11, 15 and 31.
    EXPECT_THAT((std::vector<int>{sheet.MessType1, sheet.MessType2, sheet.MessType3,
                                  sheet.MessType4, sheet.MessType5}),
                ElementsAre(1, 3, 11, 15, 31));
    EXPECT_EQ(sheet.GeraeteTyp_ID, lot.Geraetetyp_ID);
    EXPECT_EQ(sheet.Gegenpol1, 0);
    EXPECT_EQ(sheet.Ort, "");
    // Parameters 181 to 195 are missing: a new edition's defaults; 94 to 115 read as 0.
    EXPECT_FLOAT_EQ(lot.ztva.AD_GR_DS_PA, 10.0f);
    EXPECT_FLOAT_EQ(lot.ztva.ED_DS_PA, 15.0f);
    EXPECT_FLOAT_EQ(lot.ztva.ED_DE, 25.0f);
    EXPECT_EQ(lot.ztva.def_ZTVT_ID, 0);
}

TEST_F(ArchiveImportTest, EmptyParameterFieldsKeepTheDefaultsOfANewEdition) {
    const ImportResult result = ImportFixture("kept_defaults.stx");
    const ZTVA_Data defaults;
    const ZTVA_Data& e = Lot(result.lotKeys.at(0).second).ztva;
    EXPECT_EQ(e.Vorschrift, "ZTV Kurz");
    // 181 to 195: kept.
    EXPECT_EQ(e.AD_GR_DS_PA, defaults.AD_GR_DS_PA);
    EXPECT_EQ(e.AD_GR_TDS2, defaults.AD_GR_TDS2);
    EXPECT_EQ(e.ED_DS_PA, defaults.ED_DS_PA);
    EXPECT_EQ(e.AD_KL_DS_PA, defaults.AD_KL_DS_PA);
    EXPECT_EQ(e.AD_GR_TS, defaults.AD_GR_TS);
    EXPECT_EQ(e.AD_KL_TS, defaults.AD_KL_TS);
    EXPECT_EQ(e.ED_TS, defaults.ED_TS);
    EXPECT_EQ(e.OptZTVA_2026, defaults.OptZTVA_2026);
    EXPECT_EQ(e.vergueteter_ME_R, defaults.vergueteter_ME_R);
    EXPECT_EQ(defaults.AD_GR_TDS2, 25.0f);
    // Empty fields outside that range read as 0, even where a new edition has a default.
    EXPECT_EQ(e.AD_GR_DE, 0);
    EXPECT_EQ(e.AD_KL_DE3, 0);
    EXPECT_EQ(e.def_ZTVT_ID, 0);
}

TEST_F(ArchiveImportTest, LaterOfTwinFieldsWins) {
    std::string content = ArchiveFixture("sample.stx");
    // Field 181 says 11, field 185 says 12; field 186 says 8, field 192 is empty.
    content = ReplaceAll(content, ";10.5;25;15;13.75;10.5;7.25;10;11;2.5;2.4;3;7.25;",
                         ";11;25;15;13.75;12;8;10;11;2.5;2.4;3;;");
    const ImportResult result = Import(content);
    ASSERT_EQ(result.status, ImportStatus::Imported);
    const ZTVA_Data& e = Lot(result.lotKeys.at(0).second).ztva;
    // The later field 185 wins over field 181.
    EXPECT_FLOAT_EQ(e.AD_GR_DS_PA, 12.0f);
    // An empty field 192 leaves the 8 from field 186 in place.
    EXPECT_FLOAT_EQ(e.ED_TS, 8.0f);
}

TEST_F(ArchiveImportTest, ProjectWithoutLots) {
    // An archive with only a project record imports with no lots and no lot keys.
    const ImportResult result = ImportFixture("project_only.stx");
    EXPECT_TRUE(result.lotKeys.empty());
    CBaumassnahme project;
    ASSERT_TRUE(GetProjectWithParties(*db, result.projectId, project));
    EXPECT_EQ(project.Name, "Nur Projekt");
    EXPECT_EQ(project.AG1, "AG 1");
    EXPECT_EQ(project.AN1, "AN 1");
    EXPECT_EQ(project.Bemerkungen, "ohne Lose");
    EXPECT_TRUE(ListLots(*db, result.projectId).empty());
}

TEST_F(ArchiveImportTest, NotAnArchiveChangesNothing) {
    const std::string before = DumpAllRows(*db);
    const ImportResult result = Import(ArchiveFixture("not_an_archive.stx"));
    EXPECT_EQ(result.status, ImportStatus::NotAnArchive);
    EXPECT_EQ(DumpAllRows(*db), before);
    EXPECT_FALSE(db->IsModified());
    // A single message explains the refusal, and the database is neither changed nor marked as
    // modified.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Die ausgewählte Datei ist keine Stratana-Exportdatei\n"
                                         "und kann daher nicht importiert werden!");

    // A missing file is also refused as not being an archive and leaves every row unchanged.
    EXPECT_EQ(ImportProjectFile(*db, dir.File("missing.stx"), NoConflictExpected).status,
              ImportStatus::NotAnArchive);
    EXPECT_EQ(DumpAllRows(*db), before);
}

// A separate suite name for the tests that answer lateral-position questions.
class LateralPositionTest : public ArchiveImportTest {};

TEST_F(LateralPositionTest, YesAdoptsTheFoundPositionsNoKeepsTheScheme) {
    // The first question, which proposes adding "mi" to "li ; re", is answered Yes; the second is
    // answered No, so "li ; mi ; re" stays.
    prompter.answers = {MessageAnswer::Yes, MessageAnswer::No};
    const ImportResult result = ImportFixture("lateral_positions.stx");
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].text,
              "Ungültige Lage zur Achse in der Baumassnahme 'Lage': 'li ; re'\n"
              "Korrektur auf: 'li ; re ; mi' ?");
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(prompter.messages[1].text,
              "Ungültige Lage zur Achse in der Baumassnahme 'Lage': 'li ; mi ; re'\n"
              "Korrektur auf: 'li ; X' ?");

    const CBauleistung first = Lot(result.lotKeys.at(0).second);
    EXPECT_EQ(LzaText(*db, first.LZA_ID), "li ; re ; mi");
    const CBauleistung second = Lot(result.lotKeys.at(1).second);
    EXPECT_EQ(LzaText(*db, second.LZA_ID), "li ; mi ; re");

    // The inserted point keeps its position; the point without one is marked.
    const auto firstPoints = ListPoints(*db, first.Bauleistung_ID);
    ASSERT_EQ(firstPoints.size(), 5u);
    EXPECT_EQ(firstPoints[3].LZA, "xx");
    const auto secondPoints = ListPoints(*db, second.Bauleistung_ID);
    ASSERT_EQ(secondPoints.size(), 2u);
    // A point without a position gets "X" and a remark saying so.
    EXPECT_EQ(secondPoints[1].LZA, "X");
    EXPECT_EQ(secondPoints[1].Bemerkungen, "RLZA leer");
}

TEST_F(LateralPositionTest, NoQuestionWhenEveryPositionIsInTheScheme) {
    ImportFixture("sample.stx"); // its point "li" is a term of "li ; re"
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ArchiveImportTest, RecordsOfUnknownLotsAndSheetsAreSkipped) {
    const ImportResult result = ImportFixture("unknown_keys.stx");
    ASSERT_EQ(result.lotKeys.size(), 1u);
    ASSERT_EQ(result.sheetKeys.size(), 1u);
    // The only sheet that is kept is the one with file key 6; records naming any other lot or
    // sheet are dropped.
    EXPECT_EQ(result.sheetKeys[0].first, 6);
    const int32_t lot = result.lotKeys[0].second;
    const auto objects = ListObjects(*db, lot);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].Name, "da");
    EXPECT_EQ(Rows(AbrechnungsbereichTable()).size(), 1u);
    EXPECT_EQ(Rows(MesspunktTable()).size(), 1u);
    EXPECT_EQ(Rows(AufmassblattTable()).size(), 1u);
    const auto rows = Rows(MessungTable());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(rows[0].Schicht1, 4.0f);
    // The skipped range's client was never looked up.
    const auto clients = Rows(AuftraggeberTable());
    EXPECT_TRUE(std::none_of(clients.begin(), clients.end(),
                             [](const CAuftraggeber& c) { return c.AG1 == "weg"; }));
}

} // namespace
