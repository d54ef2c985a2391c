#pragma once

#include <string>
#include <string_view>

// Files exchanged with other programs are Windows-1252; the core works in UTF-8.
// Characters that Windows-1252 cannot hold become "?", and so do bytes that are not
// defined in Windows-1252 or not valid UTF-8.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view cp1252);
