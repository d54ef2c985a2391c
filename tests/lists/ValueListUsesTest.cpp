/*
 * Checks how a value-list entry referred to by a project, lot or sheet is reported and protected.
 * FindListUse is called directly for each list kind and key. Then a list editor is opened on a
 * used entry and driven to see it locked, or refused after the delete question. The fixture builds
 * one project with a lot and a sheet, plus a second project without lots, so each tested key is
 * referred to by known records. Expected messages are full German texts assembled from shared
 * fragments.
 */
#include "ValueListTestSupport.h"

#include "persistence/ValueListAccess.h"

using Texts = std::vector<std::string>;

namespace {

// Fragments that recur in several expected refusal texts below, concatenated into the full
// messages.
constexpr char kNotDeleted[] = "kann daher NICHT GELÖSCHT werden!\n";
constexpr char kInLot[] = "einer Bauleistung ausgewählt worden und\n";

// A project "B 76" with the lot "Fahrbahn" and its sheet 4, a project "A 7" without lots.
class ListUseTest : public ListTest {
protected:
    // Starting from UnrelatedLot, where every key is 30, and overriding single fields puts only
    // the chosen keys in use: client 0, contractor 0, counter pole 2, measuring method 1, QS
    // number 0, test regulation 1 and lateral position 2.
    void SetUp() override {
        ListTest::SetUp();
        CBauleistung lot = UnrelatedLot();
        lot.Auftraggeber_ID = 0;
        lot.Auftragnehmer_ID = 0;
        lot.Gegenpol_ID = 2;
        lot.Messmethode_ID = 1;
        lot.QSNr_ID = 0;
        lot.TPD_ID = 1;
        lot.LZA_ID = 2;
        const int32_t lotId = AddLot(lot);
        // Client 1 is used only by this project and by no lot, which yields the "Baumaßnahme"
        // case; contractor 30 stays out of the tested keys.
        CBaumassnahme other;
        other.Name = "A 7";
        other.Auftraggeber_ID = 1;
        other.Auftragnehmer_ID = 30;
        ASSERT_TRUE(AddProject(*db, other));
        // Sheet 4 of the lot uses device type 3, and counter pole 5 only in its third slot; its
        // other poles point at 30, so they hit no tested key.
        CAufmassblatt sheet;
        sheet.Bauleistung_ID = lotId;
        sheet.LfdNr = 4;
        sheet.GeraeteTyp_ID = 3;
        sheet.Gegenpol1 = sheet.Gegenpol2 = sheet.Gegenpol4 = sheet.Gegenpol5 = 30;
        sheet.Gegenpol3 = 5;
        ASSERT_TRUE(AddSheet(*db, sheet));
    }
};

// Table-driven: each case names a list kind and key, and a default-constructed ListUse is the
// expected result for an unused key. The expected refusal for place 0 cites its selection as
// standard, which this fixture does not set itself.
TEST_F(ListUseTest, WhereEntriesAreUsed) {
    const std::string party = " ist in mindestens\neiner Bauleistung oder Baumaßnahme "
                              "ausgewählt worden und\n" +
                              std::string(kNotDeleted);
    // Shared opening of both counter-pole refusals; the lot and sheet variants differ only in the
    // middle line.
    const std::string pole = "Dieser Gegenpoleintrag ist in mindestens\n";
    struct Case {
        ListKind kind;
        int16_t id;
        ListUse expected;
    } const cases[] = {
        {ListKind::Clients,
         0,
         {true, "Wird u. a. verwendet in Bauleistung:", "B 76, Fahrbahn",
          "Dieser Auftraggeber" + party}},
        {ListKind::Clients,
         1,
         {true, "Wird u. a. verwendet in Baumaßnahme:", "A 7", "Dieser Auftraggeber" + party}},
        {ListKind::Clients, 2, {}},
        {ListKind::Contractors,
         0,
         {true, "Wird u. a. verwendet in Bauleistung:", "B 76, Fahrbahn",
          "Dieser Auftragnehmer" + party}},
        {ListKind::Contractors, 1, {}},
        {ListKind::DeviceTypes,
         3,
         {true, "Wird u. a. verwendet in Aufmassblatt 4:", "Bm.: B 76, Bl.: Fahrbahn",
          "Dieser Geraetetyp ist in mindestens\neinem Aufmassblatt ausgewählt worden und\n" +
              std::string(kNotDeleted)}},
        {ListKind::DeviceTypes, 0, {}},
        {ListKind::CounterPoles,
         2,
         {true, "Dieser Gegenpol ist vorhanden in Bauleistung:", "Fahrbahn",
          pole + kInLot + kNotDeleted}},
        {ListKind::CounterPoles,
         5,
         {true, "Dieser Gegenpol ist vorhanden in Aufmassblatt:", "Fahrbahn",
          pole + "einem Aufmassblatt ausgewählt worden und\n" + kNotDeleted}},
        {ListKind::CounterPoles, 7, {}},
        {ListKind::LateralPositions,
         2,
         {true, "", "",
          "Dieses Schema \"Lage zur Achse\" ist in mindestens\n" + std::string(kInLot) +
              kNotDeleted}},
        {ListKind::LateralPositions, 0, {}},
        {ListKind::MeasuringMethods,
         1,
         {true, "", "",
          "Dieser Messmethodeeintrag ist in mindestens\n" + std::string(kInLot) + kNotDeleted}},
        {ListKind::MeasuringMethods, 2, {}},
        {ListKind::QsNumbers,
         0,
         {true, "", "", "Dieser QSNr ist in mindestens\n" + std::string(kInLot) + kNotDeleted}},
        {ListKind::TestRegulations,
         1,
         {true, "", "",
          "Diese TPD ist in mindestens\neinem Aufmaßblatt ausgewählt worden und\n" +
              std::string(kNotDeleted)}},
        {ListKind::TestRegulations, 0, {}},
        {ListKind::Places,
         0,
         {true, "", "",
          "Dieser Orteintrag ist als Standard\nausgewählt worden und\n" +
              std::string(kNotDeleted)}},
        {ListKind::Places, 1, {}},
    };
    for (const auto& c : cases) {
        const ListUse use = FindListUse(*db, c.kind, c.id);
        // The label is the kind's enum value and the key, so a failing case can be told apart in
        // the loop output.
        const auto label = std::to_string(static_cast<int>(c.kind)) + "/" + std::to_string(c.id);
        EXPECT_EQ(use.used, c.expected.used) << label;
        EXPECT_EQ(use.line1, c.expected.line1) << label;
        EXPECT_EQ(use.line2, c.expected.line2) << label;
        EXPECT_EQ(use.refusal, c.expected.refusal) << label;
    }
    // No dialog may appear, because FindListUse only computes the texts.
    EXPECT_EQ(prompter.Texts(), Texts{});
}

// The address dialogs show where the entry is used and lock it.
TEST_F(ListUseTest, UsedClientIsShownLocked) {
    // Client 0 is the one the fixture lot uses; client 2 is used nowhere and serves as the
    // deletable contrast.
    ASSERT_TRUE(AuftraggeberList().Add(*db, {0, "LBV.SH", "", "Kiel"}));
    ASSERT_TRUE(AuftraggeberList().Add(*db, {2, "Stadt Kiel", "", ""}));
    auto& list = Open(ListKind::Clients);
    ASSERT_EQ(list.Fields()[0], "LBV.SH");
    EXPECT_EQ(list.ShownUse().line1, "Wird u. a. verwendet in Bauleistung:");
    EXPECT_EQ(list.ShownUse().line2, "B 76, Fahrbahn");
    EXPECT_FALSE(list.Buttons().fieldsEditable);
    EXPECT_FALSE(list.Buttons().remove);
    // Typing into the locked entry must leave its first field unchanged.
    Type({"Anders", "", ""});
    EXPECT_EQ(list.Fields()[0], "LBV.SH");
    // The refused delete asks nothing, so the only question recorded at the end comes from
    // deleting client 2.
    EXPECT_FALSE(list.Delete());
    ASSERT_TRUE(list.Next());
    EXPECT_EQ(list.ShownUse().line1, "");
    EXPECT_TRUE(list.Buttons().remove);
    ASSERT_TRUE(list.Delete());
    // Only after ConfirmList is the deletion written, leaving one client row.
    ASSERT_TRUE(ConfirmList(*db, list));
    EXPECT_EQ(AuftraggeberList().All(db->Connection()).size(), 1u);
    EXPECT_EQ(prompter.Texts(), Texts{kDeleteQuestion});
}

// The other lists ask first and check the use afterwards.
TEST_F(ListUseTest, UsedEntryOfOtherListsIsRefusedAfterTheQuestion) {
    // Key 9 is given to a new measuring method and then to a second lot, so it is used only there.
    ASSERT_TRUE(MessmethodeList().Add(*db, {"Georadar", 9}));
    CBauleistung lot = UnrelatedLot();
    lot.Messmethode_ID = 9;
    AddLot(lot);
    auto& methods = Open(ListKind::MeasuringMethods);
    ASSERT_TRUE(methods.GoTo(IndexOf("Georadar")));
    ASSERT_EQ(methods.Fields()[0], "Georadar");
    // Answering Yes gets past the question, so the refusal comes from the use check that runs
    // afterwards.
    prompter.answers = {MessageAnswer::Yes};
    EXPECT_FALSE(methods.Delete());
    EXPECT_EQ(prompter.Texts(),
              (Texts{kDeleteQuestion, "Dieser Messmethodeeintrag ist in mindestens\n" +
                                          std::string(kInLot) + kNotDeleted}));
    // The refused entry stays in the list; the count is unchanged.
    EXPECT_EQ(methods.Entries().size(), 5u);
}

} // namespace
