#include "reports/ProfileData.h"

#include "evaluation/Auswertung.h"
#include "evaluation/Regulations.h"
#include "persistence/LotPartsAccess.h"
#include "records/Stationing.h"
#include "reports/EvaluationReportParts.h"

#include <algorithm>
#include <cmath>

namespace {

// The evaluation table's columns 3 to 9.
constexpr int kFirstPrintColumn = 3;
constexpr int kLastPrintColumn = 9;

std::string PanelTitle(const CBauleistung& lot, int column) {
    switch (column) {
    case kColumnFS:
        return "Fundationsschicht";
    case kColumnTS:
        return HasTS2(lot) ? "Tragschicht 1" : "Tragschicht";
    case kColumnTS2:
        return HasTS(lot) ? "Tragschicht 2" : "Tragschicht";
    case kColumnBS:
        return "Binderschicht";
    case kColumnDS:
        return "Deckschicht";
    case kColumnDecke:
        return "Decke (Deck- + Binderschicht)";
    case kColumnPackage:
        return HasBS(lot) ? "Deck- + Binder- + Tragschicht" : "Deck- + Tragschicht";
    default:
        return {};
    }
}

double Positive(const std::string& text) {
    const double value = text.empty() ? 0 : ParseNumber(text);
    return value > 0 ? value : 0;
}

ProfilePanel PanelHead(const CAuswertung& evaluation, int column) {
    const ColumnBlock& block = evaluation.Column(column);
    ProfilePanel panel;
    panel.column = column;
    panel.title = PanelTitle(evaluation.Lot(), column);
    panel.target = Positive(block.sd);
    panel.limit = Positive(block.limit);
    panel.meanLimit = Positive(block.meanLimit);
    panel.mean = Positive(block.mean);
    return panel;
}

struct StationExtent {
    double low = 0;
    double high = 0;
};

// A lot of many points is thinned out here already: the lot's stretch of road is cut into
// kStationStretches equal parts, and each keeps per panel, separately above and below the
// limit, the first station it met, the smallest and the largest value and how many values
// there were (up to three: "more than two", which the drawing shows as a bar). No drawing has
// as many station columns as there are parts, so it draws the same picture from a few
// thousand values as from every point, and reading the profile copies no value per point.
// Points outside the lot's stretch are kept as they are.
constexpr int kStationStretches = 4096;
constexpr size_t kReadAhead = 16;

struct Stretch {
    double station = 0;
    int count = 0;
    float low = 0;
    float high = 0;

