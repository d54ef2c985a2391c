/*
 * Builds compact JSON text in text_ with one call per token. Each call that starts a value or key
 * goes through BeforeValue. BeforeValue uses the stack empty_ of open containers and the afterKey_
 * flag to place commas. The End calls only close and pop, so every Begin needs its matching End,
 * and every Key needs exactly one value after it.
 */
#include "JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string JsonEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size() + 2);
    for (const char c : text) {
        switch (c) {
        case '"':
            escaped += "\\\"";
            break;
        case '\\':
            escaped += "\\\\";
            break;
        case '\b':
            escaped += "\\b";
            break;
        case '\f':
            escaped += "\\f";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        case '\t':
            escaped += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
                escaped += code;
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

void JsonWriter::BeforeValue() {
    // A value right after its key gets no comma, because the key already placed one if one was
    // needed.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // Top-level values are never separated. Inside a container every element but the first gets a
    // comma, so Int(1), Int(2) in an array give [1,2].
    if (!empty_.empty()) {
        if (!empty_.back())
            text_ += ',';
        empty_.back() = false;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    text_ += '{';
    empty_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    text_ += '}';
    empty_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    text_ += '[';
    empty_.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    text_ += ']';
    empty_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    // A key counts as the element for comma placement, and its value then skips that step. For
    // example, two key-value pairs give {"a":1,"b":2}.
    text_ += '"' + JsonEscape(key) + "\":";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value) {
    BeforeValue();
    text_ += '"' + JsonEscape(value) + '"';
    return *this;
}

JsonWriter& JsonWriter::Int(long long value) {
    BeforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Float(float value) {
    // Non-finite values go through Null, which still calls BeforeValue.
    if (!std::isfinite(value))
        return Null();
    BeforeValue();
    char buffer[32];
    // 32 bytes hold the shortest form of any float, and the text is appended up to result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, result.ptr);
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
    return *this;
}
