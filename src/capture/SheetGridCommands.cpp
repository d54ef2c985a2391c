/*
 * Runs the context-menu row commands, each of which rewrites rows_ in place and ends with
 * RenumberRows. These commands fill stations, positions or values downward, copy rows as
 * tab-separated text and paste them back, delete rows, insert rows with intermediate stations, and
 * duplicate a row. Station arithmetic uses Step and format_, so results follow the lot's spacing
 * and its station or profile-number format. The filling commands leave object marker rows
 * untouched. Pasted text uses the 14-column layout of CellText, and may start with the header row
 * that CopyRowsText writes.
 */
#include "base/Strings.h"
#include "capture/SheetGrid.h"

#include <algorithm>
#include <cmath>
#include <set>

// The row commands of the grid's context menu. Each ends by numbering the rows by their
// grid position, as the editor shows them after any row command.

namespace {

// The first header row of the grid, the first line of copied rows.
const char* const kHeaderRow[kSheetGridColumns] = {
    "Nr.",
    "Station",
    "Lage",
    "Messwert Eingabe [cm] ('#' für fehlende Messw.)",
    "",
    "",
    "",
    "",
    "Berechnete Werte [cm]",
    "",
    "",
    "",
    "",
    "Bemerkungen"};

// An empty cell or a ditto mark means the station comes from a row above.
bool HasStation(const std::string& text) {
    return !text.empty() && text != kGridDittoMark;
}

} // namespace

double SheetGrid::AdvanceStation(double station, int steps, bool upward) const {
    // For example, 1.2 plus one step of 0.05 gives 1.25 after rounding to three decimals (metres).
    // Profile numbers round to whole numbers.
    const double moved = station + (upward ? steps : -steps) * Step();
    return format_.profileNumbers ? std::round(moved) : std::round(moved * 1000) / 1000;
}

void SheetGrid::FillDown(int r1, int r2, int c1, int c2) {
    // Nothing happens for a negative start or a range that is a single row after clipping to the
    // grid.
    r2 = std::min(r2, RowCount() - 1);
    if (r1 < 0 || r2 <= r1)
        return;
    const int positions = static_cast<int>(lot_.positions.size());
    for (int c = c1; c <= c2; ++c) {
        if (c == kGridStation) {
            float first = 0;
            // The station comes from r1 or the nearest row above it. With none, the station column
            // is skipped.
            if (!StationAt(r1, first))
                continue;
            double station = first;
            // The first data row counts as grid row 3 behind the three header rows.
            int counter = (r1 + 1) % positions;
            std::string previous = FormatStation(first, format_);
            for (int r = r1 + 1; r <= r2; ++r) {
                const std::string text = FormatStation(static_cast<float>(station), format_);
                // Marker rows keep their station text but still count toward the ditto comparison.
                if (Row(r).kind != SheetRowKind::ObjectMarker)
                    rows_[static_cast<size_t>(r)].station =
                        text == previous ? std::string(kGridDittoMark) : text;
                previous = text;
                if (++counter == positions) {
                    counter = 0;
                    station = AdvanceStation(station, 1, true);
                }
            }
        } else if (c == kGridPosition) {
            std::vector<std::string> cycle;
            int r = r1;
            // The cycle is the run of non-empty positions starting at r1. For example, A, B
            // followed by empty rows fills A, B, A, B and so on.
            for (; r <= r2 && !Row(r).position.empty(); ++r)
                cycle.push_back(Row(r).position);
            for (size_t i = 0; !cycle.empty() && r <= r2; ++r, ++i)
                if (Row(r).kind != SheetRowKind::ObjectMarker)
                    rows_[static_cast<size_t>(r)].position = cycle[i % cycle.size()];
        } else if (c != kGridNumber && c >= 0 && c < kSheetGridColumns && CellEditable(r1, c)) {
            const std::string text = CellText(r1, c);
            for (int r = r1 + 1; r <= r2; ++r)
                if (CellEditable(r, c))
                    SetCellText(r, c, text);
        }
    }
    RenumberRows();
}

std::string SheetGrid::CopyRowsText(const std::vector<int>& rows) const {
    auto line = [](const std::vector<std::string>& cells) {
        std::string text;
        for (size_t i = 0; i < cells.size(); ++i)
            text += (i ? "\t" : "") + cells[i];
        return text + "\n";
    };
    // The header comes first. Indices outside the grid are skipped, and the other rows follow in
    // the order given.
    std::string text = line({std::begin(kHeaderRow), std::end(kHeaderRow)});
    for (int row : rows) {
        if (row < 0 || row >= RowCount())
            continue;
        std::vector<std::string> cells;
        for (int c = 0; c < kSheetGridColumns; ++c)
            cells.push_back(CellText(row, c));
        text += line(cells);
    }
    return text;
}