    void Take(double at, float value) {
        if (count == 0) {
            station = at;
            low = high = value;
        } else {
            low = std::min(low, value);
            high = std::max(high, value);
        }
        count = std::min(count + 1, 3);
    }
    // The values that stand for the part: one, two, or the extremes with the smallest once
    // more, so that the drawing still counts more than two.
    void AppendTo(std::vector<ProfileValue>& values, bool below) const {
        if (count == 0)
            return;
        values.push_back({station, low, below});
        if (count == 1)
            return;
        values.push_back({station, high, below});
        if (count == 3)
            values.push_back({station, low, below});
    }
};

// The values of every panel in one pass over the lines, widening the extent to every point.
// A value is there when it is positive: the evaluation leaves the values of missing, zero
// and absent layers at 0.
void CollectValues(const CAuswertung& evaluation, std::vector<ProfilePanel>& panels,
                   StationExtent& extent) {
    const size_t stretches = kStationStretches;
    // Per panel: the parts above the limit, below it, and of the missing values.
    std::vector<Stretch> kept(panels.size() * 3 * stretches);
    const auto at = [&](size_t panel, size_t kind, size_t part) -> Stretch& {
        return kept[(panel * 3 + kind) * stretches + part];
    };
    const double lotLow = extent.low;
    const double lotHigh = extent.high;
    const double perStation = lotHigh > lotLow ? stretches / (lotHigh - lotLow) : 0;
    const std::vector<CAuswertungszeile>& lines = evaluation.Lines();
    for (size_t i = 0; i < lines.size(); ++i) {
        // The lines are large and far apart in memory: reading ahead keeps the pass from
        // waiting for each of them in turn.
        if (i + kReadAhead < lines.size()) {
            const char* ahead = reinterpret_cast<const char*>(&lines[i + kReadAhead]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
        }
        const CAuswertungszeile& line = lines[i];
        const double station = line.stationValue;
        if (line.object != 0 || station == kNoStationValue || !std::isfinite(station))
            continue;
        const bool onTheLot = station >= lotLow && station <= lotHigh;
        if (!onTheLot) {
            extent.low = std::min(extent.low, station);
            extent.high = std::max(extent.high, station);
        }
        const auto part = static_cast<size_t>(std::clamp(
            static_cast<int>((station - lotLow) * perStation), 0, kStationStretches - 1));
        for (size_t p = 0; p < panels.size(); ++p) {
            const auto c = static_cast<size_t>(panels[p].column);
            if (line.values[c] > 0) {
                const bool below = line.below[c] != 0;
                if (onTheLot)
                    at(p, below ? 1 : 0, part).Take(station, line.values[c]);
                else
                    panels[p].values.push_back({station, line.values[c], below});
            } else if (!line.notApplicable[c] && (line.missing[c] || line.zero[c])) {
                if (onTheLot)
                    at(p, 2, part).Take(station, 0);
                else
                    panels[p].missing.push_back(station);
            }
        }
    }
    for (size_t p = 0; p < panels.size(); ++p)
        for (size_t part = 0; part < stretches; ++part) {
            at(p, 0, part).AppendTo(panels[p].values, false);
            at(p, 1, part).AppendTo(panels[p].values, true);
            if (at(p, 2, part).count > 0)
                panels[p].missing.push_back(at(p, 2, part).station);
        }
}

// Whether the column gets a panel: FS only when measured, the others when the lot has their
// target or they hold values.
bool PanelWanted(const ProfilePanel& panel) {
    if (panel.column == kColumnFS)
        return !panel.values.empty();
    return panel.target > 0 || !panel.values.empty();
}

} // namespace

double StationUnits(int stationKind) {
    return stationKind == 2 ? 1.0 : 1000.0;
}

ProfileData BuildProfileData(const CAuswertung& evaluation, const std::vector<CBLObjekt>& objects,
                             const std::optional<CAbrBereich>& range) {
    const CBauleistung& lot = evaluation.Lot();
    ProfileData data;
    data.lotName = evaluation.LotName();
    data.regulationTitle = evaluation.Title();
    data.rangeText = evaluation.RangeText();
    data.lengthText = evaluation.LengthText();
    data.pointCount = evaluation.PointCount();
    data.stationKind = evaluation.StationDisplayMode();

    std::vector<ProfilePanel> panels;
    for (int printColumn = kFirstPrintColumn; printColumn <= kLastPrintColumn; ++printColumn)
        if (ColumnShown(lot, printColumn))
            panels.push_back(PanelHead(evaluation, EvaluationColumnOf(printColumn)));
    // The axis spans the lot and every point of it.
    StationExtent extent{std::min(lot.Station_Anfang, lot.Station_Ende),
                         std::max(lot.Station_Anfang, lot.Station_Ende)};
    CollectValues(evaluation, panels, extent);
    for (ProfilePanel& panel : panels)
        if (PanelWanted(panel))
            data.panels.push_back(std::move(panel));
    double low = extent.low;
    double high = extent.high;
    if (!(high > low)) {
        const double half = 10 / StationUnits(data.stationKind);
        low -= half;
        high += half;
    }
    const bool descending = StationsDescending(lot);
    data.first = descending ? high : low;
    data.last = descending ? low : high;

    for (const CBLObjekt& object : objects)
        data.objects.push_back({std::min<double>(object.Station_Anfang, object.Station_Ende),
                                std::max<double>(object.Station_Anfang, object.Station_Ende),
                                object.Name});
    if (range && range->AbrBer_ID != -1)
        data.range = ProfileBand{std::min<double>(range->Station_Anfang, range->Station_Ende),
                                 std::max<double>(range->Station_Anfang, range->Station_Ende),
                                 "Abrechnungsbereich"};
    return data;
}

ProfileData LoadProfileData(CDb& db, const CAuswertung& evaluation) {
    const int32_t lotId = evaluation.Lot().Bauleistung_ID;
    std::optional<CAbrBereich> range;
    if (evaluation.BillingRangeId() != -1) {
        CAbrBereich stored;
        if (GetRange(db, evaluation.BillingRangeId(), stored))
            range = stored;
    }
    return BuildProfileData(evaluation, ListObjects(db, lotId), range);
}
