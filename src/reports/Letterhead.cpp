/*
 * Chooses the letterhead for the page header and reads the printing settings from cfg.dat.
 * ParseInstallationSettings gathers the installation code and the letterhead rows, which
 * ChooseLetterhead then matches against each other. LetterheadTable supplies no rows of its own.
 */
#include "reports/Letterhead.h"

#include "base/Files.h"
#include "base/Strings.h"
#include "base/TextEncoding.h"

#include <charconv>

const std::vector<std::string>& LetterheadTable() {
    // The rows name real organisations; an installation adds its own through cfg.dat.
    static const std::vector<std::string> rows;
    return rows;
}

namespace {

// The whole trimmed field must be an integer from 1 to 200: " 24 " gives 24, while "24pt", "0" or
// an empty field give 18.
int SizeOr18(const std::string& text) {
    const std::string trimmed = Trim(text);
    int size = 0;
    const auto [end, error] =
        std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), size);
    if (error != std::errc() || end != trimmed.data() + trimmed.size() || size <= 0 || size > 200)
        return 18;
    return size;
}

} // namespace

Letterhead ChooseLetterhead(const std::string& code, const std::vector<std::string>& rows) {
    Letterhead letterhead;
    letterhead.code = code;
    if (code.empty())
        return letterhead;
    for (const auto& row : rows) {
        const auto fields = SplitString(row, ';');
        // Rows with fewer than six fields are skipped even when the code matches; the code is
        // compared untrimmed and the first matching row wins.
        if (fields.size() < 6 || fields[0] != code)
            continue;
        letterhead.firstLine = fields[1];
        letterhead.secondLine = fields[2];
        letterhead.firstSize = SizeOr18(fields[3]);
        letterhead.secondSize = SizeOr18(fields[4]);
        letterhead.fontName = Trim(fields[5]);
        break;
    }
    return letterhead;
}

InstallationSettings ParseInstallationSettings(const std::vector<std::string>& cfgLines) {
    InstallationSettings settings;
    bool haveCode = false, haveRaised = false, haveBitmap = false;
    const auto take = [](const std::string& line, std::string_view key, bool& have,
                         std::string& value) {
        if (have || !StartsWith(line, key))
            return;
        value = Trim(Cp1252ToUtf8(line.substr(key.size())));
        have = true;
    };
    for (const auto& line : cfgLines) {
        take(line, "briefkopf-kennung:", haveCode, settings.code);
        take(line, "briefkopf-hoch:", haveRaised, settings.raisedCode);
        take(line, "kopf-bitmap:", haveBitmap, settings.headerBitmapPath);
        // "briefkopf:" does not match "briefkopf-kennung:" or "briefkopf-hoch:", whose tenth
        // character is a dash, so each line feeds at most one key; 10 is the length of this
        // prefix.
        if (StartsWith(line, "briefkopf:"))
            settings.letterheadRows.push_back(Cp1252ToUtf8(line.substr(10)));
    }
    return settings;
}

InstallationSettings ReadInstallationSettings(const std::string& programDirectory) {
    return ParseInstallationSettings(ReadTextLines(JoinPath(programDirectory, "cfg.dat")));
}
