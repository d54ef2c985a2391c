/*
 * Turns a lot's measuring points and objects into evaluation lines. BuildEvaluationLines walks the
 * points in list order, puts object lines before them through ObjectLookup, judges each layer
 * column with ApplyColumnRule and then derives the Decke and package columns with
 * SetPackageColumns. ApplyRegionalFill runs afterwards over the finished lines, writes limits into
 * the missing values of columns where many are missing and derives the two package columns again
 * from the filled texts. The "* " mark flags capped or filled value texts, and ValueTextNumber
 * skips it when reading them back.
 */
#include "evaluation/EvaluationLines.h"

#include "base/Printf.h"
#include "base/Strings.h"
#include "evaluation/Regulations.h"
#include "records/Stationing.h"

#include <algorithm>
#include <cmath>

namespace {

// Prefix of a capped DS text or a filled value; ValueTextNumber removes exactly these two
// characters.
constexpr const char* kMark = "* ";

std::string OneDecimal(double value) {
    return Printf("%.1f", value);
}

std::string Height(double value) {
    return value > 0 ? Printf("%.3lf", value) : std::string();
}

// Any fractional part, e.g. 12.5, makes the point one that gets an object line instead of a
// measuring line.
bool IsFractional(float number) {
    return number != std::trunc(number);
}

// A fractional LfdNr shows no number, so its line has an empty number text.
std::string NumberText(float number) {
    return IsFractional(number) ? std::string() : WholeNumberText(number);
}

// The state of a layer column as the package columns see it.
struct Component {
    bool notApplicable = false;
    bool missing = false;
    bool zero = false;
    double textNumber = 0;
};

// A layer column that shows a text counts with the number of that text and as neither missing nor
// zero, even when those flags are set, so a value filled by ApplyRegionalFill clears the package's
// missing state; notApplicable is taken from the flag in every case.
Component ComponentOf(const CAuswertungszeile& line, int column) {
    const auto c = static_cast<size_t>(column);
    Component component;
    component.notApplicable = line.notApplicable[c] != 0;
    if (!line.valueTexts[c].empty()) {
        component.textNumber = ValueTextNumber(line.valueTexts[c]);
        return component;
    }
    component.missing = line.missing[c] != 0;
    component.zero = line.zero[c] != 0;
    return component;
}

void SetDecke(CAuswertungszeile& line, const CBauleistung& lot, const ColumnBlocks& blocks) {
    const Component bs = ComponentOf(line, kColumnBS);
    const Component ds = ComponentOf(line, kColumnDS);
    const auto c = static_cast<size_t>(kColumnDecke);
    line.notApplicable[c] = bs.notApplicable || ds.notApplicable;
    line.missing[c] = bs.missing || ds.missing;
    // Without a DS layer the Decke column counts as zero, so it shows no value.
    line.zero[c] = bs.zero || ds.zero || !HasDS(lot);
    line.values[c] = 0;
    line.valueTexts[c].clear();
    if (line.Applicable(kColumnDecke)) {
        // The sum of the two texts, e.g. DS "* 3.5" and BS "4.0" give 7.5.
        line.values[c] = static_cast<float>(ds.textNumber + bs.textNumber);
        line.valueTexts[c] = OneDecimal(line.values[c]);
    }
    // Compared even when the column is not applicable; the value is then 0, so any positive limit
    // marks it below.
    line.below[c] = line.values[c] < ParseNumber(blocks[c].limit);
}

void SetPackage(CAuswertungszeile& line, const CBauleistung& lot, const ColumnBlocks& blocks) {
    const int parts[] = {kColumnTS, kColumnTS2, kColumnBS, kColumnDS};
    const auto c = static_cast<size_t>(kColumnPackage);
    // Reset first, because the flags are OR'ed over the four parts and SetPackageColumns runs
    // again on a filled line.
    line.missing[c] = 0;
    line.zero[c] = 0;
    for (int part : parts) {
        const Component component = ComponentOf(line, part);
        line.missing[c] |= component.missing;
        line.zero[c] |= component.zero;
    }
    // Under the 25 rules the package drops out only when DS and BS are both absent and TS or TS2
    // is absent; otherwise it needs DS and at least one of TS and TS2.
    if (UsesRules25(lot))
        line.notApplicable[c] = !HasDS(lot) && !HasBS(lot) && (!HasTS(lot) || !HasTS2(lot));
    else
        line.notApplicable[c] = !HasDS(lot) || (!HasTS(lot) && !HasTS2(lot));
    line.values[c] = 0;
    line.valueTexts[c].clear();
    if (line.Applicable(kColumnPackage)) {
        // Sums the stored values, not the texts; a filled part has its limit as its value as well.
        double sum = 0;
        for (int part : parts)
            sum += line.values[static_cast<size_t>(part)];
        line.values[c] = static_cast<float>(sum);
        line.valueTexts[c] = OneDecimal(line.values[c]);
    }
    line.below[c] = ParseNumber(blocks[c].limit) > line.values[c];
}

// The objects of a lot as the lines look them up. Objects sorted by Station_Anfang (as the
// object list loads them) with stations that are numbers are searched without a scan per
// point; otherwise every object is tried in turn.
class ObjectLookup {
public:
    // Indexed only when the starts ascend and no start or end is NaN, because the binary searches
    // below rely on both.
    explicit ObjectLookup(const std::vector<CBLObjekt>& objects) : objects_(objects) {
        indexed_ = std::is_sorted(objects.begin(), objects.end(),
                                  [](const CBLObjekt& a, const CBLObjekt& b) {
                                      return a.Station_Anfang < b.Station_Anfang;
                                  }) &&
                   std::none_of(objects.begin(), objects.end(), [](const CBLObjekt& o) {
                       return std::isnan(o.Station_Anfang) || std::isnan(o.Station_Ende);
                   });
        if (!indexed_)
            return;
        // The largest end among the objects up to each index: the first object ending after
        // a station is the first index whose running maximum lies after it.
        for (const auto& object : objects) {
            const float end = largestEnd_.empty()
                                  ? object.Station_Ende
                                  : std::max(largestEnd_.back(), object.Station_Ende);
            // Running maximum of the ends, e.g. ends 10, 30, 20 give 10, 30, 30.
            largestEnd_.push_back(end);
        }
    }

