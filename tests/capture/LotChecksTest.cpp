/*
 * Tests CheckLot, which validates the entries of the lot form against a context of other lot
 * names, measured points and objects and, when nothing is refused, writes them into a
 * CBauleistung; and CheckObjectCoverage, which checks that a lot's objects follow each other
 * without gap or overlap from its start to its end. A refusal carries a message and the field to
 * focus, and must leave the lot untouched. Each case starts from ValidEntries and changes one
 * thing, so the check that fails first decides the message.
 */
#include "capture/LotChecks.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The point-station messages put 21 blanks before the limit value.
const std::string kBlanks(21, ' ');

// A lot that passes every check: surface course AC 11 D S with 4 cm.
LotEntries ValidEntries() {
    // Only the surface course slot (DS) gets a key and thickness; every other slot keeps its
    // default.
    LotEntries entries;
    entries.schemeId = 0;
    entries.start = "0,000";
    entries.end = "1,000";
    entries.asphaltId = 7;
    entries.baseId = 1;
    entries.tpdId = 1;
    entries.layerKeys[SlotIndex(LayerSlot::DS)] = 5;
    entries.thicknesses[SlotIndex(LayerSlot::DS)] = "4.0";
    return entries;
}

// Stations are kilometres in the km format and profile numbers when profileNumbers is set.
CBLObjekt Object(const char* name, float start, float end) {
    CBLObjekt object;
    object.Name = name;
    object.Station_Anfang = start;
    object.Station_Ende = end;
    return object;
}

struct LotCase {
    const char* what;
    std::function<void(LotEntries&, LotCheckContext&)> change;
    std::string message; // empty: accepted
    // Compared only for refusals; accepted cases carry Name just to fill the field.
    LotField focus;
};

