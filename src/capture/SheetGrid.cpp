/*
 * Holds the widget-free model of the measurement-sheet grid and derives everything shown in its
 * cells. The rows live in rows_, the sheet set through SetSheet supplies the station range and the
 * input masks, and lot_ supplies the station step and the lateral positions. Derived thickness
 * columns are never stored: each request turns the row into a CMessung and evaluates it. Station
 * cells may hold the ditto mark, so any station lookup walks upward to the nearest row with a real
 * station text. MeasurementRows converts the finished grid back into records for saving.
 */
#include "capture/SheetGrid.h"

#include "base/Strings.h"
#include "evaluation/Regulations.h"
#include "evaluation/SheetPreparation.h"
#include "records/LayerValue.h"
#include "records/SheetValueText.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Typed values beyond this are taken as this (a thickness in cm, far above any real one).
constexpr double kLargestValue = 99999.9;

// Input columns 3..7 map to values[0..4] through column - kGridFirstValue.
bool IsInputColumn(int column) {
    return column >= kGridFirstValue && column <= kGridLastValue;
}

bool IsDerivedColumn(int column) {
    return column >= kGridFS && column <= kGridDS;
}

// Derived columns 8..12 show FS, TS1, TS2, BS, DS.
unsigned LayerOfDerivedColumn(int column) {
    // Callers pass only columns that IsDerivedColumn accepts, since the index runs 0..4 for
    // columns 8..12.
    static constexpr unsigned layers[] = {FS, TS, TS2, BS, DS};
    return layers[column - kGridFS];
}

// Gives the index into limits_ for a layer; DS and any layer not listed fall to kColumnDS.
int EvaluationColumnOfLayer(unsigned layer) {
    switch (layer) {
    case FS:
        return kColumnFS;
    case TS:
        return kColumnTS;
    case TS2:
        return kColumnTS2;
    case BS:
        return kColumnBS;
    default:
        return kColumnDS;
    }
}

// Allows leading blanks, one sign and one decimal separator before a required digit, so "-.5" and
// " ,7" pass while "abc" and "." fail.
bool HasNumberStart(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    if (i < text.size() && (text[i] == '.' || text[i] == ','))
        ++i;
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
}

} // namespace

// Empty text reads as 0 and "#" as missing, both readable. Text that does not start like a number
// is unreadable and stores 0. Otherwise a decimal comma becomes a dot, so "4,17" gives 4.17, then
// 41.7000001, which is cut to 41 and gives 4.1.
TypedValue ParseTypedValue(const std::string& typed) {
    const std::string text = Trim(typed);
    if (text.empty())
        return {0, true};
    if (text == "#")
        return {kMissingValue, true};
    if (!HasNumberStart(text))
        return {0, false};
    double value = ParseNumber(ReplaceAll(text, ",", "."));
    // Zero, negatives such as "-3" and NaN all store 0 but still count as readable.
    if (!(value > 0))
        return {0, true};
    // For example, 123456 is stored as 99999.9.
    value = std::min(value, kLargestValue);
    // Cut, not rounded, to one decimal; the small addend keeps 4.1 from becoming 4.0.
    value = std::trunc(value * 10 + 1e-7) / 10;
    return {static_cast<float>(value), true};
}

// format_ and limits_ read lot_.lot after the move, which works because lot_ is declared before
// them. An empty position scheme gets one empty position, so the code that divides or takes
// remainders by the position count never sees zero.
SheetGrid::SheetGrid(SheetGridLot lot)
    : lot_(std::move(lot)), format_(StationFormatOf(lot_.lot)),
      limits_(SetUpColumnBlocks(lot_.lot)) {
    if (lot_.positions.empty())
        lot_.positions.emplace_back();
}

// For example, a Station_Abstand of 25 gives 0.025 km, and 0 gives 0.05.
double SheetGrid::Step() const {
    if (format_.profileNumbers)
        return 1.0;
    const int metres = lot_.lot.Station_Abstand > 0 ? lot_.lot.Station_Abstand : 50;
    return metres / 1000.0;
}

