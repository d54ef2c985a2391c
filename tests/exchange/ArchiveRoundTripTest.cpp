// Export, import into a fresh database, export again: the same bytes but for the keys the
// import gave.
#include "ArchiveTestSupport.h"
#include "exchange/ArchiveExport.h"
#include "exchange/ArchiveImport.h"
#include "persistence/InitialDatabase.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/ValueListAccess.h"
#include "support/DbFixture.h"

#include <gmock/gmock.h>

namespace {

// Mixes the field separator, a tab, CR LF, a lone LF and a lone CR, non-ASCII letters and braces.
// Every text field that holds it must come back byte for byte through export and import.
const char* const kAwkwardText = "a;b\tc\r\nd\ne\rÄÖÜäöüß {x}";

class ArchiveRoundTripTest : public DbTest {
protected:
    // A project with three lots; the keys of the source start above those a fresh database
    // gives, so that the comparison sees the import's keys.
    int32_t BuildProject() {
        // This project's lot and sheet take keys before the tested project's do. The tested lots'
        // keys therefore differ from the ones the fresh database hands out, which the test checks
        // for the first lot.
        CBaumassnahme other;
        other.Name = "anderes Projekt";
        EXPECT_TRUE(AddProject(*db, other));
        CBauleistung otherLot;
        otherLot.Baumassnahme_ID = other.Baumassnahme_ID;
        EXPECT_TRUE(AddLot(*db, otherLot));
        CAufmassblatt otherSheet;
        otherSheet.Bauleistung_ID = otherLot.Bauleistung_ID;
        EXPECT_TRUE(AddSheet(*db, otherSheet));

        CBaumassnahme project;
        project.Name = std::string("Rund; um ") + kAwkwardText;
        project.Auftraggeber_ID = ClientKey(*db, "Land", kAwkwardText, "");
        // The contractor has three empty names, so an entry without any text must also survive the
        // round trip.
        project.Auftragnehmer_ID = ContractorKey(*db, "", "", "");
        project.Bemerkungen = kAwkwardText;
        EXPECT_TRUE(AddProject(*db, project));

        ZTVA_Data edition;
        // 12.345 has no exact float value, so ED_DE must read back as the same number for the
        // second export to print the same text.
        edition.Vorschrift = "Eigene ZTV", edition.Fassung = "x", edition.ED_DE = 12.345f;
        const int16_t asphalt = static_cast<int16_t>(FindOrAddZTVAsphalt(*db, edition));
        const int16_t device = DeviceKey(*db, "Gerät", "G1", "", kAwkwardText);
        for (int i = 0; i < 3; ++i)
            AddLotWithContent(project.Baumassnahme_ID, i, asphalt, device);
        return project.Baumassnahme_ID;
    }

