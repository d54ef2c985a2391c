/*
 * Turns a sorted levelling list into measurement rows of a sheet. A RowBuilder walks the points
 * once and pairs each point with the one before it while both are in the same group. Each pair
 * adds its layer thickness, heights and lateral position to one working row. Finish closes that
 * row at each change of group and at the end, and Clear resets it for the next group. The builder
 * only holds references, so it lives for one BuildLevellingRows call.
 */
#include "exchange/LevellingRows.h"

#include "exchange/LevellingLevels.h"

namespace {

class RowBuilder {
public:
    RowBuilder(const d66Liste& list, const LevelCodes& codes, const std::vector<std::string>& terms,
               const CAufmassblatt& sheet)
        : list_(list), codes_(codes), terms_(terms), sheet_(sheet) {
        Clear();
    }

    std::vector<CMessung> Build() {
        const auto& points = list_.points;
        for (size_t i = 0; i < points.size(); ++i) {
            // A new group closes the previous row before it clears it, and the first point of a
            // group only opens the group, so a group of n points gives n − 1 pairs.
            if (i == 0 || !SameGroup(points[i - 1], points[i])) {
                Finish();
                Clear();
            } else {
                AddPair(points[i - 1], points[i]);
            }
        }
        // The last group has no following point to close it.
        Finish();
        return std::move(rows_);
    }

private:
    // Positions match by value or by number, so a point whose position value differs still joins
    // the group when its position number is the same.
    static bool SameGroup(const d66Element& a, const d66Element& b) {
        return a.station == b.station &&
               (a.positionValue == b.positionValue || a.positionNumber == b.positionNumber);
    }

    int32_t Code(int level) const { return codes_[static_cast<size_t>(level)]; }

    void Clear() {
        row_ = CMessung{};
        row_.Aufmassblatt_ID = sheet_.Aufmassblatt_ID;
        row_.Schicht1 = row_.Schicht2 = kMissingValue;
        // A layer column whose top level is unused starts at 0 instead of missing, and Finish only
        // adds it into the depth chain when that level is used.
        row_.Schicht3 = LevelUsed(codes_, kLevelTopTS2) ? kMissingValue : 0;
        row_.Schicht4 = LevelUsed(codes_, kLevelTopTS1) ? kMissingValue : 0;
        row_.Schicht5 = 0;
        row_.LageZurAchse = kUnsetLageZurAchse;
        row_.LzaOrder = -1;
        hasValue_ = false;
    }

    void AddPair(const d66Element& upper, const d66Element& lower) {
        // Stations are stored as km × 1,000,000, so 1,234,500 becomes 1.2345.
        row_.Station = static_cast<float>(lower.station / 1e6);
        const int column = LevelLayer(upper.levelCode, lower.levelCode, codes_);
        // LevelLayer gives a 0-based column, or a negative value when the two surfaces span no
        // layer; only a real layer marks the row as having a value.
        if (column >= 0) {
            // Subtracting in 64 bits keeps two extreme 32-bit heights from overflowing; for
            // example 10,500 − 10,380 = 120 mm, stored as 12.0.
            const int64_t difference = int64_t{upper.height} - lower.height;
            row_.SetValue(column + 1, static_cast<float>(static_cast<double>(difference) * 0.1));
            hasValue_ = true;
        }
        // Heights go from mm to m (10,500 → 10.5); a later pair of the same group overwrites an
        // earlier one.
        if (lower.levelCode == Code(kLevelExisting))
            row_.Hoehe3 = lower.height / 1000.0;
        if (upper.levelCode == Code(kLevelTarget))
            row_.HoeheDeckbuch = upper.height / 1000.0;
        else if (upper.levelCode == Code(kLevelTopSurface))
            row_.HoeheDecke = upper.height / 1000.0;
        else if (upper.levelCode == Code(kLevelBottom))
            row_.Hoehe4 = upper.height / 1000.0;
        else if (upper.levelCode == Code(kLevelTopSubbase))
            row_.Hoehe5 = upper.height / 1000.0;
        // The row takes the lateral position of the group's last lower point.
        row_.LageZurAchse = lower.positionValue;
        SetLateralPosition(list_.PositionSlot(lower));
    }

    void SetLateralPosition(int slot) {
        row_.LZA = slot >= 0 && static_cast<size_t>(slot) < terms_.size()
                       ? terms_[static_cast<size_t>(slot)]
                       : std::string();
        row_.LzaOrder = slot;
        // Slot 0 keeps the first term. With two positions, slot 1 becomes "re" with order 1. With
        // three positions, slot 1 gets order −1, so Finish drops it, and slot 2 becomes "re" with
        // order 1.
        if (terms_.size() == 2) {
            // Two terms: the outer positions are left and right; of three, the middle one
            // is left out.
            if (slot == 1) {
                row_.LZA = "re";
                if (list_.positionCount != 2)
                    row_.LzaOrder = -1;
            } else if (slot == 2) {
                row_.LZA = "re";
                row_.LzaOrder = 1;
            }
        }
    }

    void Finish() {
        if (!hasValue_)
            return;
        // Thicknesses turn into depths from the surface: Schicht1 4.0 and Schicht2 8.0 give
        // Schicht2 12.0, which then adds into Schicht3, and so on; a missing layer stops the
        // chain.
        if (row_.Schicht1 != kMissingValue && row_.Schicht2 != kMissingValue)
            row_.Schicht2 += row_.Schicht1;
        if (LevelUsed(codes_, kLevelTopTS2) && row_.Schicht2 != kMissingValue &&
            row_.Schicht3 != kMissingValue)
            row_.Schicht3 += row_.Schicht2;
        if (LevelUsed(codes_, kLevelTopTS1) && row_.Schicht3 != kMissingValue &&
            row_.Schicht4 != kMissingValue)
            row_.Schicht4 += row_.Schicht3;
        // A position beyond the lot's scheme has no name; a row without one is no
        // measurement row of the sheet.
        const bool inRange =
            sheet_.Station_Anfang <= row_.Station && row_.Station <= sheet_.Station_Ende;
        if (inRange && row_.LzaOrder != -1 && !row_.LZA.empty())
            rows_.push_back(row_);
    }

    // These are references to the caller's data, so the builder must not outlive them.
    const d66Liste& list_;
    const LevelCodes& codes_;
    const std::vector<std::string>& terms_;
    const CAufmassblatt& sheet_;
    CMessung row_;
    bool hasValue_ = false;
    std::vector<CMessung> rows_;
};

} // namespace

std::vector<CMessung> BuildLevellingRows(const d66Liste& list, const LevelCodes& codes,
                                         const std::vector<std::string>& terms,
                                         const CAufmassblatt& sheet) {
    return RowBuilder(list, codes, terms, sheet).Build();
}
