#pragma once

#include <string>
#include <vector>

// The letterhead of the installation, printed in the page header of every report.
struct Letterhead {
    std::string code;
    std::string fontName;
    int firstSize = 18;
    int secondSize = 18;
    std::string firstLine;
    std::string secondLine;
};

// The built-in letterhead rows "code;first line;second line;first size;second size;font".
// Empty: rows come from the installation's configuration.
const std::vector<std::string>& LetterheadTable();

// The row whose code equals `code`; without one, empty lines at size 18 and no font name.
Letterhead ChooseLetterhead(const std::string& code, const std::vector<std::string>& rows);

// What "cfg.dat" in the program directory says about printing (Windows-1252 text):
//   briefkopf-kennung:CODE      the installation code that chooses the letterhead row
//   briefkopf-hoch:CODE         the installation code whose first letterhead line stands higher
//   briefkopf:ROW               a letterhead row in the format above (any number of lines)
//   kopf-bitmap:PATH            a header bitmap printed in place of letterhead and logos
// The first line of each single-valued key counts.
struct InstallationSettings {
    std::string code;
    std::string raisedCode;
    std::string headerBitmapPath;
    std::vector<std::string> letterheadRows;
};

InstallationSettings ParseInstallationSettings(const std::vector<std::string>& cfgLines);
InstallationSettings ReadInstallationSettings(const std::string& programDirectory);