TEST(LotChecksTest, ChecksInOrderWithFocus) {
    const std::string taken = "Der Name der Bauleistung ist bereits\nfür eine andere Bauleistung "
                              "innerhalb\ndieser Baumaßnahme vergeben!\n\nWählen Sie bitte einen "
                              "anderen Namen aus.";
    const std::string thickness =
        "Zu jeder ausgewählten Schicht muss\ndie Solldicke eigetragen werden!";
    // Sets a layer key and its thickness text in one slot.
    const auto setLayer = [](LotEntries& e, LayerSlot slot, int key, const char* sd) {
        e.layerKeys[SlotIndex(slot)] = key;
        e.thicknesses[SlotIndex(slot)] = sd;
    };
    const LotCase cases[] = {
        {"new lot with another lot's name",
         [](LotEntries& e, LotCheckContext& c) {
             e.name = "Los 1";
             c.otherLotNames = {"Los 1"};
         },
         taken, LotField::Name},
        {"names differ in case only",
         [](LotEntries& e, LotCheckContext& c) {
             // Names are compared by case: "los 1" does not clash with "Los 1".
             e.name = "los 1";
             c.otherLotNames = {"Los 1"};
         },
         "", LotField::Name},
        {"two lots without name", [](LotEntries&, LotCheckContext& c) { c.otherLotNames = {""}; },
         "", LotField::Name},
        {"name kept while another lot has it",
         [](LotEntries& e, LotCheckContext& c) {
             // An existing lot that keeps its original name is accepted even though another lot
             // has that name.
             e.name = c.originalName = "Los 1";
             c.isNew = false;
             c.otherLotNames = {"Los 1"};
         },
         "", LotField::Name},
        {"no scheme", [](LotEntries& e, LotCheckContext&) { e.schemeId = -1; },
         "Sie müssen ein \"Schema Lage zur Achse\" auswählen!", LotField::Scheme},
        {"no end", [](LotEntries& e, LotCheckContext&) { e.end.clear(); },
         "Sie müssen den Anfang und das Ende der Station eintragen!", LotField::Start},
        {"no test regulation", [](LotEntries& e, LotCheckContext&) { e.tpdId = -1; },
         "Alle Vorschriften unter \"weitere Einstellungen...\"\nmüssen ausgewählt worden sein!\n",
         LotField::Regulations},
        {"no base-course edition falls back",
         [](LotEntries& e, LotCheckContext&) { e.baseId = -1; }, "", LotField::Name},
        {"start behind the first point",
         [](LotEntries& e, LotCheckContext& c) {
             // Points matter only for an existing lot; "0 + 300" lies behind the first point at
             // 0.2, and the message gives the limit in the same plus notation, "0 + 200".
             c.isNew = false;
             c.pointStations = std::pair{0.2f, 0.8f};
             e.plusNotation = true;
             e.start = "0 + 300";
         },
         "Zu dieser Bauleistung gibt es bereits Messpunkte, deren\nStationierung vor der hier "
         "angegebenen Anfangsstation liegen!\n\nDer größte zulässige Wert für den "
         "Stationsanfang liegt bei:\n" +
             kBlanks + "0 + 200",
         LotField::Start},
        {"end before the last point",
         [](LotEntries& e, LotCheckContext& c) {
             c.isNew = false;
             c.pointStations = std::pair{0.2f, 0.8f};
             // In comma notation the end 0,7 lies before the last point at 0.8; the limit is shown
             // with three decimals, "0,800".
             e.end = "0,7";
         },
         "Zu dieser Bauleistung gibt es bereits Messpunkte, deren\nStationierung hinter dem hier "
         "angegebenen Stationsende liegen!\n\nDer kleinste zulässige Wert für das Stationsende "
         "liegt bei:\n" +
             kBlanks + "0,800",
         LotField::End},
        {"objects leave a gap",
         [](LotEntries&, LotCheckContext& c) {
             // Objects from 0 to 0.5 and from 0.6 to 1 leave a gap inside the lot from 0 to 1.
             c.objects = {Object("Rampe", 0, 0.5f), Object("Brücke", 0.6f, 1)};
         },
         "Zwischen Objekt \"Rampe\" und Objekt \"Brücke\"\nist eine Lücke!\nBerichtigen Sie die "
         "entsprechenden Stations-Werte!",
         LotField::Objects},
        {"binder without a base course",
         [&](LotEntries& e, LotCheckContext&) { setLayer(e, LayerSlot::BS, 3, "4.0"); }, "",
         LotField::Name},
        {"binder alone",
         [&](LotEntries& e, LotCheckContext&) {
             // Without a surface course a binder alone is refused; the next case shows that an
             // asphalt base course in TS2 makes it acceptable.
             setLayer(e, LayerSlot::DS, 0, "");
             setLayer(e, LayerSlot::BS, 3, "4.0");
         },
         "Die Kombination der Schichten ist nicht zulässig!", LotField::Layers},
        {"binder on an asphalt base course (TS2)",
         [&](LotEntries& e, LotCheckContext&) {
             setLayer(e, LayerSlot::DS, 0, "");
             setLayer(e, LayerSlot::BS, 3, "4.0");
             setLayer(e, LayerSlot::TS2, 3, "10");
         },
         "", LotField::Name},
        {"surface course without thickness",
         [&](LotEntries& e, LotCheckContext&) { setLayer(e, LayerSlot::DS, 5, ""); }, thickness,
         LotField::ThicknessDS},
        {"thickness 0.0 is none",
         [&](LotEntries& e, LotCheckContext&) { setLayer(e, LayerSlot::DS, 5, "0.0"); }, thickness,
         LotField::ThicknessDS},
        {"TS1 is asked before TS2",
         [&](LotEntries& e, LotCheckContext&) {
             // Both TS2 and TS1 lack a thickness, and the focus must go to TS1.
             setLayer(e, LayerSlot::TS2, 3, "");
             setLayer(e, LayerSlot::TS1, 4, "");
         },
         thickness, LotField::ThicknessTS1},
        {"foundation layer last",
         [&](LotEntries& e, LotCheckContext&) { setLayer(e, LayerSlot::FS, 2, ""); }, thickness,
         LotField::ThicknessFS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LotEntries entries = ValidEntries();
        LotCheckContext context;
        // The context is default-built for each case, so changes never leak from one case into the
        // next.
        c.change(entries, context);
        CBauleistung lot;
        // A marker name shows whether a refused check wrote anything into the lot.
        lot.Name = "unchanged";
        const auto refused = CheckLot(entries, context, lot);
        if (c.message.empty()) {
            // An unexpected refusal prints its message.
            EXPECT_FALSE(refused) << refused->message;
            continue;
        }
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message, c.message);
        EXPECT_EQ(refused->focus, c.focus);
        EXPECT_EQ(lot.Name, "unchanged");
    }
}

TEST(LotChecksTest, SwapsStartAndEnd) {
    LotEntries entries = ValidEntries();
    // Start beyond end: CheckLot swaps them in the entries as well as in the lot, keeping the
    // texts as typed.
    entries.start = "2,5";
    entries.end = "1";
    CBauleistung lot;
    // A default context: no other lot names, no measured points, no objects.
    ASSERT_FALSE(CheckLot(entries, {}, lot));
    EXPECT_EQ(entries.start, "1");
    EXPECT_EQ(entries.end, "2,5");
    EXPECT_FLOAT_EQ(lot.Station_Anfang, 1.0f);
    EXPECT_FLOAT_EQ(lot.Station_Ende, 2.5f);
}

