/*
 * Builds the setup of a print job by combining the defaults' print options with the installation's
 * letterhead, header bitmap and program directory. ProgramPrintSetup reads the installation
 * settings from the executable's directory and passes both to MakePrintSetup.
 */
#include "reports/PrintSetup.h"

#include "base/Files.h"

PrintSetup MakePrintSetup(const CStandard& defaults, const InstallationSettings& installation,
                          const std::string& programDirectory) {
    PrintSetup setup;
    setup.options = PrintOptionsFromDefaults(defaults);
    std::vector<std::string> rows = LetterheadTable();
    // The installation's own rows are appended after the built-in table, so ChooseLetterhead is
    // given both sets together with the installation code.
    rows.insert(rows.end(), installation.letterheadRows.begin(), installation.letterheadRows.end());
    setup.letterhead = ChooseLetterhead(installation.code, rows);
    // An empty code never raises the first line, even when raisedCode is empty too.
    setup.raiseFirstLine =
        !installation.code.empty() && installation.code == installation.raisedCode;
    setup.headerBitmapPath = installation.headerBitmapPath;
    setup.programDirectory = programDirectory;
    return setup;
}

PrintSetup ProgramPrintSetup(const CStandard& defaults) {
    const std::string programDirectory = ExecutableDirectory();
    return MakePrintSetup(defaults, ReadInstallationSettings(programDirectory), programDirectory);
}
