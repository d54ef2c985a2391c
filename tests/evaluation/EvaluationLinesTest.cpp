/*
 * Tests that turn a lot's layer settings and measuring points into evaluation lines.
 * BuildEvaluationLines takes the column blocks from SetUpColumnBlocks, the points and the lot's
 * objects. Each resulting line carries, per column, a text, a numeric value and missing, zero,
 * below and not-applicable flags. ApplyRegionalFill runs afterwards on built lines and may fill a
 * column that has many missing values, recomputing the sums that depend on it. The helpers build a
 * fixed lot and plain points and objects, so each test changes only the fields it checks.
 */
#include "evaluation/EvaluationLines.h"
#include "evaluation/Regulations.h"

#include <gtest/gtest.h>

namespace {

// DS, BS and TS with limits 3.40 (DS), 8.00 (BS), 7.20 (TS); Decke 10.20; package 18.00.
CBauleistung Lot() {
    // The lot has a surface, a binder and a base course, so the Decke and package sum columns
    // apply. With DS 4.0, BS 8.0 and TS 8.0 the expected Decke is 4.0 + 8.0 = 12.0 and the package
    // is 12.0 + 8.0 = 20.0.
    CBauleistung lot;
    lot.Bauleistung_ID = 3;
    lot.ztva = ZTVA_Data{};
    lot.ztva.ED_DE = 15;
    lot.ztva.ED_DEBI = 15;
    lot.ztva.ED_TS = 10;
    lot.ztva.ED_DEBIATS = 10;
    lot.Deckschicht_ID = 23;
    lot.Binderschicht_ID = 3;
    lot.Tragschicht_ID = 3;
    lot.Soll_Deckschicht = 4.0f;
    lot.Soll_Abi1 = 8.0f;
    lot.Soll_Tragschicht = 8.0f;
    lot.PlusNotation = 1;
    return lot;
}

// The tests below pass -1 for a missing layer value and 0 for a zero one; TS2 is left untouched
// here.
CMesspunkt Point(float number, float station, float ds, float bs, float ts) {
    CMesspunkt point;
    point.LfdNr = number;
    point.Station = station;
    point.DS = ds;
    point.BS = bs;
    point.TS = ts;
    return point;
}

CBLObjekt Object(const char* name, float start, float end, int measured) {
    CBLObjekt object;
    object.Name = name;
    object.Station_Anfang = start;
    object.Station_Ende = end;
    object.Messwerte_erfassen = measured;
    return object;
}

// The column blocks come from the same lot, so a test that changes the lot's layers also changes
// which columns apply.
std::vector<CAuswertungszeile> Build(const CBauleistung& lot, std::vector<CMesspunkt> points,
                                     const std::vector<CBLObjekt>& objects = {}) {
    return BuildEvaluationLines(lot, SetUpColumnBlocks(lot), std::move(points), objects);
}

TEST(EvaluationLines, ValuesFlagsAndPackages) {
    const auto lines =
        Build(Lot(), {Point(1, 0.01f, 4.0f, 8.0f, 8.0f), Point(2, 0.02f, 3.0f, -1.0f, 0.0f)});
    // Station 0.01 is expected as "0 + 010": the whole part before the plus and the remainder in
    // three digits. TS2 is not set on the lot, so its column is not applicable and stays empty.
    ASSERT_EQ(lines.size(), 2u);
    const auto& good = lines[0];
    EXPECT_EQ(good.number, "1");
    EXPECT_EQ(good.station, "0 + 010");
    EXPECT_EQ(good.valueTexts[kColumnDS], "4.0");
    EXPECT_EQ(good.valueTexts[kColumnDecke], "12.0");
    EXPECT_EQ(good.valueTexts[kColumnPackage], "20.0");
    EXPECT_EQ(good.below[kColumnDS], 0);
    EXPECT_EQ(good.notApplicable[kColumnTS2], 1);
    EXPECT_EQ(good.valueTexts[kColumnTS2], "");

    // The second point has DS 3.0 (under its limit), BS -1 (missing) and TS 0 (zero). The package
    // column is expected to take over the missing and zero flags of its parts as well as the below
    // flag.
    const auto& bad = lines[1];
    EXPECT_EQ(bad.below[kColumnDS], 1); // 3.0 < 3.40
    EXPECT_EQ(bad.missing[kColumnBS], 1);
    EXPECT_EQ(bad.zero[kColumnTS], 1);
    // A missing BS: Decke empty and missing, still marked below its positive limit.
    EXPECT_EQ(bad.valueTexts[kColumnDecke], "");
    EXPECT_EQ(bad.missing[kColumnDecke], 1);
    EXPECT_EQ(bad.below[kColumnDecke], 1);
    EXPECT_EQ(bad.missing[kColumnPackage], 1);
    EXPECT_EQ(bad.zero[kColumnPackage], 1);
    EXPECT_EQ(bad.below[kColumnPackage], 1);
}

TEST(EvaluationLines, SameStationGivesTheDittoMark) {
    // The second point repeats the first station, so its text becomes a ditto mark while
    // stationValue still holds 0.5. The third point differs again and gets the full text.
    const auto lines =
        Build(Lot(), {Point(1, 0.5f, 4, 8, 8), Point(2, 0.5f, 4, 8, 8), Point(3, 0.6f, 4, 8, 8)});
    EXPECT_EQ(lines[0].station, "0 + 500");
    EXPECT_EQ(lines[1].station, "\"");
    EXPECT_DOUBLE_EQ(lines[1].stationValue, 0.5f);
    EXPECT_EQ(lines[2].station, "0 + 600");
}

TEST(EvaluationLines, TextureDepthIsTakenFromTheSurfaceCourse) {
    CBauleistung lot = Lot();
    lot.RautiefeOK = 1;
    lot.Rautiefe = 1.0f;
    // With the texture-depth option on and Rautiefe 1.0, a measured 4.0 is expected as the text
    // 3.9. A measured 0.05 is expected to leave the text empty with the zero flag set.
    const auto lines = Build(lot, {Point(1, 0.1f, 4.0f, 8, 8), Point(2, 0.2f, 0.05f, 8, 8)});
    EXPECT_EQ(lines[0].valueTexts[kColumnDS], "3.9");
    EXPECT_EQ(lines[1].valueTexts[kColumnDS], "");
    EXPECT_EQ(lines[1].zero[kColumnDS], 1);
}

TEST(EvaluationLines, CappedSurfaceCourseIsMarked) {
    CMesspunkt capped = Point(1, 0.1f, 4.8f, 8, 8);
    capped.DSCapped = 1;
    // The capped value gets a "* " prefix in its text, while values holds the plain 4.8.
    const auto lines = Build(Lot(), {capped});
    EXPECT_EQ(lines[0].valueTexts[kColumnDS], "* 4.8");
    EXPECT_FLOAT_EQ(lines[0].values[kColumnDS], 4.8f);
    // The package columns read the capped value without its mark.
    EXPECT_EQ(lines[0].valueTexts[kColumnDecke], "12.8");
}

TEST(EvaluationLines, ObjectLinesAndPointsInsideObjects) {
    const std::vector<CBLObjekt> objects = {Object("Brücke", 0.2f, 0.4f, 0),
                                            Object("Tunnel", 0.6f, 0.8f, 1)};
    // Point 2 at 0.3 lies inside the unmeasured bridge (0.2 to 0.4), so the bridge line replaces
    // it and carries its number "2". An object line's stationValue is kNoStationValue. The tunnel
    // is measured, so point 4 at 0.7 keeps its own line after the tunnel line.
    const auto lines = Build(Lot(),
                             {Point(1, 0.1f, 4, 8, 8), Point(2, 0.3f, 4, 8, 8),
                              Point(3, 0.5f, 4, 8, 8), Point(4, 0.7f, 4, 8, 8)},
                             objects);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].number, "1");
    // The bridge's line comes before the first point at or after its start; the point
    // inside it (no measured values) gets no line.
    EXPECT_EQ(lines[1].object, 1);
    EXPECT_EQ(lines[1].objectName, "Brücke");
    EXPECT_EQ(lines[1].number, "2");
    EXPECT_DOUBLE_EQ(lines[1].stationValue, kNoStationValue);
    EXPECT_EQ(lines[2].number, "3");
    EXPECT_EQ(lines[3].objectName, "Tunnel");
    EXPECT_EQ(lines[4].number, "4"); // measured inside the tunnel
    EXPECT_EQ(lines[4].object, 0);
}

