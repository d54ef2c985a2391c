/*
 * Reads levelling survey files into a d66Liste and writes them as one new sheet of a lot.
 * ReadLevellingFiles fills the list and its statistics, and NewLevellingSheet derives the masks
 * and range from the list and the codes. CollidingSheet refuses a range that other sheets hold,
 * and ImportLevelling writes the sheet and its rows inside WriteAllOrNothing. The store's
 * currentSheet changes only after a successful write.
 */
#include "exchange/LevellingImport.h"

#include "base/Files.h"
#include "base/Printf.h"
#include "evaluation/SheetOrder.h"
#include "evaluation/SheetPreparation.h"
#include "exchange/InputFiles.h"
#include "exchange/LevellingLevels.h"
#include "exchange/LevellingRows.h"
#include "persistence/CDb.h"
#include "persistence/ImportTransaction.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/ValueListAccess.h"

#include <algorithm>
#include <limits>
#include <sys/stat.h>

namespace {

// The modification time as a stored timestamp; nullopt when it cannot be read.
std::optional<int32_t> ModificationTime(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    // Times before 1970 become 0, and times later than the int32 range allows become its largest
    // value.
    return static_cast<int32_t>(
        std::clamp<int64_t>(status.st_mtime, 0, std::numeric_limits<int32_t>::max()));
}

// Example: 1234567 mm give 1.234567 km.
float Kilometres(int32_t millimetres) {
    return static_cast<float>(millimetres / 1e6);
}

} // namespace

int32_t ReadLevellingFiles(const std::vector<std::string>& paths, d66Liste& list,
                           Prompter& prompter) {
    list.Clear();
    int32_t fileDate = 0;
    for (const auto& path : paths) {
        std::string bytes;
        // A file over the limit discards everything read so far, including the earlier files.
        if (!ReadInputFile(path, kDeviceFileSizeLimit, bytes, prompter)) {
            list.Clear();
            return 0;
        }
        if (bytes.empty())
            continue;
        // Each file read overwrites the time, so the time of the last readable file is returned; a
        // failing stat keeps the previous one.
        if (const auto time = ModificationTime(path))
            fileDate = *time;
        ReadLevellingFile(bytes, list);
    }
    // With paths but no readable file, the statistics are computed on an empty list and come out
    // as zeros.
    if (!paths.empty())
        list.ComputeStatistics();
    return fileDate;
}

CAufmassblatt NewLevellingSheet(const CBauleistung& lot, const LevelCodes& codes,
                                const d66Liste& list, const std::string& place, int32_t fileDate) {
    CAufmassblatt sheet;
    sheet.MessType1 = DS;
    sheet.MessType2 = DS | BS;
    sheet.MessType3 = LevelUsed(codes, kLevelTopTS2) ? DS | BS | TS2 : 0;
    sheet.MessType4 = LevelUsed(codes, kLevelTopTS1) ? DS | BS | TS2 | TS : 0;
    sheet.MessType5 = 0;
    // Place, ID, date and range are assigned after the preparation, so they replace whatever it
    // set for these fields.
    PrepareSheetForLot(sheet, lot);
    sheet.Ort = place;
    sheet.Aufmassblatt_ID = -1;
    sheet.aufgestellt_am = fileDate;
    // Example: points from 0.5 to 2.3 km on a lot of 1.0 to 3.0 km give a sheet of 1.0 to 2.3 km.
    sheet.Station_Anfang = std::max(Kilometres(list.smallestStation), lot.Station_Anfang);
    sheet.Station_Ende = std::min(Kilometres(list.largestStation), lot.Station_Ende);
    return sheet;
}

std::optional<CAufmassblatt> CollidingSheet(const CAufmassblatt& sheet,
                                            const std::vector<CAufmassblatt>& lotSheets) {
    // A sheet that ends exactly where another begins collides, but one that starts exactly where
    // another ends does not: 1.0-2.0 against 2.0-3.0 collides, while 2.0-3.0 against 1.0-2.0 does
    // not.
    for (const auto& other : lotSheets)
        if (sheet.Station_Anfang < other.Station_Ende &&
            !(sheet.Station_Ende < other.Station_Anfang))
            return other;
    return std::nullopt;
}

std::string CollisionMessage(const CAufmassblatt& sheet, const CAufmassblatt& occupied) {
    return Printf("Der Stationsbereich km %.3f - %.3f ist von:\nAufmaßblatt %d Stationen km "
                  "%.3f - %.3f belegt",
                  static_cast<double>(sheet.Station_Anfang),
                  static_cast<double>(sheet.Station_Ende), static_cast<int>(occupied.LfdNr),
                  static_cast<double>(occupied.Station_Anfang),
                  static_cast<double>(occupied.Station_Ende));
}

LevellingImportResult ImportLevelling(CDb& db, int32_t lotId, const d66Liste& list,
                                      const LevelCodes& codes, int32_t fileDate) {
    using Outcome = LevellingImportResult::Outcome;
    LevellingImportResult result;
    if (list.points.empty())
        return result;
    // The codes are stored before any check, so a failed or refused import still leaves them as
    // the program's codes.
    ProgramLevelCodes() = codes;
    result.outcome = Outcome::Failed;

    CBauleistung lot;
    if (!GetLot(db, lotId, lot))
        return result;
    CAufmassblatt sheet = NewLevellingSheet(lot, codes, list, DefaultEvaluationPlace(db), fileDate);
    std::vector<CAufmassblatt> lotSheets;
    if (!ReadSheetsOfLot(db, lotId, lotSheets))
        return result;
    if (const auto occupied = CollidingSheet(sheet, lotSheets)) {
        db.prompter().Show(CollisionMessage(sheet, *occupied), MessageIcon::Warning);
        result.outcome = Outcome::Collision;
        return result;
    }

    auto rows = BuildLevellingRows(list, codes, LzaTerms(db, lot.LZA_ID), sheet);
    const bool written = WriteAllOrNothing(db, [&] {
        // Numbering comes before adding, and the ID used below is read from the sheet after
        // AddSheet.
        if (!NumberNewSheet(db, sheet) || !AddSheet(db, sheet))
            return false;
        const float first = FirstNumberForSheet(db, lotId, sheet.Aufmassblatt_ID);
        if (first < 0 || MakeRoomForRows(db, lotId, sheet.Aufmassblatt_ID, first,
                                         static_cast<int>(rows.size())) < 0)
            return false;
        RowWriter writer(db, lotId);
        // Rows get consecutive numbers from the first free one: a first number of 12 and three
        // rows give 12, 13, 14.
        float number = first;
        for (auto& row : rows) {
            row.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            row.LfdNr = number++;
            CMesspunktRow point;
            point.Station = row.Station;
            point.LZA = row.LZA;
            bool changed = false;
            if (!writer.Store(row, point, changed))
                return false;
        }
        return true;
    });
    if (!written)
        return result;
    db.currentSheet = sheet.Aufmassblatt_ID;
    result.outcome = Outcome::Imported;
    result.sheetId = sheet.Aufmassblatt_ID;
    result.lfdNr = sheet.LfdNr;
    result.rows = static_cast<int>(rows.size());
    return result;
}
