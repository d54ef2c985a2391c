#pragma once

#include <string>
#include <string_view>
#include <vector>

// A small writer of compact JSON. Strings are escaped (quote, backslash, control
// characters); other bytes, UTF-8 included, pass unchanged.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view value);
    JsonWriter& Int(long long value);
    JsonWriter& Bool(bool value);
    // The shortest text that reads back as the same float; null for NaN and infinities.
    JsonWriter& Float(float value);
    JsonWriter& Null();

    const std::string& Text() const { return text_; }

private:
    void BeforeValue();

    std::string text_;
    // Per open container: whether it has no element yet.
    std::vector<bool> empty_;
    bool afterKey_ = false;
};

std::string JsonEscape(std::string_view text);
