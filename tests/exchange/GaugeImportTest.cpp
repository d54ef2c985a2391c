/*
 * Runs the gauge-file import end to end against a test database. Each test builds a lot through
 * MakeLot and passes fixture or inline bytes to ImportGaugeFile, or to ReadGaugeReadings,
 * SelectGaugePlace and ImportGaugeReadings in turn. It then reads back the stored sheets,
 * measurement rows and lot. MakeLot clears the modified flag after setup, so a later IsModified
 * check shows only what the import wrote. Rows flattens one sheet's stored measurements into
 * RowView values that gmock can compare and print, and Sheet fetches one stored sheet record.
 */
#include "exchange/GaugeImport.h"
#include "ImportTestSupport.h"
#include "exchange/GaugePlaces.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "records/Stationing.h"
#include "support/DbFixture.h"

#include <gmock/gmock.h>
#include <limits>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// One stored measurement with its point's station and position, flattened. The defaulted ==
// compares the floats exactly, so expected values must equal what the import stores bit for bit.
struct RowView {
    float number;
    float station;
    std::string position;
    float value1;
    float value2;
    float value3;
    std::string remark;
    bool operator==(const RowView&) const = default;
};

// gtest finds this overload through argument-dependent lookup and uses it in failure messages,
// which then show readable fields rather than raw bytes.
void PrintTo(const RowView& r, std::ostream* os) {
    *os << "{" << r.number << ", " << r.station << ", " << r.position << ", " << r.value1 << ", "
        << r.value2 << ", " << r.value3 << ", \"" << r.remark << "\"}";
}

class GaugeImportTest : public DbTest {
protected:
    // With a default TestLot the lot runs from 0 to 10 and has surface, binder and upper base
    // layers. Clearing the flag after setup means IsModified afterwards reflects only the import.
    CBauleistung MakeLot(TestLot lotSetup = {}) {
        auto lot = AddTestLot(*db, lotSetup);
        db->SetModified(false);
        return lot;
    }

    // Keeps the order returned by ListMeasurements; the tests rely on it to check numbering and
    // sorting. LfdNr maps to number, LZA to position and Schicht1 to Schicht3 to value1 to value3.
    std::vector<RowView> Rows(const CBauleistung& lot, int32_t sheetId) {
        std::vector<RowView> rows;
        for (const auto& row : ListMeasurements(*db, lot.Bauleistung_ID, sheetId))
            rows.push_back({row.LfdNr, row.Station, row.LZA, row.Schicht1, row.Schicht2,
                            row.Schicht3, row.Bemerkungen});
        return rows;
    }

    CAufmassblatt Sheet(int32_t sheetId) {
        CAufmassblatt sheet;
        // EXPECT rather than ASSERT: a missing sheet is reported, and the default record is still
        // returned so the test can go on.
        EXPECT_TRUE(GetSheet(*db, sheetId, sheet));
        return sheet;
    }
};

} // namespace

