/*
 * Tests the asphalt and base-course edition lists of the value list editor, together with the
 * helpers that turn edition numbers and the option bit into dialog texts. The fixture's `Open`,
 * `Type`, `IndexOf` and `ConfirmList` drive the editor, and the prompter records every message.
 * Checks cover that viewing every column round-trips unchanged, that supplied editions are
 * read-only, copying under a free key, and validation that keeps the user on a row. They also
 * cover that an edition used by a lot cannot be deleted.
 */
#include "ValueListTestSupport.h"

#include "lists/EditionFields.h"
#include "persistence/Sqlite.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "persistence/ValueListAccess.h"

#include <algorithm>

using Texts = std::vector<std::string>;

namespace {

// Each expected message ends in a newline because the prompter's texts are compared whole.
constexpr char kEmptyVorschrift[] = "Das Eingabefeld \"Vorschrift\" darf nicht leer sein!\n";
constexpr char kDuplicate[] = "Dieser Eintrag ist bereits in der Datenbank vorhanden!\n";
constexpr char kDeleteQuestion[] = "Wollen Sie den Datensatz wirklich löschen?\n";
constexpr char kInUse[] = "Diese Vorschrift ist in mindestens\neiner Bauleistung ausgewählt "
                          "worden und\nkann daher NICHT GELÖSCHT werden!\n";

// `NumberEntryText` gives the stored value as entry text and `EntryNumber` parses it back.
// `ShownNumber` rounds to one decimal and hides 0 or negative values; for example, 12.75 gives
// "12.75" as entry and "12.8" as shown. `TypedNumber` trims, turns a comma into a point and
// empties 0, negative or non-numeric input.
TEST(EditionNumberTextsTest, StoredShownAndTyped) {
    struct Case {
        float stored;
        const char* entry;
        const char* shown;
    } const stored[] = {
        {0, "", ""},
        {2.5f, "2.5", "2.5"},
        {10, "10", "10.0"},
        {12.75f, "12.75", "12.8"},
        // A negative parameter means "none" as 0 does; it is kept as stored.
        {-3, "-3", ""},
    };
    for (const auto& c : stored) {
        EXPECT_EQ(NumberEntryText(c.stored), c.entry) << c.stored;
        EXPECT_FLOAT_EQ(EntryNumber(c.entry), c.stored) << c.entry;
        EXPECT_EQ(ShownNumber(c.entry), c.shown) << c.entry;
    }
    const std::pair<const char*, const char*> typed[] = {
        {"2,5", "2.5"}, {"2.55", "2.55"}, {" 15 ", "15"}, {"0", ""},
        {"0,0", ""},    {"-5", ""},       {"", ""},       {"abc", ""},
    };
    for (const auto& [text, entry] : typed)
        EXPECT_EQ(TypedNumber(text), entry) << text;
}

// The option is bit 0 of the text's integer: "4" with the bit set becomes "5", and clearing it in
// "1" leaves 0, which is written as "".
TEST(EditionNumberTextsTest, OptionBitKeepsTheOtherBits) {
    EXPECT_FALSE(OptionBitSet(""));
    EXPECT_TRUE(OptionBitSet("5"));
    EXPECT_FALSE(OptionBitSet("4"));
    EXPECT_EQ(WithOptionBit("4", true), "5");
    EXPECT_EQ(WithOptionBit("5", false), "4");
    EXPECT_EQ(WithOptionBit("1", false), "");
    EXPECT_EQ(WithOptionBit("", true), "1");
}

class EditionEditorTest : public ListTest {
protected:
    // A user edition with a different value in every parameter column.
    int16_t AddOddUserEdition() {
        // Builds user edition 40 with a different value in every non-integer column except the two
        // name columns. It sets the integer columns separately afterwards.
        ZTVA_Data edition;
        edition.Vorschrift = "Eigene ZTV";
        edition.Fassung = "21";
        edition.eigene_Def = 1;
        edition.ZTV_Asphalt_ID = 40;
        EXPECT_TRUE(ZTVAsphaltList().Add(*db, edition));
        auto& connection = db->Connection();
        // The column names come from SQLite's table info, filtered by declared type, so new real
        // columns are filled without changing the test.
        auto columns = connection.Prepare(
            "SELECT name FROM pragma_table_info('ZTV_Asphalt') WHERE type NOT LIKE '%INT%'"
            " AND name NOT IN ('Vorschrift', 'Fassung')");
        double value = 1.25;
        while (columns.Step()) {
            connection.Execute("UPDATE ZTV_Asphalt SET " + columns.ColumnText(0) + " = " +
                               std::to_string(value) + " WHERE ZTV_Asphalt_ID = 40");
            // Each column gets a value 1.03 higher than the last, so a swapped or dropped column
            // shows up in the comparison.
            value += 1.03;
        }
        connection.Execute("UPDATE ZTV_Asphalt SET def_ZTVT_ID = 4, OptZTVA_2026 = 5,"
                           " Option1 = 6 WHERE ZTV_Asphalt_ID = 40");
        return 40;
    }
    ZTVA_Data StoredEdition(int16_t key) {
        // Searches every stored row for the key; a missing key records a failure and returns an
        // empty edition.
        for (const auto& row : ZTVAsphaltList().All(db->Connection()))
            if (row.ZTV_Asphalt_ID == key)
                return row;
        ADD_FAILURE() << "no edition " << key;
        return {};
    }
    // `texts` is taken by value so the caller's vector stays unchanged.
    Texts WithField(Texts texts, int field, std::string text) {
        texts[static_cast<size_t>(field)] = std::move(text);
        return texts;
    }
};

// Every column of an edition reaches the dialog's texts and comes back: walking through the
// list and OK change nothing, not even parameters with more decimals than the dialog shows.
TEST_F(EditionEditorTest, LookingAtEveryEditionChangesNothing) {
    const int16_t key = AddOddUserEdition();
    const ZTVA_Data before = StoredEdition(key);
    db->SetModified(false);
    auto& list = Open(ListKind::AsphaltEditions);
    // The user's own edition is listed before the supplied ones.
    EXPECT_EQ(list.Entries()[0].id, key); // own editions first
    // `Next` moves through every entry until it reports the end, loading each edition into the
    // fields.
    while (list.Next()) {
    }
    ASSERT_TRUE(ConfirmList(*db, list));
    EXPECT_FALSE(db->IsModified());
    // `ColumnsEqual` compares every column, which catches parameters whose extra decimals the
    // dialog would round.
    EXPECT_TRUE(table_access::ColumnsEqual(ZTVAsphaltTable(), StoredEdition(key), before));

    // One changed parameter changes only that column.
    Open(ListKind::AsphaltEditions);
    // Control 1025 is mapped to its field index so that only this one parameter is retyped.
    const int edDe = AsphaltFieldOfControl(1025);
    Type(WithField(editor->Fields(), edDe, "20"));
    ASSERT_TRUE(ConfirmList(*db, *editor));
    ZTVA_Data expected = before;
    expected.ED_DE = 20;
    EXPECT_TRUE(table_access::ColumnsEqual(ZTVAsphaltTable(), StoredEdition(key), expected));
}

TEST_F(EditionEditorTest, SuppliedEditionsAreReadOnly) {
    for (ListKind kind : {ListKind::AsphaltEditions, ListKind::BaseCourseEditions}) {
        auto& list = Open(kind);
        ASSERT_FALSE(list.Entries().empty());
        for (const auto& entry : list.Entries())
            EXPECT_FALSE(entry.ownDefinition) << entry.texts[0];
        const Texts shown = list.Fields();
        EXPECT_FALSE(list.Buttons().fieldsEditable);
        EXPECT_FALSE(list.Buttons().remove);
        // Typing into a supplied edition is ignored, so the fields stay as shown.
        Type(WithField(shown, kFassungField, "99"));
        EXPECT_EQ(list.Fields(), shown);
        EXPECT_FALSE(list.Delete());
        ASSERT_TRUE(ConfirmList(*db, list));
    }
    EXPECT_FALSE(db->IsModified());
    EXPECT_EQ(prompter.Texts(), Texts{});
}

// "Neue Kopie erstellen" starts an editable copy named "... Kopie"; when its row is left it
// joins the list as a user edition with the smallest free key.
TEST_F(EditionEditorTest, CopyOfASuppliedEdition) {
    auto& list = Open(ListKind::AsphaltEditions);
    const int index = IndexOf("ZTV Asphalt - StB 26, Teil 1");
    ASSERT_GE(index, 0);
    ASSERT_TRUE(list.GoTo(index));
    const Texts original = list.Fields();
    // `New` on a supplied edition starts a copy of its fields, with " Kopie" added to the name.
    ASSERT_TRUE(list.New());
    EXPECT_TRUE(list.AtNewEntry());
    EXPECT_EQ(list.Fields()[kVorschriftField], "ZTV Asphalt - StB 26, Teil 1 Kopie");
    EXPECT_TRUE(list.Buttons().fieldsEditable);
    EXPECT_FALSE(list.Buttons().remove);
    const size_t before = list.Entries().size();
    // The copy joins the entries only once typing leaves the field.
    Type(WithField(list.Fields(), AsphaltFieldOfControl(1025), "20"));
    ASSERT_EQ(list.Entries().size(), before + 1);
    const ListEntry& copy = list.Entries().back();
    EXPECT_TRUE(copy.ownDefinition);
    int16_t freeKey = 0;
    // Finds the smallest key not used by any other entry, which is the key the copy must have
    // taken.
    while (std::ranges::any_of(list.Entries(),
                               [&](const ListEntry& e) { return &e != &copy && e.id == freeKey; }))
        ++freeKey;
    EXPECT_EQ(copy.id, freeKey);
    EXPECT_TRUE(list.Buttons().remove);
    ASSERT_TRUE(ConfirmList(*db, list));

    const ZTVA_Data stored = StoredEdition(copy.id);
    EXPECT_EQ(stored.eigene_Def, 1);
    EXPECT_EQ(stored.Vorschrift, "ZTV Asphalt - StB 26, Teil 1 Kopie");
    EXPECT_FLOAT_EQ(stored.ED_DE, 20);
    // Parameters that were not typed keep the original's values, including the integer keys
    // `def_ZTVT_ID` and `OptZTVA_2026`.
    EXPECT_FLOAT_EQ(stored.CM_KL_DS_BS_TS, 2.5f);
    EXPECT_EQ(stored.def_ZTVT_ID, 1);
    EXPECT_EQ(stored.OptZTVA_2026, 1);
    EXPECT_EQ(AsphaltTexts(stored),
              WithField(WithField(original, kVorschriftField, original[0] + " Kopie"),
                        AsphaltFieldOfControl(1025), "20"));
}

TEST_F(EditionEditorTest, ValidationKeepsTheRow) {
    struct Case {
        const char* name;
        ListKind kind;
        std::function<Texts(const Texts&)> change;
        const char* message;
    } const cases[] = {
        {"empty name", ListKind::AsphaltEditions,
         [&](const Texts& t) { return WithField(t, kVorschriftField, ""); }, kEmptyVorschrift},
        {"empty base-course name", ListKind::BaseCourseEditions,
         [&](const Texts& t) { return WithField(t, kVorschriftField, ""); }, kEmptyVorschrift},
        {"same as its original", ListKind::AsphaltEditions,
         [&](const Texts& t) {
             return WithField(t, kVorschriftField, "ZTV Asphalt - StB 26, Teil 1");
         },
         kDuplicate},
        {"same base course", ListKind::BaseCourseEditions,
         [&](const Texts& t) { return WithField(t, kVorschriftField, "ZTVT - StB 95"); },
         kDuplicate},
    };
    // Each case makes a new copy and breaks it, either with an empty name or with the original's
    // unchanged name, which makes it a duplicate.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.messages.clear();
        auto& list = Open(c.kind);
        const char* source =
            c.kind == ListKind::AsphaltEditions ? "ZTV Asphalt - StB 26, Teil 1" : "ZTVT - StB 95";
        ASSERT_TRUE(list.GoTo(IndexOf(source)));
        ASSERT_TRUE(list.New());
        Type(c.change(list.Fields()));
        const int shown = list.Current();
        // Leaving the row is refused and the current index stays put.
        EXPECT_FALSE(list.First());
        EXPECT_EQ(list.Current(), shown);
        EXPECT_FALSE(ConfirmList(*db, list));
        // Both `First` and `ConfirmList` report the same fault, so each message appears twice.
        EXPECT_EQ(prompter.Texts(), (Texts{c.message, c.message}));
        // `EmptyFieldRefused` is set only by the empty-name check, not by the duplicate check.
        EXPECT_EQ(list.EmptyFieldRefused(), c.message == kEmptyVorschrift);
    }
    EXPECT_FALSE(db->IsModified());
}

