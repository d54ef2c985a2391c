#pragma once

#include "evaluation/ColumnBlocks.h"
#include "evaluation/CompensationRecords.h"
#include "evaluation/EvaluationLine.h"
#include "records/DeductionRecord.h"
#include "records/LotRecords.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

class CDb;

// The regulation side of an evaluation: the lot with its editions, and what the editions
// make of it (layer combination, title, limits of the eight columns).
class BauVorSchrift {
public:
    const CBauleistung& Lot() const { return lot_; }
    CBauleistung& Lot() { return lot_; }
    int CombinationCode() const { return combinationCode_; }
    const std::string& Title() const { return title_; }
    const ColumnBlocks& Columns() const { return columns_; }
    ColumnBlocks& Columns() { return columns_; }
    const ColumnBlock& Column(int column) const { return columns_.at(static_cast<size_t>(column)); }
    ColumnBlock& Column(int column) { return columns_.at(static_cast<size_t>(column)); }

protected:
    // Combination code, title and column blocks from the lot.
    void SetUpRegulation();
    void ResetRegulation();

    CBauleistung lot_;
    int combinationCode_ = 0;
    std::string title_;
    ColumnBlocks columns_;
};

using CAuswZeilenListe = std::vector<CAuswertungszeile>;

// The thickness evaluation of one lot: one line per measuring point (and per object), each
// value judged against its column's single-value limit, and the statistics of a range of
// lines.
class CAuswertung : public BauVorSchrift {
public:
    explicit CAuswertung(CDb& db) : db_(db) {}

    // Loads the lot with its editions, builds the lines and selects all of them. False (and
    // an empty evaluation) when the lot cannot be read.
    bool Run(int32_t lotId);
    // Statistics, range and length texts and point count of the lines first..last.
    void SelectRange(int first, int last);
    // Billing range -1 and all lines.
    void SelectWholeRange();
    // One of the lot's billing ranges, its lines chosen by LfdNr_von / LfdNr_bis; -1 is the
    // whole range. False when the range does not exist or belongs to another lot.
    bool SelectBillingRange(int16_t rangeId);

    CDb& Db() { return db_; }
    const CAuswZeilenListe& Lines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    const CAuswertungszeile& Line(int index) const { return lines_.at(static_cast<size_t>(index)); }
    // The remark of a line as the remarks dialog changed it.
    void SetLineRemark(int index, const std::string& remark) {
        lines_.at(static_cast<size_t>(index)).remark = remark;
    }
    int FirstLine() const { return firstLine_; }
    int LastLine() const { return lastLine_; }
    int SmallestStationLine() const { return smallestStationLine_; }
    int LargestStationLine() const { return largestStationLine_; }
    int16_t BillingRangeId() const { return billingRangeId_; }
    const std::string& RangeText() const { return rangeText_; }
    const std::string& LengthText() const { return lengthText_; }
    int PointCount() const { return pointCount_; }
    // 2 profile numbers, 0 plus notation, 1 decimal notation.
    int StationDisplayMode() const { return stationDisplayMode_; }
    const std::string& LotName() const { return lotName_; }
    // Number of values counted in the column over the range (column 2 has none).
    int Count(int column) const { return counts_.at(static_cast<size_t>(column)); }

    // Filled and used by the compensation and the deduction.
    std::vector<CAbrechnungszeile> compensationList;
    std::vector<CAbrechnungszeile> deductionList;
    CAbzugsberechnung deductionSettings;
    std::array<int, kItems> itemEnabled{};
    CEinheitspreisTabelle unitPrices;

private:
    void Reset();
    void BuildLines();
    void RegionalFill();
    // Range and length texts between two stations of the lot or of a billing range.
    void SetStationTexts(float start, float end);

    CDb& db_;
    CAuswZeilenListe lines_;
    int16_t billingRangeId_ = -1;
    CAbrBereich billingRange_;
    std::string rangeText_;
    std::string lengthText_;
    int pointCount_ = 0;
    int stationDisplayMode_ = 1;
    std::string lotName_;
    int firstLine_ = 0;
    int lastLine_ = -1;
    int smallestStationLine_ = -1;
    int largestStationLine_ = -1;
    std::array<int, kEvaluationColumns> counts_{};
};

// The lines a billing range covers: the measurement lines whose number text is LfdNr_von
// and LfdNr_bis as "%d"; the first or the last line when there is none.
std::pair<int, int> BillingRangeLines(const CAuswZeilenListe& lines, const CAbrBereich& range);
