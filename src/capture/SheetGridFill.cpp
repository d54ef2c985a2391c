#include "base/Printf.h"
#include "capture/SheetGrid.h"
#include "evaluation/Regulations.h"

#include <cmath>

// Filling the grid when a sheet is opened: stored rows where the running station and the
// running lateral position expect them, default rows in the gaps, object markers where an
// object of the lot starts, spare rows after the sheet's range.

namespace {

// How the lot's arrangement moves through the lateral positions (LZA_Typ).
enum Arrangement { kNormal = 0, kOnePerStation = 1, kUpAndDown = 2 };

class GridFiller {
public:
    GridFiller(const SheetGrid& grid, const std::vector<CBLObjekt>& objects)
        : grid_(grid), objects_(objects), marked_(objects.size(), false),
          descending_(StationsDescending(grid.Lot())), format_(grid.Format()),
          positions_(static_cast<int>(grid.Positions().size())) {
        const CAufmassblatt& sheet = grid.Sheet();
        low_ = std::min(sheet.Station_Anfang, sheet.Station_Ende);
        high_ = std::max(sheet.Station_Anfang, sheet.Station_Ende);
        running_ = descending_ ? sheet.Station_Ende : sheet.Station_Anfang;
        tolerance_ = format_.profileNumbers ? 0.4 : 0.0004;
    }

    std::vector<SheetGridRow> Fill(const std::vector<CMessung>& stored, int rowCount) {
        size_t next = 0;
        while (static_cast<int>(rows_.size()) < rowCount) {
            const bool storedLeft = next < stored.size();
            if (!storedLeft && !InsideSheet(running_))
                break;
            if (const int object = DueObject(); object >= 0) {
                AddMarker(objects_[static_cast<size_t>(object)]);
                marked_[static_cast<size_t>(object)] = true;
                continue;
            }
            if (!storedLeft) {
                AddDefault();
                Advance();
                continue;
            }
            const CMessung& row = stored[next];
            if (row.LZA.empty()) {
                // A row without a lateral position takes no place of its own.
                ++next;
                AddDefault();
                Advance();
                continue;
            }
            // A row whose station the running station has already passed (off the step
            // grid, or at a position the scheme lacks) is shown where it stands, so that
            // saving never drops it.
            if (Passed(row.Station)) {
                AddStored(row);
                ++next;
                continue;
            }
            const bool positionDiffers =
                row.LZA != ExpectedPosition() && grid_.Lot().LZA_Typ != kOnePerStation;
            if (!positionDiffers && Same(row.Station, running_)) {
                AddStored(row);
                ++next;
            } else {
                AddDefault();
            }
            Advance();
        }
        for (; next < stored.size(); ++next)
            AddStored(stored[next]);
        while (static_cast<int>(rows_.size()) < rowCount)
            Add(SheetGridRow{}, {});
        return std::move(rows_);
    }

private:
    bool Same(double a, double b) const { return std::fabs(a - b) < tolerance_; }
    bool InsideSheet(double station) const {
        return station >= low_ - tolerance_ && station <= high_ + tolerance_;
    }
    bool Passed(double station) const {
        return descending_ ? station > running_ + tolerance_ : station < running_ - tolerance_;
    }
    const std::string& ExpectedPosition() const {
        return grid_.Positions()[static_cast<size_t>(position_)];
    }

    // The first object, in list order, that starts inside the sheet at or before the running
    // station and has no marker yet.
    int DueObject() const {
        for (size_t i = 0; i < objects_.size(); ++i) {
            const double start = objects_[i].Station_Anfang;
            if (marked_[i] || !InsideSheet(start))
                continue;
            if (descending_ ? start >= running_ - tolerance_ : start <= running_ + tolerance_)
                return static_cast<int>(i);
        }
        return -1;
    }

    void Add(SheetGridRow row, const std::string& stationText) {
        row.station = !stationText.empty() && stationText == previousStation_
                          ? std::string(kGridDittoMark)
                          : stationText;
        previousStation_ = stationText;
        rows_.push_back(std::move(row));
    }
    void AddMarker(const CBLObjekt& object) {
        SheetGridRow row;
        row.kind = SheetRowKind::ObjectMarker;
        row.number = "-";
        row.remark = object.Name;
        Add(std::move(row), FormatStation(object.Station_Anfang, format_));
    }
    void AddDefault() {
        SheetGridRow row;
        row.kind = SheetRowKind::Default;
        row.position = ExpectedPosition();
        Add(std::move(row), FormatStation(static_cast<float>(running_), format_));
    }
    void AddStored(const CMessung& stored) {
        SheetGridRow row;
        row.kind = SheetRowKind::Stored;
        row.number = Printf("%g", static_cast<double>(stored.LfdNr));
        row.position = stored.LZA;
        for (int column = 1; column <= 5; ++column)
            row.values[static_cast<size_t>(column - 1)] = stored.Value(column);
        row.remark = stored.Bemerkungen;
        row.fromStore = true;
        row.stored = stored;
        Add(std::move(row), FormatStation(stored.Station, format_));
    }

    // The next position and station by the lot's arrangement.
    void Advance() {
        const int arrangement = grid_.Lot().LZA_Typ;
        bool nextStation = true;
        if (arrangement == kUpAndDown) {
            if (positions_ > 1) {
                int next = position_ + direction_;
                if (next >= positions_ || next < 0) {
                    direction_ = -direction_;
                    next = position_ + direction_;
                }
                position_ = next;
            }
        } else {
            position_ = (position_ + 1) % positions_;
            nextStation = arrangement == kOnePerStation || position_ == 0;
        }
        if (nextStation) {
            const double step = descending_ ? -grid_.Step() : grid_.Step();
            running_ = format_.profileNumbers ? std::round(running_ + step)
                                              : std::round((running_ + step) * 1000) / 1000;
        }
    }

    const SheetGrid& grid_;
    const std::vector<CBLObjekt>& objects_;
    std::vector<bool> marked_;
    bool descending_;
    StationFormat format_;
    int positions_;
    double low_ = 0, high_ = 0, running_ = 0, tolerance_ = 0;
    int position_ = 0;
    int direction_ = 1;
    std::string previousStation_;
    std::vector<SheetGridRow> rows_;
};

} // namespace

void SheetGrid::Fill(const std::vector<CMessung>& storedRows, int rowCount) {
    rows_ = GridFiller(*this, lot_.objects).Fill(storedRows, rowCount);
}