int SheetGrid::GridRowCount(int lotPointCount, int storedRowCount) const {
    const double span = std::fabs(static_cast<double>(sheet_.Station_Ende) - sheet_.Station_Anfang);
    const double step = Step();
    // Counts stations including both ends: a span of 0.1 with a step of 0.05 gives floor(3.008) =
    // 3. The 0.0004 keeps a span that divides exactly from losing its last station to float error.
    double stations = std::floor((span + 0.0004 + step) / step);
    if (!std::isfinite(stations) || stations < 0)
        stations = 0;
    const double grid =
        std::min(stations * static_cast<double>(lot_.positions.size()), double{kMaxGridRows});
    // The larger of the station-by-position count and the lot's point count, both capped at
    // kMaxGridRows. For example, 3 stations times 2 positions gives 6, and 6 plus 4 stored rows
    // plus 100 spare rows gives 110.
    const int rows = std::max(static_cast<int>(grid), std::min(lotPointCount, kMaxGridRows));
    return rows + storedRowCount + 100;
}

float SheetGrid::DerivedValue(int row, unsigned layer, bool& capped) const {
    const CMessung measurement = AsMeasurement(Row(row));
    capped = false;
    // Only the DS path can set `capped`; the lot matters only for this layer.
    if (layer == DS)
        return SurfaceCourseValue(measurement, sheet_, lot_.lot, capped);
    return LayerValue(measurement, sheet_, layer);
}

std::string SheetGrid::DerivedText(int row, int column) const {
    const SheetGridRow& content = Row(row);
    // Object marker rows show no derived thickness.
    if (content.kind == SheetRowKind::ObjectMarker)
        return {};
    const CMessung measurement = AsMeasurement(content);
    const unsigned layer = LayerOfDerivedColumn(column);
    if (layer == DS)
        return SurfaceCourseText(measurement, sheet_, lot_.lot);
    return SheetValueText(LayerValue(measurement, sheet_, layer));
}

CMessung SheetGrid::AsMeasurement(const SheetGridRow& row) const {
    // A stored row starts from its stored record, so fields the grid does not show are kept. A new
    // row gets LfdNr -1. The station is not set here; MeasurementRows adds it.
    CMessung measurement = row.fromStore ? row.stored : CMessung{};
    if (!row.fromStore)
        measurement.LfdNr = -1; // a row the store has not seen yet
    for (int column = 1; column <= 5; ++column)
        measurement.SetValue(column, row.values[static_cast<size_t>(column - 1)]);
    measurement.LZA = row.position;
    measurement.Bemerkungen = row.remark;
    return measurement;
}

std::string SheetGrid::CellText(int row, int column) const {
    const SheetGridRow& content = Row(row);
    switch (column) {
    case kGridNumber:
        return content.number;
    case kGridStation:
        return content.station;
    case kGridPosition:
        return content.position;
    case kGridRemark:
        return content.remark;
    default:
        break;
    }
    // Marker rows show blank input cells even if their values are nonzero.
    if (IsInputColumn(column))
        return content.kind == SheetRowKind::ObjectMarker
                   ? std::string()
                   : SheetValueText(content.values[static_cast<size_t>(column - kGridFirstValue)]);
    if (IsDerivedColumn(column))
        return DerivedText(row, column);
    return {};
}

bool SheetGrid::CellEditable(int row, int column) const {
    // Marker rows are wholly read-only. Number and derived columns are never editable.
    if (Row(row).kind == SheetRowKind::ObjectMarker)
        return false;
    if (column == kGridStation || column == kGridPosition || column == kGridRemark)
        return true;
    return IsInputColumn(column) && !CellDisabled(row, column);
}

