/*
 * Reads a database's version row, turns its dotted text into a number and ranks it against the
 * program. ReadVersionState strips the dots, so "4.2" becomes 42, and compares the number with
 * kCurrentVersionNumber and the oldest upgradable number. CheckVersionReadOnly maps each standing
 * to a prompt and a result, lets only a current database through and turns a DbError into a
 * refusal.
 */
#include "persistence/VersionCheck.h"

#include "base/Printf.h"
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
    // More than nine digits are refused so that std::stoi cannot overflow an int; an empty
    // remainder, as from ".", is refused too.
    if (digits.empty() || digits.size() > 9)
        return std::nullopt;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    return std::stoi(digits);
}

VersionState ReadVersionState(SqliteConnection& db) {
    const auto rows = table_access::SelectAll(db, VersionTable());
    VersionState state;
    // With no row, the standing stays Missing and the number stays 0.
    if (rows.empty())
        return state;
    state.versNr = rows.front().VersNr;
    const auto number = VersionNumber(state.versNr);
    // Unparsable text gets -1 and falls to Conflict below. E.g. "1.0" gives 10, the lowest Older
    // value, and "4.3" gives 43, a Conflict.
    state.number = number.value_or(-1);
    if (number == kCurrentVersionNumber)
        state.standing = VersionStanding::Current;
    else if (number && *number >= kOldestUpgradableVersionNumber && *number < kCurrentVersionNumber)
        state.standing = VersionStanding::Older;
    else
        state.standing = VersionStanding::Conflict;
    return state;
}

VersionCheckResult CheckVersionReadOnly(CDb& db) {
    try {
        const VersionState state = ReadVersionState(db.Connection());
        switch (state.standing) {
        case VersionStanding::Current:
            return {true, false};
        case VersionStanding::Missing:
            db.prompter().Show("Versions-Informationen konnten nicht gelesen werden!",
                               MessageIcon::Warning);
            return {false, true};
        case VersionStanding::Conflict:
            db.prompter().Show(kVersionConflictText, MessageIcon::Warning);
            return {false, true};
        case VersionStanding::Older:
            break;
        }
        db.prompter().Show(Printf("Die Datenbank hat die Version %s und muss erst auf die "
                                  "Version %s gebracht werden.\n"
                                  "Beim Öffnen nur zum Lesen wird kein Update durchgeführt.",
                                  state.versNr.c_str(), kCurrentVersion),
                           MessageIcon::Warning);
        // Unlike the refusals above, the second field is false, and a third field is set for the
        // older-database case.
        return {false, false, true};
    } catch (const DbError& error) {
        db.ShowOperationError(error);
        return {false, true};
    }
}
