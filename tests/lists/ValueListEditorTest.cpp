#include "ValueListTestSupport.h"

#include "persistence/ValueListAccess.h"

using Texts = std::vector<std::string>;

namespace {

constexpr char kEmptyField[] = "Das Eingabefeld darf nicht leer sein!\n";
constexpr char kEmptyAddress[] = "Das 1. Eingabefeld darf nicht leer sein!\n";

TEST(ValueListKeysTest, NewKeysFillTheSmallestGap) {
    struct Case {
        ListKind kind;
        std::vector<int16_t> used;
        int16_t expected;
    } const cases[] = {
        {ListKind::Places, {0, 1, 3}, 2},
        {ListKind::Places, {}, 0},
        {ListKind::Places, {2, 1}, 0},
        {ListKind::Clients, {0, 1, 2}, 3},
        // Key 0 of the counter-poles stands for "no counter-pole" in lots and sheets.
        {ListKind::CounterPoles, {}, 1},
        {ListKind::CounterPoles, {0, 1, 2, 4}, 3},
    };
    for (const auto& c : cases) {
        std::vector<ListEntry> entries;
        for (int16_t id : c.used)
            entries.push_back({id, {"x"}, true});
        EXPECT_EQ(NewEntryKey(c.kind, entries), c.expected) << c.used.size();
    }
}

TEST(ValueListKeysTest, SchemesAreStoredWithBlankSemicolons) {
    const std::pair<const char*, const char*> cases[] = {
        {"li;re", "li ; re"},
        {"li;mi ;re", "li ; mi ; re"},
        {"  li ;  re ", "li ; re"},
        {"li ; re", "li ; re"},
        {"li", "li"},
        {"", ""},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(NormaliseLzaText(typed), stored) << typed;
}

// An empty list opens on a new entry; OK without typing writes nothing and says nothing.
TEST_F(ListTest, EmptyListOpensOnNewEntry) {
    for (ListKind kind : {ListKind::Clients, ListKind::Contractors, ListKind::DeviceTypes}) {
        auto& list = Open(kind);
        EXPECT_TRUE(list.AtNewEntry());
        EXPECT_EQ(list.Current(), 0);
        EXPECT_FALSE(list.Buttons().remove);
        EXPECT_FALSE(list.Buttons().next);
        EXPECT_TRUE(list.Buttons().fieldsEditable);
        list.SetFields(Texts(list.Fields().size()));
        list.LeaveField();
        EXPECT_TRUE(ConfirmList(*db, list));
    }
    EXPECT_EQ(prompter.Texts(), Texts{});
    EXPECT_FALSE(db->IsModified());
    EXPECT_TRUE(AuftraggeberList().All(db->Connection()).empty());
}

// Typing into the new entry of an empty list and OK stores it with key 0.
TEST_F(ListTest, FirstClientTypedIntoTheEmptyList) {
    auto& list = Open(ListKind::Clients);
    Type({"LBV.SH", "Mercatorstr. 9", "Kiel"});
    ASSERT_TRUE(ConfirmList(*db, list));
    const auto rows = AuftraggeberList().All(db->Connection());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Auftraggeber_ID, 0);
    EXPECT_EQ(rows[0].AG3, "Kiel");
    EXPECT_TRUE(db->IsModified());
}

TEST_F(ListTest, NewPlaceTakesTheGapInTheKeys) {
    ASSERT_TRUE(OrtList().Add(*db, {1, "Husum"}));
    ASSERT_TRUE(OrtList().Add(*db, {3, "Eutin"}));
    auto& list = Open(ListKind::Places);
    ASSERT_TRUE(list.New());
    EXPECT_TRUE(list.AtNewEntry());
    EXPECT_EQ(list.Fields(), Texts{""});
    Type({"Lübeck"});
    ASSERT_TRUE(ConfirmList(*db, list));
    COrt place;
    ASSERT_TRUE(GetOrt(*db, 2, place));
    EXPECT_EQ(place.Ort, "Lübeck");
    EXPECT_EQ(OrtList().All(db->Connection()).size(), 4u);
}

// OK updates rows in the copy, deletes the others and inserts new ones, in one pass.
TEST_F(ListTest, WriteBackUpdatesDeletesAndInserts) {
    for (int16_t key : {0, 1, 2})
        ASSERT_TRUE(
            QSNrList().Add(*db, {static_cast<int16_t>(key + 5), "Q" + std::to_string(key)}));
    auto& list = Open(ListKind::QsNumbers); // " ", Q0, Q1, Q2
    ASSERT_EQ(list.Entries().size(), 4u);
    ASSERT_TRUE(list.GoTo(IndexOf("Q1")));
    Type({"Q1 neu"});
    ASSERT_TRUE(list.GoTo(IndexOf("Q0")));
    ASSERT_TRUE(list.Delete());
    ASSERT_TRUE(list.New());
    Type({"Q3"});
    ASSERT_TRUE(ConfirmList(*db, list));
    Texts stored;
    for (const auto& row : QSNrList().All(db->Connection()))
        stored.push_back(std::to_string(row.QSNr_ID) + ":" + row.QSNr);
    EXPECT_EQ(stored, (Texts{"0: ", "1:Q3", "6:Q1 neu", "7:Q2"}));
}

// Checks of the shown entry: empty first field, duplicates; navigation and OK stay.
TEST_F(ListTest, ValidationKeepsTheUserOnTheEntry) {
    struct Case {
        const char* what;
        ListKind kind;
        Texts typed;
        const char* message;
    } const cases[] = {
        {"empty place", ListKind::Places, {""}, kEmptyField},
        {"duplicate place", ListKind::Places, {"Kiel"}, kDuplicateEntryMessage},
        {"empty client line 1", ListKind::Clients, {"", "Weg 1", "Kiel"}, kEmptyAddress},
        {"same three lines", ListKind::Clients, {"LBV", "Weg 1", "Kiel"}, kDuplicateEntryMessage},
        {"empty device type", ListKind::DeviceTypes, {"", "G1", "", ""}, kEmptyField},
        {"empty regulation", ListKind::TestRegulations, {"", "99"}, kEmptyField},
        {"same regulation",
         ListKind::TestRegulations,
         {"TP D-StB 12", "12"},
         kDuplicateEntryMessage},
    };
    ASSERT_TRUE(AuftraggeberList().Add(*db, {0, "LBV", "Weg 1", "Kiel"}));
    ASSERT_TRUE(OrtList().Add(*db, {1, "Husum"}));
    for (const auto& c : cases) {
        prompter.messages.clear();
        auto& list = Open(c.kind);
        ASSERT_TRUE(list.New()) << c.what;
        Type(Texts(c.typed.size(), "vorher"));
        Type(c.typed);
        const int current = list.Current();
        EXPECT_FALSE(list.First()) << c.what;
        EXPECT_FALSE(list.Accept()) << c.what;
        EXPECT_FALSE(list.New()) << c.what;
        EXPECT_EQ(list.Current(), current) << c.what;
        ASSERT_EQ(prompter.messages.size(), 3u) << c.what;
        EXPECT_EQ(prompter.messages[0].text, c.message) << c.what;
        EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning) << c.what;
    }
    // A different third line is no duplicate.
    auto& clients = Open(ListKind::Clients);
    ASSERT_TRUE(clients.New());
    Type({"LBV", "Weg 1", "Husum"});
    EXPECT_TRUE(clients.First());
}