bool SheetGrid::CellDisabled(int row, int column) const {
    if (!IsInputColumn(column))
        return false;
    // Masks count from 1, so column 3 checks MessType(1). A mask of 0 disables the column.
    return Row(row).kind == SheetRowKind::ObjectMarker ||
           sheet_.MessType(column - kGridFirstValue + 1) == 0;
}

bool SheetGrid::StationOutsideSheet(float station) const {
    const float low = std::min(sheet_.Station_Anfang, sheet_.Station_Ende);
    const float high = std::max(sheet_.Station_Anfang, sheet_.Station_Ende);
    // Works whichever of the start and end is larger, with a tolerance of 0.0004 on both sides.
    return station < low - 0.0004f || station > high + 0.0004f;
}

bool SheetGrid::CellRed(int row, int column) const {
    const SheetGridRow& content = Row(row);
    if (column == kGridStation) {
        // Empty and ditto station cells are never red.
        if (content.station.empty() || content.station == kGridDittoMark)
            return false;
        return StationOutsideSheet(ParseStation(content.station));
    }
    if (!IsDerivedColumn(column) || content.kind == SheetRowKind::ObjectMarker)
        return false;
    const unsigned layer = LayerOfDerivedColumn(column);
    bool capped = false;
    const float value = DerivedValue(row, layer, capped);
    const auto& limit = limits_[static_cast<size_t>(EvaluationColumnOfLayer(layer))].limit;
    // Red only for a positive value below a limit that is set, so empty cells (0) and missing
    // cells (-1) are never red.
    return value > 0 && !limit.empty() && value < ParseNumber(limit);
}

bool SheetGrid::SetCellText(int row, int column, const std::string& typed) {
    // at() throws std::out_of_range for a row outside the grid.
    SheetGridRow& content = rows_.at(static_cast<size_t>(row));
    const std::string text = Trim(typed);
    switch (column) {
    case kGridStation:
        // An empty text clears the cell. Both the ditto mark and a single quote mark store the
        // ditto mark. Any other text is parsed and rewritten in the sheet's station format.
        if (text.empty() || text == kGridDittoMark || text == "\"")
            content.station = text.empty() ? std::string() : std::string(kGridDittoMark);
        else
            content.station = FormatStation(ParseStation(text), format_);
        return true;
    case kGridPosition:
        content.position = text;
        return true;
    case kGridRemark:
        // The remark keeps its untrimmed text.
        content.remark = typed;
        return true;
    default:
        break;
    }
    if (!IsInputColumn(column) || content.kind == SheetRowKind::ObjectMarker)
        return true;
    const TypedValue value = ParseTypedValue(text);
    content.values[static_cast<size_t>(column - kGridFirstValue)] = value.value;
    return value.readable;
}

bool SheetGrid::StationAt(int row, float& station, int* from) const {
    // Starts at `row`, clamped to the last row, and walks upward. `from` receives the index of the
    // row where the station was found.
    for (int r = std::min(row, RowCount() - 1); r >= 0; --r) {
        const std::string& text = Row(r).station;
        if (!text.empty() && text != kGridDittoMark) {
            station = ParseStation(text);
            if (from)
                *from = r;
            return true;
        }
    }
    return false;
}

std::vector<CMessung> SheetGrid::MeasurementRows() const {
    std::vector<CMessung> rows;
    for (int r = 0; r < RowCount(); ++r) {
        const SheetGridRow& content = Row(r);
        // Rows without a lateral position are not saved, even if they hold values.
        if (content.kind == SheetRowKind::ObjectMarker || content.position.empty())
            continue;
        CMessung measurement = AsMeasurement(content);
        float station = 0;
        // With no station at or above the row, the station stays 0.
        StationAt(r, station);
        measurement.Station = station;
        rows.push_back(std::move(measurement));
    }
    return rows;
}

void SheetGrid::RenumberRows() {
    // Overwrites the stored LfdNr text and the "-" of marker rows with grid positions as text,
    // starting at "1".
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i].number = std::to_string(i + 1);
}
