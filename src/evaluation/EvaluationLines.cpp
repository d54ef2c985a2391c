#include "evaluation/EvaluationLines.h"

#include "base/Printf.h"
#include "base/Strings.h"
#include "capture/Stationing.h"
#include "evaluation/Regulations.h"

#include <cmath>

namespace {

constexpr const char* kMark = "* ";

std::string OneDecimal(double value) {
    return Printf("%.1f", value);
}

std::string Height(double value) {
    return value > 0 ? Printf("%.3lf", value) : std::string();
}

bool IsFractional(float number) {
    return number != std::trunc(number);
}

std::string NumberText(float number) {
    return IsFractional(number) ? std::string() : Printf("%d", static_cast<int>(number));
}

// The state of a layer column as the package columns see it.
struct Component {
    bool notApplicable = false;
    bool missing = false;
    bool zero = false;
    double textNumber = 0;
};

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
    line.zero[c] = bs.zero || ds.zero || !HasDS(lot);
    line.values[c] = 0;
    line.valueTexts[c].clear();
    if (line.Applicable(kColumnDecke)) {
        line.values[c] = static_cast<float>(ds.textNumber + bs.textNumber);
        line.valueTexts[c] = OneDecimal(line.values[c]);
    }
    line.below[c] = line.values[c] < ParseNumber(blocks[c].limit);
}

void SetPackage(CAuswertungszeile& line, const CBauleistung& lot, const ColumnBlocks& blocks) {
    const int parts[] = {kColumnTS, kColumnTS2, kColumnBS, kColumnDS};
    const auto c = static_cast<size_t>(kColumnPackage);
    line.missing[c] = 0;
    line.zero[c] = 0;
    for (int part : parts) {
        const Component component = ComponentOf(line, part);
        line.missing[c] |= component.missing;
        line.zero[c] |= component.zero;
    }
    if (UsesRules25(lot))
        line.notApplicable[c] = !HasDS(lot) && !HasBS(lot) && (!HasTS(lot) || !HasTS2(lot));
    else
        line.notApplicable[c] = !HasDS(lot) || (!HasTS(lot) && !HasTS2(lot));
    line.values[c] = 0;
    line.valueTexts[c].clear();
    if (line.Applicable(kColumnPackage)) {
        double sum = 0;
        for (int part : parts)
            sum += line.values[static_cast<size_t>(part)];
        line.values[c] = static_cast<float>(sum);
        line.valueTexts[c] = OneDecimal(line.values[c]);
    }
    line.below[c] = ParseNumber(blocks[c].limit) > line.values[c];
}

// The first object containing the station (start <= station < end), or nullptr.
const CBLObjekt* ContainingObject(const std::vector<CBLObjekt>& objects, float station) {
    for (const auto& object : objects)
        if (object.Station_Anfang <= station && station < object.Station_Ende)
            return &object;
    return nullptr;
}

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
    return ParseNumber(StartsWith(text, kMark) ? text.substr(2) : text);
}

