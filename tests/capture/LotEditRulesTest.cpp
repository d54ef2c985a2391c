/*
 * Checks the rules applied when the lot dialog's fields are left, the prompt for switching station
 * format, and the order of checks before a new object may be added. Each leave function takes the
 * typed text and returns what the field should then show, so the cases compare input and display
 * text directly. Station formats are built from two flags. The decimal separator is a process-wide
 * setting that one test changes and sets back. Prompts go through a RecordingPrompter, which
 * replays queued answers and keeps every message shown.
 */
#include "capture/LotEditRules.h"

#include "base/Localise.h"
#include "support/RecordingPrompter.h"

#include <gtest/gtest.h>

namespace {

// The first flag selects whole profile numbers and the second plus notation; both false gives the
// decimal form, as the cases below show.
constexpr StationFormat kProfile{true, false};
constexpr StationFormat kPlus{false, true};
constexpr StationFormat kDecimal{false, false};

TEST(LotEditRulesTest, StationFieldsAreShownInTheLotFormat) {
    struct Case {
        const char* typed;
        StationFormat format;
        const char* shown; // nullptr: refused
    };
    // A plus sign splits kilometre and metres, so 1+23 becomes 1,230 in decimal form. Profile
    // format truncates 17,9 to 17. 10000 and 1e300 exceed the 9999,999 limit and are refused.
    const Case cases[] = {
        {"1+234", kDecimal, "1,234"},
        {"12 + 345", kPlus, "12 + 345"},
        {"1+23", kDecimal, "1,230"}, // no metre padding in the lot dialog
        {"2,5", kPlus, "2 + 500"},
        {"17,9", kProfile, "17"},
        {"", kPlus, ""},
        {"9999,999", kDecimal, "9999,999"},
        {"10000", kDecimal, nullptr},
        {"1e300", kDecimal, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // For refused input only the accepted flag is compared; the text left in the field is not
        // specified.
        const StationLeave leave = LotStationLeave(c.typed, c.format);
        EXPECT_EQ(leave.accepted, c.shown != nullptr);
        if (c.shown) {
            EXPECT_EQ(leave.text, c.shown);
        }
    }
    EXPECT_EQ(std::string(kStationLimitMessage),
              "Stationswerte müssen kleiner als 10.000 km sein!");
}

TEST(LotEditRulesTest, StepThicknessAndTextureDepth) {
    // Steps are cut to whole numbers, zero and negatives clear the field, and 99999 is capped at
    // 32767, the largest signed 16-bit value.
    EXPECT_EQ(StepLeaveText("25,7"), "25");
    EXPECT_EQ(StepLeaveText("0"), "");
    EXPECT_EQ(StepLeaveText("-5"), "");
    EXPECT_EQ(StepLeaveText("99999"), "32767");
    // Thickness shows one decimal, so 4,25 becomes 4.2 and 12 becomes 12.0. Text that is not a
    // number clears the field, while 0 is kept as 0.0.
    EXPECT_EQ(ThicknessLeaveText("4,25"), "4.2");
    EXPECT_EQ(ThicknessLeaveText("12"), "12.0");
    EXPECT_EQ(ThicknessLeaveText("0"), "0.0");
    EXPECT_EQ(ThicknessLeaveText("cm"), "");
    EXPECT_EQ(ThicknessLeaveText(""), "");
    // Texture depth shows 0,45 as 0.5, and unlike thickness it clears the field for 0 and for
    // negatives.
    EXPECT_EQ(TextureDepthLeaveText("0,45"), "0.5");
    EXPECT_EQ(TextureDepthLeaveText("0"), "");
    EXPECT_EQ(TextureDepthLeaveText("-1"), "");
}

TEST(LotEditRulesTest, NumbersFollowTheUsersDecimalSeparator) {
    // The separator is global, so the test sets it back to a dot at its end for the tests that
    // follow.
    SetDecimalSeparator(",");
    CBauleistung lot;
    lot.Deckschicht_ID = 1;
    lot.Soll_Deckschicht = 4.0f;
    lot.Rautiefe = 0.4f;
    const LotEntries entries = LotEntriesOf(lot, false);
    // The five thickness entries are joined, so the expected 4,0 also proves the other four
    // entries are empty.
    const std::string thickness = entries.thicknesses[0] + entries.thicknesses[1] +
                                  entries.thicknesses[2] + entries.thicknesses[3] +
                                  entries.thicknesses[4];
    EXPECT_EQ(thickness, "4,0");
    EXPECT_EQ(entries.textureDepth, "0,4");
    // Either separator is read; the text shown uses the user's.
    EXPECT_EQ(ThicknessLeaveText("4.25"), "4,2");
    EXPECT_EQ(ThicknessLeaveText("4,25"), "4,2");
    EXPECT_EQ(TextureDepthLeaveText("0.45"), "0,5");
    SetDecimalSeparator(".");
}

TEST(LotEditRulesTest, StationFormatSwitch) {
    RecordingPrompter prompter;
    // With 2 passed as first argument the switch is refused outright with one message and no
    // question asked.
    EXPECT_EQ(AskStationFormatSwitch(2, prompter), FormatSwitch::Refused);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text,
              "Da zu dieser Bauleistung schon Aufmaßblätter existieren,\n"
              "kann das Stationsformat nicht mehr geändert werden!\n");

    prompter.messages.clear();
    prompter.answers = {MessageAnswer::No, MessageAnswer::Cancel, MessageAnswer::Yes};
    // With 0 the user is asked each time; No and Cancel both count as declined, and only Yes
    // accepts.
    EXPECT_EQ(AskStationFormatSwitch(0, prompter), FormatSwitch::Declined);
    EXPECT_EQ(AskStationFormatSwitch(0, prompter), FormatSwitch::Declined);
    EXPECT_EQ(AskStationFormatSwitch(0, prompter), FormatSwitch::Accepted);
    ASSERT_EQ(prompter.messages.size(), 3u);
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
    EXPECT_EQ(prompter.messages[0].text,
              "Bei einer Änderung des Stationsformats werden\nsämtliche bisherigen "
              "Stationseingaben gelöscht!\n\nWollen Sie das Stationsformat tatsächlich ändern?");

    LotEntries entries;
    entries.start = "1";
    entries.end = "9";
    entries.step = "1";
    CBLObjekt object;
    object.Station_Anfang = 1;
    object.Station_Ende = 9;
    std::vector<CBLObjekt> objects{object};
    // ClearStations empties the start, end and step texts and zeroes the object's start and end
    // stations.
    ClearStations(entries, objects);
    EXPECT_EQ(entries.start + entries.end + entries.step, "");
    EXPECT_EQ(objects[0].Station_Anfang, 0.0f);
    EXPECT_EQ(objects[0].Station_Ende, 0.0f);
}

TEST(LotEditRulesTest, NewObjectNeedsSchemeAndStations) {
    LotEntries entries;
    // The checks run in a fixed order: scheme, then start, then end. A default LotEntries has no
    // scheme, schemeId 0 counts as chosen, and a start of 0 counts as entered.
    auto refused = CheckNewObjectAllowed(entries);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, "Sie müssen ein Schema \"Lage zur Achse\" auswählen!");
    entries.schemeId = 0;
    refused = CheckNewObjectAllowed(entries);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, "Sie müssen die Anfangsstation eintragen!");
    entries.start = "0";
    refused = CheckNewObjectAllowed(entries);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->message, "Sie müssen die Endstation eintragen!");
    EXPECT_EQ(refused->focus, LotField::End);
    entries.end = "1";
    EXPECT_FALSE(CheckNewObjectAllowed(entries));
}

} // namespace