int SheetGrid::InsertRowsFromText(int before, const std::string& text) {
    // Clamped so that pasting past the end appends.
    before = std::clamp(before, 0, RowCount());
    int inserted = 0;
    bool firstLine = true;
    for (std::string line : SplitString(text, '\n')) {
        // Drops the carriage return of CRLF line ends.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto fields = SplitString(line, '\t');
        // Our own copies start with the header row; rows copied from a spreadsheet do not.
        if (firstLine && !fields.empty() && fields[0] == kHeaderRow[0]) {
            firstLine = false;
            continue;
        }
        firstLine = false;
        // The first line with fewer than 14 fields ends the paste; lines after it are ignored.
        if (static_cast<int>(fields.size()) < kSheetGridColumns)
            break;
        // Pasted rows are new Default rows not from the store. Their number and derived fields are
        // ignored, and "#" in a value becomes missing.
        SheetGridRow row;
        row.kind = SheetRowKind::Default;
        row.station = Trim(fields[kGridStation]);
        row.position = Trim(fields[kGridPosition]);
        row.remark = fields[kGridRemark];
        for (int c = kGridFirstValue; c <= kGridLastValue; ++c)
            row.values[static_cast<size_t>(c - kGridFirstValue)] =
                ParseTypedValue(fields[static_cast<size_t>(c)]).value;
        // Inserting at before + inserted keeps the pasted lines in their order.
        rows_.insert(rows_.begin() + before + inserted, std::move(row));
        ++inserted;
    }
    RenumberRows();
    return inserted;
}

void SheetGrid::DeleteRows(const std::vector<int>& rows) {
    // The set drops duplicate indices; indices outside the grid match no row.
    const std::set<int> doomed(rows.begin(), rows.end());
    std::vector<SheetGridRow> kept;
    kept.reserve(rows_.size());
    for (int r = 0; r < RowCount(); ++r)
        if (!doomed.count(r))
            kept.push_back(std::move(rows_[static_cast<size_t>(r)]));
    rows_ = std::move(kept);
    RenumberRows();
}

int SheetGrid::InsertEmptyRows(int first, int count) {
    if (first < 0 || first >= RowCount() || count <= 0)
        return 0;
    float s1 = 0;
    int anchor = 0;
    // The new rows go in front of the anchor, the row at or above `first` that has a station.
    if (!StationAt(first, s1, &anchor))
        return 0;
    // With no station above the anchor, the gap is taken as 0.01 below it.
    float s0 = s1 - 0.01f;
    for (int r = anchor - 1; r >= 0; --r)
        if (HasStation(Row(r).station)) {
            s0 = ParseStation(Row(r).station);
            break;
        }
    const int positions = static_cast<int>(lot_.positions.size());
    // Rounded up to whole position groups: 3 rows with 2 positions give 2 groups, which is 4 rows.
    const int groups = (count + positions - 1) / positions;
    // Half the gap. For example, s0 = 1.0 and s1 = 1.1 give 1.05 for one group. A nonzero LZA_Typ
    // splits this by the position count, with 0.001 as the minimum.
    double distance = (static_cast<double>(s1) - s0) / 2;
    if (lot_.lot.LZA_Typ != 0)
        distance = std::max(distance / positions, 0.001);
    std::vector<SheetGridRow> added;
    for (int g = 1; g <= groups; ++g) {
        const auto station = static_cast<float>(s0 + g * distance);
        // Groups at or beyond Station_Ende are added blank, with neither station nor position.
        const bool filled = station < sheet_.Station_Ende;
        for (int p = 0; p < positions; ++p) {
            SheetGridRow row;
            row.kind = SheetRowKind::Default;
            if (filled) {
                row.station = FormatStation(station, format_);
                row.position = lot_.positions[static_cast<size_t>(p)];
            }
            added.push_back(std::move(row));
        }
    }
    const int inserted = static_cast<int>(added.size());
    rows_.insert(rows_.begin() + anchor, std::make_move_iterator(added.begin()),
                 std::make_move_iterator(added.end()));
    RenumberRows();
    return inserted;
}

void SheetGrid::DuplicateRow(int row, int count) {
    if (row < 0 || row >= RowCount() || count <= 0)
        return;
    // Copied first, since the insert may reallocate rows_ and invalidate a reference. Each
    // duplicate carries the same stored record.
    const SheetGridRow copy = rows_[static_cast<size_t>(row)];
    rows_.insert(rows_.begin() + row + 1, static_cast<size_t>(count), copy);
    RenumberRows();
}
