// The whole chain from many starting versions: afterwards the database has the schema of a
// new database, the current version row and every row it had before.
#include "UpgradeFixture.h"

#include "persistence/VersionCheck.h"

#include <algorithm>

using ::testing::ElementsAreArray;

namespace {

// The progress lines of the data pass, from the oldest entry on.
const std::vector<std::string> kAllLabels = {
    "Update auf Version 1.2 vom 11.10.1999", "Update auf Version 1.4 vom 23.06.2000",
    "Update auf Version 1.5 vom 14.05.2006", "Update auf Version 1.7 vom 25.10.2009",
    "Update auf Version 1.8 vom 15.07.2013", "Update auf Version 1.9 vom 15.08.2013",
    "Update auf Version 2.0 vom 20.08.2013", "Update auf Version 2.1 vom 14.10.2013",
    "Update auf Version 2.2 vom 04.11.2013", "Update auf Version 2.3 vom 20.11.2013",
    "Update auf Version 2.4 vom 03.02.2014", "Update auf Version 2.5 vom 31.03.2014",
    "Update auf Version 2.6 vom 22.04.2014", "Update auf Version 2.7 vom 22.05.2014",
    "Update auf Version 2.8 vom 08.10.2014", "Update auf Version 2.9 vom 09.04.2015",
    "Update auf Version 3.0 vom 21.06.2016", "Update auf Version 3.1 vom 15.08.2016",
    "Update auf Version 3.2 vom 19.01.2017", "Update auf Version 3.3 vom 19.04.2017",
    "Update auf Version 3.4 vom 23.08.2017", "Update auf Version 3.5 vom 05.09.2018",
    "Update auf Version 3.6 vom 05.08.2019", "Update auf Version 3.7 vom 14.02.2020",
    "Update auf Version 3.8 vom 20.07.2020", "Update auf Version 4.0 vom 09.09.2020",
    "Update auf Version 4.1 vom 28.11.2025", "Update auf Version 4.2 vom 10.09.2026",
};

// A starting version paired with the first progress label its chain must print. Starts that lie
// between two steps, such as 1.0 and 1.1, share the label of the next step.
struct Start {
    const char* version;
    const char* firstLabel;
};

// Lets GoogleTest print the version, rather than the raw bytes of the struct, when a case fails.
void PrintTo(const Start& start, std::ostream* os) {
    *os << start.version;
}

// A small project as every version could hold it.
void FillProject(SqliteConnection& raw) {
    CBaumassnahme project;
    // Keys start at 0, and the rows refer to each other through them: lot 0 in project 0, sheet 0
    // in lot 0, rows in sheet 0, and points and the deduction in lot 0.
    project.Baumassnahme_ID = 0;
    project.Name = "B 76 Ortsdurchfahrt";
    InsertPresent(raw, BaumassnahmeTable(), project);
    CBauleistung lot;
    lot.Bauleistung_ID = 0;
    lot.Baumassnahme_ID = 0;
    lot.Name = "Los 1";
    lot.Deckschicht_ID = 5;
    lot.Tragschicht_ID = 3;
    lot.Soll_Tragschicht = 10;
    lot.Geraetetyp_ID = 2;
    InsertPresent(raw, BauleistungTable(), lot);
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = 0;
    sheet.Bauleistung_ID = 0;
    sheet.LfdNr = 1;
    sheet.Teilleistung1_ID = 1;
    InsertPresent(raw, AufmassblattTable(), sheet);
    for (float number : {1.0f, 2.5f}) {
        CMessung row;
        row.Aufmassblatt_ID = 0;
        row.LfdNr = number;
        row.Schicht1 = 4.2f;
        // Schicht2 holds the missing marker, which must come through the upgrade unchanged.
        row.Schicht2 = kMissingValue;
        row.Bemerkungen = "Riss";
        InsertPresent(raw, MessungTable(), row);
        CMesspunktRow point;
        point.Bauleistung_ID = 0;
        point.LfdNr = number;
        // Stations are a tenth of the point numbers: 0.1 and 0.25.
        point.Station = number / 10;
        InsertPresent(raw, MesspunktTable(), point);
    }
    CAbzugsberechnung deduction;
    deduction.Bauleistung_ID = 0;
    deduction.AEP_TS = 12.5f;
    InsertPresent(raw, AbzugsberechnungTable(), deduction);
    InsertPresent(raw, ZTVTTable(), ZTVT_Data{1, "98", "ZTVT - StB 95", 0, 2.5f, 10.0f});
    InsertPresent(raw, TPDTable(), CTPD{0, "TPD - StB 89", "89", 0});
    ZTVA_Data edition;
    edition.ZTV_Asphalt_ID = 0;
    edition.Vorschrift = "ZTV Asphalt - StB 01";
    edition.Fassung = "01";
    edition.def_ZTVT_ID = 1;
    InsertPresent(raw, ZTVAsphaltTable(), edition);
}

// Combines the upgrade fixture with a Start parameter, so one test body runs for every
// instantiated version.
class UpgradeChainTest : public UpgradeTest, public ::testing::WithParamInterface<Start> {};

} // namespace