// The readings of two_places.mit span 0.150 to 1.020, past both ends of the lot's 0.2 to 0.5. The
// lot is widened at both ends, and the message gives the new range in plus notation as 0 + 150 - 1
// + 020.
TEST_F(GaugeImportTest, OneSheetPerPlaceAndTheStationingWidened) {
    TestLot lotSetup;
    lotSetup.start = 0.2f;
    lotSetup.end = 0.5f;
    const auto lot = MakeLot(lotSetup);
    const auto result =
        ImportGaugeFile(*db, lot.Bauleistung_ID, FixtureBytes("gauge/two_places.mit"));
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.sheets.size(), 2u);
    EXPECT_EQ(result.stationingMessage,
              "Die Stationierung der Bauleistung wurde auf 0 + 150 - 1 + 020 angepasst\n");
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(db->IsModified());

    const auto& north = result.sheets[0];
    EXPECT_EQ(north.place, "Nord");
    EXPECT_EQ(north.lfdNr, 1);
    EXPECT_EQ(north.rows, 2);
    const auto northSheet = Sheet(north.sheetId);
    EXPECT_EQ(northSheet.Ort, "Nord");
    EXPECT_EQ(northSheet.Bemerkungen, "MIT Import Nord Serie A Serie B");
    // With a binder, the file's second series lands in the second layer column with measuring type
    // 8. WithoutBinderTheColumnsMoveRight shows the same series one column further right.
    EXPECT_THAT((std::vector<int>{northSheet.MessType1, northSheet.MessType2, northSheet.MessType3,
                                  northSheet.MessType4, northSheet.MessType5}),
                ElementsAre(1, 8, 0, 0, 0));
    EXPECT_FLOAT_EQ(northSheet.Station_Anfang, 0.150f);
    EXPECT_FLOAT_EQ(northSheet.Station_Ende, 0.200f);
    // Both dates come from the fixture's fixed now.
    EXPECT_EQ(northSheet.aufgestellt_am, now);
    EXPECT_EQ(northSheet.LastKalDate, now);
    EXPECT_THAT(Rows(lot, north.sheetId),
                ElementsAre(RowView{1, 0.150f, "li", 4.2f, 12.1f, 0, ""},
                            RowView{2, 0.200f, "li", 4.0f, 12.5f, 0, ""}));

    const auto& south = result.sheets[1];
    EXPECT_EQ(south.place, "Süd");
    EXPECT_EQ(south.lfdNr, 2);
    EXPECT_EQ(Sheet(south.sheetId).Bemerkungen, "MIT Import Süd Serie A");
    // The second sheet's rows follow the lot's last measuring point.
    EXPECT_THAT(Rows(lot, south.sheetId), ElementsAre(RowView{3, 1.020f, "re", 3.8f, 0, 0, ""}));

    CBauleistung stored;
    ASSERT_TRUE(GetLot(*db, lot.Bauleistung_ID, stored));
    EXPECT_FLOAT_EQ(stored.Station_Anfang, 0.150f);
    EXPECT_FLOAT_EQ(stored.Station_Ende, 1.020f);
}

// The default lot from 0 to 10 already covers 0.150 to 1.020, so the stationing is left as it is
// and the message is empty.
TEST_F(GaugeImportTest, StationingInsideTheLotStaysAndIsNotReported) {
    const auto lot = MakeLot();
    const auto result =
        ImportGaugeFile(*db, lot.Bauleistung_ID, FixtureBytes("gauge/two_places.mit"));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.stationingMessage, "");
    CBauleistung stored;
    ASSERT_TRUE(GetLot(*db, lot.Bauleistung_ID, stored));
    EXPECT_FLOAT_EQ(stored.Station_Anfang, 0);
    EXPECT_FLOAT_EQ(stored.Station_Ende, 10);
}

// Without a binder layer, the depths that went to value2 move to value3, and the measuring type
// moves from column 2 to column 3.
TEST_F(GaugeImportTest, WithoutBinderTheColumnsMoveRight) {
    TestLot lotSetup;
    lotSetup.binder = false;
    const auto lot = MakeLot(lotSetup);
    const auto result =
        ImportGaugeFile(*db, lot.Bauleistung_ID, FixtureBytes("gauge/two_places.mit"));
    ASSERT_TRUE(result.ok);
    const auto sheet = Sheet(result.sheets[0].sheetId);
    EXPECT_THAT((std::vector<int>{sheet.MessType1, sheet.MessType2, sheet.MessType3,
                                  sheet.MessType4, sheet.MessType5}),
                ElementsAre(1, 0, 8, 0, 0));
    EXPECT_THAT(Rows(lot, result.sheets[0].sheetId),
                ElementsAre(RowView{1, 0.150f, "li", 4.2f, 0, 12.1f, ""},
                            RowView{2, 0.200f, "li", 4.0f, 0, 12.5f, ""}));
}