// A copy that differs from its original in one parameter only is valid; a new row left
// empty is not added.
TEST_F(EditionEditorTest, OneDifferentParameterIsEnoughAndEmptyRowsAreDropped) {
    auto& list = Open(ListKind::BaseCourseEditions);
    ASSERT_TRUE(list.GoTo(IndexOf("ZTVT - StB 95")));
    ASSERT_TRUE(list.New());
    // The name equals the original's, but one differing parameter is enough to make it no
    // duplicate.
    Type(WithField(WithField(list.Fields(), kVorschriftField, "ZTVT - StB 95"), kAdAtsField, "12"));
    const size_t count = list.Entries().size();
    ASSERT_TRUE(list.New());
    // A new entry left with every field empty does not join the list, and OK reports nothing about
    // it.
    Type(Texts(kBaseCourseFieldCount));
    EXPECT_EQ(list.Entries().size(), count);
    ASSERT_TRUE(ConfirmList(*db, list));
    EXPECT_EQ(prompter.Texts(), Texts{});
    const auto rows = ZTVTList().All(db->Connection());
    const auto own = std::ranges::find(rows, 1, &ZTVT_Data::eigene_Def);
    ASSERT_NE(own, rows.end());
    EXPECT_EQ(own->Vorschrift, "ZTVT - StB 95");
    EXPECT_FLOAT_EQ(own->ED_ATS, 2.5f);
    EXPECT_FLOAT_EQ(own->AD_ATS, 12);
    EXPECT_EQ(std::ranges::count(rows, 1, &ZTVT_Data::eigene_Def), 1);
}

