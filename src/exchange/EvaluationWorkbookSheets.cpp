/*
 * Fills the two worksheets of the evaluation workbook through SheetCells. The field texts are the
 * same ones the CSV table uses, written as numeric cells with number formats. The evaluation sheet
 * writes the CSV captions, one row per line of the evaluation's range, a blank row, then one
 * result row per ColumnBlock member. The billing sheet writes the compensation table, any remarks,
 * then the deduction table, with one column for each result heading that is not empty. Each writer
 * keeps its own 0-based row counter and advances it as it goes.
 */
#include "exchange/EvaluationWorkbookSheets.h"

#include "base/Strings.h"
#include "evaluation/Auswertung.h"
#include "evaluation/CompensationRows.h"
#include "evaluation/Deduction.h"
#include "evaluation/DeductionResult.h"
#include "evaluation/DeductionWizardPages.h"
#include "exchange/EvaluationTable.h"

#include <vector>

namespace {

constexpr const char* kOneDecimal = "0.0";
constexpr const char* kTwoDecimals = "0.00";
constexpr const char* kThreeDecimals = "0.000";
constexpr const char* kWhole = "0";
// A value the regional rule filled in or capped keeps its "* " in front of the number.
constexpr const char* kMarkedOneDecimal = "\"* \"0.0";

// Every separator splits, and empty fields are kept: "a;;b" gives "a", "", "b", and "" gives one
// empty field. Column indices therefore match the CSV positions. The last field runs to the end
// because `end` is npos there.
std::vector<std::string> SplitFields(const std::string& text, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        fields.push_back(text.substr(start, end - start));
        if (end == std::string::npos)
            return fields;
        start = end + 1;
    }
}

// Writes the three caption lines of the CSV table; returns the next row.
int WriteCaptions(SheetCells& cells, const EvaluationWorkbook& workbook) {
    const std::string header =
        EvaluationTableHeader(workbook.lot, workbook.evaluation.CombinationCode());
    // The header splits at "\n" into caption rows and at ";" into columns. Empty captions leave
    // their cell blank.
    const CellStyle bold{{}, ProblemShade::None, true};
    int row = 0;
    for (const auto& line : SplitFields(header, '\n')) {
        const auto captions = SplitFields(line, ';');
        for (size_t column = 0; column < captions.size(); ++column)
            if (!captions[column].empty())
                cells.Text(row, static_cast<int>(column), captions[column], bold);
        ++row;
    }
    return row;
}

void WriteLine(SheetCells& cells, int row, const CAuswertungszeile& line,
               const EvaluationTableFields& fields) {
    // An object line shows only its name, bold, in column 1.
    if (line.object) {
        cells.Text(row, 1, fields[1], {{}, ProblemShade::None, true});
        return;
    }
    // Column indices follow the CSV fields: 0 is the station, 1 the number, 2 the lateral
    // position, 3 to 9 the values, 10 the remark, 11 to 15 the heights and 16 the axis position.
    cells.NumberText(row, 0, fields[0], {kThreeDecimals});
    cells.NumberText(row, 1, fields[1], {kWhole});
    cells.Text(row, 2, fields[2]);
    for (int field = 3; field <= 9; ++field) {
        const auto& text = fields[static_cast<size_t>(field)];
        // Each value cell is shaded from the evaluation column that its field maps to.
        const ProblemShade shade = LineValueShade(line, EvaluationColumnOfField(field));
        // The "* " is cut off and shown again by the format, so "* 4.5" is written as 4.5 under
        // "\"* \"0.0".
        if (StartsWith(text, "* "))
            cells.NumberText(row, field, text.substr(2), {kMarkedOneDecimal, shade});
        else
            cells.NumberText(row, field, text, {kOneDecimal, shade});
    }
    if (!fields[10].empty())
        cells.Text(row, 10, fields[10]);
    for (int field = 11; field <= 15; ++field)
        cells.NumberText(row, field, fields[static_cast<size_t>(field)], {kThreeDecimals});
    cells.NumberText(row, 16, fields[16], {kWhole});
}

// The limit block, sums, means and billing thicknesses below the lines, in the columns of
// the values.
void WriteColumnResults(SheetCells& cells, int row, const CAuswertung& evaluation) {
    // `text` is a pointer to a member of ColumnBlock, so one table row reads the same member from
    // each of the seven column blocks.
    struct ResultRow {
        const char* caption;
        std::string ColumnBlock::*text;
        const char* format;
    };
    static const ResultRow rows[] = {
        {"Solldicke (SD)", &ColumnBlock::sd, kOneDecimal},
        {"Formel", &ColumnBlock::times, kTwoDecimals},
        {"maximal", &ColumnBlock::minus, kTwoDecimals},
        {"Grenzdicke der Einzeldicke", &ColumnBlock::limit, kTwoDecimals},
        {"Summe", &ColumnBlock::sum, kTwoDecimals},
        {"Istdicke (arith. Mittel)", &ColumnBlock::mean, kTwoDecimals},
        {"Abrechnungsdicke", &ColumnBlock::billing, kTwoDecimals},
        {"Grenzdicke der Abrechnungsdicke (Formel)", &ColumnBlock::meanFormula, kTwoDecimals},
        {"Grenzdicke der Abrechnungsdicke", &ColumnBlock::meanLimit, kTwoDecimals},
    };
    for (const auto& result : rows) {
        cells.Caption(row, 0, 2, result.caption);
        for (int field = 3; field <= 9; ++field) {
            const ColumnBlock& block = evaluation.Column(EvaluationColumnOfField(field));
            const std::string& text = block.*result.text;
            ProblemShade shade = ProblemShade::None;
            double mean = 0;
            // Only the mean row is shaded, and only when its text parses as a decimal. An empty
            // mean stays unshaded.
            if (result.text == &ColumnBlock::mean && ParseDecimal(text, mean))
                shade = MeanShade(mean, block);
            cells.NumberText(row, field, text, {result.format, shade});
        }
        ++row;
    }
}

} // namespace

