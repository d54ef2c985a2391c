#include "BillingReportFixture.h"

#include "persistence/ProjectLotAccess.h"
#include "reports/ProfileData.h"
#include "reports/ProfilePlot.h"
#include "reports/ProfileReport.h"
#include "support/BillingEvaluationFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace {

// The cell of a recorded text (y up).
Rect BoxOf(const RecordingSurface::Text& text) {
    const int em = std::abs(text.font.height);
    const int width = CodePoints(text.text) * (em / 2 + text.characterExtra);
    int left = text.at.x;
    if (text.alignment == kAlignRight)
        left -= width;
    else if (text.alignment == kAlignCentre)
        left -= width / 2;
    return {left, text.at.y, left + width, text.at.y - em * 115 / 100};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Every pair of texts drawn below `top` keeps apart.
void ExpectNoOverlappingTexts(const RecordingSurface& surface, int top) {
    std::vector<const RecordingSurface::Text*> texts;
    for (const auto& text : surface.texts)
        if (text.at.y <= top)
            texts.push_back(&text);
    ASSERT_GT(texts.size(), 20u);
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(Overlap(BoxOf(*texts[i]), BoxOf(*texts[j])))
                << '"' << texts[i]->text << "\" and \"" << texts[j]->text << '"';
}

Point CentreOf(const Rect& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Finding the scales of the drawn profile by its labels and grid lines.
class DrawnProfile {
public:
    explicit DrawnProfile(const RecordingSurface& surface) : surface_(surface) {}

    // The x of the vertical grid line under the station label.
    int StationX(const std::string& label) const { return GridLineAt(label, true); }
    // The y of the horizontal grid line at the thickness label (the first panel that has it).
    int ThicknessY(const std::string& label) const { return GridLineAt(label, false); }

    // The square mark centred at `at` (within a unit), or nullptr.
    const RecordingSurface::Fill* MarkAt(Point at) const {
        for (const auto& fill : surface_.fills) {
            const Point centre = CentreOf(fill.rect);
            const int width = fill.rect.right - fill.rect.left;
            if (width == fill.rect.top - fill.rect.bottom && width < 20 &&
                std::abs(centre.x - at.x) <= 1 && std::abs(centre.y - at.y) <= 1)
                return &fill;
        }
        return nullptr;
    }

    const RecordingSurface::Line* HorizontalAt(int y, Colour colour, PenStyle style) const {
        for (const auto& line : surface_.lines)
            if (line.from.y == line.to.y && std::abs(line.from.y - y) <= 1 &&
                line.pen.colour == colour && line.pen.style == style)
                return &line;
        return nullptr;
    }

private:
    // The grid line through the centre of the label's cell, across or along the axis.
    int GridLineAt(const std::string& label, bool vertical) const {
        const auto* text = surface_.Find(label);
        EXPECT_NE(text, nullptr) << label;
        if (!text)
            return 0;
        const Point centre = CentreOf(BoxOf(*text));
        for (const auto& line : surface_.lines) {
            if (line.pen.colour != kProfileGrid)
                continue;
            if (vertical && line.from.x == line.to.x && std::abs(line.from.x - centre.x) <= 1)
                return line.from.x;
            if (!vertical && line.from.y == line.to.y && std::abs(line.from.y - centre.y) <= 1)
                return line.from.y;
        }
        ADD_FAILURE() << "no grid line at " << label;
        return 0;
    }

    const RecordingSurface& surface_;
};

// A lot of km 0 to 0,1 with DS (SD 4.0, limit 3.40), BS and TS, points at 10 to 40 m and a
// bridge from 45 to 60 m.
class ProfileReportTest : public BillingReportTest {
protected:
    void SetUp() override {
        BillingReportTest::SetUp();
        builder->lot.Station_Ende = 0.1f;
        AddPoint(1, 0.01f);
        AddPoint(2, 0.02f);
        AddPoint(3, 0.03f, {3, 11, 0, 21, 0});       // DS 3.0: below its limit
        AddPoint(4, 0.04f, {4.5f, 12.5f, 0, -1, 0}); // TS missing
        builder->AddObject("Brücke", 0.045f, 0.06f, false, 1);
        Load();
    }

    void DrawProfile() {
        ProfileDocument document(*db, setup, *evaluation);
        surface.Clear();
        document.DrawPage(surface, 1);
    }
};

TEST_F(ProfileReportTest, PointsLinesAndBandsStandWhereTheyBelong) {
    DrawProfile();
    const DrawnProfile drawn(surface);
    for (const char* title :
         {"Tragschicht [cm]", "Binderschicht [cm]", "Deckschicht [cm]",
          "Decke (Deck- + Binderschicht) [cm]", "Deck- + Binder- + Tragschicht [cm]"})
        EXPECT_NE(surface.Find(title), nullptr) << title;
    EXPECT_EQ(surface.Find("Fundationsschicht [cm]"), nullptr);

    const int x20 = drawn.StationX("0 + 020");
    const int x40 = drawn.StationX("0 + 040");
    ASSERT_GT(x40, x20);
    const auto x = [&](double km) {
        return x20 + static_cast<int>(std::lround((km - 0.02) / 0.02 * (x40 - x20)));
    };
    // Only the DS panel spans 3.0 to 4.5 cm.
    const int y3 = drawn.ThicknessY("3.0");
    const int y4 = drawn.ThicknessY("4.0");
    const int y45 = drawn.ThicknessY("4.5");
    ASSERT_GT(y4, y3);
    const auto y = [&](double cm) {
        return y3 + static_cast<int>(std::lround((cm - 3.0) / 1.0 * (y4 - y3)));
    };
    EXPECT_EQ(y(4.5), y45);

    const auto* ok = drawn.MarkAt({x(0.02), y4});
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->colour, kBlack);
    const auto* low = drawn.MarkAt({x(0.03), y3});
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->colour, kProfileRed);
    const auto* high = drawn.MarkAt({x(0.04), y45});
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->colour, kBlack);
    EXPECT_EQ(drawn.MarkAt({x(0.03), y4}), nullptr);

    // The single-value limit 3.40 in red, SD dashed, the mean limit 3.60 and the mean 3.88.
    const auto* limit = drawn.HorizontalAt(y(3.4), kProfileRed, PenStyle::Solid);
    ASSERT_NE(limit, nullptr);
    EXPECT_LT(std::min(limit->from.x, limit->to.x), x(0.0) + 2);
    EXPECT_GT(std::max(limit->from.x, limit->to.x), x(0.1) - 2);
    EXPECT_NE(drawn.HorizontalAt(y4, kBlack, PenStyle::Dash), nullptr);
    EXPECT_NE(drawn.HorizontalAt(y(3.6), kProfileMeanLimit, PenStyle::Solid), nullptr);
    EXPECT_NE(drawn.HorizontalAt(y(3.875), kProfileMean, PenStyle::Solid), nullptr);
    for (const char* label : {"Grenze EW 3.40", "SD 4.0", "Grenze MW 3.60", "Mittel 3.88"})
        EXPECT_NE(surface.Find(label), nullptr) << label;

    // The bridge: a band in every panel over its stations, its name above the panels.
    int bands = 0;
    for (const auto& fill : surface.fills)
        if (fill.colour == kProfileObject && std::abs(fill.rect.left - x(0.045)) <= 1 &&
            std::abs(fill.rect.right - x(0.06)) <= 1)
            ++bands;
    EXPECT_EQ(bands, 5);
    const auto* name = surface.Find("Brücke");
    ASSERT_NE(name, nullptr);
    EXPECT_GT(name->at.y, surface.Find("Tragschicht [cm]")->at.y);
    EXPECT_NEAR(CentreOf(BoxOf(*name)).x, (x(0.045) + x(0.06)) / 2, 1);

    // TS missing at 40 m: a cross in the TS panel and in the package panel.
    int strokes = 0;
    for (const auto& line : surface.lines)
        if (line.from.x != line.to.x && line.from.y != line.to.y &&
            std::abs((line.from.x + line.to.x) / 2 - x(0.04)) <= 1)
            ++strokes;
    EXPECT_EQ(strokes, 4);
}

