/*
 * Checks how an object entered in the lot dialog is validated, taken over into a CBLObjekt, shown
 * after each field is left, and ordered. Valid builds a complete entry against the lot scheme li ;
 * mi ; re. Each case breaks one part of it, so the order of checks and the field to focus can be
 * read off the first refusal. CheckObject fills the object only when nothing is refused, and
 * sorting renumbers LfdNr.
 */
#include "capture/ObjectRules.h"

#include <gtest/gtest.h>

namespace {

constexpr StationFormat kProfile{true, false};
constexpr StationFormat kPlus{false, true};

constexpr char kLotScheme[] = "li ; mi ; re";

ObjectEntries Valid() {
    // The fields are name, scheme, start, end and 1 for measured values. The stations are in order
    // and both scheme positions appear in the lot scheme.
    return {"Brücke", "li ; re", "0,5", "0,8", 1};
}

TEST(ObjectRulesTest, ChecksInOrder) {
    struct Case {
        const char* what;
        void (*change)(ObjectEntries&);
        std::string message;
        ObjectField focus;
    };
    // Swapping start and end is refused with focus on start, and a measured value of -1 counts as
    // neither ja nor nein.
    const Case cases[] = {
        {"no name", [](ObjectEntries& e) { e.name.clear(); },
         "Sie müssen dem Objekt einen Namen geben!", ObjectField::Name},
        {"no start", [](ObjectEntries& e) { e.start.clear(); },
         "Sie müssen den Anfang der Station eintragen!", ObjectField::Start},
        {"no end", [](ObjectEntries& e) { e.end.clear(); },
         "Sie müssen das Ende der Station eintragen!", ObjectField::End},
        {"swapped stations", [](ObjectEntries& e) { std::swap(e.start, e.end); },
         "Station-Anfang darf nicht größer als Station-Ende sein!\n", ObjectField::Start},
        {"neither ja nor nein", [](ObjectEntries& e) { e.measured = -1; },
         "Sie müssen wählen, ob Messwerte erfasst werden sollen\noder nicht!\n",
         ObjectField::Measured},
        {"ja without scheme", [](ObjectEntries& e) { e.scheme.clear(); },
         "Wenn Messwerte erfaßt werden sollen, muss auch\nmindestens ein Eintrag in \"Schema: "
         "Lage zur Achse\"\nvorhanden sein!\n",
         ObjectField::Scheme},
        // Typed before "ja" was chosen, the scheme was never checked on leaving the field.
        {"ja with a position the lot lacks", [](ObjectEntries& e) { e.scheme = "li ; xx"; },
         CheckObjectScheme("li ; xx", kLotScheme).message, ObjectField::Scheme},
    };
    // The last case takes its message from CheckObjectScheme, so these assertions make sure that
    // message is a real refusal and not empty.
    ASSERT_FALSE(CheckObjectScheme("li ; xx", kLotScheme).accepted);
    ASSERT_FALSE(CheckObjectScheme("li ; xx", kLotScheme).message.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectEntries entries = Valid();
        c.change(entries);
        CBLObjekt object;
        const auto refused = CheckObject(entries, kLotScheme, object);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->message, c.message);
        EXPECT_EQ(refused->focus, c.focus);
        // A refused entry leaves the object untouched, so its name stays empty.
        EXPECT_EQ(object.Name, "");
    }
}

TEST(ObjectRulesTest, TakesTheEntriesOver) {
    ObjectEntries entries = Valid();
    CBLObjekt object;
    ASSERT_FALSE(CheckObject(entries, kLotScheme, object));
    EXPECT_EQ(object.Name, "Brücke");
    EXPECT_FLOAT_EQ(object.Station_Anfang, 0.5f);
    EXPECT_FLOAT_EQ(object.Station_Ende, 0.8f);
    EXPECT_EQ(object.Messwerte_erfassen, 1);
    EXPECT_EQ(object.LZA, "li ; re");

    // A scheme typed without blanks is stored as the field shows it after leaving.
    entries.scheme = "li;mi";
    ASSERT_FALSE(CheckObject(entries, kLotScheme, object));
    EXPECT_EQ(object.LZA, "li ; mi");

    entries.measured = 0; // "nein" drops the scheme
    ASSERT_FALSE(CheckObject(entries, kLotScheme, object));
    // Nein clears the scheme in the entries too, not only in the stored object.
    EXPECT_EQ(entries.scheme, "");
    EXPECT_EQ(object.LZA, "");
    EXPECT_EQ(object.Messwerte_erfassen, 0);
}

TEST(ObjectRulesTest, FieldsWhenLeft) {
    // Plus notation pads the metre part to three digits, so 1+23 shows as 1 + 023, unlike the lot
    // dialog. In profile format, 0 clears the field.
    EXPECT_EQ(ObjectStationLeaveText("1+5", kPlus), "1 + 500");
    EXPECT_EQ(ObjectStationLeaveText("1+23", kPlus), "1 + 023");
    EXPECT_EQ(ObjectStationLeaveText("12,7", kProfile), "12");
    EXPECT_EQ(ObjectStationLeaveText("0", kProfile), "");
    EXPECT_EQ(ObjectStationLeaveText("", kPlus), "");

    const std::string lot = "li ; mi ; re";
    // Leaving the scheme field adds blanks around separators. An unknown position returns the
    // second argument's text and a message naming the position in quotes.
    EXPECT_EQ(ObjectSchemeLeave("li;mi", "re", 1, lot).text, "li ; mi");
    const SchemeLeave unknown = ObjectSchemeLeave("li ; mx", "re", 1, lot);
    EXPECT_EQ(unknown.text, "re");
    EXPECT_NE(unknown.message.find("\"mx\""), std::string::npos);
    // With measured 0 the field is cleared with a fixed message. With -1 no message is given, even
    // for an unknown position.
    const SchemeLeave notMeasured = ObjectSchemeLeave("li", "li", 0, lot);
    EXPECT_EQ(notMeasured.text, "");
    EXPECT_EQ(notMeasured.message, kSchemeWithoutMeasurementsMessage);
    EXPECT_EQ(ObjectSchemeLeave("li ; mx", "", -1, lot).message, "");
}

TEST(ObjectRulesTest, SortsByStartAndRenumbers) {
    std::vector<CBLObjekt> objects(3);
    objects[0].Name = "c";
    objects[0].Station_Anfang = 2;
    objects[1].Name = "a";
    objects[1].Station_Anfang = 0;
    objects[2].Name = "b";
    objects[2].Station_Anfang = 2;
    // Objects c and b share start 2 and keep their relative order, so the sort is stable. LfdNr
    // then counts the new positions from 1.
    SortObjects(objects);
    EXPECT_EQ(objects[0].Name + objects[1].Name + objects[2].Name, "acb");
    EXPECT_EQ(objects[2].LfdNr, 3);
}

} // namespace
