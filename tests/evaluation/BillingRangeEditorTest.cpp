#include "evaluation/BillingRangeEditor.h"
#include "evaluation/Auswertung.h"
#include "support/DbFixture.h"
#include "support/ReportLotFixture.h"

#include <gtest/gtest.h>

namespace {

// Ten points numbered 1 to 10, three to a station 20 m apart from km 1.200 (no. 10 at
// km 1.260); the lot in decimal notation.
class BillingRangeEditorTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        lot = AddReportLot(*db);
        AddReportSheet(*db, lot.lotId, 1, 1.2f, 1.4f, RegularRows(10, 1, 1.2f));
        evaluation = std::make_unique<CAuswertung>(*db);
        ASSERT_TRUE(evaluation->Run(lot.lotId));
    }
    BillingRangeEditor Editor() { return BillingRangeEditor(*evaluation, StationFormat{}); }

    ReportLot lot;
    std::unique_ptr<CAuswertung> evaluation;
};

TEST_F(BillingRangeEditorTest, ChoicesNarrowEachOther) {
    BillingRangeEditor editor = Editor();
    EXPECT_EQ(editor.StartChoices().size(), 10u);
    editor.ChooseStart(4);
    EXPECT_EQ(editor.StartStation(), "1,220");
    EXPECT_EQ(editor.EndChoices(), (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
    editor.ChooseEnd(6);
    EXPECT_EQ(editor.StartChoices(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(editor.Start(), 4); // the chosen start stays
}

TEST_F(BillingRangeEditorTest, TypedStationsChooseThePoints) {
    BillingRangeEditor editor = Editor();
    editor.TypeStartStation("1+21"); // km 1.021: the first point not below is no. 1
    EXPECT_EQ(editor.Start(), 1);
    editor.TypeStartStation("1,210"); // the first point not below km 1.210 is no. 4 (1.220)
    editor.TypeEndStation("1,230");   // the last point not above km 1.230 is no. 6 (1.220)
    EXPECT_EQ(editor.StartStation(), "1,210");
    EXPECT_EQ(editor.Start(), 4);
    EXPECT_EQ(editor.End(), 6);
    EXPECT_FALSE(editor.Complete());
    CAbrBereich range;
    editor.Store(range);
    EXPECT_FLOAT_EQ(range.LfdNr_von, 4);
    EXPECT_FLOAT_EQ(range.LfdNr_bis, 6);
    EXPECT_FLOAT_EQ(range.Station_Anfang, 1.21f);
}

TEST_F(BillingRangeEditorTest, CompletionFillsWhatIsMissing) {
    struct Case {
        const char* name;
        std::optional<int> start, end;
        const char* startStation;
        const char* endStation;
        int wantStart, wantEnd;
        const char* wantStartStation;
        const char* wantEndStation;
    } cases[] = {
        {"nothing given", {}, {}, "", "", 1, 10, "1,200", "1,260"},
        {"numbers only", 3, 5, "", "", 3, 5, "1,200", "1,220"},
    };
    for (const auto& c : cases) {
        BillingRangeEditor editor = Editor();
        if (c.start)
            editor.ChooseStart(*c.start);
        if (c.end)
            editor.ChooseEnd(*c.end);
        // Stations cleared by hand: the completion takes them from the numbers.
        editor.TypeStartStation(c.startStation);
        editor.TypeEndStation(c.endStation);
        EXPECT_TRUE(editor.Complete()) << c.name;
        EXPECT_EQ(editor.Start(), c.wantStart) << c.name;
        EXPECT_EQ(editor.End(), c.wantEnd) << c.name;
        EXPECT_EQ(editor.StartStation(), c.wantStartStation) << c.name;
        EXPECT_EQ(editor.EndStation(), c.wantEndStation) << c.name;
        EXPECT_FALSE(editor.Complete()) << c.name; // complete now
    }
}

} // namespace