// An edition that a lot uses stays after the question and the warning; an unused one goes.
TEST_F(EditionEditorTest, EditionsUsedByALotAreNotDeleted) {
    // The same steps run for both edition kinds, one used by a lot and one unused.
    for (ListKind kind : {ListKind::AsphaltEditions, ListKind::BaseCourseEditions}) {
        prompter.messages.clear();
        auto& list = Open(kind);
        ASSERT_TRUE(list.New());
        Type(WithField(list.Fields(), kVorschriftField, "Benutzt"));
        // The new entry's key is read right after typing, because that is when it joins the list.
        const int16_t used = list.Entries().back().id;
        ASSERT_TRUE(list.New());
        Type(WithField(list.Fields(), kVorschriftField, "Frei"));
        ASSERT_TRUE(ConfirmList(*db, list));
        CBauleistung lot = UnrelatedLot();
        if (kind == ListKind::AsphaltEditions)
            lot.ZTV_Asphalt_ID = used;
        else
            lot.ZTVT_ID = used;
        AddLot(lot);

        Open(kind);
        // Two "Yes" answers serve the two delete questions; the used edition gets its question
        // followed by the in-use warning.
        prompter.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
        ASSERT_TRUE(editor->GoTo(IndexOf("Benutzt")));
        EXPECT_FALSE(editor->Delete());
        EXPECT_GE(IndexOf("Benutzt"), 0);
        ASSERT_TRUE(editor->GoTo(IndexOf("Frei")));
        EXPECT_TRUE(editor->Delete());
        EXPECT_EQ(IndexOf("Frei"), -1);
        ASSERT_TRUE(ConfirmList(*db, *editor));
        EXPECT_EQ(prompter.Texts(), (Texts{kDeleteQuestion, kInUse, kDeleteQuestion}));
        Open(kind);
        EXPECT_GE(IndexOf("Benutzt"), 0);
        EXPECT_EQ(IndexOf("Frei"), -1);
    }
}

} // namespace
