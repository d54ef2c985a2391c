#pragma once

#include <string>

// The user's decimal separator. The core does not ask the operating system: the programs
// set it once at start (from the system locale), the tests set what they test. "." until set.
void SetDecimalSeparator(std::string separator);
const std::string& DecimalSeparator();

// Every "." and "," becomes the decimal separator.
std::string LocaliseDecimals(const std::string& text);
// The same up to the first tab or the first ASCII character from "A" on, so that a number
// at the start of a text is localised and the words behind it are not. Bytes above 127
// (umlauts, the degree sign) do not stop it.
std::string LocaliseLeadingDecimals(const std::string& text);
