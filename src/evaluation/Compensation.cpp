/*
 * Fills a lot's compensation calculation from an evaluation. Each layer the lot has takes its
 * target from the column's SD text and its actual value from the column's mean. Surplus and
 * shortfall follow, and the billing thicknesses are either computed or loaded from the lot record.
 * The results flow back into the evaluation as billing texts for the layer columns and for the
 * Decke and package sums. Remarks are held as a fixed array of lines with a count of those in use.
 */
#include "evaluation/Compensation.h"

#include "base/Printf.h"
#include "evaluation/Auswertung.h"
#include "evaluation/LayerCatalogues.h"
#include "evaluation/Regulations.h"
#include "records/Stationing.h"

namespace {

using Index = CAusgleichsberechnung::LayerIndex;

// The evaluation column of each layer, in the order of the record.
constexpr int kLayerColumn[CAusgleichsberechnung::kLayers] = {kColumnDS, kColumnBS, kColumnTS,
                                                              kColumnTS2, kColumnFS};

bool LotHas(const CBauleistung& lot, Index index) {
    switch (index) {
    case Index::kDS:
        return HasDS(lot);
    case Index::kBS:
        return HasBS(lot);
    case Index::kTS:
        return HasTS(lot);
    case Index::kTS2:
        return HasTS2(lot);
    case Index::kFS:
        return HasFS(lot);
    }
    return false;
}

// Two decimals, empty when not positive.
std::string BillingText(double value) {
    return value > 0 ? Printf("%.2f", value) : std::string();
}

// The twelve remark columns of the lot in line order.
std::array<const std::string*, kRemarkLines> StoredRemarks(const CBauleistung& lot) {
    return {&lot.AD_Bemerk1, &lot.AD_Bemerk2,  &lot.AD_Bemerk3,  &lot.AD_Bemerk4,
            &lot.AD_Bemerk5, &lot.AD_Bemerk6,  &lot.AD_Bemerk7,  &lot.AD_Bemerk8,
            &lot.AD_Bemerk9, &lot.AD_Bemerk10, &lot.AD_Bemerk11, &lot.AD_Bemerk12};
}

} // namespace

// An Ist at or above the SD puts Ist − SD into Mehr. A shortfall counts only when Ist is positive,
// so a layer without a measured mean has neither. For example, with SD 4: Ist 3.6 gives Minder
// 0.4, Ist 4.2 gives Mehr 0.2, and Ist 0 gives both 0.
void CAusgleichZeile::ComputeSurplusAndShortfall() {
    Mehr = 0;
    Minder = 0;
    if (!(SD > Ist))
        Mehr = Ist - SD;
    else if (Ist > 0)
        Minder = SD - Ist;
}

const char* CompensationLayerName(CAusgleichsberechnung::LayerIndex index) {
    switch (index) {
    case Index::kDS:
        return "Deckschicht";
    case Index::kBS:
        return "Binderschicht";
    case Index::kTS2:
        return "Tragschicht 2";
    case Index::kTS:
        return "Tragschicht 1";
    case Index::kFS:
        return "Fundationssch.";
    }
    return "";
}

// Drops one trailing zero of the third decimal. So 1.250 becomes "1.25" and 1.255 stays "1.255",
// but 1.200 shows as "1.20".
std::string ThreeOrTwoDecimals(double x) {
    const std::string text = Printf("%.3f", x);
    if (text.size() > 2 && text.back() == '0')
        return Printf("%.2f", x);
    return text;
}

void CAusgleichsberechnung::Fill(CAuswertung& evaluation) {
    *this = CAusgleichsberechnung{};
    lot = evaluation.Lot();
    for (int i = 0; i < kLayers; ++i) {
        const auto index = static_cast<Index>(i);
        if (!LotHas(lot, index))
            continue;
        const ColumnBlock& block = evaluation.Column(kLayerColumn[i]);
        CAusgleichSchicht& layer = Layer(index);
        layer.SD = ParseNumber(block.sd);
        layer.Ist = ParseNumber(block.mean);
        layer.active = true;
    }
    paidTop = PaidTop(lot);
    paidRest = PaidRest(lot);
    for (auto& layer : layers)
        layer.ComputeSurplusAndShortfall();
    // With automatic calculation, Compute derives the results. Otherwise the billing thicknesses,
    // free rows and remarks come from the stored lot fields.
    if (lot.autom_Berechnung)
        Compute();
    else
        LoadStoredResults();
    place = lot.AD_Ort;
    date = lot.AD_Datum;
    // Free rows are worked out only after Compute or LoadStoredResults, which may set their SD and
    // Ist.
    for (auto& row : freeRows)
        row.ComputeSurplusAndShortfall();
    // The billing texts are written back last, once the AD values are final.
    WriteBillingThicknesses(evaluation);
}

