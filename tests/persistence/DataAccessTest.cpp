/*
 * Exercises the persistence functions on a store opened by the DbTest fixture. It covers adding,
 * reading and changing projects, lots and sheets, and how keys are chosen for the main tables
 * versus the value lists. It also covers the blank records returned for missing keys and how
 * engine errors reach the prompter as messages. The fixture's `now` is advanced by hand to tell
 * creation stamps from change stamps. `db->IsModified()` serves as the visible sign that a write
 * happened.
 */
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "persistence/ValueListAccess.h"
#include "support/DbFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Builds a project with only key and name set; key -1 lets AddProject choose one, as the key tests
// below show.
CBaumassnahme Project(int32_t key, const std::string& name) {
    CBaumassnahme project;
    project.Baumassnahme_ID = key;
    project.Name = name;
    return project;
}

} // namespace

TEST_F(DbTest, ChangeWithIdenticalValuesWritesNothing) {
    auto project = Project(-1, "B 404");
    ASSERT_TRUE(AddProject(*db, project));
    // Clearing the flag and advancing the clock by 1000 makes any later write visible both in
    // IsModified and in a changed geaendert_am.
    db->SetModified(false);
    const int32_t created = project.geaendert_am;
    now += 1000;

    CBaumassnahme loaded;
    ASSERT_TRUE(GetProject(*db, project.Baumassnahme_ID, loaded));
    // An unchanged record still reports success but writes nothing, so the change stamp stays at
    // its creation value.
    EXPECT_TRUE(ChangeProject(*db, loaded));
    EXPECT_FALSE(db->IsModified());
    ASSERT_TRUE(GetProject(*db, project.Baumassnahme_ID, loaded));
    EXPECT_EQ(loaded.geaendert_am, created);

    loaded.Bemerkungen = "neu";
    EXPECT_TRUE(ChangeProject(*db, loaded));
    EXPECT_TRUE(db->IsModified());
    ASSERT_TRUE(GetProject(*db, project.Baumassnahme_ID, loaded));
    EXPECT_EQ(loaded.geaendert_am, now);
    EXPECT_EQ(loaded.Bemerkungen, "neu");
}

// Unknown keys make change and delete return false without a message and without marking the store
// modified.
TEST_F(DbTest, ChangeOfUnknownKeyFailsSilently) {
    auto project = Project(42, "fehlt");
    EXPECT_FALSE(ChangeProject(*db, project));
    CBauleistung lot;
    lot.Bauleistung_ID = 42;
    EXPECT_FALSE(ChangeLot(*db, lot));
    EXPECT_FALSE(DeleteSheet(*db, 42));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(db->IsModified());
}

// Main-table keys continue after the highest: an empty table gives 0, and after explicit keys 1
// and 7 the next is 8, not the free 2.
TEST_F(DbTest, MainHierarchyKeysFollowTheHighest) {
    auto first = Project(-1, "a");
    ASSERT_TRUE(AddProject(*db, first));
    EXPECT_EQ(first.Baumassnahme_ID, 0);
    for (int32_t key : {1, 7}) {
        auto project = Project(key, "x");
        ASSERT_TRUE(AddProject(*db, project));
    }
    auto next = Project(-1, "b");
    ASSERT_TRUE(AddProject(*db, next));
    EXPECT_EQ(next.Baumassnahme_ID, 8);
    EXPECT_EQ(next.angelegt_am, now);
}

// Value lists instead take the lowest unused key: no rows gives 0, {0,1,2,5} gives 3, and {1,2,3}
// gives 0.
TEST_F(DbTest, FindOrAddTakesTheFirstFreeKey) {
    struct Case {
        std::vector<int16_t> existing;
        int16_t expected;
    };
    const Case cases[] = {{{}, 0}, {{0, 1, 2, 5}, 3}, {{1, 2, 3}, 0}};
    for (const auto& c : cases) {
        db->Connection().Execute("DELETE FROM Auftraggeber");
        for (int16_t key : c.existing)
            ASSERT_TRUE(
                AuftraggeberList().Add(*db, CAuftraggeber{key, "AG", std::to_string(key), ""}));
        const auto key = AuftraggeberList().FindOrAdd(*db, CAuftraggeber{-1, "Neu", "", ""});
        EXPECT_EQ(key, c.expected);
        // Found again, not added a second time.
        EXPECT_EQ(AuftraggeberList().FindOrAdd(*db, CAuftraggeber{-1, "Neu", "", ""}), c.expected);
        // One row more than the existing ones proves the second FindOrAdd found the entry instead
        // of adding it.
        EXPECT_EQ(table_access::CountRows(db->Connection(), "Auftraggeber"),
                  static_cast<int64_t>(c.existing.size() + 1));
    }
}

// Reading a missing key (99) or a negative key still succeeds and yields a blank record; the
// client keeps the requested key 99, while the place gets key 0.
TEST_F(DbTest, ValueListGetForMissingAndNegativeKeys) {
    CAuftraggeber client{3, "x", "y", "z"};
    EXPECT_TRUE(AuftraggeberList().Get(*db, 99, client));
    EXPECT_EQ(client.AG1, "");
    EXPECT_EQ(client.Auftraggeber_ID, 99);
    CGeraetetyp device{"typ", 4, "name", "kal", "info"};
    EXPECT_TRUE(GeraetetypList().Get(*db, -1, device));
    EXPECT_EQ(DisplayText(device), "");
    COrt place{5, "x"};
    EXPECT_TRUE(GetOrt(*db, -1, place));
    EXPECT_EQ(place.Ort_ID, 0);
    EXPECT_EQ(place.Ort, "");
    EXPECT_EQ(GegenpolName(*db, 999), "");
}