    void AddLotWithContent(int32_t projectId, int i, int16_t asphalt, int16_t device) {
        CBauleistung lot;
        lot.Baumassnahme_ID = projectId;
        lot.Name = "Los " + std::to_string(i) + (i == 1 ? kAwkwardText : "");
        // i % 2 gives Kreis 0 for lots 0 and 2 and Kreis 1 for lot 1, so two lots share one client
        // entry found by FindOrAdd.
        lot.Auftraggeber_ID = ClientKey(*db, "Kreis " + std::to_string(i % 2), "", "");
        lot.LZA_ID = LzaKey(*db, "li ; mi ; re");
        // Lot 2 gets Deckschicht_ID 0, and lots 1 and 2 get Tragschicht_ID 0, so zero keys also go
        // through export and import.
        lot.Deckschicht_ID = i == 2 ? 0 : 23;
        lot.Binderschicht_ID = 9;
        lot.Tragschicht_ID = i == 0 ? 8 : 0;
        lot.Tragschicht2_ID = 19;
        lot.Fundschicht_ID = static_cast<int16_t>(i + 1);
        lot.Soll_Deckschicht = 4.25f; // written "4.2": rounded once, then stable
        lot.Soll_Abi1 = 6.75f, lot.Soll_Tragschicht = 14, lot.Soll_Tragschicht2 = 10.05f;
        lot.Soll_Fundschicht = 30;
        // Station_Anfang is 0, 0.0005 and 0.001 for lots 0 to 2, and Flags below is 0, 16 and 32.
        lot.Station_Anfang = 0.0005f * static_cast<float>(i), lot.Station_Ende = 9999.999f;
        lot.Rautiefe = 0.35f, lot.BaulosM2 = 1234.56f, lot.Flags = 16 * i;
        lot.ZTVT_ID = 1, lot.ZTV_Asphalt_ID = asphalt, lot.TPD_ID = 1;
        lot.Geraetetyp_ID = device;
        lot.AD_Bemerk5 = kAwkwardText;
        EXPECT_TRUE(AddLot(*db, lot));
        const int32_t lotId = lot.Bauleistung_ID;

        if (i != 1) { // the middle lot has no deduction settings
            CAbzugsberechnung deduction;
            deduction.Bauleistung_ID = lotId;
            deduction.AEP_TS = 12.345f, deduction.Flaeche_TS2 = 0.005f;
            deduction.Waehrungs_ID = 1;
            deduction.Mittel = {1, 1, 0, 1, 0, 1};
            deduction.Anz = {-1, 0, 7, 0, 3, 0};
            EXPECT_TRUE(AddDeduction(*db, deduction));
        }
        for (int16_t n = 1; n <= 2; ++n) {
            CBLObjekt object;
            object.Bauleistung_ID = lotId, object.LfdNr = n, object.Name = kAwkwardText;
            object.Station_Anfang = 0.1f * n, object.LZA = "li ; re";
            EXPECT_TRUE(AddObject(*db, object));
        }
        CAbrBereich range;
        range.Bauleistung_ID = lotId, range.LfdNr_von = 1, range.LfdNr_bis = 2.5f;
        range.Auftraggeber_ID = ClientKey(*db, "Stadt", "", "");
        range.Bemerkungen = kAwkwardText;
        EXPECT_TRUE(AddRange(*db, range));

        // Row numbers run on across both sheets of a lot instead of restarting for each sheet.
        float lfdNr = 1;
        for (int s = 0; s < 2; ++s) {
            CAufmassblatt sheet;
            sheet.Bauleistung_ID = lotId, sheet.LfdNr = static_cast<int16_t>(s + 1);
            sheet.Teilleistung2 = kAwkwardText, sheet.GeraeteTyp_ID = device;
            sheet.Gegenpol1 = CounterPoleKey(*db, "Platte");
            sheet.LastKalDate = s == 0 ? 0 : 1600000000; // 0 stays 0
            sheet.MessType4 = 0;                         // "not measured" stays
            EXPECT_TRUE(AddSheet(*db, sheet, false));
            // The comma expression bumps r before adding, so the step is 0.5 only after row 0.
            // Sheet 1 gets rows 1, 1.5 and 2.5; sheet 2 gets 3.5, 4 and 5.
            for (int r = 0; r < 3; ++r, lfdNr += (r == 1 ? 0.5f : 1.0f)) {
                CMessung row;
                row.Aufmassblatt_ID = sheet.Aufmassblatt_ID, row.LfdNr = lfdNr;
                row.Schicht1 = 3.1f + r, row.Schicht2 = -1, row.Schicht3 = 0.0004f;
                row.Bemerkungen = r == 2 ? kAwkwardText : "";
                EXPECT_TRUE(AddMeasurement(*db, row));
                // Built in one go: g++ 12 at -O3 takes the assignment of a short text into
                // the default-constructed LZA for a read of uninitialised bytes.
                const CMesspunktRow point{.Bauleistung_ID = lotId,
                                          .LfdNr = lfdNr,
                                          .Station = 1.2345f + lfdNr,
                                          .LZA = r == 1 ? "mi" : "li",
                                          .Flaeche_Gesamt = 0.125f,
                                          .Bemerkungen = {}};
                // Each row gets a point in its lot with the same LfdNr, whose Station lies 1.2345
                // above the row number.
                EXPECT_TRUE(AddPoint(*db, point));
            }
        }
    }
};

TEST_F(ArchiveRoundTripTest, SecondExportEqualsTheFirstButForTheKeys) {
    const int32_t projectId = BuildProject();
    const auto source = LoadProjectArchive(*db, projectId);
    ASSERT_TRUE(source);
    const std::string first = FormatProjectArchive(*source);

    TempDir otherDir;
    const std::string otherPath = otherDir.File("Stratana.mdb");
    std::string error;
    ASSERT_TRUE(CreateInitialDatabase(otherPath, error)) << error;
    // The fresh database shares the test's prompter and clock value, so any message raised during
    // import lands in prompter.messages.
    CDb fresh(prompter, [this] { return now; });
    ASSERT_TRUE(fresh.Open(otherPath));
    const ImportResult result = ImportProject(fresh, first, {});
    ASSERT_EQ(result.status, ImportStatus::Imported);
    EXPECT_TRUE(prompter.messages.empty());
    // Three lots with two sheets each give six sheet pairs. Each pair holds the old key first and
    // the new key second, which is the order RekeyArchive reads.
    ASSERT_EQ(result.lotKeys.size(), 3u);
    ASSERT_EQ(result.sheetKeys.size(), 6u);
    // If the old and new keys were equal, RekeyArchive would change nothing, and the comparison
    // would not show that keys are rewritten.
    EXPECT_NE(result.lotKeys[0].first, result.lotKeys[0].second);

    const auto imported = LoadProjectArchive(fresh, result.projectId);
    ASSERT_TRUE(imported);
    const std::string second = FormatProjectArchive(*imported);
    // Rewriting the old keys in the first export must give exactly the second export. Every other
    // byte, including floats and escaped texts, must therefore be unchanged.
    EXPECT_EQ(second, RekeyArchive(first, result.lotKeys, result.sheetKeys));
    // Three lots times two sheets times three rows give 18 measurements.
    EXPECT_EQ(imported->rows.size(), 18u);
    EXPECT_EQ(imported->lots[1].lot.AD_Bemerk5, kAwkwardText);
}

} // namespace
