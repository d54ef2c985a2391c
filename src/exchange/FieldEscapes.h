#pragma once

#include <string>
#include <string_view>

// Text fields of the semicolon-separated exchange files: line feed, carriage return, tab and
// ";" travel as "{#LF#}", "{#CR#}", "{#TAB#}" and "{#SK#}", so that every record stays on one
// line. "{" itself is not escaped: a text that holds a token literally comes back with the
// character the token stands for.
std::string EscapeField(std::string_view text);
std::string UnescapeField(std::string_view text);