TEST_F(GaugeImportTest, ASecondDepthForTheSameCellKeepsTheFirstInTheRemark) {
    const auto lot = MakeLot();
    const auto result =
        ImportGaugeFile(*db, lot.Bauleistung_ID, FixtureBytes("gauge/conflict.mit"));
    ASSERT_TRUE(result.ok);
    EXPECT_THAT(Rows(lot, result.sheets[0].sheetId),
                ElementsAre(RowView{1, 2.5f, "mi", 4.8f, 0, 0, "?? 5.2"}));
}

// Rows are sorted by station, ascending or descending as the lot's flag says, then by the
// position's place in the lot's scheme, and are numbered again from 1. For example, at 0.25 the
// codes X, M, L become li, mi, X under "li ; mi ; re", with the unknown X last. Under "links ;
// rechts" the same codes stay X, M, L.
TEST_F(GaugeImportTest, PositionsAreMappedAndSortedWithoutLosingRows) {
    struct Case {
        const char* scheme;
        bool descending;
        std::vector<std::pair<float, std::string>> rows;
    };
    const Case cases[] = {
        {"li ; mi ; re",
         false,
         {{0.25f, "li"}, {0.25f, "mi"}, {0.25f, "X"}, {0.3f, "li"}, {0.3f, "mi"}, {0.3f, "re"}}},
        {"li ; mi ; re",
         true,
         {{0.3f, "li"}, {0.3f, "mi"}, {0.3f, "re"}, {0.25f, "li"}, {0.25f, "mi"}, {0.25f, "X"}}},
        // No code is in this scheme: all share one order key, and every row stays.
        {"links ; rechts",
         false,
         {{0.25f, "X"}, {0.25f, "M"}, {0.25f, "L"}, {0.3f, "R"}, {0.3f, "L"}, {0.3f, "M"}}},
    };
    for (const auto& c : cases) {
        TestLot lotSetup;
        lotSetup.scheme = c.scheme;
        lotSetup.descending = c.descending;
        const auto lot = MakeLot(lotSetup);
        const auto result =
            ImportGaugeFile(*db, lot.Bauleistung_ID, FixtureBytes("gauge/positions.mit"));
        ASSERT_TRUE(result.ok);
        std::vector<std::pair<float, std::string>> rows;
        // Each sheet's rows must be numbered consecutively from 1 in their sorted order.
        float expectedNumber = 1;
        for (const auto& row : Rows(lot, result.sheets[0].sheetId)) {
            EXPECT_EQ(row.number, expectedNumber++);
            rows.emplace_back(row.station, row.position);
        }
        EXPECT_EQ(rows, c.rows) << c.scheme << (c.descending ? " descending" : "");
    }
}

// A place name limits the import to that place. A name not in the file makes the import fail
// without adding a sheet.
TEST_F(GaugeImportTest, OnlyThePlaceChosenIsImported) {
    const auto lot = MakeLot();
    const std::string place = "Süd";
    const auto result =
        ImportGaugeFile(*db, lot.Bauleistung_ID, FixtureBytes("gauge/two_places.mit"), &place);
    ASSERT_TRUE(result.ok);
    ASSERT_EQ(result.sheets.size(), 1u);
    EXPECT_EQ(result.sheets[0].place, "Süd");

    // Readings chosen in the dialog keep their selection.
    auto readings = ReadGaugeReadings(FixtureBytes("gauge/two_places.mit"));
    // Selecting 1 yields Nord. Its lfdNr is 2 because the Süd sheet from the call above already
    // holds 1 on this lot.
    SelectGaugePlace(readings, 1);
    const auto chosen = ImportGaugeReadings(*db, lot.Bauleistung_ID, readings);
    ASSERT_EQ(chosen.sheets.size(), 1u);
    EXPECT_EQ(chosen.sheets[0].place, "Nord");
    EXPECT_EQ(chosen.sheets[0].lfdNr, 2);

    const std::string elsewhere = "Irgendwo";
    EXPECT_FALSE(
        ImportGaugeFile(*db, lot.Bauleistung_ID, FixtureBytes("gauge/two_places.mit"), &elsewhere)
            .ok);
    // One sheet from each successful call above; the failed call added none.
    EXPECT_EQ(CountSheets(*db, lot.Bauleistung_ID), 2);
}

