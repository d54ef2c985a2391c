#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// A small strict JSON reader for tests: parses the output of the command-line tool into a
// tree, so that tests can assert on single fields and so that invalid JSON fails.
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;

    // Member of an object / element of an array; throws std::out_of_range when absent.
    const JsonValue& operator[](const std::string& key) const { return members.at(key); }
    const JsonValue& operator[](size_t index) const { return items.at(index); }
    size_t size() const { return kind == Kind::Object ? members.size() : items.size(); }
    bool IsNull() const { return kind == Kind::Null; }
    // The texts of an array of strings.
    std::vector<std::string> Strings() const;
    // The numbers of an array of numbers, as integers.
    std::vector<int> Ints() const;
};

// Parses a whole JSON text (surrounding white space allowed); throws std::runtime_error
// with the offset on malformed input.
JsonValue ParseJson(const std::string& text);
