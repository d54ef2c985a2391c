#include "persistence/VersionCheck.h"

#include "persistence/TableAccess.h"
#include "persistence/Tables.h"

#include <cctype>

const char* const kVersionConflictText = "VERSIONSKONFLIKT !!!\n"
                                         "\n"
                                         "Die Versionen von Datenbank und Programm passen\n"
                                         "nicht zueinander.\n"
                                         "\n"
                                         "Wenden sie sich bitte an den Kundendienst, um die\n"
                                         "aktuelle Programmversion zu erhalten.\n";

std::optional<int> VersionNumber(const std::string& versNr) {
    std::string digits;
    for (char c : versNr)
        if (c != '.')
            digits += c;
    if (digits.empty() || digits.size() > 9)
        return std::nullopt;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    return std::stoi(digits);
}

VersionCheckResult CheckVersion(CDb& db) {
    try {
        const auto rows = table_access::SelectAll(db.Connection(), VersionTable());
        if (rows.empty()) {
            db.prompter().Show("Versions-Informationen konnten nicht gelesen werden!",
                               MessageIcon::Warning);
            return {false, true};
        }
        const auto number = VersionNumber(rows.front().VersNr);
        if (number == kCurrentVersionNumber)
            return {true, false};
        // Older versions (10 to 41) are refused here as well until they can be upgraded.
        db.prompter().Show(kVersionConflictText, MessageIcon::Warning);
        return {false, true};
    } catch (const DbError& error) {
        db.ShowOperationError(error);
        return {false, true};
    }
}
