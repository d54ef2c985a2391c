#pragma once

#include "evaluation/ProblemMarks.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>
#include <xlsxwriter.h>

// How a cell looks: its number format ("0.00"; empty for text), its fill and weight.
struct CellStyle {
    std::string numberFormat;
    ProblemShade shade = ProblemShade::None;
    bool bold = false;
};

// The formats of one workbook, each made once; the fills use the brightness of the colour
// marking.
class WorkbookFormats {
public:
    WorkbookFormats(lxw_workbook* workbook, int markBrightness)
        : workbook_(workbook), markBrightness_(markBrightness) {}
    lxw_format* Get(const CellStyle& style);

private:
    lxw_workbook* workbook_;
    int markBrightness_;
    std::map<std::tuple<std::string, ProblemShade, bool>, lxw_format*> formats_;
};

// The cells of one worksheet. Every written cell widens its column to the text it shows, so
// that FitColumns gives each column the width of its widest entry.
class SheetCells {
public:
    SheetCells(lxw_worksheet* sheet, WorkbookFormats& formats) : sheet_(sheet), formats_(formats) {}

    void Text(int row, int column, const std::string& text, const CellStyle& style = {});
    // A title or remark that runs on into the empty cells to its right; it does not widen
    // its column.
    void RunningText(int row, int column, const std::string& text, bool bold = false);
    // A number text with "." as decimal point ("12.50") as a number in the style's format;
    // an empty text leaves the cell empty (filled when the style has a shade), a text that
    // is no number is written as text.
    void NumberText(int row, int column, const std::string& text, const CellStyle& style);
    // A caption over the columns first..last; the first of them widens when they are too
    // narrow for it together.
    void Caption(int row, int first, int last, const std::string& text);
    void FitColumns();

private:
    void Widen(int column, const std::string& shown);

    lxw_worksheet* sheet_;
    WorkbookFormats& formats_;
    std::vector<size_t> widths_;
    struct Span {
        int first;
        int last;
        size_t length;
    };
    std::vector<Span> captions_;
};

// The number of a text with "." as decimal point; false when the whole text is no number.
bool ParseDecimal(const std::string& text, double& value);