// The address dialogs append an empty entry at once; it must be filled or deleted.
TEST_F(ListTest, NewAddressEntryIsAppendedAtOnce) {
    ASSERT_TRUE(AuftragnehmerList().Add(*db, {0, "Asphaltbau Nord", "", ""}));
    auto& list = Open(ListKind::Contractors);
    ASSERT_TRUE(list.New());
    ASSERT_EQ(list.Entries().size(), 2u);
    EXPECT_EQ(list.Current(), 1);
    EXPECT_EQ(list.Entries()[1].id, 1);
    EXPECT_FALSE(list.First());
    EXPECT_EQ(prompter.Texts(), Texts{kEmptyAddress});
    prompter.answers = {MessageAnswer::Yes};
    ASSERT_TRUE(list.Delete());
    EXPECT_EQ(list.Entries().size(), 1u);
    EXPECT_EQ(list.Current(), 0);
    EXPECT_EQ(list.Fields()[0], "Asphaltbau Nord");
}

// "OK" drops an entry that "Neu" appended and that is still blank, instead of refusing it;
// a blank entry that is left for another one is still refused.
TEST_F(ListTest, UntouchedNewAddressEntryIsDroppedOnOk) {
    ASSERT_TRUE(AuftraggeberList().Add(*db, {0, "Stadt Kiel", "", ""}));
    ASSERT_TRUE(GeraetetypList().Add(*db, {"MIT-SCAN-T2", 0, "Gerät 7", "", ""}));
    for (const ListKind kind : {ListKind::Clients, ListKind::DeviceTypes}) {
        auto& list = Open(kind);
        ASSERT_TRUE(list.New());
        ASSERT_EQ(list.Entries().size(), 2u);
        // Typed and cleared again counts as blank as well.
        Type({"x"});
        Type({""});
        EXPECT_TRUE(ConfirmList(*db, list));
        EXPECT_EQ(list.Entries().size(), 1u);
        EXPECT_EQ(prompter.Texts(), Texts{});
    }
    EXPECT_EQ(AuftraggeberList().All(db->Connection()).size(), 1u);
    EXPECT_EQ(GeraetetypList().All(db->Connection()).size(), 1u);

    // A filled new entry is stored; a blank existing one is not dropped but refused.
    auto& clients = Open(ListKind::Clients);
    ASSERT_TRUE(clients.New());
    Type({"LBV", "Weg 1", "Husum"});
    ASSERT_TRUE(ConfirmList(*db, clients));
    EXPECT_EQ(AuftraggeberList().All(db->Connection()).size(), 2u);
    auto& again = Open(ListKind::Clients);
    Type({"", "", ""});
    EXPECT_FALSE(ConfirmList(*db, again));
    EXPECT_EQ(prompter.Texts(), Texts{kEmptyAddress});
}