// Many points at one station are read as the smallest and the largest value on either side
// of the limit (three values stand for "more than two": a bar); a point beyond the lot's end
// keeps its own station and widens the axis.
class ProfileThinningTest : public BillingReportTest {};

TEST_F(ProfileThinningTest, ManyPointsAtAStationKeepTheirExtremes) {
    builder->lot.Station_Ende = 0.1f;
    const float values[] = {4.2f, 4.6f, 4.4f, 3.0f, 4.1f, 3.2f, 4.3f};
    for (int k = 0; k < 7; ++k)
        AddPoint(static_cast<float>(k + 1), 0.05f, {values[k], 12, 0, 22, 0});
    AddPoint(8, 0.12f, {3.9f, 12, 0, 22, 0});
    Load();
    const ProfileData data = BuildProfileData(*evaluation, {}, std::nullopt);
    const auto panel = std::ranges::find(data.panels, kColumnDS, &ProfilePanel::column);
    ASSERT_NE(panel, data.panels.end());
    std::vector<std::tuple<double, float, bool>> read;
    for (const ProfileValue& value : panel->values)
        read.emplace_back(std::round(value.station * 1e5) / 1e5, value.thickness, value.below);
    std::ranges::sort(read);
    using V = std::tuple<double, float, bool>;
    EXPECT_THAT(read, ::testing::ElementsAre(V{0.05, 3.0f, true}, V{0.05, 3.2f, true},
                                             V{0.05, 4.1f, false}, V{0.05, 4.1f, false},
                                             V{0.05, 4.6f, false}, V{0.12, 3.9f, false}));
    EXPECT_NEAR(data.last, 0.12, 1e-6);
}