TEST_P(UpgradeChainTest, EndsWithTheCurrentSchemaVersionAndData) {
    Create(GetParam().version, FillProject);
    ASSERT_TRUE(Open());
    // Opening an old file asks exactly one question, kQuestion, before upgrading.
    EXPECT_THAT(prompter.Texts(), ElementsAreArray({kQuestion}));

    // The expected progress is kRunning followed by every label from the start's first one to the
    // last. A first label that is not in kAllLabels fails here, instead of silently expecting only
    // kRunning.
    const auto first = std::find(kAllLabels.begin(), kAllLabels.end(), GetParam().firstLabel);
    ASSERT_NE(first, kAllLabels.end());
    std::vector<std::string> expected{kRunning};
    expected.insert(expected.end(), first, kAllLabels.end());
    EXPECT_THAT(progress, ElementsAreArray(expected));

    // Column names are compared as sorted lists, so column order in the file does not matter.
    // Every table must have exactly the columns of a new database.
    for (const auto& table : AllTables()) {
        std::vector<std::string> wanted;
        for (const auto& column : table.columns)
            wanted.push_back(column.name);
        auto present = FileColumns(Db(), table.name);
        std::sort(wanted.begin(), wanted.end());
        std::sort(present.begin(), present.end());
        EXPECT_EQ(present, wanted) << table.name;
    }
    EXPECT_EQ(Version().VersNr, "4.2");
    EXPECT_EQ(Version().Datum, "2026-09-10T00:00:00");
    EXPECT_TRUE(db->IsModified());

    ASSERT_EQ(Rows(BaumassnahmeTable()).size(), 1u);
    const auto lots = Rows(BauleistungTable());
    ASSERT_EQ(lots.size(), 1u);
    EXPECT_EQ(lots[0].Name, "Los 1");
    // Before 2.3 the single base course was the second one.
    const int number = *VersionNumber(GetParam().version);
    const bool layerModelChanged = number <= 22;
    // For starts up to 2.2, the base course key 3 moves to Tragschicht2_ID and Tragschicht_ID
    // becomes 0. From 2.3 on, the key stays where FillProject put it.
    EXPECT_EQ(lots[0].Tragschicht2_ID, layerModelChanged ? 3 : 0);
    EXPECT_EQ(lots[0].Tragschicht_ID, layerModelChanged ? 0 : 3);
    const auto rows = Rows(MessungTable());
    ASSERT_EQ(rows.size(), 2u);
    // rows[1] is the second inserted row, number 2.5. Its layer value, missing marker and remark
    // must survive every data pass.
    EXPECT_EQ(rows[1].LfdNr, 2.5f);
    EXPECT_EQ(rows[1].Schicht1, 4.2f);
    EXPECT_EQ(rows[1].Schicht2, kMissingValue);
    EXPECT_EQ(rows[1].Bemerkungen, "Riss");
    ASSERT_EQ(Rows(AbzugsberechnungTable()).size(), 1u);
    EXPECT_EQ(Rows(AbzugsberechnungTable())[0].AEP_TS, 12.5f);
    const auto sheets = Rows(AufmassblattTable());
    ASSERT_EQ(sheets.size(), 1u);
    // The steps of 4.0 and 4.1 ran unless the database had that version already.
    EXPECT_EQ(sheets[0].GeraeteTyp_ID, number <= 39 ? 2 : 0);
    EXPECT_EQ(Rows(GegenpolTable()).size(), number <= 39 ? 10u : 0u);

    std::vector<std::string> editions;
    for (const auto& edition : Rows(ZTVAsphaltTable()))
        editions.push_back(edition.Vorschrift);
    // The three StB 26 editions appear exactly once for starts up to 4.0 and not at all for a 4.1
    // start, even though the 4.2 step runs there.
    for (const char* name :
         {"ZTV Asphalt - StB 26, Teil 1", "ZTV Asphalt - StB 26, Teil 1 (Vollgeb. Oberbau)",
          "ZTV Asphalt - StB 26, Teil 2"})
        EXPECT_EQ(std::count(editions.begin(), editions.end(), name), number <= 40 ? 1 : 0) << name;

    // A second Open of the upgraded file asks nothing, which shows the stored version is now
    // current.
    prompter.messages.clear();
    ASSERT_TRUE(Open());
    EXPECT_TRUE(prompter.messages.empty());
}

// Starts that fall between two steps, such as 1.6 or 3.9, begin at the next step's label.
INSTANTIATE_TEST_SUITE_P(Versions, UpgradeChainTest,
                         ::testing::Values(Start{"1.0", "Update auf Version 1.2 vom 11.10.1999"},
                                           Start{"1.1", "Update auf Version 1.2 vom 11.10.1999"},
                                           Start{"1.2", "Update auf Version 1.4 vom 23.06.2000"},
                                           Start{"1.4", "Update auf Version 1.5 vom 14.05.2006"},
                                           Start{"1.5", "Update auf Version 1.7 vom 25.10.2009"},
                                           Start{"1.6", "Update auf Version 1.7 vom 25.10.2009"},
                                           Start{"1.7", "Update auf Version 1.8 vom 15.07.2013"},
                                           Start{"2.0", "Update auf Version 2.1 vom 14.10.2013"},
                                           Start{"2.2", "Update auf Version 2.3 vom 20.11.2013"},
                                           Start{"2.3", "Update auf Version 2.4 vom 03.02.2014"},
                                           Start{"2.9", "Update auf Version 3.0 vom 21.06.2016"},
                                           Start{"3.8", "Update auf Version 4.0 vom 09.09.2020"},
                                           Start{"3.9", "Update auf Version 4.0 vom 09.09.2020"},
                                           Start{"4.1", "Update auf Version 4.2 vom 10.09.2026"}));
