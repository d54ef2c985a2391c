/*
 * Small string helpers plus German-aware comparison. CompareGerman compares texts folded by
 * GermanFolded first and only on a tie compares the raw bytes, so "Äpfel" and "apfel" sort
 * together yet still differ.
 */
#include "base/Strings.h"

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
} // namespace

std::string Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    // Leading and trailing ASCII whitespace are skipped from both ends; an all-blank text gives an
    // empty string.
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> SplitString(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t pos = text.find(separator, start);
        // Each separator ends a part, so "a,,b" gives {"a","","b"} and an empty text gives {""}:
        // the result is never empty.
        if (pos == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // An empty pattern would match at every position forever, so the text is returned unchanged.
    if (from.empty())
        return text;
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Continuing after the inserted text keeps a replacement that contains the pattern from
        // being replaced again, e.g. "a" to "aa".
        pos += to.size();
    }
    return text;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

namespace {

// The text folded for German collation: ASCII letters in lower case, the umlauts (either
// case) on their base letter, "ß" as "ss"; other bytes unchanged.
std::string GermanFolded(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The umlauts and "ß" are two-byte UTF-8 sequences led by 0xC3; only the lead plus a
        // listed second byte is folded, and both bytes are consumed.
        if (c == 0xC3 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            const char* base = nullptr;
            switch (next) {
            case 0xA4: // ä
            case 0x84: // Ä
                base = "a";
                break;
            case 0xB6: // ö
            case 0x96: // Ö
                base = "o";
                break;
            case 0xBC: // ü
            case 0x9C: // Ü
                base = "u";
                break;
            case 0x9F: // ß
                base = "ss";
                break;
            default:
                break;
            }
            if (base) {
                folded += base;
                ++i;
                continue;
            }
        }
        // Only ASCII letters are lowered; other bytes, including other UTF-8 sequences, pass
        // through unchanged.
        folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    }
    return folded;
}

} // namespace

int CompareGerman(std::string_view a, std::string_view b) {
    const int folded = GermanFolded(a).compare(GermanFolded(b));
    if (folded != 0)
        return folded;
    // The byte comparison on a folded tie makes the order total, so distinct texts never compare
    // equal.
    return a.compare(b);
}