TEST(LotChecksTest, TakesTheEntriesOver) {
    LotEntries entries = ValidEntries();
    entries.name = "Fahrbahn Nord";
    entries.step = "25";
    entries.descending = true;
    entries.profileNumbers = true;
    entries.start = "1";
    entries.end = "20";
    entries.layerKeys[SlotIndex(LayerSlot::BS)] = 3; // dropped: TS2 is a Tragdeckschicht
    entries.thicknesses[SlotIndex(LayerSlot::BS)] = "3.5";
    entries.layerKeys[SlotIndex(LayerSlot::TS2)] = 8;
    entries.thicknesses[SlotIndex(LayerSlot::TS2)] = "12,5";
    entries.thicknesses[SlotIndex(LayerSlot::TS1)] = "9.0"; // TS1 absent
    entries.textureDepthUsed = true;
    entries.textureDepth = "0.4";
    entries.regionalRule = 3;
    entries.baseId = -1;
    CBauleistung lot;
    // Bits 1 and 8 already on the lot must survive while the entries add bit 16.
    lot.Flags = 1 | 8;
    lot.Kostenstelle = "kept";
    ASSERT_FALSE(CheckLot(entries, {}, lot));
    EXPECT_EQ(lot.Name, "Fahrbahn Nord");
    EXPECT_EQ(lot.Station_Abstand, 25);
    EXPECT_EQ(lot.Flags, 1 | 8 | 16);
    // The profile-number format is stored as ProfilNr 1.
    EXPECT_EQ(lot.ProfilNr, 1);
    EXPECT_FLOAT_EQ(lot.Station_Ende, 20.0f);
    // The dropped binder loses both key and thickness, and the thickness typed for the absent TS1
    // is not stored either.
    EXPECT_EQ(lot.Binderschicht_ID, 0);
    EXPECT_EQ(lot.Soll_Abi1, 0.0f);
    EXPECT_EQ(lot.Tragschicht2_ID, 8);
    // "12,5" with a comma is read as 12.5.
    EXPECT_FLOAT_EQ(lot.Soll_Tragschicht2, 12.5f);
    EXPECT_EQ(lot.Soll_Tragschicht, 0.0f);
    EXPECT_EQ(lot.RautiefeOK, 1);
    EXPECT_FLOAT_EQ(lot.Rautiefe, 0.4f);
    EXPECT_EQ(lot.SpAuswertung, 3);
    EXPECT_EQ(lot.ZTV_Asphalt_ID, 7);
    EXPECT_EQ(lot.ZTVT_ID, 1);
    // A field the lot form does not hold, the cost centre, keeps its old value.
    EXPECT_EQ(lot.Kostenstelle, "kept");
}

struct CoverageCase {
    const char* what;
    bool profileNumbers;
    // The lot's bounds, in the same unit as the objects' stations.
    float start, end;
    std::vector<CBLObjekt> objects;
    const char* message; // nullptr: accepted
};

TEST(LotChecksTest, ObjectsCoverTheLotInBothFormats) {
    const char* overlap = "Das Objekt \"A\" und das Objekt \"B\"\nüberschneiden sich!\n"
                          "Berichtigen Sie die entsprechenden Stations-Werte!";
    const char* gap = "Zwischen Objekt \"A\" und Objekt \"B\"\nist eine Lücke!\n"
                      "Berichtigen Sie die entsprechenden Stations-Werte!";
    // In km format objects must meet exactly; with profile numbers the next object starts at the
    // following number, so sharing 10 overlaps and jumping to 12 leaves a gap.
    const CoverageCase cases[] = {
        {"km, adjoining", false, 0, 1, {Object("A", 0, 0.5f), Object("B", 0.5f, 1)}, nullptr},
        {"km, gap", false, 0, 1, {Object("A", 0, 0.5f), Object("B", 0.6f, 1)}, gap},
        {"km, overlap", false, 0, 1, {Object("A", 0, 0.5f), Object("B", 0.4f, 1)}, overlap},
        {"km, first starts late",
         false,
         0,
         1,
         {Object("A", 0.1f, 1)},
         "Stations-Anfang muss mit dem Anfang des 1. Objekts übereinstimmen!\n"},
        {"km, last ends early",
         false,
         0,
         1,
         {Object("A", 0, 0.9f)},
         "Stations-Ende muss mit dem Ende des letzten Objekts übereinstimmen!\n"},
        {"profiles, next number", true, 1, 20, {Object("A", 1, 10), Object("B", 11, 20)}, nullptr},
        {"profiles, same number overlaps",
         true,
         1,
         20,
         {Object("A", 1, 10), Object("B", 10, 20)},
         overlap},
        {"profiles, gap", true, 1, 20, {Object("A", 1, 10), Object("B", 12, 20)}, gap},
        {"no objects", false, 0, 1, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The lot's start must equal the first object's start and its end the last object's end;
        // an empty list is accepted.
        const auto message = CheckObjectCoverage(c.objects, c.start, c.end, c.profileNumbers);
        if (c.message) {
            // value_or lets an unexpected acceptance show as "accepted" in the failure output.
            EXPECT_EQ(message.value_or("accepted"), c.message);
        } else {
            EXPECT_FALSE(message) << *message;
        }
    }
}

} // namespace