// An empty device type is stored as a single blank, which the display text shows as "<leer>".
TEST_F(DbTest, DeviceTypeWithEmptyTypeIsStoredAsBlank) {
    CGeraetetyp device;
    device.Geraetename = "MIT-SCAN";
    const int key = FindOrAddGeraetetyp(*db, device);
    ASSERT_GE(key, 0);
    CGeraetetyp stored;
    ASSERT_TRUE(GeraetetypList().Get(*db, key, stored));
    EXPECT_EQ(stored.Geraetetyp, " ");
    // The drop-downs show the blank type as the lists do.
    EXPECT_EQ(DisplayText(stored), "<leer>, MIT-SCAN");
    EXPECT_EQ(DisplayText(CGegenpol{" ", 0}), "<leer>");
    EXPECT_EQ(DisplayText(CGegenpol{"AL 30x50", 1}), "AL 30x50");
}

// FindOrAdd stores a user-defined edition with eigene_Def 1, and matches it again only with that
// flag and equal parameters; ED_DE 12 instead of 10 gives a different key.
TEST_F(DbTest, UserAsphaltEditionMatchesOnlyWithEqualParameters) {
    ZTVA_Data edition;
    edition.Vorschrift = "Eigene Regel";
    edition.Fassung = "24";
    edition.ED_DE = 10;
    const int first = FindOrAddZTVAsphalt(*db, edition);
    ASSERT_GE(first, 0);
    ZTVA_Data stored;
    ASSERT_TRUE(ZTVAsphaltList().Get(*db, first, stored));
    EXPECT_EQ(stored.eigene_Def, 1);

    edition.eigene_Def = 1;
    EXPECT_EQ(FindOrAddZTVAsphalt(*db, edition), first);
    edition.ED_DE = 12;
    EXPECT_NE(FindOrAddZTVAsphalt(*db, edition), first);
}

// A new sheet takes LastKalDate from the newest sheet (5678), even of another lot; as the third
// sheet it gets key 2.
TEST_F(DbTest, NewSheetTakesCalibrationDateOfNewestSheet) {
    CAufmassblatt older;
    older.Bauleistung_ID = 1;
    older.LastKalDate = 1234;
    ASSERT_TRUE(AddSheet(*db, older));
    CAufmassblatt newer;
    newer.Bauleistung_ID = 1;
    newer.LastKalDate = 5678;
    ASSERT_TRUE(AddSheet(*db, newer));
    CAufmassblatt fresh;
    fresh.Bauleistung_ID = 2;
    ASSERT_TRUE(AddSheet(*db, fresh));
    EXPECT_EQ(fresh.LastKalDate, 5678);
    EXPECT_EQ(fresh.Aufmassblatt_ID, 2);
}

// Both lots have a sheet number 1, so the lookup must filter by lot as well as number.
TEST_F(DbTest, SheetNumberIsFoundPerLot) {
    for (int32_t lot : {1, 2}) {
        CAufmassblatt sheet;
        sheet.Bauleistung_ID = lot;
        sheet.LfdNr = 1;
        sheet.Bemerkungen = "Los " + std::to_string(lot);
        ASSERT_TRUE(AddSheet(*db, sheet));
    }
    CAufmassblatt found;
    ASSERT_TRUE(GetSheetByNumber(*db, 2, 1, found));
    EXPECT_EQ(found.Bemerkungen, "Los 2");
    EXPECT_FALSE(GetSheetByNumber(*db, 2, 2, found));
}

// Without force an identical sheet writes nothing; with force it is written and stamped with
// `now`.
TEST_F(DbTest, ChangeSheetWithForceAlwaysWrites) {
    CAufmassblatt sheet;
    sheet.Bauleistung_ID = 1;
    ASSERT_TRUE(AddSheet(*db, sheet));
    db->SetModified(false);
    now += 50;
    EXPECT_TRUE(ChangeSheet(*db, sheet));
    EXPECT_FALSE(db->IsModified());
    EXPECT_TRUE(ChangeSheet(*db, sheet, true));
    EXPECT_TRUE(db->IsModified());
    EXPECT_EQ(sheet.geaendert_am, now);
}

// Dropping the table makes the insert fail in the engine; the failure is shown once, with code and
// engine text, and leaves the store unmodified.
TEST_F(DbTest, EngineErrorIsShownAndOperationFails) {
    db->Connection().Execute("DROP TABLE Objekt");
    db->SetModified(false);
    CBLObjekt object;
    object.Bauleistung_ID = 1;
    EXPECT_FALSE(AddObject(*db, object));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_THAT(prompter.messages[0].text, HasSubstr("DAO error "));
    EXPECT_THAT(prompter.messages[0].text, HasSubstr("no such table: Objekt"));
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::None);
    EXPECT_FALSE(db->IsModified());
}

// With empty source and description the message keeps its fixed layout and shows the code -1.
TEST_F(DbTest, EngineErrorWithoutDetailShowsMinusOne) {
    db->ShowOperationError(DbError(-1, "", ""));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "DAO error -1, SOURCE = , DESCR = ");
}

// After Close each operation fails and is reported with one message.
TEST_F(DbTest, ClosedStoreRefusesOperations) {
    db->Close();
    auto project = Project(-1, "x");
    EXPECT_FALSE(AddProject(*db, project));
    EXPECT_EQ(prompter.messages.size(), 1u);
}
