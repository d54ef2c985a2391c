#include "exchange/FieldEscapes.h"

#include <string_view>

namespace {

struct Escape {
    char character;
    std::string_view token;
};

constexpr Escape kEscapes[] = {
    {'\n', "{#LF#}"}, {'\r', "{#CR#}"}, {'\t', "{#TAB#}"}, {';', "{#SK#}"}};

} // namespace

std::string EscapeField(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        std::string_view token;
        for (const auto& escape : kEscapes)
            if (escape.character == c)
                token = escape.token;
        if (token.empty())
            escaped += c;
        else
            escaped += token;
    }
    return escaped;
}

// One pass from left to right: no token overlaps another and no replacement character is
// part of a token, so this equals replacing the four tokens one after the other, without
// the quadratic cost on long fields.
std::string UnescapeField(const std::string& text) {
    std::string plain;
    plain.reserve(text.size());
    const std::string_view view(text);
    size_t pos = 0;
    while (pos < view.size()) {
        bool replaced = false;
        if (view[pos] == '{') {
            for (const auto& escape : kEscapes) {
                if (view.substr(pos, escape.token.size()) == escape.token) {
                    plain += escape.character;
                    pos += escape.token.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            plain += view[pos++];
    }
    return plain;
}
