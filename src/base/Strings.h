#pragma once

#include <string>
#include <string_view>
#include <vector>

std::string Trim(std::string_view text);
std::vector<std::string> SplitString(std::string_view text, char separator);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
bool StartsWith(std::string_view text, std::string_view prefix);