// Overlapping objects: a point belongs to the first object (by start) that contains it,
// and the objects are shown in order, stations descending or not. The same lines come out
// whether the objects are searched through their order or one by one (unsorted list).
TEST(EvaluationLines, OverlappingObjects) {
    const std::vector<CBLObjekt> sorted = {Object("A", 0.1f, 0.5f, 1), Object("B", 0.2f, 0.3f, 0),
                                           Object("C", 0.25f, 0.6f, 0)};
    const std::vector<CMesspunkt> points = {Point(1, 0.22f, 4, 8, 8), Point(2, 0.27f, 4, 8, 8),
                                            Point(3, 0.55f, 4, 8, 8), Point(4, 0.65f, 4, 8, 8),
                                            Point(5, 0.05f, 4, 8, 8)};
    // Sorted list: A (0.1) and B (0.2) start before point 1 at 0.22, and C (0.25) starts before
    // point 2 at 0.27. Points 1 and 2 fall in A first, which is measured, so they keep their
    // lines. Point 3 at 0.55 lies only in the unmeasured C and gets no line. Point 5 at 0.05 comes
    // last because the points are taken in the order given.
    const auto lines = Build(Lot(), points, sorted);
    std::vector<std::string> seen;
    for (const auto& line : lines)
        seen.push_back(line.object ? line.objectName : line.number);
    // Points 1 and 2 lie in A (measured) first; 3 only in C (not measured).
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "1", "C", "2", "4", "5"}));

    // An unsorted list: B is looked at before A.
    const std::vector<CBLObjekt> unsorted = {sorted[1], sorted[0], sorted[2]};
    std::vector<std::string> unsortedSeen;
    // With B first, points 1 and 2 are matched to the unmeasured B before A is checked, so both
    // lines vanish. Only points 4 and 5, outside every object, remain.
    for (const auto& line : Build(Lot(), points, unsorted))
        unsortedSeen.push_back(line.object ? line.objectName : line.number);
    EXPECT_EQ(unsortedSeen, (std::vector<std::string>{"B", "A", "C", "4", "5"}));
}