// The dialogs list their entries in German dictionary order; the places keep the order of their
// keys and the user's own regulations come first.
TEST_F(ListTest, EntriesInGermanOrder) {
    int16_t key = 0;
    for (const char* name : {"Zeven", "Übersee", "apfelhof", "Ötztal", "Bad Segeberg"})
        ASSERT_TRUE(AuftraggeberList().Add(*db, {key++, name, "", ""}));
    auto& clients = Open(ListKind::Clients);
    Texts order;
    for (const auto& entry : clients.Entries())
        order.push_back(entry.texts[0]);
    EXPECT_EQ(order, (Texts{"apfelhof", "Bad Segeberg", "Ötztal", "Übersee", "Zeven"}));

    ASSERT_TRUE(MessmethodeList().Add(*db, {"elektromagnetisch (alt)", 9}));
    Open(ListKind::MeasuringMethods);
    EXPECT_LT(IndexOf("elektromagnetisch (alt)"), IndexOf("Nivellement"));

    ASSERT_TRUE(OrtList().Add(*db, {1, "Aachen"}));
    auto& places = Open(ListKind::Places);
    ASSERT_GE(places.Entries().size(), 2u);
    EXPECT_EQ(places.Entries()[0].id, 0);
    EXPECT_EQ(places.Entries()[1].texts[0], "Aachen");

    ASSERT_TRUE(TPDList().Add(*db, {5, "A eigene", "20", 1}));
    auto& regulations = Open(ListKind::TestRegulations);
    EXPECT_EQ(regulations.Entries()[0].texts[0], "A eigene");
}

// Built-in entries are protected; entries of the user are not.
TEST_F(ListTest, ProtectedEntries) {
    ASSERT_TRUE(MessmethodeList().Add(*db, {"Georadar", 7}));
    ASSERT_TRUE(TPDList().Add(*db, {5, "TP eigene", "20", 1}));
    struct Case {
        ListKind kind;
        const char* text;
        bool editable;
    } const cases[] = {
        {ListKind::MeasuringMethods, "Nivellement", false},
        {ListKind::MeasuringMethods, "Wirbelstromverfahren", false},
        {ListKind::MeasuringMethods, "Puls-Induktionsverfahren", false},
        {ListKind::MeasuringMethods, "elektromagnetisch", true},
        {ListKind::MeasuringMethods, "Georadar", true},
        {ListKind::CounterPoles, "AL 30x50", false},
        {ListKind::CounterPoles, "ST RO 30", false},
        {ListKind::TestRegulations, "TP D-StB 12", false},
        {ListKind::TestRegulations, "TP eigene", true},
        // The supplied blank QS-Nr ("no QS-Nr" of the lots) looks like an empty list.
        {ListKind::QsNumbers, " ", false},
    };
    for (const auto& c : cases) {
        auto& list = Open(c.kind);
        ASSERT_TRUE(list.GoTo(IndexOf(c.text))) << c.text;
        EXPECT_EQ(list.Buttons().fieldsEditable, c.editable) << c.text;
        EXPECT_EQ(list.Buttons().remove, c.editable) << c.text;
        Type({"geändert", "1"});
        EXPECT_EQ(list.Fields()[0], c.editable ? "geändert" : c.text) << c.text;
        prompter.answers = {MessageAnswer::Yes};
        EXPECT_EQ(list.Delete(), c.editable) << c.text;
    }
    // A regulation typed in the dialog is the user's own.
    auto& regulations = Open(ListKind::TestRegulations);
    ASSERT_TRUE(regulations.New());
    Type({"TP neu", "21"});
    ASSERT_TRUE(ConfirmList(*db, regulations));
    CTPD added;
    ASSERT_TRUE(TPDList().Get(*db, 2, added));
    EXPECT_EQ(added.Vorschrift, "TP neu");
    EXPECT_EQ(added.eigene_Def, 1);
}

