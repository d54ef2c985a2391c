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

// The values of every panel in one pass over the lines, widening the extent to every point.
// A value is there when it is positive: the evaluation leaves the values of missing, zero
// and absent layers at 0.
void CollectValues(const CAuswertung& evaluation, std::vector<ProfilePanel>& panels,
                   StationExtent& extent) {
    for (ProfilePanel& panel : panels)
        panel.values.reserve(static_cast<size_t>(evaluation.LineCount()));
    for (const CAuswertungszeile& line : evaluation.Lines()) {
        if (line.object != 0 || line.stationValue == kNoStationValue ||
            !std::isfinite(line.stationValue))
            continue;
        extent.low = std::min(extent.low, line.stationValue);
        extent.high = std::max(extent.high, line.stationValue);
        for (ProfilePanel& panel : panels) {
            const auto c = static_cast<size_t>(panel.column);
            if (line.values[c] > 0)
                panel.values.push_back({line.stationValue, line.values[c], line.below[c] != 0});
            else if (!line.notApplicable[c] && (line.missing[c] || line.zero[c]))
                panel.missing.push_back(line.stationValue);
        }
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