TEST(EvaluationLines, FractionalNumberGivesAnObjectLine) {
    const std::vector<CBLObjekt> objects = {Object("Brücke", 0.2f, 0.4f, 1)};
    // Point 1.5 at 0.3 lies in the measured bridge, yet the expected third line is an object line
    // for the bridge, with no number and no surface text.
    const auto lines =
        Build(Lot(), {Point(1, 0.25f, 4, 8, 8), Point(1.5f, 0.3f, 4, 8, 8)}, objects);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].object, 1);
    EXPECT_EQ(lines[2].number, "");
    EXPECT_EQ(lines[2].objectName, "Brücke");
    EXPECT_EQ(lines[2].valueTexts[kColumnDS], "");
}

TEST(EvaluationLines, PackageApplicabilityByRules) {
    struct Case {
        const char* name;
        int16_t ds, bs, ts, ts2;
        bool rules25;
        bool notApplicable;
    };
    // Each case sets the four layer keys and the rules switch, and the point gets TS2 = 5 so a TS2
    // value exists. Under the earlier rules the package is not applicable without DS or without a
    // base course. Under rules25 a single base course without DS and BS is not enough, but both
    // base courses, or BS on a base course, are.
    const Case cases[] = {
        {"EarlierAll", 23, 3, 3, 0, false, false},
        {"EarlierNoDS", 0, 3, 3, 0, false, true},
        {"EarlierNoBaseCourse", 23, 3, 0, 0, false, true},
        {"Rules25NoDsBsOneBaseCourse", 0, 0, 3, 0, true, true},
        {"Rules25NoDsBsBothBaseCourses", 0, 0, 3, 3, true, false},
        {"Rules25BsOnly", 0, 3, 3, 0, true, false},
    };
    for (const auto& c : cases) {
        CBauleistung lot = Lot();
        lot.Deckschicht_ID = c.ds;
        lot.Binderschicht_ID = c.bs;
        lot.Tragschicht_ID = c.ts;
        lot.Tragschicht2_ID = c.ts2;
        lot.ztva.OptZTVA_2026 = c.rules25 ? 1 : 0;
        CMesspunkt point = Point(1, 0.1f, 4, 8, 8);
        point.TS2 = 5;
        const auto lines = Build(lot, {point});
        EXPECT_EQ(lines[0].notApplicable[kColumnPackage], c.notApplicable ? 1 : 0) << c.name;
    }
}

