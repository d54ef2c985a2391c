#include "evaluation/Auswertung.h"
#include "evaluation/PointCompensation.h"
#include "support/DbFixture.h"
#include "support/LotBuilder.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// A lot with only a surface course (SD 4.0, limit 3.40); the points' DS values.
class CompensatePointsTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        builder = std::make_unique<LotBuilder>(*db);
        ZTVA_Data edition = ZeroEdition("Test", "26");
        edition.ED_DE = 15;
        builder->lot.ZTV_Asphalt_ID = builder->AddAsphaltEdition(edition);
        builder->lot.Deckschicht_ID = 23;
        builder->lot.Soll_Deckschicht = 4.0f;
        builder->lot.PlusNotation = 1;
        builder->AddLot();
        sheet = builder->AddSheet({1, 0, 0, 0, 0});
    }

    void AddPoint(float number, float station, float ds, float area = 0) {
        PointRow pointRow;
        pointRow.lfdNr = number;
        pointRow.station = station;
        pointRow.values = {ds, 0, 0, 0, 0};
        pointRow.areas = {0, 0, area, 0, 0, 0};
        builder->AddPoint(sheet, pointRow);
    }

    std::unique_ptr<LotBuilder> builder;
    int32_t sheet = -1;
};

TEST_F(CompensatePointsTest, DeductionListWithStationsAndAreas) {
    AddPoint(1, 0.01f, 3.0f, 12.5f);
    AddPoint(2, 0.01f, 3.0f); // directly after a listed point: keeps the ditto mark
    AddPoint(3, 0.02f, 4.0f);
    AddPoint(4, 0.02f, 3.0f);     // point 3 is not listed: takes the station of line 3
    AddPoint(4.5f, 0.025f, 3.0f); // fractional: an object line, never listed
    AddPoint(5, 0.03f, 3.39f);
    AddPoint(6, 0.04f, 3.4f); // at the limit
    CAuswertung evaluation(*db);
    ASSERT_TRUE(evaluation.Run(builder->lot.Bauleistung_ID));
    CompensatePoints(evaluation);
    EXPECT_THAT(evaluation.itemEnabled, ElementsAre(0, 0, 1, 0, 0, 0));
    EXPECT_TRUE(evaluation.compensationList.empty());
    const auto& list = evaluation.deductionList;
    ASSERT_EQ(list.size(), 4u);
    std::vector<std::string> numbers, stations;
    for (const auto& point : list) {
        numbers.push_back(point.number);
        stations.push_back(point.station);
    }
    EXPECT_THAT(numbers, ElementsAre("1", "2", "4", "5"));
    EXPECT_THAT(stations, ElementsAre("0 + 010", "\"", "0 + 020", "0 + 030"));
    EXPECT_EQ(list[0].areas[kItemDS], "12.50");
    EXPECT_EQ(list[1].areas[kItemDS], "0.00");
    EXPECT_THAT(list[0].below, ElementsAre(0, 0, 1, 0, 0, 0));
    EXPECT_FLOAT_EQ(list[3].valuesBefore[kItemDS], 3.39f);

    // Run again: the lists are rebuilt, not extended.
    CompensatePoints(evaluation);
    EXPECT_EQ(evaluation.deductionList.size(), 4u);
}

} // namespace