TEST_F(ProfileReportTest, ABillingRangeIsShadedAndCarriesTheMean) {
    const int16_t range = builder->AddRange(2, 3, 0.02f, 0.03f);
    ASSERT_TRUE(evaluation->SelectBillingRange(range));
    DrawProfile();
    const DrawnProfile drawn(surface);
    const int x20 = drawn.StationX("0 + 020");
    const int x40 = drawn.StationX("0 + 040");
    const int x30 = (x20 + x40) / 2;
    int shaded = 0;
    for (const auto& fill : surface.fills)
        if (fill.colour == kProfileRange && std::abs(fill.rect.left - x20) <= 1 &&
            std::abs(fill.rect.right - x30) <= 1)
            ++shaded;
    EXPECT_EQ(shaded, 5);
    // The mean of the two points of the range, over the range only.
    ASSERT_NE(surface.Find("Mittel 3.50"), nullptr);
    const int y3 = drawn.ThicknessY("3.0");
    const int y4 = drawn.ThicknessY("4.0");
    const auto* mean = drawn.HorizontalAt((y3 + y4) / 2, kProfileMean, PenStyle::Solid);
    ASSERT_NE(mean, nullptr);
    EXPECT_NEAR(std::min(mean->from.x, mean->to.x), x20, 1);
    EXPECT_NEAR(std::max(mean->from.x, mean->to.x), x30, 1);
    EXPECT_NE(surface.Find("Abrechnungsbereich"), nullptr);
}

TEST_F(ProfileReportTest, DescendingStationsRunFromRightToLeft) {
    CBauleistung lot;
    ASSERT_TRUE(GetLot(*db, lotId, lot));
    lot.Flags |= 16;
    ASSERT_TRUE(ChangeLot(*db, lot));
    Load();
    DrawProfile();
    const DrawnProfile drawn(surface);
    EXPECT_LT(drawn.StationX("0 + 040"), drawn.StationX("0 + 020"));
}

// The realistic lot of 60 points with FS, two base courses, objects and long names.
class ProfileLabelsTest : public BillingEvaluationTest {
protected:
    ProfileLabelsTest() : BillingEvaluationTest(60) {}
    RecordingSurface surface;
    PrintSetup setup;
};

