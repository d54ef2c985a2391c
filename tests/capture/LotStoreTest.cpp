/*
 * Exercises creating, saving and reloading lots against the DbFixture test database. A lot starts
 * from NewLot, which takes the project's parties and the database defaults. SaveLot then writes
 * the lot together with its objects, and LoadLotCheckContext gathers what the lot dialog's checks
 * compare against. The steps within a test depend on each other, since later saves and reads see
 * the rows written by earlier ones.
 */
#include "capture/LotStore.h"

#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "support/DbFixture.h"
#include "support/LotBuilder.h"

#include <gtest/gtest.h>

namespace {

// Builds an object with measured values switched on and the scheme li ; re; only its name and
// stations vary.
CBLObjekt Object(const char* name, float start, float end) {
    CBLObjekt object;
    object.Name = name;
    object.Station_Anfang = start;
    object.Station_Ende = end;
    object.Messwerte_erfassen = 1;
    object.LZA = "li ; re";
    return object;
}

class LotStoreTest : public DbTest {
protected:
    // Adds a project with client 3 and contractor 4. Later checks compare the lot's project key
    // with the one left in project after AddProject.
    CBaumassnahme AddedProject() {
        CBaumassnahme project;
        project.Name = "B 76";
        project.Auftraggeber_ID = 3;
        project.Auftragnehmer_ID = 4;
        EXPECT_TRUE(AddProject(*db, project));
        return project;
    }
};

TEST_F(LotStoreTest, NewLotTakesProjectAndDefaults) {
    // Defaults come from db->defaults.row and the parties from the project. BaulosM2 is set here
    // but its value is not checked.
    db->defaults.row.ZTVA_ID = 8;
    db->defaults.row.TPD_ID = 1;
    db->defaults.row.Flags = 32;
    db->defaults.row.BaulosTyp = 3;
    db->defaults.row.BaulosM2 = 7000;
    db->defaults.row.Grosses_Baulos = 1;
    db->defaults.row.SpAuswertung = 3;
    const CBaumassnahme project = AddedProject();
    const CBauleistung lot = NewLot(*db, project);
    EXPECT_EQ(lot.Baumassnahme_ID, project.Baumassnahme_ID);
    EXPECT_EQ(lot.Auftraggeber_ID, 3);
    EXPECT_EQ(lot.Auftragnehmer_ID, 4);
    EXPECT_EQ(lot.ZTV_Asphalt_ID, 8);
    EXPECT_EQ(lot.TPD_ID, 1);
    EXPECT_EQ(lot.Flags, 32);
    EXPECT_EQ(lot.GrossesBaulos, 1);
    EXPECT_EQ(lot.BaulosTyp, 3);
    EXPECT_EQ(lot.SpAuswertung, 3);
    EXPECT_EQ(lot.QSNr_ID, db->defaultQsNrId);
    EXPECT_GE(db->defaultQsNrId, 0);
}

TEST_F(LotStoreTest, SavesTheLotWithItsObjectsInOrder) {
    const CBaumassnahme project = AddedProject();
    CBauleistung lot = NewLot(*db, project);
    lot.Name = "Fahrbahn";
    lot.Station_Ende = 1;
    // The objects are handed over out of station order. The stored list comes back sorted by start
    // with LfdNr counted from 1, and the lot is read back with its edition text.
    ASSERT_TRUE(SaveLot(*db, lot, true, {Object("B", 0.5f, 1), Object("A", 0, 0.5f)}));
    ASSERT_GE(lot.Bauleistung_ID, 0);
    EXPECT_EQ(lot.ztva.Vorschrift, "ZTV Asphalt - StB 26, Teil 1"); // read back with its edition

    auto stored = ListObjects(*db, lot.Bauleistung_ID);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].Name, "A");
    EXPECT_EQ(stored[0].LfdNr, 1);
    EXPECT_EQ(stored[1].Name, "B");
    EXPECT_EQ(stored[1].LfdNr, 2);
    EXPECT_EQ(stored[1].Bauleistung_ID, lot.Bauleistung_ID);

    // Saving what is stored writes nothing.
    db->SetModified(false);
    ASSERT_TRUE(SaveLot(*db, lot, false, stored));
    EXPECT_FALSE(db->IsModified());

    // Deleting an object in the dialog removes its row.
    db->currentLot = lot.Bauleistung_ID;
    ASSERT_TRUE(SaveLot(*db, lot, false, {Object("A", 0, 1)}));
    stored = ListObjects(*db, lot.Bauleistung_ID);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Station_Ende, 1.0f);
    EXPECT_EQ(db->objects.Count(), 1); // the current lot's list follows
    // None of the saves above showed a message.
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(LotStoreTest, ContextHoldsOtherNamesAndPointStations) {
    LotBuilder builder(*db);
    builder.lot.Name = "Los 1";
    builder.AddLot();
    builder.lot.Name = "Los 2";
    const int32_t lotId = builder.AddLot();
    const int32_t sheet = builder.AddSheet();
    // The expected span of 0.25 to 0.45 fits three points spaced 0.1 apart starting at 0.25 on
    // this sheet of Los 2.
    builder.AddPoints(sheet, 3, 1, 0.25f, 0.1f, {4, 0, 0, 0, 0});

    CBauleistung lot;
    ASSERT_TRUE(GetLot(*db, lotId, lot));
    // The context names only the other lots, keeps the stored name as originalName and hands back
    // the objects sorted by start.
    const LotCheckContext context =
        LoadLotCheckContext(*db, lot, false, {Object("Z", 0.5f, 1), Object("Y", 0, 0.5f)});
    EXPECT_EQ(context.otherLotNames, std::vector<std::string>{"Los 1"});
    EXPECT_EQ(context.originalName, "Los 2");
    ASSERT_TRUE(context.pointStations);
    EXPECT_FLOAT_EQ(context.pointStations->first, 0.25f);
    EXPECT_FLOAT_EQ(context.pointStations->second, 0.45f);
    EXPECT_EQ(context.objects.front().Name, "Y");

    // With the third argument true and no objects, no point stations are loaded.
    EXPECT_FALSE(LoadLotCheckContext(*db, lot, true, {}).pointStations);
}

} // namespace
