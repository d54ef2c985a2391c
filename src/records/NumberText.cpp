#include "records/Stationing.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string_view>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// "." and "," are decimal points up to the first tab or letter (any byte from "A" up).
bool EndsDecimalPart(char c) {
    return c == '\t' || static_cast<unsigned char>(c) >= 'A';
}

size_t SkipDigits(std::string_view text, size_t pos) {
    while (pos < text.size() && IsDigit(text[pos]))
        ++pos;
    return pos;
}

// The leading decimal number as the C conversion reads it (blanks, sign, digits with one
// point, exponent), but without the hexadecimal, infinity and NaN forms, which are not
// numbers to our users. Empty when there is no digit.
std::string LeadingNumber(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsSpace(text[pos]))
        ++pos;
    const size_t begin = pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    const size_t integerEnd = SkipDigits(text, pos);
    bool anyDigit = integerEnd > pos;
    pos = integerEnd;
    if (pos < text.size() && text[pos] == '.') {
        const size_t fractionEnd = SkipDigits(text, pos + 1);
        anyDigit = anyDigit || fractionEnd > pos + 1;
        pos = fractionEnd;
    }
    if (!anyDigit)
        return {};
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (exponent < text.size() && IsDigit(text[exponent]))
            pos = SkipDigits(text, exponent);
    }
    return std::string(text.substr(begin, pos - begin));
}

// strtod in the "C" locale: the program's locale may use "," as decimal separator.
double ConvertNumber(const std::string& number) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (cLocale == locale_t{})
        return 0;
    return strtod_l(number.c_str(), nullptr, cLocale);
}

} // namespace

double ParseNumber(const std::string& text) {
    std::string decimalText = text;
    for (char& c : decimalText) {
        if (EndsDecimalPart(c))
            break;
        if (c == ',')
            c = '.';
    }
    const std::string number = LeadingNumber(decimalText);
    if (number.empty())
        return 0;
    const double value = ConvertNumber(number);
    // A number beyond the range of double saturates instead of becoming infinite, so that
    // every caller gets a finite value.
    if (std::isinf(value))
        return std::copysign(std::numeric_limits<double>::max(), value);
    return value;
}