    // The first object after index `after` whose start is not greater than the station, or
    // -1.
    int NextStarted(int after, float station) const {
        const int count = static_cast<int>(objects_.size());
        if (indexed_) {
            // With sorted starts only the next index can qualify: if it starts after the station,
            // every later object does too.
            const int next = after + 1;
            return next < count && Start(next) <= station ? next : -1;
        }
        for (int i = after + 1; i < count; ++i)
            if (Start(i) <= station)
                return i;
        return -1;
    }

    // The first object containing the station (start <= station < end), or nullptr.
    const CBLObjekt* Containing(float station) const {
        if (indexed_) {
            // Index of the first object starting after the station; every object before it has
            // started.
            const auto started = std::upper_bound(
                objects_.begin(), objects_.end(), station,
                [](float value, const CBLObjekt& object) { return value < object.Station_Anfang; });
            // First index whose running maximum end exceeds the station; that object's own end
            // raised the maximum, so it is the first object ending after the station.
            const auto endsAfter =
                std::partition_point(largestEnd_.begin(), largestEnd_.end(),
                                     [station](float end) { return !(station < end); });
            const auto index = endsAfter - largestEnd_.begin();
            // Example: starts 0, 5, 20 and ends 10, 30, 25 at station 12 give started 2 and index
            // 1, so the object from 5 to 30; at station 40 both are 3 and nullptr is returned.
            return index < started - objects_.begin() ? &objects_[static_cast<size_t>(index)]
                                                      : nullptr;
        }
        for (const auto& object : objects_)
            if (object.Station_Anfang <= station && station < object.Station_Ende)
                return &object;
        return nullptr;
    }