void WriteEvaluationSheet(lxw_worksheet* sheet, WorkbookFormats& formats,
                          const EvaluationWorkbook& workbook) {
    SheetCells cells(sheet, formats);
    const CAuswertung& evaluation = workbook.evaluation;
    const int captionRows = WriteCaptions(cells, workbook);
    // Freezing at the caption count keeps the caption rows in view while scrolling. Column 0 means
    // no column is frozen.
    worksheet_freeze_panes(sheet, static_cast<lxw_row_t>(captionRows), 0);
    int row = captionRows;
    // The range is inclusive at both ends, and the sheet row advances together with the line
    // index.
    for (int i = evaluation.FirstLine(); i <= evaluation.LastLine(); ++i)
        WriteLine(cells, row++, evaluation.Line(i),
                  EvaluationTableLineFields(evaluation.Lines(), i));
    // `row` is the first free row, so `row + 1` leaves one blank row above the results.
    WriteColumnResults(cells, row + 1, evaluation);
    cells.FitColumns();
}

void WriteBillingSheet(lxw_worksheet* sheet, WorkbookFormats& formats,
                       const EvaluationWorkbook& workbook) {
    SheetCells cells(sheet, formats);
    const CellStyle bold{{}, ProblemShade::None, true};
    int row = 0;
    cells.RunningText(row++, 0, "Ermittlung der Abrechnungsdicke", true);
    const char* const compensationCaptions[] = {
        "Mischgut",       "Solldicke [cm]",   "Istdicke (arithm. Mittel) [cm]",
        "Mehrdicke [cm]", "Minderdicke [cm]", "Abrechnungsdicke [cm]"};
    for (int column = 0; column < 6; ++column)
        cells.Text(row, column, compensationCaptions[column], bold);
    ++row;
    // values[0] (the target thickness) goes to column 1 with one decimal. values[1] to values[4]
    // go to columns 2 to 5 with two decimals.
    for (const auto& layer : CompensationRows(workbook.compensation, workbook.lot)) {
        cells.Text(row, 0, layer.label);
        cells.NumberText(row, 1, layer.values[0], {kOneDecimal});
        for (int column = 2; column <= 5; ++column)
            cells.NumberText(row, column, layer.values[static_cast<size_t>(column - 1)],
                             {kTwoDecimals});
        ++row;
    }
    const auto remarks = workbook.compensation.RemarksInUse();
    if (!remarks.empty()) {
        // The pre-increment leaves one blank row above "Bemerkungen". After the loop, `row` points
        // at the last remark rather than past it.
        cells.Text(++row, 0, "Bemerkungen", bold);
        for (const auto& remark : remarks)
            cells.RunningText(++row, 0, remark);
    }

    const DeductionResult& deduction = workbook.deduction;
    // Without remarks `row` is already the first free row, so two blank rows follow the layers.
    // With remarks `row` is the last remark row, so one blank row follows.
    row += 2;
    cells.RunningText(row++, 0, "Abzugsberechnung " + deduction.currencyLabel, true);
    const auto headings = ResultHeadings(workbook.lot);
    std::vector<size_t> shown; // page-order columns with a heading
    // The shown columns are packed from column 1: the headings "A", "", "B" put k = 0 in column 1
    // and k = 2 in column 2.
    for (size_t k = 0; k < headings.size(); ++k)
        if (!headings[k].empty())
            shown.push_back(k);
    for (size_t i = 0; i < shown.size(); ++i)
        cells.Text(row, static_cast<int>(i) + 1, headings[shown[i]], bold);
    ++row;
    // There are five rows, in this order: offer price, billing price, single total, mean and
    // maximum, each labelled by kResultRowLabels.
    for (size_t line = 0; line < 5; ++line) {
        cells.Text(row, 0, kResultRowLabels[line]);
        for (size_t i = 0; i < shown.size(); ++i) {
            const size_t k = shown[i];
            // `k` counts in page order. kItemPageOrder maps it to the item, and the price-slot
            // tables map it to the unit prices.
            const ItemDeductionResult& item =
                deduction.items[static_cast<size_t>(kItemPageOrder[k])];
            const std::string texts[] = {deduction.unitPrices[kOfferPriceSlots[k]],
                                         deduction.unitPrices[kBillingPriceSlots[k]],
                                         item.singleTotal, item.mean, item.maximum};
            cells.NumberText(row, static_cast<int>(i) + 1, texts[line], {kTwoDecimals});
        }
        ++row;
    }
    // The total row uses label 5 and holds one bold value in column 1.
    cells.Text(row, 0, kResultRowLabels[5], bold);
    cells.NumberText(row, 1, deduction.total, {kTwoDecimals, ProblemShade::None, true});
    cells.FitColumns();
}
