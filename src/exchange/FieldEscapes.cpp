#include "exchange/FieldEscapes.h"

#include <array>

namespace {

struct Escape {
    char plain;
    std::string_view token;
};

// In the order of the file format. The tokens cannot overlap one another and contain none of
// the escaped characters, so one pass over the text gives the same result as replacing them
// one after the other, in time linear in the length of the text.
constexpr std::array<Escape, 4> kEscapes = {
    {{'\n', "{#LF#}"}, {'\r', "{#CR#}"}, {'\t', "{#TAB#}"}, {';', "{#SK#}"}}};

} // namespace

std::string EscapeField(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        std::string_view replacement(&c, 1);
        for (const auto& escape : kEscapes)
            if (c == escape.plain)
                replacement = escape.token;
        escaped += replacement;
    }
    return escaped;
}

std::string UnescapeField(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        bool replaced = false;
        if (text[pos] == '{') {
            for (const auto& escape : kEscapes) {
                if (text.substr(pos, escape.token.size()) == escape.token) {
                    plain += escape.plain;
                    pos += escape.token.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            plain += text[pos++];
    }
    return plain;
}