// Unreadable or binary bytes give the wrong-format message. A file whose lines give no usable
// reading gives the no-place message: header only, or followed by a blank line and a line with
// three fields.
TEST_F(GaugeImportTest, RefusedFilesWriteNothing) {
    const auto lot = MakeLot();
    struct Case {
        const char* name;
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {"empty or unreadable", "", kGaugeWrongFormatMessage},
        {"binary", std::string("\x00\x01\xff\xfe;\x80\n\x7f", 8), kGaugeWrongFormatMessage},
        {"header only", FixtureBytes("gauge/two_places.mit").substr(0, 62), kGaugeNoPlaceMessage},
        {"header and short lines", "a;b;c;d;e;f;g;h;i\r\n\r\n1;2;3\r\n", kGaugeNoPlaceMessage},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that ElementsAre sees only that case's message.
        prompter.messages.clear();
        const auto result = ImportGaugeFile(*db, lot.Bauleistung_ID, c.bytes);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_THAT(prompter.Texts(), ElementsAre(c.message)) << c.name;
    }
    // Across all four cases, no sheet was stored and the database was never marked modified.
    EXPECT_EQ(CountRows(*db, "Aufmassblatt"), 0);
    EXPECT_FALSE(db->IsModified());
}

// When the write fails, everything is expected to be rolled back: the sheets, rows and points, and
// the widened stationing. The trigger's error text reaches the prompter in a single message, and
// the result lists no sheets.
TEST_F(GaugeImportTest, AFailedWriteLeavesNothingBehind) {
    TestLot lotSetup;
    lotSetup.start = 0.2f;
    lotSetup.end = 0.5f;
    const auto lot = MakeLot(lotSetup);
    // The third row cannot be stored: the import has by then added both sheets and two rows.
    db->Connection().Execute("CREATE TRIGGER fail BEFORE INSERT ON Messung WHEN "
                             "(SELECT COUNT(*) FROM Messung) >= 2 BEGIN "
                             "SELECT RAISE(ABORT, 'Datenträger voll'); END");
    const auto result =
        ImportGaugeFile(*db, lot.Bauleistung_ID, FixtureBytes("gauge/two_places.mit"));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.sheets.empty());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_THAT(prompter.messages[0].text, HasSubstr("Datenträger voll"));
    EXPECT_EQ(CountRows(*db, "Aufmassblatt"), 0);
    EXPECT_EQ(CountRows(*db, "Messung"), 0);
    EXPECT_EQ(CountRows(*db, "Messpunkt"), 0);
    CBauleistung stored;
    ASSERT_TRUE(GetLot(*db, lot.Bauleistung_ID, stored));
    EXPECT_FLOAT_EQ(stored.Station_Anfang, 0.2f);
    EXPECT_FLOAT_EQ(stored.Station_Ende, 0.5f);
    EXPECT_FALSE(db->IsModified());
}

