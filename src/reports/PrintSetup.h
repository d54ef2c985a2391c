#pragma once

#include "reports/Letterhead.h"
#include "reports/PrintOptions.h"

#include <string>

// Everything a report needs besides the database: the print options and what the
// installation prints in its page headers.
struct PrintSetup {
    PrintOptions options;
    Letterhead letterhead;
    // The installation's code is the one whose first letterhead line stands higher.
    bool raiseFirstLine = false;
    // When not empty, printed in place of the letterhead and both logos.
    std::string headerBitmapPath;
    // Where "Logo.bmp" and "Logor.bmp" are looked for.
    std::string programDirectory;
};

PrintSetup MakePrintSetup(const CStandard& defaults, const InstallationSettings& installation,
                          const std::string& programDirectory);
// The setup of the program's own print jobs: the defaults' print options and the
// installation's letterhead from the program's directory.
PrintSetup ProgramPrintSetup(const CStandard& defaults);