    const CBLObjekt& operator[](int index) const { return objects_[static_cast<size_t>(index)]; }

private:
    float Start(int index) const { return objects_[static_cast<size_t>(index)].Station_Anfang; }

    // A reference, so the vector passed in must outlive the lookup.
    const std::vector<CBLObjekt>& objects_;
    bool indexed_ = false;
    std::vector<float> largestEnd_;
};

// Object lines keep the no-station value and no layer values.
CAuswertungszeile ObjectLine(const CBauleistung& lot, const std::string& number,
                             const std::string& name) {
    CAuswertungszeile line;
    line.Bauleistung_ID = lot.Bauleistung_ID;
    line.object = 1;
    line.number = number;
    line.objectName = name;
    return line;
}

} // namespace

double ValueTextNumber(const std::string& text) {
    // E.g. "* 4.0" and "4.0" both read as 4.0.
    return ParseNumber(StartsWith(text, kMark) ? text.substr(2) : text);
}

void ApplyColumnRule(CAuswertungszeile& line, int column, bool layerPresent, float x,
                     const std::string& limit) {
    // Only the flags of the outcome are set here, none are cleared, so the caller passes a line
    // whose flags are still clear.
    const auto c = static_cast<size_t>(column);
    line.valueTexts[c].clear();
    line.values[c] = 0;
    if (!layerPresent) {
        line.notApplicable[c] = 1;
        return;
    }
    // -1 marks a missing value; any other value not above 0, NaN included, counts as zero.
    if (x == -1.0f) {
        line.missing[c] = 1;
    } else if (!(x > 0)) {
        line.zero[c] = 1;
    } else {
        line.valueTexts[c] = OneDecimal(x);
        line.values[c] = x;
        // Compares the rounded text, so 3.96 shows "4.0" and is not below a limit of "4.0".
        line.below[c] = ParseNumber(line.valueTexts[c]) < ParseNumber(limit);
    }
}

void SetPackageColumns(CAuswertungszeile& line, const CBauleistung& lot,
                       const ColumnBlocks& blocks) {
    SetDecke(line, lot, blocks);
    SetPackage(line, lot, blocks);
}

