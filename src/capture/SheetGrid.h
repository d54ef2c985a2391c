#pragma once

#include "evaluation/ColumnBlocks.h"
#include "records/LotRecords.h"
#include "records/SheetRecords.h"
#include "records/Stationing.h"

#include <array>
#include <string>
#include <vector>

// The grid of the measurement-sheet editor without widgets: one row per grid line, the
// cells as the user sees them, and the row commands of the editor's context menu.

// Columns: 0 number, 1 station, 2 lateral position, 3..7 input values (Schicht1..5),
// 8..12 derived thicknesses FS, TS1, TS2, BS, DS, 13 remark.
inline constexpr int kSheetGridColumns = 14;
enum SheetGridColumn : int {
    kGridNumber = 0,
    kGridStation = 1,
    kGridPosition = 2,
    kGridFirstValue = 3,
    kGridLastValue = 7,
    kGridFS = 8,
    kGridTS = 9,
    kGridTS2 = 10,
    kGridBS = 11,
    kGridDS = 12,
    kGridRemark = 13,
};

// Shown in a station cell whose station equals that of the row above.
inline constexpr const char* kGridDittoMark = "\"\"";

enum class SheetRowKind { Stored, Default, ObjectMarker, Spare };

struct SheetGridRow {
    SheetRowKind kind = SheetRowKind::Spare;
    std::string number;
    std::string station; // a station text, the ditto mark or empty
    std::string position;
    std::array<float, 5> values{}; // -1 missing, 0 empty
    std::string remark;
    // The stored row this grid row came from: its heights and LageZurAchse go with it when
    // the sheet is saved, wherever the row then stands.
    bool fromStore = false;
    CMessung stored;
};

// What a typed value means: -1 for "#", else the number cut to one decimal, never below 0.
// `readable` is false when the text holds no number at all (it then stores 0).
struct TypedValue {
    float value = 0;
    bool readable = true;
};
TypedValue ParseTypedValue(const std::string& text);

// What the grid knows of the lot it belongs to.
struct SheetGridLot {
    CBauleistung lot;
    std::vector<std::string> positions; // the lot's lateral-position scheme, split
    std::vector<CBLObjekt> objects;     // sorted by start station
};

class SheetGrid {
public:
    explicit SheetGrid(SheetGridLot lot);

    const CBauleistung& Lot() const { return lot_.lot; }
    const std::vector<std::string>& Positions() const { return lot_.positions; }
    // The sheet whose masks and range the grid uses.
    const CAufmassblatt& Sheet() const { return sheet_; }
    void SetSheet(const CAufmassblatt& sheet) { sheet_ = sheet; }
    void SetMask(int inputColumn, uint8_t mask) { sheet_.SetMessType(inputColumn, mask); }

    // The step between two stations: Station_Abstand in km (50 m when it is 0 or less), or 1
    // for profile numbers.
    double Step() const;
    StationFormat Format() const { return format_; }

    // The grid rows for a sheet range: stations x positions (at least the lot's point count),
    // plus the stored rows, plus 100 spare rows; at most kMaxGridRows plus the stored rows.
    static constexpr int kMaxGridRows = 20000;
    int GridRowCount(int lotPointCount, int storedRowCount) const;
    // Fills `rowCount` rows from the sheet's stored rows (in LfdNr order) with default rows,
    // object markers and spare rows. Every stored row ends up in the grid.
    void Fill(const std::vector<CMessung>& storedRows, int rowCount);

    int RowCount() const { return static_cast<int>(rows_.size()); }
    const SheetGridRow& Row(int row) const { return rows_.at(static_cast<size_t>(row)); }
    const std::vector<SheetGridRow>& Rows() const { return rows_; }
    void SetRows(std::vector<SheetGridRow> rows) { rows_ = std::move(rows); }
    void SetRow(int row, SheetGridRow content) { rows_.at(static_cast<size_t>(row)) = content; }

    std::string CellText(int row, int column) const;
    // Station, value and remark cells; not in object marker rows nor in unmeasured columns.
    bool CellEditable(int row, int column) const;
    // Input cells that take no value (shown with the disabled background).
    bool CellDisabled(int row, int column) const;
    // A station outside the sheet's range; a derived thickness below its single-value limit.
    bool CellRed(int row, int column) const;

    // Takes a typed text into a cell as the editor stores it; false for a value text that
    // held no number (stored as 0).
    bool SetCellText(int row, int column, const std::string& text);

    // The rows the grid would save: every row with a lateral position that is no object
    // marker, in grid order, with the station (from the nearest row above for a ditto mark
    // or an empty cell), position, values, remark and the carried heights.
    std::vector<CMessung> MeasurementRows() const;

    // Context-menu commands. Row indices count data rows from 0.
    void FillDown(int r1, int r2, int c1, int c2);
    std::string CopyRowsText(const std::vector<int>& rows) const;
    // Inserts clipboard rows in front of `before`; returns how many were inserted.
    int InsertRowsFromText(int before, const std::string& text);
    void DeleteRows(const std::vector<int>& rows);
    // Inserts `count` rows (rounded up to whole position groups) with intermediate stations
    // in front of the nearest row at or above `first` that has a station; returns how many.
    int InsertEmptyRows(int first, int count);
    // `count` copies of row `row` directly below it.
    void DuplicateRow(int row, int count);

private:
    float DerivedValue(int row, unsigned layer, bool& capped) const;
    std::string DerivedText(int row, int column) const;
    CMessung AsMeasurement(const SheetGridRow& row) const;
    // The station of row `row` or the nearest row above with a station text; false if none.
    bool StationAt(int row, float& station, int* from = nullptr) const;
    bool StationOutsideSheet(float station) const;
    double AdvanceStation(double station, int steps, bool upward) const;
    // Numbers every row by its grid position (1 for the first), as after every row command.
    void RenumberRows();

    SheetGridLot lot_;
    CAufmassblatt sheet_;
    StationFormat format_;
    ColumnBlocks limits_;
    std::vector<SheetGridRow> rows_;
};
