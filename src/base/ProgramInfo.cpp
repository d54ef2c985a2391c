#include "base/ProgramInfo.h"

#include "base/Printf.h"

#include <cstdio>
#include <cstring>

// Builds the window title from the version and a caption, and converts the compiler's date text
// into day, month and year.
std::string FormatTitle(const std::string& caption) {
    return Printf("Stratana %s - %s", kProgramVersion, caption.c_str());
}

std::string BuildDateText(const char* compilerDate) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char monthName[4] = {};
    int day = 0;
    int year = 0;
    // "Sep 23 2026" scans to month "Sep", day 23, year 2026; the month loop finds index 8, so the
    // result is "23.09.2026". %02d only pads, so a four-digit year stays whole.
    std::sscanf(compilerDate, "%3s %d %d", monthName, &day, &year);
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (std::strcmp(monthName, kMonths[i]) == 0)
            month = i + 1;
    return Printf("%02d.%02d.%02d", day, month, year);
}
