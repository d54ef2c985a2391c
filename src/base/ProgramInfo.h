#pragma once

#include <string>

// The program's version as the window title and the about box show it.
inline constexpr const char* kProgramVersion = STRATANA_VERSION;

// "Stratana 2.6.45 - <caption>": the title of the main window and of some dialogs.
std::string FormatTitle(const std::string& caption);

// The compiler's date text ("Sep 23 2026") as "23.09.2026": month abbreviation, day and
// year; an unknown month counts as 0.
std::string BuildDateText(const char* compilerDate);
