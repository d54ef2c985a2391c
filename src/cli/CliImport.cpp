/*
 * Implements import-gauge and import-levelling. Both check their options first, then run inside
 * WithWorkingCopy, so an import is saved only when it returns 0 and its stdout lines appear after
 * the save. The gauge import reads one file under a size limit and, when a place is given, checks
 * that it occurs in the file. It then prints one line per resulting sheet. The levelling import
 * checks the lot's scheme and reads all given files into one list using the codes from --codes or
 * ProgramLevelCodes. It prints counts per level and one sheet line.
 */
#include "CliCommands.h"

#include "base/Files.h"
#include "exchange/GaugeImport.h"
#include "exchange/GaugePlaces.h"
#include "exchange/InputFiles.h"
#include "exchange/LevellingImport.h"
#include "exchange/LevellingLevels.h"
#include "persistence/CDb.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/ValueListAccess.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <optional>
#include <ostream>

namespace {

const char* const kGaugeUsage = "import-gauge --lot ID [--place NAME] FILE.mit";
const char* const kLevellingUsage =
    "import-levelling --lot ID [--codes C0,C1,...,C7] FILE.d66 [FILE.d66 ...]";

// The range check comes before the narrowing cast, so an ID outside int32 is reported as a missing
// lot instead of being looked up under a wrapped value.
bool LoadLot(CliContext& context, CDb& db, long lotId, CBauleistung& lot) {
    if (lotId >= std::numeric_limits<int32_t>::min() &&
        lotId <= std::numeric_limits<int32_t>::max() &&
        GetLot(db, static_cast<int32_t>(lotId), lot))
        return true;
    context.err << "Bauleistung " << lotId << " existiert nicht.\n";
    return false;
}

// Eight whole numbers separated by ",".
std::optional<LevelCodes> ParseLevelCodes(const std::string& text) {
    // Traced cases: a list one short fails the final count check. One too long, or a trailing
    // comma, fails at the top of the loop once all slots are filled. An empty field as in "1,,3"
    // fails because strtol consumes nothing. Spaces before a number are skipped by strtol, but a
    // space before a comma is refused.
    LevelCodes codes{};
    size_t index = 0;
    const char* pos = text.c_str();
    while (true) {
        if (index == codes.size())
            return std::nullopt;
        char* end = nullptr;
        // errno is reset so that ERANGE reflects only this strtol call.
        errno = 0;
        const long value = std::strtol(pos, &end, 10);
        if (end == pos || errno == ERANGE || value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        codes[index++] = static_cast<int32_t>(value);
        if (*end == '\0')
            break;
        if (*end != ',')
            return std::nullopt;
        pos = end + 1;
    }
    if (index != codes.size())
        return std::nullopt;
    return codes;
}

// Positions go on one line, followed by one line per level in kLevelDialogOrder with the level,
// its code and the count of each of its cells.
void PrintLevellingStatistics(std::ostream& out, const d66Liste& list) {
    out << "positions:";
    for (int j = 0; j < list.positionCount; ++j)
        out << " " << list.positions[static_cast<size_t>(j)].value;
    out << "\n";
    for (const int level : kLevelDialogOrder) {
        const auto& cells = list.cells[static_cast<size_t>(level)];
        out << "level " << level << " " << list.codes[static_cast<size_t>(level)] << ":";
        for (const auto& cell : cells)
            out << " " << cell.count;
        out << "\n";
    }
}

} // namespace

int CommandImportGauge(CliContext& context, const CommandArgs& args) {
    const auto lotId = args.IntOption("--lot");
    // Only --lot and exactly one file are checked here; the place is checked later against the
    // file's contents.
    if (!lotId || args.positional.size() != 1) {
        context.err << "usage: " << kGaugeUsage << "\n";
        return 2;
    }
    const auto place = args.Option("--place");
    const std::string& path = args.positional[0];
    return WithWorkingCopy(context, [&](CDb& db) {
        CBauleistung lot;
        if (!LoadLot(context, db, *lotId, lot))
            return 1;
        // An unreadable file stays empty and is refused as not being a gauge file.
        std::string bytes;
        if (!ReadInputFile(path, kDeviceFileSizeLimit, bytes, context.prompter))
            return 1;
        // The place is checked only for bytes recognized as a gauge file; otherwise
        // ImportGaugeFile receives the place unchecked.
        if (place && IsGaugeFile(bytes)) {
            const auto entries = GaugePlaceEntries(ReadGaugeReadings(bytes));
            // The search starts after the first entry, so that entry never counts as a match even
            // when it equals the place.
            if (std::find(entries.begin() + 1, entries.end(), *place) == entries.end()) {
                context.err << "Der Ort \"" << *place << "\" kommt in der Datei nicht vor.\n";
                return 1;
            }
        }
        const auto result =
            ImportGaugeFile(db, lot.Bauleistung_ID, bytes, place ? &*place : nullptr);
        if (!result.ok)
            return 1;
        for (const auto& sheet : result.sheets)
            context.out << "sheet " << sheet.sheetId << " " << sheet.lfdNr << " " << sheet.place
                        << " " << sheet.rows << "\n";
        // stationingMessage is printed as it is, with no newline added.
        context.out << result.stationingMessage;
        return 0;
    });
}

int CommandImportLevelling(CliContext& context, const CommandArgs& args) {
    const auto lotId = args.IntOption("--lot");
    std::optional<LevelCodes> givenCodes;
    // --codes is parsed before the other checks, so a bad list is reported even when --lot or the
    // files are missing.
    if (const auto text = args.Option("--codes")) {
        givenCodes = ParseLevelCodes(*text);
        if (!givenCodes) {
            context.err << "--codes braucht acht ganze Zahlen, durch Kommas getrennt.\n";
            return 2;
        }
    }
    if (!lotId || args.positional.empty()) {
        context.err << "usage: " << kLevellingUsage << "\n";
        return 2;
    }
    return WithWorkingCopy(context, [&](CDb& db) {
        CBauleistung lot;
        if (!LoadLot(context, db, *lotId, lot))
            return 1;
        const std::string scheme = LzaText(db, lot.LZA_ID);
        if (!SupportedLevellingScheme(scheme)) {
            context.err << "Das Schema \"Lage zur Achse\" der Bauleistung (\"" << scheme
                        << "\") wird vom Nivellement-Import nicht unterstützt.\n";
            return 1;
        }
        d66Liste list;
        // Codes from --codes take the place of ProgramLevelCodes; either set is passed to
        // DialogLevelCodes together with the lot.
        list.codes = DialogLevelCodes(lot, givenCodes ? *givenCodes : ProgramLevelCodes());
        const int32_t fileDate = ReadLevellingFiles(args.positional, list, context.prompter);
        // Printed before the empty check, and WithWorkingCopy releases held output for a non-zero
        // result too, so the statistics appear even when no points were found.
        PrintLevellingStatistics(context.out, list);
        if (list.points.empty()) {
            context.err << "Die gewählten Dateien enthalten keine Messpunkte.\n";
            return 1;
        }
        const auto result = ImportLevelling(db, lot.Bauleistung_ID, list, list.codes, fileDate);
        // Any outcome other than Imported returns 1, so WithWorkingCopy saves none of the import's
        // changes.
        if (result.outcome != LevellingImportResult::Outcome::Imported)
            return 1;
        context.out << "sheet " << result.sheetId << " " << result.lfdNr << " " << result.rows
                    << "\n";
        return 0;
    });
}
