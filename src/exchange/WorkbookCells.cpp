/*
 * Writes worksheet cells through libxlsxwriter and tracks how wide each column must be.
 * WorkbookFormats makes one format per style and caches it. SheetCells writes text, numbers and
 * merged captions with those formats and records the length each cell shows. FitColumns, called
 * once all cells are written, turns those lengths into column widths.
 */
#include "exchange/WorkbookCells.h"

#include <algorithm>
#include <charconv>

namespace {

// These column width limits are in characters and apply after two characters of padding.
constexpr size_t kMinimumWidth = 6;
constexpr size_t kMaximumWidth = 50;

// Characters, not bytes: continuation bytes of UTF-8 do not count.
size_t ShownLength(const std::string& text) {
    // Counts every byte that is not of the form 10xxxxxx, so "Maß" has 4 bytes but 3 characters.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

} // namespace

bool ParseDecimal(const std::string& text, double& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be consumed: "12.5" passes, while "12,5" and " 12" fail.
    return !text.empty() && error == std::errc() && end == last;
}

lxw_format* WorkbookFormats::Get(const CellStyle& style) {
    const auto key = std::make_tuple(style.numberFormat, style.shade, style.bold);
    // Equal styles share one format, and the formats are owned by the workbook.
    const auto found = formats_.find(key);
    if (found != formats_.end())
        return found->second;
    lxw_format* format = workbook_add_format(workbook_);
    if (!style.numberFormat.empty())
        format_set_num_format(format, style.numberFormat.c_str());
    if (style.bold)
        format_set_bold(format);
    if (style.shade != ProblemShade::None) {
        const ShadeColour colour = ShadeColourOf(style.shade, markBrightness_);
        format_set_pattern(format, LXW_PATTERN_SOLID);
        // The colour is packed as 0xRRGGBB: red 255, green 200 and blue 0 give 0xFFC800.
        format_set_bg_color(format, (static_cast<lxw_color_t>(colour.red) << 16) |
                                        (static_cast<lxw_color_t>(colour.green) << 8) |
                                        colour.blue);
    }
    formats_.emplace(key, format);
    return format;
}

void SheetCells::Text(int row, int column, const std::string& text, const CellStyle& style) {
    worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                           text.c_str(), formats_.Get(style));
    Widen(column, text);
}

void SheetCells::RunningText(int row, int column, const std::string& text, bool bold) {
    worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                           text.c_str(), formats_.Get({{}, ProblemShade::None, bold}));
}

void SheetCells::NumberText(int row, int column, const std::string& text, const CellStyle& style) {
    double value = 0;
    // An empty cell without a shade is not written at all.
    if (text.empty()) {
        if (style.shade != ProblemShade::None)
            worksheet_write_blank(sheet_, static_cast<lxw_row_t>(row),
                                  static_cast<lxw_col_t>(column), formats_.Get(style));
        return;
    }
    if (!ParseDecimal(text, value)) {
        // Falls back to text without the number format but keeps the shade and weight; Text widens
        // the column.
        Text(row, column, text, {{}, style.shade, style.bold});
        return;
    }
    worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                           value, formats_.Get(style));
    Widen(column, text);
}

void SheetCells::Caption(int row, int first, int last, const std::string& text) {
    const CellStyle bold{{}, ProblemShade::None, true};
    worksheet_merge_range(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(first),
                          static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(last), text.c_str(),
                          formats_.Get(bold));
    // The caption's width is settled only in FitColumns.
    captions_.push_back({first, last, ShownLength(text)});
}

void SheetCells::FitColumns() {
    // Padding and clamping come first: 3 → 6, 10 → 12 and 60 → 50. The caption widening below may
    // then go past the maximum.
    for (auto& width : widths_)
        width = std::clamp(width + 2, kMinimumWidth, kMaximumWidth);
    for (const auto& caption : captions_) {
        // Makes widths_ reach the caption's last column, adding zero widths for columns that no
        // cell widened.
        Widen(caption.last, {});
        size_t together = 0;
        for (int column = caption.first; column <= caption.last; ++column)
            together += widths_[static_cast<size_t>(column)];
        // For example, a 20-character caption over columns of 8 and 6: 14 < 22, so the first
        // column grows by 8 to 16.
        if (together < caption.length + 2)
            widths_[static_cast<size_t>(caption.first)] += caption.length + 2 - together;
    }
    for (size_t column = 0; column < widths_.size(); ++column)
        worksheet_set_column(sheet_, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column),
                             static_cast<double>(widths_[column]), nullptr);
}

void SheetCells::Widen(int column, const std::string& shown) {
    const auto c = static_cast<size_t>(column);
    // Grows with zero widths, so any column can be widened first.
    if (widths_.size() <= c)
        widths_.resize(c + 1, 0);
    widths_[c] = std::max(widths_[c], ShownLength(shown));
}
