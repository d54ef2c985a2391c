/*
 * Tests JsonEscape on its own and checks that JsonWriter's chained output is exact text that
 * ParseJson reads back.
 */
#include "JsonWriter.h"
#include "support/JsonReader.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(JsonEscape, EscapesQuotesBackslashesAndControlCharacters) {
    // Only quotes, backslashes and control characters below 0x20 are escaped. UTF-8 bytes and 0x7f
    // pass unchanged.
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain", "plain"},
        {"\"a\"", "\\\"a\\\""},
        {"C:\\db", "C:\\\\db"},
        {"a\nb\rc\td", "a\\nb\\rc\\td"},
        {std::string("x\x01y\x1f", 4), "x\\u0001y\\u001f"},
        {"Brücke ÄÖÜ ß", "Brücke ÄÖÜ ß"}, // UTF-8 passes unchanged
        {"\x7f", "\x7f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonEscape(c.in), c.out) << c.in;
}

TEST(JsonWriter, WritesNestedContainersThatReadBack) {
    JsonWriter json;
    json.BeginObject();
    json.Key("text").String("Höhe \"1\"\n");
    // Each call returns the writer, so a key and its value, or a whole array, can be chained in
    // one statement.
    json.Key("list").BeginArray().Int(1).Int(-2).Bool(true).Null().EndArray();
    json.Key("empty").BeginObject().EndObject();
    // Floats are written in their shortest form: 0.01f as 0.01 and 2.0f as 2.
    json.Key("numbers").BeginArray().Float(0.01f).Float(-9999.99f).Float(2.0f).EndArray();
    // JSON has no NaN, so a NaN float is written as null, which reads back as a null value.
    json.Key("nan").Float(std::numeric_limits<float>::quiet_NaN());
    json.EndObject();
    EXPECT_EQ(json.Text(), "{\"text\":\"Höhe \\\"1\\\"\\n\",\"list\":[1,-2,true,null],"
                           "\"empty\":{},\"numbers\":[0.01,-9999.99,2],\"nan\":null}");
    const JsonValue value = ParseJson(json.Text());
    EXPECT_EQ(value["text"].text, "Höhe \"1\"\n");
    EXPECT_EQ(value["list"].size(), 4u);
    EXPECT_TRUE(value["nan"].IsNull());
}

} // namespace
