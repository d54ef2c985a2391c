#pragma once

#include <string>
#include <string_view>
#include <vector>

std::string Trim(std::string_view text);
std::vector<std::string> SplitString(std::string_view text, char separator);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
bool StartsWith(std::string_view text, std::string_view prefix);

// German dictionary order of UTF-8 texts: letters compare ignoring case, "ä", "ö", "ü" as
// "a", "o", "u" and "ß" as "ss"; texts equal under that rule fall back to their bytes.
// <0, 0 or >0.
int CompareGerman(std::string_view a, std::string_view b);
