#pragma once

#include <string>

// Text fields of semicolon-separated files: line feed, carriage return, tab and ";" travel
// as "{#LF#}", "{#CR#}", "{#TAB#}" and "{#SK#}". "{" itself is not escaped, so a text that
// holds one of the tokens literally comes back with the character in its place.
std::string EscapeField(const std::string& text);
std::string UnescapeField(const std::string& text);
