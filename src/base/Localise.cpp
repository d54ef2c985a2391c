/*
 * Keeps one process-wide decimal separator in a function-local static and rewrites "." and "," in
 * texts to it. Both public converters share Localise, which in leading mode stops at the first tab
 * or ASCII byte from "A" upward and copies the rest unchanged; with "," as separator, "12.5 cm."
 * becomes "12,5 cm.".
 */
#include "base/Localise.h"

namespace {

std::string& Separator() {
    static std::string separator = ".";
    return separator;
}

std::string Localise(const std::string& text, bool leadingOnly) {
    std::string result;
    result.reserve(text.size());
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (leadingOnly && (c == '\t' || (c >= 'A' && c <= 127)))
            break;
        if (c == '.' || c == ',')
            result += Separator();
        else
            result += text[i];
    }
    result.append(text, i, std::string::npos);
    return result;
}

} // namespace

void SetDecimalSeparator(std::string separator) {
    // An empty separator falls back to "." so the converters never delete separators.
    Separator() = separator.empty() ? std::string(".") : std::move(separator);
}

const std::string& DecimalSeparator() {
    return Separator();
}

std::string LocaliseDecimals(const std::string& text) {
    return Localise(text, false);
}

std::string LocaliseLeadingDecimals(const std::string& text) {
    return Localise(text, true);
}