// Deleting asks first; only "Ja" removes the entry, and only OK removes the row.
TEST_F(ListTest, DeleteAsksAndOnlyOkWrites) {
    ASSERT_TRUE(OrtList().Add(*db, {1, "Husum"}));
    ASSERT_TRUE(OrtList().Add(*db, {2, "Eutin"}));
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
        auto& list = Open(ListKind::Places);
        ASSERT_TRUE(list.Last());
        prompter.answers = {answer};
        EXPECT_FALSE(list.Delete());
        EXPECT_EQ(list.Entries().size(), 3u);
    }
    auto& list = Open(ListKind::Places);
    ASSERT_TRUE(list.Last());
    prompter.messages.clear();
    prompter.answers = {MessageAnswer::Yes};
    ASSERT_TRUE(list.Delete());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, kDeleteQuestion);
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Question);
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(list.Current(), 1); // the index stays within the list
    EXPECT_EQ(list.Fields(), Texts{"Husum"});
    EXPECT_EQ(OrtList().All(db->Connection()).size(), 3u); // nothing written before OK
    ASSERT_TRUE(ConfirmList(*db, list));
    EXPECT_EQ(OrtList().All(db->Connection()).size(), 2u);
}

// Deleting the last entry of a list starts a new entry; the counter-poles show "<leer>",
// which is stored as a blank only when the user typed it.
TEST_F(ListTest, CounterPolesShowBlankAsLeer) {
    ASSERT_TRUE(GegenpolList().Add(*db, {" ", 20}));
    auto& list = Open(ListKind::CounterPoles);
    ASSERT_EQ(list.Entries()[0].texts, Texts{kLeer});
    ASSERT_TRUE(list.New());
    EXPECT_EQ(list.Fields(), Texts{kLeer});
    list.LeaveField();
    EXPECT_TRUE(list.AtNewEntry()) << "an untouched new entry adds nothing";
    Type({"AL neu"});
    ASSERT_TRUE(list.First());
    Type({"<leer>"}); // unchanged
    ASSERT_TRUE(ConfirmList(*db, list));
    EXPECT_EQ(GegenpolName(*db, 20), " ");
    EXPECT_EQ(GegenpolName(*db, 11), "AL neu");
    EXPECT_EQ(prompter.Texts(), Texts{});
}

TEST_F(ListTest, SchemesAreNormalisedWhenTheFieldIsLeft) {
    auto& list = Open(ListKind::LateralPositions);
    ASSERT_TRUE(list.New());
    Type({"li;mi1 ;mi2;  re"});
    EXPECT_EQ(list.Fields(), Texts{"li ; mi1 ; mi2 ; re"});
    ASSERT_TRUE(list.New());
    Type({"li;re"}); // the supplied "li ; re"
    EXPECT_FALSE(list.Accept());
    EXPECT_EQ(prompter.Texts(), Texts{kDuplicateEntryMessage});
    Type({"re;li"});
    ASSERT_TRUE(ConfirmList(*db, list));
    EXPECT_EQ(LzaText(*db, 3), "li ; mi1 ; mi2 ; re");
    EXPECT_EQ(LzaText(*db, 4), "re ; li");
}

// A scheme chosen in a lot can be neither changed nor deleted.
TEST_F(ListTest, UsedSchemeIsNeitherChangedNorDeleted) {
    CBauleistung lot = UnrelatedLot();
    lot.LZA_ID = 1; // "li ; re"
    AddLot(lot);
    const std::string lead = "Dieses Schema \"Lage zur Achse\" ist in mindestens\n"
                             "einer Bauleistung ausgewählt worden und\n";
    auto& list = Open(ListKind::LateralPositions);
    ASSERT_TRUE(list.GoTo(IndexOf("li ; re")));
    EXPECT_TRUE(list.Buttons().fieldsEditable); // the change is refused when it happens
    Type({"li;x"});
    EXPECT_EQ(list.Fields(), Texts{"li ; re"});
    prompter.answers = {MessageAnswer::Yes};
    EXPECT_FALSE(list.Delete());
    EXPECT_EQ(prompter.Texts(),
              (Texts{lead + "darf daher NICHT VERÄNDERT werden!\n", kDeleteQuestion,
                     lead + "kann daher NICHT GELÖSCHT werden!\n"}));
    // An unused scheme may change.
    ASSERT_TRUE(list.GoTo(IndexOf("li ; mi ; re")));
    Type({"li;mitte;re"});
    ASSERT_TRUE(ConfirmList(*db, list));
    EXPECT_EQ(LzaText(*db, 0), "li ; mitte ; re");
    EXPECT_EQ(LzaText(*db, 1), "li ; re");
}

} // namespace
