/*
 * Checks SheetGrid, the editable table of one measurement sheet, and the free functions around it,
 * without a database: each test builds a lot record, a sheet and optional stored rows in memory.
 * FilledGrid sets the sheet before calling Fill, so the grid knows the station range when it lays
 * out rows. Assertions read cells back as display text through CellText, or as records through
 * MeasurementRows. The tests pin where each row kind (Default, Stored, Spare, ObjectMarker) lands,
 * how typed text is parsed and shown, how editing commands shift rows, and how new sheet ranges
 * fit into the gaps between existing sheets.
 */
#include "capture/SheetGrid.h"
#include "capture/SheetEditing.h"

#include <gtest/gtest.h>

namespace {

// A lot km 1.000 to 2.000, step 50 m, decimal notation, positions li ; mi ; re, with DS
// and BS (and TS, TS2 when asked).
SheetGridLot LotOf(int arrangement, int16_t step = 50, bool allLayers = false) {
    SheetGridLot lot;
    lot.lot.Bauleistung_ID = 1;
    lot.lot.Station_Anfang = 1.0f;
    lot.lot.Station_Ende = 2.0f;
    // The step is in metres; StepZeroWorksWithFiftyMetres shows that a step of 0 is read as 50 m.
    lot.lot.Station_Abstand = step;
    // LZA_Typ picks the row layout: 0 repeats every position at each station, while 1 and 2
    // advance one station per row (ArrangementsPlaceDefaultRows shows the exact position orders).
    lot.lot.LZA_Typ = arrangement;
    lot.lot.Deckschicht_ID = 1;
    lot.lot.Binderschicht_ID = 1;
    // Without these two layers, measuring systems that need TS or FS are not offered, which
    // MeasuringSystemOffersFollowTheLot relies on.
    if (allLayers) {
        lot.lot.Tragschicht_ID = 1;
        lot.lot.Tragschicht2_ID = 1;
    }
    // The positions are given directly rather than looked up, and every layout below cycles
    // through them in this order.
    lot.positions = {"li", "mi", "re"};
    return lot;
}

CAufmassblatt SheetOf(float start, float end) {
    CAufmassblatt sheet;
    sheet.Station_Anfang = start;
    sheet.Station_Ende = end;
    // The zeroed measuring types leave later input columns without a system, and such columns show
    // as disabled (see DerivedThicknessesAndTheirMarks).
    sheet.MessType3 = 0;
    sheet.MessType4 = 0;
    sheet.MessType5 = 0;
    return sheet;
}

// SetSheet must come before Fill, because Fill uses the sheet's range to lay out default rows and
// place the stored ones. rows is the row count asked for, and Fill exceeds it when stored rows
// need more room.
SheetGrid FilledGrid(SheetGridLot lot, float start, float end,
                     const std::vector<CMessung>& stored = {}, int rows = 12) {
    SheetGrid grid(std::move(lot));
    grid.SetSheet(SheetOf(start, end));
    grid.Fill(stored, rows);
    return grid;
}

// number goes to LfdNr; ds is kept in Schicht1 and dsbs, the combined DS and BS reading, in
// Schicht2.
CMessung StoredRow(float number, float station, const std::string& position, float ds, float dsbs) {
    CMessung row;
    row.LfdNr = number;
    row.Station = station;
    row.LZA = position;
    row.Schicht1 = ds;
    row.Schicht2 = dsbs;
    return row;
}

// Reads display text, so stations come back as "1,000" or as a ditto mark, and missing values come
// back as "#".
std::vector<std::string> Column(const SheetGrid& grid, int column, int count) {
    std::vector<std::string> texts;
    for (int r = 0; r < count; ++r)
        texts.push_back(grid.CellText(r, column));
    return texts;
}

TEST(SheetGridTest, TypedValues) {
    struct Case {
        const char* typed;
        float value;
        bool readable;
    } cases[] = {
        {"12,34", 12.3f, true},    {"12.34", 12.3f, true}, {"3.27", 3.2f, true},
        {"4.1", 4.1f, true},       {"#", -1.0f, true},     {"-5", 0.0f, true},
        {"", 0.0f, true},          {"abc", 0.0f, false},   {",5", 0.5f, true},
        {"1e400", 99999.9f, true},
    };
    // Values keep one decimal by cutting, not rounding ("3.27" gives 3.2). Comma and point both
    // mark decimals, and '#' means missing and is stored as -1. Negatives and empty text give 0,
    // "1e400" is capped at 99999.9, and only "abc" is unreadable.
    for (const auto& c : cases) {
        const TypedValue value = ParseTypedValue(c.typed);
        EXPECT_FLOAT_EQ(value.value, c.value) << c.typed;
        EXPECT_EQ(value.readable, c.readable) << c.typed;
    }
}

TEST(SheetGridTest, ValueCellsShowWhatIsStored) {
    // A sheet from 1.0 to 1.1 on a 50 m step gives stations 1,000, 1,050 and 1,100, with three
    // positions each.
    SheetGrid grid = FilledGrid(LotOf(0), 1.0f, 1.1f);
    EXPECT_TRUE(grid.SetCellText(0, kGridFirstValue, "12,34"));
    EXPECT_EQ(grid.CellText(0, kGridFirstValue), "12.3");
    grid.SetCellText(1, kGridFirstValue, "#");
    EXPECT_EQ(grid.CellText(1, kGridFirstValue), "#");
    grid.SetCellText(2, kGridFirstValue, "-5");
    // A negative number is readable but stored as 0, which shows as an empty cell.
    EXPECT_EQ(grid.CellText(2, kGridFirstValue), "");
    // Unreadable text is refused, and SetCellText reports this with false.
    EXPECT_FALSE(grid.SetCellText(3, kGridFirstValue, "abc"));
    // MeasurementRows returns the stored form: -1 for the missing mark and 0 for the negative.
    const auto rows = grid.MeasurementRows();
    EXPECT_FLOAT_EQ(rows[0].Schicht1, 12.3f);
    EXPECT_FLOAT_EQ(rows[1].Schicht1, -1.0f);
    EXPECT_FLOAT_EQ(rows[2].Schicht1, 0.0f);
}

TEST(SheetGridTest, ArrangementsPlaceDefaultRows) {
    const SheetGrid normal = FilledGrid(LotOf(0), 1.0f, 1.1f);
    // Layout 0 writes the station once per group and a ditto mark on the other positions: 1.000 +
    // 0.05 = 1.050 starts row 3, and 1.100 starts row 6.
    EXPECT_EQ(
        Column(normal, kGridStation, 7),
        (std::vector<std::string>{"1,000", "\"\"", "\"\"", "1,050", "\"\"", "\"\"", "1,100"}));
    EXPECT_EQ(Column(normal, kGridPosition, 4), (std::vector<std::string>{"li", "mi", "re", "li"}));
    // After the sheet's range only spare rows follow.
    EXPECT_EQ(normal.Row(9).kind, SheetRowKind::Spare);
    EXPECT_EQ(normal.CellText(9, kGridStation), "");

    // Layout 2 puts a new station on each row and walks the positions back and forth: li, mi, re,
    // mi, li, mi.
    const SheetGrid upDown = FilledGrid(LotOf(2), 1.0f, 1.3f);
    EXPECT_EQ(Column(upDown, kGridStation, 5),
              (std::vector<std::string>{"1,000", "1,050", "1,100", "1,150", "1,200"}));
    EXPECT_EQ(Column(upDown, kGridPosition, 6),
              (std::vector<std::string>{"li", "mi", "re", "mi", "li", "mi"}));

    // Layout 1 also moves one station per row but restarts the position cycle, so row 3 is li
    // again at 1.000 + 3 × 0.05 = 1.150.
    const SheetGrid onePerStation = FilledGrid(LotOf(1), 1.0f, 1.3f);
    EXPECT_EQ(Column(onePerStation, kGridPosition, 4),
              (std::vector<std::string>{"li", "mi", "re", "li"}));
    EXPECT_EQ(onePerStation.CellText(3, kGridStation), "1,150");
}

TEST(SheetGridTest, StepZeroWorksWithFiftyMetres) {
    // Step returns kilometres, so the 50 m fallback reads 0.05.
    SheetGrid grid(LotOf(0, 0));
    EXPECT_DOUBLE_EQ(grid.Step(), 0.05);
}

TEST(SheetGridTest, StoredRowsTakeTheirPlacesAndNoneIsLost) {
    const std::vector<CMessung> stored = {
        StoredRow(1, 1.0f, "li", 4.0f, 12.0f),
        StoredRow(2, 1.0f, "re", 4.2f, 12.5f),
        // Off the step grid: shown once the running station has passed it.
        StoredRow(3, 1.023f, "li", 3.9f, 11.0f),
        StoredRow(4, 1.05f, "mi", 4.1f, 12.1f),
    };
    const SheetGrid grid = FilledGrid(LotOf(0), 1.0f, 1.1f, stored, 20);
    // Stored rows take the slot of their station and position. Number 2 (re at 1.000) lands in row
    // 2, so row 1 stays a default mi row without a number, and number 3 at 1.023 is placed after
    // the 1.000 group, ahead of 1,050.
    EXPECT_EQ(Column(grid, kGridNumber, 6), (std::vector<std::string>{"1", "", "2", "3", "", "4"}));
    EXPECT_EQ(grid.Row(1).kind, SheetRowKind::Default);
    EXPECT_EQ(Column(grid, kGridStation, 6),
              (std::vector<std::string>{"1,000", "\"\"", "\"\"", "1,023", "1,050", "\"\""}));
    // Each stored row must appear exactly once as a Stored row, however many default slots
    // surround it.
    int storedRows = 0;
    for (const auto& row : grid.Rows())
        storedRows += row.kind == SheetRowKind::Stored;
    EXPECT_EQ(storedRows, 4);
    // Even a grid too short for the range keeps every stored row.
    const SheetGrid shortGrid = FilledGrid(LotOf(0), 1.0f, 1.1f, stored, 2);
    int kept = 0;
    for (const auto& row : shortGrid.Rows())
        kept += row.kind == SheetRowKind::Stored;
    EXPECT_EQ(kept, 4);
}

TEST(SheetGridTest, ObjectMarkersWhereObjectsStart) {
    SheetGridLot lot = LotOf(0);
    CBLObjekt bridge;
    bridge.Name = "Brücke";
    bridge.Station_Anfang = 1.05f;
    CBLObjekt outside;
    outside.Name = "woanders";
    outside.Station_Anfang = 1.5f;
    lot.objects = {bridge, outside};
    // Only the object starting at 1.05 lies inside 1.0 to 1.1. Its marker takes row 3, in front of
    // the li row at 1,050, which therefore shows a ditto mark.
    const SheetGrid grid = FilledGrid(lot, 1.0f, 1.1f);
    EXPECT_EQ(grid.Row(3).kind, SheetRowKind::ObjectMarker);
    EXPECT_EQ(grid.CellText(3, kGridNumber), "-");
    EXPECT_EQ(grid.CellText(3, kGridRemark), "Brücke");
    EXPECT_EQ(grid.CellText(3, kGridStation), "1,050");
    EXPECT_EQ(grid.CellText(4, kGridStation), "\"\"");
    // Marker rows carry no values: their value cells are both read-only and greyed out.
    EXPECT_FALSE(grid.CellEditable(3, kGridFirstValue));
    EXPECT_TRUE(grid.CellDisabled(3, kGridFirstValue));
    // The object at 1.5 lies outside the sheet and produces no marker anywhere.
    for (const auto& row : grid.Rows())
        EXPECT_NE(row.remark, "woanders");
}

TEST(SheetGridTest, DerivedThicknessesAndTheirMarks) {
    SheetGridLot lot = LotOf(0);
    lot.lot.SpAuswertung = 1; // Schleswig-Holstein
    lot.lot.Soll_Deckschicht = 4.0f;
    SheetGrid grid = FilledGrid(lot, 1.0f, 1.1f);
    grid.SetCellText(0, kGridFirstValue, "5,0");
    grid.SetCellText(0, kGridFirstValue + 1, "13");
    // Under this evaluation setting the DS cell shows a starred value other than the typed 5.0. BS
    // is the second reading minus the first, 13 - 5.0 = 8.0.
    EXPECT_EQ(grid.CellText(0, kGridDS), "* 4,8");
    EXPECT_EQ(grid.CellText(0, kGridBS), "8.0");
    // A DS below its single-value limit is red, a full one is not.
    grid.SetCellText(1, kGridFirstValue, "2.0");
    EXPECT_TRUE(grid.CellRed(1, kGridDS));
    EXPECT_FALSE(grid.CellRed(0, kGridDS));
    // Columns without a measuring system are disabled.
    EXPECT_TRUE(grid.CellDisabled(0, kGridFirstValue + 2));
    EXPECT_FALSE(grid.CellEditable(0, kGridFirstValue + 2));
    // A station outside the sheet is red.
    grid.SetCellText(2, kGridStation, "1+23");
    EXPECT_EQ(grid.CellText(2, kGridStation), "1,023");
    // "1,5" parses as km 1.500, beyond the sheet end of 1.1.
    grid.SetCellText(2, kGridStation, "1,5");
    EXPECT_TRUE(grid.CellRed(2, kGridStation));
}

TEST(SheetGridTest, RowsWithoutPositionAreNotSaved) {
    // On a one-station sheet, rows 0 to 2 are li, mi and re at 1.000, and the rows after them are
    // spare rows.
    SheetGrid grid = FilledGrid(LotOf(0), 1.0f, 1.0f);
    grid.SetCellText(0, kGridPosition, "");
    grid.SetCellText(0, kGridFirstValue, "4");
    grid.SetCellText(5, kGridFirstValue, "4"); // a spare row with a value
    const auto rows = grid.MeasurementRows();
    // Row 0 lost its position and the spare row has none, so only mi and re come back, even though
    // both dropped rows carry a value.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].LZA, "mi");
    // A ditto mark takes the station from above.
    EXPECT_FLOAT_EQ(rows[1].Station, 1.0f);
}

TEST(SheetGridTest, FillDownInTheStationColumn) {
    SheetGrid grid = FilledGrid(LotOf(0), 1.0f, 1.0f);
    for (int r = 0; r < 8; ++r)
        grid.SetCellText(r, kGridStation, r == 0 ? "1,000" : "");
    // Filling down from row 0 over the emptied station column rebuilds the default pattern: a new
    // station every three rows, with ditto marks in between.
    grid.FillDown(0, 7, kGridStation, kGridStation);
    EXPECT_EQ(Column(grid, kGridStation, 8),
              (std::vector<std::string>{"1,000", "\"\"", "\"\"", "1,050", "\"\"", "\"\"", "1,100",
                                        "\"\""}));
    // The filled rows are numbered in order from 1.
    EXPECT_EQ(Column(grid, kGridNumber, 3), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(SheetGridTest, FillDownPositionsAndValues) {
    SheetGrid grid = FilledGrid(LotOf(0), 1.0f, 1.0f);
    grid.SetCellText(0, kGridPosition, "re");
    grid.SetCellText(1, kGridPosition, "li");
    for (int r = 2; r < 6; ++r)
        grid.SetCellText(r, kGridPosition, "");
    grid.SetCellText(0, kGridFirstValue, "4,5");
    // Fill-down repeats the two given positions as a pattern (re, li, re, li) and copies the
    // single value 4,5 into every row. The range spans the columns from position to the first
    // value.
    grid.FillDown(0, 5, kGridPosition, kGridFirstValue);
    EXPECT_EQ(Column(grid, kGridPosition, 6),
              (std::vector<std::string>{"re", "li", "re", "li", "re", "li"}));
    EXPECT_EQ(Column(grid, kGridFirstValue, 6), std::vector<std::string>(6, "4.5"));
}

TEST(SheetGridTest, CopyThenInsertGivesExactCopies) {
    const std::vector<CMessung> stored = {StoredRow(1, 1.0f, "li", 4.0f, 12.0f),
                                          StoredRow(2, 1.0f, "mi", -1.0f, 12.5f)};
    SheetGrid grid = FilledGrid(LotOf(0), 1.0f, 1.0f, stored);
    // The copied text is tab-separated, and its header line starts with Nr., Station and Lage.
    const std::string text = grid.CopyRowsText({0, 1});
    EXPECT_EQ(text.substr(0, text.find('\n')).rfind("Nr.\tStation\tLage\t", 0), 0u);
    const std::vector<std::string> before0 = Column(grid, kGridFirstValue, 2);
    // Inserting at row 2 skips the header and returns the number of rows inserted. Each copy
    // matches its source from the station column to the last, including the '#' of the missing
    // value.
    ASSERT_EQ(grid.InsertRowsFromText(2, text), 2);
    for (int c = kGridStation; c < kSheetGridColumns; ++c)
        for (int r = 0; r < 2; ++r)
            EXPECT_EQ(grid.CellText(r + 2, c), grid.CellText(r, c)) << r << "/" << c;
    EXPECT_EQ(Column(grid, kGridFirstValue, 2), before0);
    // Rows from a spreadsheet carry no header; a short line ends the paste.
    const std::string calc =
        "5\t1,050\tre\t4\t12\t\t\t\t\t\t\t\t\tvon Calc\nkurz\tzeile\n9\t1,1\tli\t"
        "1\t1\t\t\t\t\t\t\t\t\t\n";
    // The second line has only two fields, so reading stops there and the third line is never
    // inserted; the call returns 1.
    EXPECT_EQ(grid.InsertRowsFromText(0, calc), 1);
    EXPECT_EQ(grid.CellText(0, kGridRemark), "von Calc");
    // The 14th field lands in the remark column, and "12" goes to the second input column, shown
    // with one decimal.
    EXPECT_EQ(grid.CellText(0, kGridFirstValue + 1), "12.0");
}

TEST(SheetGridTest, DeleteDuplicateAndEmptyRows) {
    SheetGrid grid = FilledGrid(LotOf(0), 1.0f, 1.1f);
    grid.SetCellText(1, kGridFirstValue, "7");
    // DuplicateRow(1, 2) adds two copies after row 1, so rows 1 to 3 all hold 7.0.
    grid.DuplicateRow(1, 2);
    EXPECT_EQ(Column(grid, kGridFirstValue, 4),
              (std::vector<std::string>{"", "7.0", "7.0", "7.0"}));
    // Deleting rows 1 and 2 leaves the last copy as row 1, and the numbers close up to 1, 2, 3.
    grid.DeleteRows({1, 2});
    EXPECT_EQ(Column(grid, kGridFirstValue, 3), (std::vector<std::string>{"", "7.0", ""}));
    EXPECT_EQ(Column(grid, kGridNumber, 3), (std::vector<std::string>{"1", "2", "3"}));

    // Rows at 1,000 (rows 0..2) and 1,050 (3..5): two new rows in front of 1,050 make one
    // group of three halfway between.
    SheetGrid gaps = FilledGrid(LotOf(0), 1.0f, 1.1f);
    // Two rows asked for in front of row 4, inside the 1,050 group, are rounded up to one full
    // group of three. The new group sits halfway at (1.000 + 1.050) / 2 = 1.025 and writes its
    // station on every row.
    EXPECT_EQ(gaps.InsertEmptyRows(4, 2), 3);
    EXPECT_EQ(
        Column(gaps, kGridStation, 7),
        (std::vector<std::string>{"1,000", "\"\"", "\"\"", "1,025", "1,025", "1,025", "1,050"}));
    EXPECT_EQ(Column(gaps, kGridPosition, 6),
              (std::vector<std::string>{"li", "mi", "re", "li", "mi", "re"}));
}

TEST(SheetGridTest, NewSheetRanges) {
    CBauleistung lot;
    lot.Station_Anfang = 1.0f;
    lot.Station_Ende = 2.0f;
    auto sheet = [](int32_t id, float start, float end) {
        CAufmassblatt s;
        s.Aufmassblatt_ID = id;
        s.Station_Anfang = start;
        s.Station_Ende = end;
        return s;
    };
    StationRange range;
    // With no sheets, the new range begins at the lot start.
    ASSERT_TRUE(NewSheetRange(lot, {}, 0.05, range));
    EXPECT_FLOAT_EQ(range.start, 1.0f);
    // After a sheet ending at 1.5, the next one starts one step later (1.5 + 0.05 = 1.55) and runs
    // to the lot end.
    ASSERT_TRUE(NewSheetRange(lot, {sheet(0, 1.0f, 1.5f)}, 0.05, range));
    EXPECT_FLOAT_EQ(range.start, 1.55f);
    EXPECT_FLOAT_EQ(range.end, 2.0f);
    // The last sheet reaches the end: the gap in front of the second sheet is taken.
    ASSERT_TRUE(NewSheetRange(lot, {sheet(0, 1.0f, 1.2f), sheet(1, 1.6f, 2.0f)}, 0.05, range));
    // The gap is bounded by 1.2 + 0.05 = 1.25 and 1.6 - 0.05 = 1.55.
    EXPECT_FLOAT_EQ(range.start, 1.25f);
    EXPECT_FLOAT_EQ(range.end, 1.55f);
    // Every station covered.
    EXPECT_FALSE(NewSheetRange(lot, {sheet(0, 1.0f, 2.0f)}, 0.05, range));

    // The sheet with the same key is left out of its own limits, so only its neighbours, ending at
    // 1.2 and starting at 1.6, bound it. ClampStart and ClampEnd then pull values outside that
    // range to its edges.
    const StationRange allowed =
        AllowedRange(sheet(1, 1.3f, 1.4f), lot,
                     {sheet(0, 1.0f, 1.2f), sheet(1, 1.3f, 1.4f), sheet(2, 1.6f, 2.0f)}, 0.05);
    EXPECT_FLOAT_EQ(allowed.start, 1.25f);
    EXPECT_FLOAT_EQ(allowed.end, 1.55f);
    EXPECT_FLOAT_EQ(ClampStart(1.1f, allowed), 1.25f);
    EXPECT_FLOAT_EQ(ClampEnd(1.9f, allowed), 1.55f);
}

TEST(SheetGridTest, MeasuringSystemOffersFollowTheLot) {
    SheetGridLot lot = LotOf(0);
    CAufmassblatt sheet = SheetOf(1.0f, 1.1f); // masks 1, 3, 0, 0, 0
    std::vector<std::string> offered;
    for (const auto& system : MeasuringSystemOffers(lot.lot, sheet, 1))
        offered.push_back(system.text);
    // DS+BS is taken by column 2; systems with TS or FS need layers the lot lacks.
    EXPECT_EQ(offered, (std::vector<std::string>{"nicht gemessen", "DS", "BS"}));
    EXPECT_TRUE(InputColumnEnabled(lot.lot, 2));
    EXPECT_FALSE(InputColumnEnabled(lot.lot, 3));
    // SpAuswertung 2 adds the note on '*' to the hint, while 3 gives only the '#' sentence.
    lot.lot.SpAuswertung = 2;
    EXPECT_EQ(SheetHintText(lot.lot), "Bitte '#' für fehlende Messwerte eintragen, '*' = "
                                      "Spezielle Behandlung der Einbau- und Schichtdicke (LSA)");
    lot.lot.SpAuswertung = 3;
    EXPECT_EQ(SheetHintText(lot.lot), "Bitte '#' für fehlende Messwerte eintragen");
    // DeviceTypeText joins the first and fourth fields with a comma and a space, and the empty
    // fields add nothing.
    CGeraetetyp device{"MIT-SCAN", 1, "", "01.02.2026", ""};
    EXPECT_EQ(DeviceTypeText(device), "MIT-SCAN, 01.02.2026");
}

} // namespace