struct FillCase {
    const char* name;
    int rule;
    int lineCount;
    int missingCount;
    bool filled;
};

TEST(RegionalFill, FillsColumnsWithManyMissingValues) {
    // Each run has lineCount points at stations 0.00, 0.01 and so on, of which the first
    // missingCount have DS -1. Only LSA and Autobahn with 40 lines are expected to fill. LSA with
    // 41 lines, SH and None are not.
    const FillCase cases[] = {
        {"Lsa2Of40", kRegionalLSA, 40, 2, true},  // (2000 + 50) / 40 = 51
        {"Lsa2Of41", kRegionalLSA, 41, 2, false}, // 2050 / 41 = 50
        {"Autobahn2Of40", kRegionalAutobahn, 40, 2, true}, {"Sh2Of40", kRegionalSH, 40, 2, false},
        {"None2Of40", kRegionalNone, 40, 2, false},
    };
    for (const auto& c : cases) {
        CBauleistung lot = Lot();
        lot.SpAuswertung = c.rule;
        std::vector<CMesspunkt> points;
        for (int i = 0; i < c.lineCount; ++i)
            points.push_back(Point(static_cast<float>(i + 1), 0.01f * static_cast<float>(i),
                                   i < c.missingCount ? -1.0f : 4.0f, 8, 8));
        const auto blocks = SetUpColumnBlocks(lot);
        auto lines = BuildEvaluationLines(lot, blocks, points, {});
        ApplyRegionalFill(lines, lot, blocks);
        // The filled value 3.4 equals the DS limit, so with BS 8.0 and TS 8.0 the sums become 11.4
        // and 19.4. The missing flag on DS is kept, so the fill stays visible.
        const auto& first = lines[0];
        EXPECT_EQ(first.missing[kColumnDS], 1) << c.name; // the flag stays
        if (c.filled) {
            EXPECT_EQ(first.valueTexts[kColumnDS], "* 3.4") << c.name;
            EXPECT_FLOAT_EQ(first.values[kColumnDS], 3.4f) << c.name;
            // Decke and the package are recomputed with the filled value.
            EXPECT_EQ(first.valueTexts[kColumnDecke], "11.4") << c.name;
            EXPECT_EQ(first.missing[kColumnDecke], 0) << c.name;
            EXPECT_EQ(first.valueTexts[kColumnPackage], "19.4") << c.name;
        } else {
            EXPECT_EQ(first.valueTexts[kColumnDS], "") << c.name;
            EXPECT_EQ(first.valueTexts[kColumnDecke], "") << c.name;
        }
        // Index 5 is past the missing points, so that line keeps its measured 4.0 in every case.
        EXPECT_EQ(lines[5].valueTexts[kColumnDS], "4.0") << c.name;
    }
}

TEST(ValueTextNumber, SkipsTheMark) {
    // The "* " mark is skipped, a comma is read as the decimal point, and an empty text gives 0.
    EXPECT_DOUBLE_EQ(ValueTextNumber("* 4.8"), 4.8);
    EXPECT_DOUBLE_EQ(ValueTextNumber("3,5"), 3.5);
    EXPECT_DOUBLE_EQ(ValueTextNumber(""), 0);
}

} // namespace