TEST_F(ProfileLabelsTest, LabelsOfThePrintedPageNeverOverlap) {
    ProfileDocument document(*db, setup, *evaluation);
    document.DrawPage(surface, 1);
    ASSERT_NE(surface.Find("Fundationsschicht [cm]"), nullptr);
    // The profile starts below the heading (its last line reads "Alu-Folie").
    const auto* heading = surface.Find("Alu-Folie");
    ASSERT_NE(heading, nullptr);
    ExpectNoOverlappingTexts(surface, heading->at.y - 1);
}

TEST_F(ProfileLabelsTest, LabelsOfACrowdedScreenNeverOverlap) {
    // Objects close together with long names, a window of 12 x 8 cm.
    std::vector<CBLObjekt> objects;
    for (int k = 0; k < 12; ++k) {
        CBLObjekt object;
        object.Station_Anfang = 1.2f + 0.02f * static_cast<float>(k);
        object.Station_Ende = object.Station_Anfang + 0.01f;
        object.Name = "Einmündung Nummer " + std::to_string(k);
        objects.push_back(object);
    }
    const ProfileData data = BuildProfileData(*evaluation, objects, std::nullopt);
    surface.SetMapping(MappingMode::TenthMillimetre);
    DrawProfileScreen(surface, {0, 0, 1200, -800}, data);
    ExpectNoOverlappingTexts(surface, 0);
    // Some names had to give way.
    int names = 0;
    for (const auto& text : surface.texts)
        names += text.text.rfind("Einmündung Nummer", 0) == 0 ? 1 : 0;
    EXPECT_GT(names, 0);
    EXPECT_LT(names, 12);
}

// 100,000 points in 1 km, alternating between 3.0 and 5.0 cm.
TEST(ProfileMarksTest, ManyPointsDrawOneBarPerStationColumn) {
    ProfileData data;
    data.stationKind = 0;
    data.first = 0;
    data.last = 1;
    ProfilePanel panel;
    panel.column = kColumnDS;
    panel.title = "Deckschicht";
    for (int k = 0; k < 100000; ++k)
        panel.values.push_back({k / 100000.0, k % 2 == 0 ? 3.0f : 5.0f, false});
    data.panels.push_back(panel);
    RecordingSurface surface;
    surface.SetMapping(MappingMode::TenthMillimetre);
    DrawProfilePlot(surface, {0, 0, 1800, -1000}, data);

    const DrawnProfile drawn(surface);
    const int y3 = drawn.ThicknessY("3.0");
    const int y5 = drawn.ThicknessY("5.0");
    int bars = 0;
    int previousRight = -1;
    for (const auto& fill : surface.fills) {
        const int width = fill.rect.right - fill.rect.left;
        if (fill.colour != kBlack || fill.rect.top - fill.rect.bottom <= width)
            continue; // the legend's sample
        // From the maximum to the minimum of its column, half a mark beyond either.
        EXPECT_EQ(fill.rect.top, y5 + width / 2);
        EXPECT_EQ(fill.rect.bottom, y3 + width / 2 - width);
        // Columns side by side from left to right, none drawn twice.
        EXPECT_GE(fill.rect.left, previousRight - width / 2);
        previousRight = fill.rect.right;
        ++bars;
    }
    // About 1700 units in columns of a mark's width: a few hundred bars, not 100,000 marks.
    EXPECT_GT(bars, 200);
    EXPECT_LT(bars, 400);
}

} // namespace

namespace {

TEST(ProfilePlotTest, ALotWithoutLayersSaysSo) {
    ProfileData data;
    data.first = 0;
    data.last = 1;
    RecordingSurface surface;
    surface.SetMapping(MappingMode::TenthMillimetre);
    DrawProfilePlot(surface, {0, 0, 1800, -1000}, data);
    const auto* text = surface.Find("Keine Schichtdicken vorhanden.");
    ASSERT_NE(text, nullptr);
    EXPECT_LE(text->at.y, 0);
    EXPECT_GT(text->at.y, -1000);
    EXPECT_TRUE(surface.fills.empty());
}

} // namespace
