#include "base/Printf.h"
#include "evaluation/Auswertung.h"
#include "evaluation/Deduction.h"
#include "evaluation/PointCompensation.h"
#include "evaluation/Regulations.h"
#include "records/Stationing.h"

namespace {

void ClearPoint(CAbzugszeile& accumulator) {
    accumulator.number.clear();
    accumulator.sdText.clear();
    accumulator.epText.clear();
    accumulator.areaText.clear();
    accumulator.deductionText.clear();
    accumulator.factorText.clear();
    accumulator.shortfallText.clear();
    accumulator.deductionValue = 0;
}

// The point value rounded to two decimals, kept as a double: narrowing it to a float again
// shifts the shortfall by up to half a float step, enough to move a rounded deduction by a
// cent (483.6953 printed as 483.69).
double RoundedPointValue(float value) {
    return static_cast<int>(static_cast<double>(value) * 100.0 + 0.5) / 100.0;
}

// Steps 1 to 3 of a point's deduction in one item into the accumulator's point texts: the
// point's value rounded to two decimals against the row's limit. False (texts empty, value
// 0) when the point is not below; no point counts as value 0 and area 0.
bool DeductAt(CAbzugszeile& accumulator, const CAbrechnungszeile* point, int item,
              const CAbzugszeile& row, const std::string& ep) {
    const auto i = static_cast<size_t>(item);
    const double v = point ? RoundedPointValue(point->values[i]) : 0.0;
    const double a = point ? ParseNumber(point->areas[i]) : 0.0;
    accumulator.number = point ? point->number : std::string();
    const double g = ParseNumber(row.block.limit);
    if (!(v < g)) {
        ClearPoint(accumulator);
        return false;
    }
    const double s = ParseNumber(row.block.sd);
    const double e = ParseNumber(ep);
    const double shortfall = g - v;
    accumulator.shortfallText = Printf("%.2f", shortfall);
    accumulator.factorText = Printf("%.2f", row.factor);
    accumulator.sdText = Printf("%.1f", s);
    accumulator.epText = Printf("%.2f", e);
    accumulator.areaText = Printf("%.2f", a);
    accumulator.deductionText = Printf("%.2f", shortfall / s * row.factor * e * a);
    accumulator.deductionValue = ParseNumber(accumulator.deductionText);
    if (accumulator.deductionText == "0.00")
        accumulator.deductionText.clear();
    return true;
}

// Whether the item takes part in the deduction by single values.
bool TakesPart(const CAuswertung& evaluation, const CAbzugszeilen& rows, int item) {
    const auto i = static_cast<size_t>(item);
    return evaluation.deductionSettings.Einzel[i] != 0 && rows.rows[i].enabled != 0;
}

// The deduction of another item at the point with this number, computed on the side.
CAbzugszeile DeductionAtPoint(const CAuswertung& evaluation, const CAbzugszeilen& rows, int item,
                              const std::string& number) {
    const auto i = static_cast<size_t>(item);
    const auto& byNumber = rows.pointsBelowByNumber[i];
    const auto found = byNumber.find(number);
    const CAbrechnungszeile* point =
        found != byNumber.end() ? &evaluation.deductionList[static_cast<size_t>(found->second)]
                                : nullptr;
    CAbzugszeile side;
    DeductAt(side, point, item, rows.rows[i], ItemEP(evaluation, item));
    return side;
}

std::string NotGranted(double value) {
    return "(" + Printf("%.2f", value) + ")";
}

// 25 rules: at each point either the base courses or the package are charged, whichever is
// larger; at equal values the base courses. Only items that take part in the deduction by
// single values are compared: one that does not charge anything cannot replace another.
void CompareWithPackage(CAbzugszeile& accumulator, const CAuswertung& evaluation, int item,
                        const CAbzugszeilen& rows) {
    const std::string& number = accumulator.number;
    const auto sameArea = [&](const CAbzugszeile& other) {
        return other.areaText == accumulator.areaText;
    };
    if (item == kItemTS || item == kItemTS2) {
        if (!TakesPart(evaluation, rows, kItemPackage))
            return;
        const CAbzugszeile package = DeductionAtPoint(evaluation, rows, kItemPackage, number);
        if (package.deductionText.empty() || !sameArea(package))
            return;
        double s = accumulator.deductionValue;
        const int otherItem = item == kItemTS ? kItemTS2 : kItemTS;
        if (TakesPart(evaluation, rows, otherItem)) {
            const CAbzugszeile other = DeductionAtPoint(evaluation, rows, otherItem, number);
            if (sameArea(other))
                s += other.deductionValue;
        }
        if (package.deductionValue > s)
            accumulator.deductionText = NotGranted(accumulator.deductionValue);
    } else if (item == kItemPackage) {
        if (accumulator.deductionText.empty())
            return;
        double t = 0;
        for (int baseCourse : {kItemTS, kItemTS2}) {
            if (!TakesPart(evaluation, rows, baseCourse))
                continue;
            const CAbzugszeile side = DeductionAtPoint(evaluation, rows, baseCourse, number);
            if (sameArea(side))
                t += side.deductionValue;
        }
        if (t >= accumulator.deductionValue)
            accumulator.deductionText = NotGranted(accumulator.deductionValue);
    }
}

} // namespace

bool PointDeduction(CAbzugszeile& accumulator, const CAuswertung& evaluation, int item, int j,
                    const CAbzugszeilen& rows) {
    const auto i = static_cast<size_t>(item);
    const auto& below = rows.pointsBelow[i];
    const CAbrechnungszeile* point =
        j >= 1 && static_cast<size_t>(j) <= below.size()
            ? &evaluation.deductionList[static_cast<size_t>(below[static_cast<size_t>(j - 1)])]
            : nullptr;
    // A j past the points below has nothing to deduct and is not counted.
    if (!point) {
        ClearPoint(accumulator);
        return false;
    }
    if (!DeductAt(accumulator, point, item, rows.rows[i], ItemEP(evaluation, item)))
        return false;
    if (UsesRules25(evaluation.Lot()))
        CompareWithPackage(accumulator, evaluation, item, rows);
    if (!accumulator.deductionText.empty() && accumulator.deductionText.front() == '(')
        accumulator.notGranted = 1;
    accumulator.sum += ParseNumber(accumulator.deductionText);
    accumulator.sumText = accumulator.sum != 0 ? Printf("%.2f", accumulator.sum) : std::string();
    ++accumulator.count;
    return true;
}

void SingleValueDeduction(CAbzugszeilen& rows, CAuswertung& evaluation,
                          const std::function<void(int item, const CAbzugszeile&)>& onPoint) {
    for (auto& accumulator : rows.accumulators)
        accumulator = CAbzugszeile{};
    SetUpRows(evaluation, rows);
    for (int item : kItemPageOrder) {
        const auto i = static_cast<size_t>(item);
        const int count = static_cast<int>(rows.pointsBelow[i].size());
        if (!evaluation.deductionSettings.Einzel[i] || count < 1)
            continue;
        CAbzugszeile& accumulator = rows.accumulators[i];
        accumulator = CAbzugszeile{};
        for (int j = 1; j <= count; ++j)
            if (PointDeduction(accumulator, evaluation, item, j, rows) && onPoint)
                onPoint(item, accumulator);
    }
}