// The new sheet's six rows take numbers 1 to 6. The other sheet's rows at 4 and 5 are therefore
// expected at 7 and 8, keeping their station, position and values.
TEST_F(GaugeImportTest, NewRowsNeverTakeTheNumbersOfAnotherSheet) {
    const auto lot = MakeLot();
    // Another sheet's rows at 4 and 5, and a point without a row at 3 before them: the
    // first free number of the new sheet is 1, and its six rows need room.
    CAufmassblatt other;
    other.Bauleistung_ID = lot.Bauleistung_ID;
    other.LfdNr = 1;
    ASSERT_TRUE(AddSheet(*db, other));
    // Stores each row together with its measuring point on the lot.
    RowWriter writer(*db, lot.Bauleistung_ID);
    for (const float number : {4.0f, 5.0f}) {
        CMessung row;
        row.Aufmassblatt_ID = other.Aufmassblatt_ID;
        row.LfdNr = number;
        row.Schicht1 = number;
        CMesspunktRow point;
        point.Station = 5.0f;
        point.LZA = "re";
        bool written = false;
        ASSERT_TRUE(writer.Store(row, point, written));
    }
    CMesspunktRow orphan;
    orphan.Bauleistung_ID = lot.Bauleistung_ID;
    orphan.LfdNr = 3;
    ASSERT_TRUE(AddPoint(*db, orphan));

    const auto result =
        ImportGaugeFile(*db, lot.Bauleistung_ID, FixtureBytes("gauge/positions.mit"));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(Rows(lot, result.sheets[0].sheetId).front().number, 1);
    EXPECT_THAT(Rows(lot, other.Aufmassblatt_ID),
                ElementsAre(RowView{7, 5.0f, "re", 4.0f, 0, 0, ""},
                            RowView{8, 5.0f, "re", 5.0f, 0, 0, ""}));
}

// Both lines share place and station, differ in their seventh field, and end up as values 1 and 2
// of a single row. 1e300 and the large negative number exceed float's range and are expected
// clamped to the largest finite float with their sign.
TEST_F(GaugeImportTest, HugeDepthsAreKeptAsTheLargestValue) {
    const auto lot = MakeLot();
    const auto result = ImportGaugeFile(*db, lot.Bauleistung_ID,
                                        "1;d;t;Nord:1 km1 m;1e300;S;D;L;\n"
                                        "2;d;t;Nord:1 km1 m;-99999999999999999999999e300;S;T;L;\n");
    ASSERT_TRUE(result.ok);
    const auto rows = Rows(lot, result.sheets[0].sheetId);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value1, std::numeric_limits<float>::max());
    EXPECT_EQ(rows[0].value2, -std::numeric_limits<float>::max());
}

// The first line, at 1 km 1 m, is valid in every case, so only the second line's station decides
// the outcome. Up to 9999 km in either direction is imported; 10000 km and beyond is refused with
// kStationLimitMessage, and no sheet or change to the lot is written.
TEST_F(GaugeImportTest, StationsTheTextsCannotShowAreRefused) {
    struct Case {
        const char* station;
        bool imported;
    };
    // The station texts show stations below 10,000 km; larger ones once widened the lot to
    // "-5 + 003 - 2147483648 + 000".
    const Case cases[] = {{"9999 km999 m", true},    {"-9999 km0 m", true},
                          {"10000 km0 m", false},    {"-10000 km0 m", false},
                          {"99999999 km0 m", false}, {"-99999999999 km0 m", false}};
    for (const auto& c : cases) {
        // Labels any failure with the station text being tried.
        SCOPED_TRACE(c.station);
        // A fresh lot per case, so each refused case is checked against its own untouched
        // stationing.
        const auto lot = MakeLot();
        prompter.messages.clear();
        const auto result = ImportGaugeFile(*db, lot.Bauleistung_ID,
                                            "1;d;t;Nord:1 km1 m;40;S;D;L;\n"
                                            "2;d;t;Nord:" +
                                                std::string(c.station) + ";40;S;D;L;\n");
        EXPECT_EQ(result.ok, c.imported);
        CBauleistung stored;
        ASSERT_TRUE(GetLot(*db, lot.Bauleistung_ID, stored));
        if (c.imported) {
            EXPECT_TRUE(prompter.messages.empty());
            continue;
        }
        EXPECT_THAT(prompter.Texts(), ElementsAre(kStationLimitMessage));
        EXPECT_EQ(CountSheets(*db, lot.Bauleistung_ID), 0);
        EXPECT_EQ(stored.Station_Anfang, lot.Station_Anfang);
        EXPECT_EQ(stored.Station_Ende, lot.Station_Ende);
    }
}