void CAusgleichsberechnung::LoadStoredResults() {
    Layer(kTS).AD = lot.AD_Tragschicht;
    Layer(kTS2).AD = lot.AD_Tragschicht2;
    Layer(kBS).AD = lot.AD_Abi1;
    Layer(kDS).AD = lot.AD_Deckschicht;
    Layer(kFS).AD = lot.AD_Fundchicht;
    // Free row 0 takes the OB2 fields and row 1 the OB1 fields.
    freeRows[0].SD = lot.Soll_OB2;
    freeRows[0].Ist = lot.Ist_OB2;
    freeRows[0].AD = lot.AD_OB2;
    freeRowNames[0] = lot.Name_OB2;
    freeRows[1].SD = lot.Soll_OB1;
    freeRows[1].Ist = lot.Ist_OB1;
    freeRows[1].AD = lot.AD_OB1;
    freeRowNames[1] = lot.Name_OB1;
    const auto stored = StoredRemarks(lot);
    remarkCount = 0;
    for (int i = 0; i < kRemarkLines; ++i) {
        remarks[static_cast<size_t>(i)] = *stored[static_cast<size_t>(i)];
        // Lines in use: up to the last one with a text; empty lines between are kept.
        if (!remarks[static_cast<size_t>(i)].empty())
            remarkCount = i + 1;
    }
}

void CAusgleichsberechnung::WriteBillingThicknesses(CAuswertung& evaluation) const {
    for (int i = 0; i < kLayers; ++i) {
        const auto index = static_cast<Index>(i);
        if (!LotHas(lot, index))
            continue;
        // A base course whose type has an empty name gets no billing text; its column keeps
        // whatever text it had.
        if (index == Index::kTS && *LayerTypeOf(BaseCourseTypes(), lot.Tragschicht_ID).name == 0)
            continue;
        if (index == Index::kTS2 && *LayerTypeOf(BaseCourseTypes(), lot.Tragschicht2_ID).name == 0)
            continue;
        evaluation.Column(kLayerColumn[i]).billing = BillingText(Layer(index).AD);
    }
    // The Decke sum is written only when the BS and DS targets add up to more than 0. It adds the
    // two-decimal billing texts written just above, not the raw AD values.
    if (static_cast<double>(lot.Soll_Abi1) + lot.Soll_Deckschicht > 0) {
        const double decke = ParseNumber(evaluation.Column(kColumnBS).billing) +
                             ParseNumber(evaluation.Column(kColumnDS).billing);
        evaluation.Column(kColumnDecke).billing = BillingText(decke);
    }
    const double package = ParseNumber(evaluation.Column(kColumnTS).billing) +
                           ParseNumber(evaluation.Column(kColumnTS2).billing) +
                           ParseNumber(evaluation.Column(kColumnDecke).billing);
    // Cleared when not positive, so that a second write after manual values were removed
    // leaves no earlier sum behind.
    evaluation.Column(kColumnPackage).billing = BillingText(package);
}

void CAusgleichsberechnung::AddRemark(const std::string& text) {
    // Once every line is in use, further remarks are dropped without notice.
    if (remarkCount >= kRemarkLines)
        return;
    remarks[static_cast<size_t>(remarkCount++)] = text;
}

std::vector<std::string> CAusgleichsberechnung::RemarksInUse() const {
    // Since LoadStoredResults counts up to the last non-empty line, empty lines within that span
    // are returned as well.
    return {remarks.begin(), remarks.begin() + remarkCount};
}

std::vector<std::string> CAusgleichsberechnung::MinimumThicknessRemarks() const {
    std::vector<std::string> texts;
    const auto grainMinimum = [&](Index index, const LayerType& type, const char* format) {
        const CAusgleichSchicht& layer = Layer(index);
        if (!layer.active || type.grain < 1)
            return;
        // The minimum is a quarter of the grain, so grain 8 gives 2.00 cm. A type with grain below
        // 1 has no minimum.
        const double minimum = type.grain * 0.25;
        if (layer.AD < minimum)
            texts.push_back(Printf(format, type.name, minimum));
    };
    grainMinimum(Index::kDS, LayerTypeOf(SurfaceCourseTypes(), lot.Deckschicht_ID),
                 "Die Mindestdicke der Deckschicht  \"%s\" (%.2f cm) ist unterschritten");
    grainMinimum(Index::kBS, LayerTypeOf(BinderCourseTypes(), lot.Binderschicht_ID),
                 "Die Mindestdicke der Binderschicht \"%s\" (%.2f cm) ist unterschritten");
    const auto baseCourse = [&](Index index, int number, int typeKey) {
        const CAusgleichSchicht& layer = Layer(index);
        const LayerType& type = LayerTypeOf(BaseCourseTypes(), typeKey);
        // ATS, TDS and AC 16 T D have no minimum thickness.
        if (!layer.active || type.group == 9)
            return;
        // For a base course the minimum is the target SD itself, printed with one decimal.
        if (layer.AD < layer.SD)
            texts.push_back(
                Printf("Die Mindestdicke der Tragschicht %d \"%s\" (%.1f cm) ist unterschritten",
                       number, type.name, layer.SD));
    };
    baseCourse(Index::kTS, 1, lot.Tragschicht_ID);
    baseCourse(Index::kTS2, 2, lot.Tragschicht2_ID);
    return texts;
}

void CAusgleichsberechnung::AddMinimumThicknessRemarks() {
    // Any remark beyond the free lines is dropped by AddRemark.
    for (const auto& text : MinimumThicknessRemarks())
        AddRemark(text);
}