void ApplyColumnRule(CAuswertungszeile& line, int column, bool layerPresent, float x,
                     const std::string& limit) {
    const auto c = static_cast<size_t>(column);
    line.valueTexts[c].clear();
    line.values[c] = 0;
    if (!layerPresent) {
        line.notApplicable[c] = 1;
        return;
    }
    if (x == -1.0f) {
        line.missing[c] = 1;
    } else if (!(x > 0)) {
        line.zero[c] = 1;
    } else {
        line.valueTexts[c] = OneDecimal(x);
        line.values[c] = x;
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
    lines.reserve(points.size() + objects.size());
    const StationFormat format = StationFormatOf(lot);
    int lastShown = -1;                      // index of the last object shown
    const CBLObjekt* lookedUpLast = nullptr; // the object a fractional point falls back on
    float previousStation = -999999.0f;
    for (auto& point : points) {
        if (lot.RautiefeOK && point.DS > 0) {
            point.DS -= lot.Rautiefe / 10.0f;
            if (point.DS < 0)
                point.DS = 0;
        }
        const std::string number = NumberText(point.LfdNr);
        for (int shown = 0; shown < 5; ++shown) {
            int next = -1;
            for (int i = lastShown + 1; i < static_cast<int>(objects.size()); ++i) {
                if (objects[static_cast<size_t>(i)].Station_Anfang <= point.Station) {
                    next = i;
                    break;
                }
            }
            if (next < 0)
                break;
            lastShown = next;
            lookedUpLast = &objects[static_cast<size_t>(next)];
            lines.push_back(ObjectLine(lot, number, lookedUpLast->Name));
        }
        const CBLObjekt* container = ContainingObject(objects, point.Station);
        if (container)
            lookedUpLast = container;
        if (container && container->Messwerte_erfassen == 0)
            continue;
        if (IsFractional(point.LfdNr)) {
            lines.push_back(ObjectLine(lot, number, lookedUpLast ? lookedUpLast->Name : ""));
            continue;
        }

        CAuswertungszeile line;
        line.Bauleistung_ID = lot.Bauleistung_ID;
        line.number = number;
        line.station = point.Station != previousStation ? FormatStation(point.Station, format)
                                                        : std::string(kDittoMark);
        previousStation = point.Station;
        line.stationValue = point.Station;
        line.lateral = point.LZA;
        line.remark = point.Bemerkungen;
        line.heights = {Height(point.Hoehe3), Height(point.HoeheDeckbuch), Height(point.HoeheDecke),
                        Height(point.Hoehe4), Height(point.Hoehe5)};
        line.lageZurAchse = Printf("%d", point.LageZurAchse);
        if (point.FS > 0) {
            line.values[kColumnFS] = point.FS;
            line.valueTexts[kColumnFS] = OneDecimal(point.FS);
        }
        ApplyColumnRule(line, kColumnTS2, HasTS2(lot), point.TS2, blocks[kColumnTS2].limit);
        ApplyColumnRule(line, kColumnTS, HasTS(lot), point.TS, blocks[kColumnTS].limit);
        ApplyColumnRule(line, kColumnBS, HasBS(lot), point.BS, blocks[kColumnBS].limit);
        ApplyColumnRule(line, kColumnDS, HasDS(lot), point.DS, blocks[kColumnDS].limit);
        if (point.DSCapped && !line.valueTexts[kColumnDS].empty())
            line.valueTexts[kColumnDS] = kMark + OneDecimal(point.DS);
        SetPackageColumns(line, lot, blocks);
        lines.push_back(std::move(line));
    }
    return lines;
}

void ApplyRegionalFill(std::vector<CAuswertungszeile>& lines, const CBauleistung& lot,
                       const ColumnBlocks& blocks) {
    if (lot.SpAuswertung != kRegionalLSA && lot.SpAuswertung != kRegionalAutobahn)
        return;
    if (lines.empty())
        return;
    const long total = static_cast<long>(lines.size());
    std::array<bool, kEvaluationColumns> filled{};
    for (int column = 0; column < kEvaluationColumns; ++column) {
        if (column == kColumnDecke || column == kColumnPackage)
            continue;
        long count = 0;
        for (const auto& line : lines)
            count += line.missing[static_cast<size_t>(column)] ? 1 : 0;
        filled[static_cast<size_t>(column)] = (1000 * count + 50) / total > 50;
    }
    for (auto& line : lines) {
        bool replaced = false;
        for (int column = 0; column < kEvaluationColumns; ++column) {
            const auto c = static_cast<size_t>(column);
            if (!filled[c] || !line.missing[c])
                continue;
            line.values[c] = static_cast<float>(ParseNumber(blocks[c].limit));
            line.valueTexts[c] = kMark + OneDecimal(line.values[c]);
            replaced = true;
        }
        if (replaced)
            SetPackageColumns(line, lot, blocks);
    }
}
