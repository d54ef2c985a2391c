/*
 * Parses JSON text strictly by recursive descent and converts array values for tests. ParseJson
 * builds a Parser over the text. Document reads one value and then allows only white space before
 * the end. Value dispatches on the first non-space character and recurses for object members and
 * array items; String decodes quoted text and its escapes. pos_ is the one shared cursor that
 * every step advances, and each error throws std::runtime_error carrying pos_ as its offset.
 */
#include "support/JsonReader.h"

#include <cstdlib>
#include <stdexcept>

namespace {

class Parser {
public:
    explicit Parser(const std::string& text) : text_(text) {}

    JsonValue Document() {
        JsonValue value = Value();
        SkipSpace();
        if (pos_ != text_.size())
            Fail("trailing characters");
        return value;
    }

private:
    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(pos_));
    }

    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\t'))
            ++pos_;
    }

    // Matches a literal at pos_ without skipping space. A literal cut off by the end of the text
    // compares unequal, so Consume returns false and leaves pos_ where it was. Value calls it only
    // with pos_ inside the text.
    bool Consume(const std::string& word) {
        if (text_.compare(pos_, word.size(), word) != 0)
            return false;
        pos_ += word.size();
        return true;
    }

    void Expect(char c) {
        SkipSpace();
        if (pos_ >= text_.size() || text_[pos_] != c)
            Fail(std::string("expected '") + c + "'");
        ++pos_;
    }

    JsonValue Value() {
        SkipSpace();
        if (pos_ >= text_.size())
            Fail("unexpected end");
        JsonValue value;
        const char c = text_[pos_];
        if (c == '{') {
            value.kind = JsonValue::Kind::Object;
            ++pos_;
            SkipSpace();
            if (pos_ < text_.size() && text_[pos_] == '}') {
                ++pos_;
                return value;
            }
            do {
                SkipSpace();
                const std::string key = String();
                Expect(':');
                // emplace refuses a key that is already present, so {"a":1,"a":2} fails rather
                // than keeping either value.
                if (!value.members.emplace(key, Value()).second)
                    Fail("duplicate key " + key);
                SkipSpace();
            } while (pos_ < text_.size() && text_[pos_] == ',' && ++pos_);
            Expect('}');
        } else if (c == '[') {
            value.kind = JsonValue::Kind::Array;
            ++pos_;
            SkipSpace();
            if (pos_ < text_.size() && text_[pos_] == ']') {
                ++pos_;
                return value;
            }
            do {
                value.items.push_back(Value());
                SkipSpace();
            } while (pos_ < text_.size() && text_[pos_] == ',' && ++pos_);
            Expect(']');
        } else if (c == '"') {
            value.kind = JsonValue::Kind::String;
            value.text = String();
        } else if (Consume("true")) {
            value.kind = JsonValue::Kind::Bool;
            value.boolean = true;
        } else if (Consume("false")) {
            value.kind = JsonValue::Kind::Bool;
        } else if (Consume("null")) {
            value.kind = JsonValue::Kind::Null;
        } else {
            // Anything else must be a number. strtod reads the longest numeric prefix and pos_
            // moves past it; if nothing was read, the value is rejected.
            value.kind = JsonValue::Kind::Number;
            const char* begin = text_.c_str() + pos_;
            char* end = nullptr;
            value.number = std::strtod(begin, &end);
            if (end == begin)
                Fail("bad value");
            pos_ += static_cast<size_t>(end - begin);
        }
        return value;
    }

    std::string String() {
        if (pos_ >= text_.size() || text_[pos_] != '"')
            Fail("expected string");
        ++pos_;
        std::string out;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            const unsigned char c = static_cast<unsigned char>(text_[pos_++]);
            // Raw bytes below 0x20 are rejected; bytes from 0x80 up are copied as they are, so
            // UTF-8 text passes through unchanged.
            if (c < 0x20)
                Fail("raw control character in string");
            if (c != '\\') {
                out += static_cast<char>(c);
                continue;
            }
            if (pos_ >= text_.size())
                Fail("unterminated escape");
            const char e = text_[pos_++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                if (pos_ + 4 > text_.size())
                    Fail("short \\u escape");
                const unsigned code =
                    static_cast<unsigned>(std::stoul(text_.substr(pos_, 4), nullptr, 16));
                pos_ += 4;
                if (code >= 0x80)
                    Fail("only ASCII \\u escapes are expected");
                out += static_cast<char>(code);
                break;
            }
            default:
                Fail("bad escape");
            }
        }
        // The loop also stops at the end of the text, so a missing closing quote is caught here.
        if (pos_ >= text_.size())
            Fail("unterminated string");
        ++pos_;
        return out;
    }

    // Refers to the caller's string, which ParseJson keeps alive for the whole parse.
    const std::string& text_;
    size_t pos_ = 0;
};

} // namespace

// Takes the text of every item; an item that is not a string contributes an empty string.
std::vector<std::string> JsonValue::Strings() const {
    std::vector<std::string> texts;
    for (const auto& item : items)
        texts.push_back(item.text);
    return texts;
}

// Converts by truncation toward zero, so 2.9 gives 2 and -2.9 gives -2.
std::vector<int> JsonValue::Ints() const {
    std::vector<int> numbers;
    for (const auto& item : items)
        numbers.push_back(static_cast<int>(item.number));
    return numbers;
}

// Each call parses with a new Parser, so pos_ starts at 0.
JsonValue ParseJson(const std::string& text) {
    return Parser(text).Document();
}
