/*
 * Builds one comparable key per row for a clicked column of the project or sheet list, and turns a
 * list of keys into a stable row order. A key is a text folded to lower case, a number, or the
 * Equal kind, which makes every row tie. ColumnSort remembers the clicked column and the direction
 * between clicks. The lists' column widths are kept as one text of numbers, each ended by ";".
 */
#include "capture/SelectionSorting.h"

#include "base/Printf.h"
#include "base/Strings.h"
#include "records/MeasuringSystems.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

// Lower case for ASCII and the German capitals Ä, Ö, Ü (UTF-8 C3 84, C3 96, C3 9C).
std::string FoldCase(std::string text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') {
            text[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < text.size()) {
            const unsigned char next = static_cast<unsigned char>(text[i + 1]);
            if (next == 0x84 || next == 0x96 || next == 0x9C)
                text[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return text;
}

SortKey TextKey(const std::string& text) {
    return SortKey{SortKey::Kind::Text, FoldCase(text), 0};
}

SortKey NumberKey(double number) {
    return SortKey{SortKey::Kind::Number, {}, number};
}

// A date as "%Y%m%d" in local time; 0 stands for the first of January 2000 as everywhere.
SortKey DateKey(int32_t timestamp) {
    std::time_t value = timestamp == 0 ? 946684800 : timestamp;
    std::tm local{};
    localtime_r(&value, &local);
    char buffer[16];
    // Eight digits plus the terminator fit the 16-byte buffer, and the text order of "%Y%m%d" is
    // the order of the dates.
    std::strftime(buffer, sizeof buffer, "%Y%m%d", &local);
    return TextKey(buffer);
}

} // namespace

int CompareSortKeys(const SortKey& a, const SortKey& b) {
    if (a.kind != b.kind)
        return 0;
    switch (a.kind) {
    case SortKey::Kind::Text:
        return a.text.compare(b.text);
    case SortKey::Kind::Number:
        return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
    case SortKey::Kind::Equal:
        break;
    }
    return 0;
}

SortKey ProjectSortKey(const CBaumassnahme& project, int column) {
    switch (column) {
    case 0:
        // Keys are compared as text padded to three places, which keeps numeric order below 1000:
        // "  7" sorts before " 12" because a blank sorts before a digit.
        return TextKey(Printf("%3d", project.Baumassnahme_ID));
    case 1:
        return TextKey(project.Name);
    case 2:
        return DateKey(project.angelegt_am);
    case 3:
        return DateKey(project.geaendert_am);
    default:
        // Any other column, including the remark, gives an Equal key, so every row ties and
        // SortedOrder keeps the rows as they are.
        return {};
    }
}

SortKey SheetSortKey(const CAufmassblatt& sheet, int column) {
    switch (column) {
    case 0:
        return TextKey(Printf("%3d", sheet.LfdNr));
    case 1:
        return NumberKey(sheet.Station_Anfang);
    case 2:
        return NumberKey(sheet.Station_Ende);
    case 3:
        return TextKey(SheetInputsText(sheet));
    case 4:
        return TextKey(sheet.Ort);
    case 5:
        return DateKey(sheet.aufgestellt_am);
    case 6:
        return DateKey(sheet.angelegt_am);
    case 7:
        return DateKey(sheet.geaendert_am);
    default:
        return {};
    }
}

std::vector<size_t> SortedOrder(const std::vector<SortKey>& keys, bool ascending) {
    std::vector<size_t> order(keys.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int result = CompareSortKeys(keys[a], keys[b]);
        // Descending only flips the comparison; rows with equal keys keep their original relative
        // order in both directions.
        return ascending ? result < 0 : result > 0;
    });
    return order;
}

void ColumnSort::Click(int column) {
    // column_ starts at -1, so the first click on any column is a new column and sorts ascending.
    if (column == column_) {
        ascending_ = !ascending_;
    } else {
        column_ = column;
        ascending_ = true;
    }
}

std::string FormatColumnWidths(const std::vector<int>& widths) {
    std::string text;
    for (int width : widths)
        text += Printf("%d;", width);
    return text;
}

std::vector<int> ParseColumnWidths(const std::string& text) {
    std::vector<int> widths;
    for (const auto& part : SplitString(text, ';')) {
        if (part.empty())
            break;
        // std::atoi yields 0 for a part that does not start with a number.
        widths.push_back(std::atoi(part.c_str()));
    }
    return widths;
}