std::vector<CAuswertungszeile> BuildEvaluationLines(const CBauleistung& lot,
                                                    const ColumnBlocks& blocks,
                                                    std::vector<CMesspunkt> points,
                                                    const std::vector<CBLObjekt>& objects) {
    std::vector<CAuswertungszeile> lines;
    // lastShown only advances, so each object gets at most one line and this reserve covers every
    // line.
    lines.reserve(points.size() + objects.size());
    const StationFormat format = StationFormatOf(lot);
    const ObjectLookup lookup(objects);
    int lastShown = -1;                      // index of the last object shown
    const CBLObjekt* lookedUpLast = nullptr; // the object a fractional point falls back on
    float previousStation = -999999.0f;
    for (auto& point : points) {
        // DS is reduced by a tenth of the roughness depth and clamped at 0, e.g. DS 4.0 with
        // Rautiefe 5 gives 3.5; only this copy of the point changes.
        if (lot.RautiefeOK && point.DS > 0) {
            point.DS -= lot.Rautiefe / 10.0f;
            if (point.DS < 0)
                point.DS = 0;
        }
        const std::string number = NumberText(point.LfdNr);
        // At most five object lines before one point; further started objects come before the
        // following points.
        for (int shown = 0; shown < 5; ++shown) {
            const int next = lookup.NextStarted(lastShown, point.Station);
            if (next < 0)
                break;
            lastShown = next;
            lookedUpLast = &lookup[next];
            lines.push_back(ObjectLine(lot, number, lookedUpLast->Name));
        }
        // A containing object becomes the fallback for fractional points even when its line was
        // shown earlier.
        const CBLObjekt* container = lookup.Containing(point.Station);
        if (container)
            lookedUpLast = container;
        // A point inside an object whose measurements are not recorded gives no line at all.
        if (container && container->Messwerte_erfassen == 0)
            continue;
        if (IsFractional(point.LfdNr)) {
            lines.push_back(ObjectLine(lot, number, lookedUpLast ? lookedUpLast->Name : ""));
            continue;
        }

        CAuswertungszeile line;
        line.Bauleistung_ID = lot.Bauleistung_ID;
        line.number = number;
        // The same station as the previous measuring line shows the ditto mark; skipped points and
        // object lines do not update previousStation.
        line.station = point.Station != previousStation ? FormatStation(point.Station, format)
                                                        : std::string(kDittoMark);
        previousStation = point.Station;
        line.stationValue = point.Station;
        line.lateral = point.LZA;
        line.remark = point.Bemerkungen;
        line.heights = {Height(point.Hoehe3), Height(point.HoeheDeckbuch), Height(point.HoeheDecke),
                        Height(point.Hoehe4), Height(point.Hoehe5)};
        line.lageZurAchse = Printf("%d", point.LageZurAchse);
        // FS has no layer rule: a positive value is shown, anything else leaves the column empty
        // and unflagged.
        if (point.FS > 0) {
            line.values[kColumnFS] = point.FS;
            line.valueTexts[kColumnFS] = OneDecimal(point.FS);
        }
        ApplyColumnRule(line, kColumnTS2, HasTS2(lot), point.TS2, blocks[kColumnTS2].limit);
        ApplyColumnRule(line, kColumnTS, HasTS(lot), point.TS, blocks[kColumnTS].limit);
        ApplyColumnRule(line, kColumnBS, HasBS(lot), point.BS, blocks[kColumnBS].limit);
        ApplyColumnRule(line, kColumnDS, HasDS(lot), point.DS, blocks[kColumnDS].limit);
        // A capped DS keeps its value but shows it with the mark, and ValueTextNumber still reads
        // the number.
        if (point.DSCapped && !line.valueTexts[kColumnDS].empty())
            line.valueTexts[kColumnDS] = kMark + OneDecimal(point.DS);
        SetPackageColumns(line, lot, blocks);
        lines.push_back(std::move(line));
    }
    return lines;
}

void ApplyRegionalFill(std::vector<CAuswertungszeile>& lines, const CBauleistung& lot,
                       const ColumnBlocks& blocks) {
    // Only the two regional rules fill; every other evaluation keeps its missing values.
    if (lot.SpAuswertung != kRegionalLSA && lot.SpAuswertung != kRegionalAutobahn)
        return;
    if (lines.empty())
        return;
    // Object lines count in the total as well.
    const long total = static_cast<long>(lines.size());
    std::array<bool, kEvaluationColumns> filled{};
    for (int column = 0; column < kEvaluationColumns; ++column) {
        // Decke and package are not filled directly; they are derived again below from the filled
        // layer columns.
        if (column == kColumnDecke || column == kColumnPackage)
            continue;
        long count = 0;
        for (const auto& line : lines)
            count += line.missing[static_cast<size_t>(column)] ? 1 : 0;
        // Roughly the per mille of missing lines: with 100 lines, 5 missing give 50 and no fill, 6
        // give 60 and the column is filled.
        filled[static_cast<size_t>(column)] = (1000 * count + 50) / total > 50;
    }
    for (auto& line : lines) {
        bool replaced = false;
        for (int column = 0; column < kEvaluationColumns; ++column) {
            const auto c = static_cast<size_t>(column);
            if (!filled[c] || !line.missing[c])
                continue;
            // The limit becomes the value, shown with the mark; the missing flag stays set, and
            // ComponentOf then counts the column by its text.
            line.values[c] = static_cast<float>(ParseNumber(blocks[c].limit));
            line.valueTexts[c] = kMark + OneDecimal(line.values[c]);
            replaced = true;
        }
        // Only lines that got a filled value have their package columns derived again.
        if (replaced)
            SetPackageColumns(line, lot, blocks);
    }
}
