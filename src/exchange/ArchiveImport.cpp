/*
 * Imports a parsed project archive as a new project in one database transaction. ImportProjectFile
 * reads the file, ImportProject parses it, and ImportProjectArchive runs RunImport inside
 * WriteAllOrNothing, so a failing step rolls back everything. RunImport drives ArchiveImporter in
 * a fixed order: it resolves the project's client and contractor, settles the name and key through
 * PlaceImportedProject, resolves the value-list texts of lots, ranges and sheets to this
 * database's keys, and then writes. The importer edits the archive's records in place and swaps
 * the exporting database's keys for new ones through maps keyed by the old keys.
 */
#include "exchange/ArchiveImport.h"

#include "base/Files.h"
#include "exchange/ArchiveFiles.h"
#include "exchange/ArchiveLateralCheck.h"
#include "exchange/ArchiveLayerTypes.h"
#include "exchange/ArchiveReader.h"
#include "exchange/ArchiveValueLists.h"
#include "exchange/InputFiles.h"
#include "persistence/ImportTransaction.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"

#include <optional>
#include <unordered_map>

const char* const kImportFailedMessage = "Beim Import ist ein Fehler aufgetreten.\n"
                                         "Die Datenbank wurde nicht verändert.";

namespace {

// Stores a resolved key, or reports that the resolution failed.
template <class K> bool Assign(K& target, const std::optional<K>& key) {
    // An empty optional leaves the target as it was.
    if (!key)
        return false;
    target = *key;
    return true;
}

// Resolves the value-list texts of the archive and writes its records in the order the
// format prescribes. Every step returns false when an operation failed.
class ArchiveImporter {
public:
    // Built from the exported keys before anything is written. WriteLots later overwrites the
    // lots' keys, but this map keeps the old ones, which points and sheets still carry until their
    // own writes.
    ArchiveImporter(CDb& db, ProjectArchive& archive, ImportResult& result)
        : db_(db), archive_(archive), result_(result) {
        // A key that several lot records carry names the first of them.
        for (size_t i = 0; i < archive_.lots.size(); ++i)
            lotIndexByOldKey_.emplace(archive_.lots[i].lot.Bauleistung_ID, i);
    }

    bool ResolveProject() {
        auto& project = archive_.project;
        // && stops at the first failed resolution, so the contractor is not resolved when the
        // client fails.
        return Assign(project.Auftraggeber_ID,
                      ResolveClient(db_, {0, project.AG1, project.AG2, project.AG3})) &&
               Assign(project.Auftragnehmer_ID,
                      ResolveContractor(db_, {0, project.AN1, project.AN2, project.AN3}));
    }

    void PlaceProject(int32_t key, const std::string& name) {
        archive_.project.Baumassnahme_ID = key;
        archive_.project.Name = name;
    }

    // Ranges and sheets whose lot key matches no lot of the file are skipped here. The Write steps
    // skip them again, so they are neither resolved nor written.
    bool ResolveRecords() {
        for (auto& lot : archive_.lots)
            if (!ResolveLot(lot))
                return false;
        for (auto& range : archive_.ranges)
            if (LotIndex(range.range.Bauleistung_ID) && !ResolveRange(range))
                return false;
        for (auto& sheet : archive_.sheets) {
            const auto lot = LotIndex(sheet.sheet.Bauleistung_ID);
            // Lots are resolved first in this method because ResolveSheet falls back to the lot's
            // resolved device key. With a duplicated old key the first lot is used.
            if (lot && !ResolveSheet(sheet, archive_.lots[*lot]))
                return false;
        }
        return true;
    }

    bool Write() {
        // The order is needed. Ranges, objects and deductions take the new lot keys that WriteLots
        // produces. The lateral check must follow WriteLots, since ChangeLot updates the stored
        // lot. It must also precede WritePoints, which replaces the old lot keys that LotIndex
        // uses to find the points. Rows need the new sheet keys from WriteSheets.
        return WriteProject() && WriteLots() && WriteRanges() && WriteObjects() &&
               WriteDeductions() && CheckLateralPositionsOfLots() && WritePoints() &&
               WriteSheets() && WriteRows();
    }

private:
    bool ResolveLot(ArchiveLot& archived) {
        CBauleistung& lot = archived.lot;
        // LayerTypeKey gives 0 for a name the catalogue lacks, so an unknown layer name becomes
        // "no layer" instead of failing the import.
        lot.Deckschicht_ID = LayerTypeKey(SurfaceCourseTypes(), archived.surfaceType);
        lot.Binderschicht_ID = LayerTypeKey(BinderCourseTypes(), archived.binderType);
        lot.Tragschicht_ID = LayerTypeKey(BaseCourseTypes(), archived.baseType);
        lot.Tragschicht2_ID = LayerTypeKey(BaseCourseTypes(), archived.upperBaseType);
        lot.Fundschicht_ID = LayerTypeKey(FoundationTypes(), archived.foundationCode);
        // The currency key goes into the deduction record here, although that record is only
        // written later by WriteDeductions.
        return Assign(lot.Auftraggeber_ID, ResolveClient(db_, archived.client)) &&
               Assign(lot.Auftragnehmer_ID, ResolveContractor(db_, archived.contractor)) &&
               Assign(lot.LZA_ID, ResolveLza(db_, archived.lza)) &&
               Assign(lot.QSNr_ID, ResolveQsNr(db_, archived.qsNr)) &&
               Assign(lot.Geraetetyp_ID, ResolveDevice(db_, archived.device)) &&
               Assign(lot.Gegenpol_ID, ResolveCounterPole(db_, archived.counterPole)) &&
               Assign(lot.Messmethode_ID, ResolveMeasuringMethod(db_, archived.measuringMethod)) &&
               Assign(archived.deduction.Waehrungs_ID, ResolveCurrency(db_, archived.currency)) &&
               Assign(lot.TPD_ID, ResolveTpd(db_, archived.tpd)) &&
               Assign(lot.ZTVT_ID, ResolveBaseCourseEdition(db_, lot.ztvt)) &&
               Assign(lot.ZTV_Asphalt_ID, ResolveAsphaltEdition(db_, lot.ztva));
    }

    bool ResolveRange(ArchiveRange& archived) {
        return Assign(archived.range.Auftraggeber_ID, ResolveClient(db_, archived.client)) &&
               Assign(archived.range.Auftragnehmer_ID, ResolveContractor(db_, archived.contractor));
    }

    bool ResolveSheet(ArchiveSheet& archived, const ArchiveLot& lot) {
        CAufmassblatt& sheet = archived.sheet;
        const auto& device = archived.device;
        // With all four device fields empty, the sheet inherits the lot's device key.
        if (device.Geraetetyp.empty() && device.Geraetename.empty() && device.Lastcalib.empty() &&
            device.Info.empty())
            sheet.GeraeteTyp_ID = lot.lot.Geraetetyp_ID;
        else if (!Assign(sheet.GeraeteTyp_ID, ResolveDevice(db_, device)))
            return false;
        int16_t* counterPoles[] = {&sheet.Gegenpol1, &sheet.Gegenpol2, &sheet.Gegenpol3,
                                   &sheet.Gegenpol4, &sheet.Gegenpol5};
        for (size_t column = 0; column < 5; ++column) {
            const auto& name = archived.counterPoles[column];
            // An empty name leaves that counter-pole field unchanged instead of failing.
            if (!name.empty() && !Assign(*counterPoles[column], ResolveCounterPole(db_, name)))
                return false;
        }
        return true;
    }

    bool WriteProject() {
        if (!AddProject(db_, archive_.project))
            return false;
        // Read after AddProject, so the result reports the key of the stored project.
        result_.projectId = archive_.project.Baumassnahme_ID;
        result_.projectName = archive_.project.Name;
        return true;
    }

    bool WriteLots() {
        for (auto& archived : archive_.lots) {
            const int32_t oldKey = archived.lot.Bauleistung_ID;
            // The key read back after AddLot is taken as the new key. Every lot record adds a pair
            // to result_.lotKeys, while newLotKeys_ keeps only the first lot of a duplicated old
            // key.
            archived.lot.Bauleistung_ID = -1;
            archived.lot.Baumassnahme_ID = archive_.project.Baumassnahme_ID;
            if (!AddLot(db_, archived.lot))
                return false;
            result_.lotKeys.emplace_back(oldKey, archived.lot.Bauleistung_ID);
            newLotKeys_.emplace(oldKey, archived.lot.Bauleistung_ID);
        }
        return true;
    }

    bool WriteRanges() {
        for (auto& archived : archive_.ranges) {
            const auto lotKey = NewLotKey(archived.range.Bauleistung_ID);
            if (!lotKey)
                continue; // refers to no lot of the file
            archived.range.Bauleistung_ID = *lotKey;
            // No map keeps the new range keys, since no later step looks them up.
            archived.range.AbrBer_ID = -1;
            if (!AddRange(db_, archived.range))
                return false;
        }
        return true;
    }

    bool WriteObjects() {
        for (auto& object : archive_.objects) {
            const auto lotKey = NewLotKey(object.Bauleistung_ID);
            if (!lotKey)
                continue;
            object.Bauleistung_ID = *lotKey;
            if (!AddObject(db_, object))
                return false;
        }
        return true;
    }

    bool WriteDeductions() {
        for (auto& archived : archive_.lots) {
            // Runs after WriteLots, so this is the new lot key. Each lot record gets one
            // deduction, including duplicates of an old key.
            archived.deduction.Bauleistung_ID = archived.lot.Bauleistung_ID;
            if (!AddDeduction(db_, archived.deduction))
                return false;
        }
        return true;
    }

    // Each lot's points against its scheme; on "Ja" the positions found become its scheme.
    bool CheckLateralPositionsOfLots() {
        // Groups the points by lot index while they still carry the exporting database's lot keys.
        // Points of an unknown lot are left out, and WritePoints skips them too.
        std::vector<std::vector<CMesspunktRow*>> pointsOfLot(archive_.lots.size());
        for (auto& point : archive_.points)
            if (const auto lot = LotIndex(point.Bauleistung_ID))
                pointsOfLot[*lot].push_back(&point);
        for (size_t i = 0; i < archive_.lots.size(); ++i) {
            CBauleistung& lot = archive_.lots[i].lot;
            const auto& points = pointsOfLot[i];
            const std::string& scheme = archive_.lots[i].lza;
            // The pointers reach into archive_.points, so the "X" and the remark that
            // CheckLateralPositions may give a point are what WritePoints stores.
            const LateralPositionCheck check = CheckLateralPositions(points, scheme);
            if (!check.schemeMismatch)
                continue;
            // One Yes/No question is asked per mismatching lot. Any other answer keeps the lot's
            // scheme.
            const auto answer = db_.prompter().Show(
                LateralPositionQuestion(archive_.project.Name, scheme, check.proposal),
                MessageIcon::Question, MessageButtons::YesNo);
            if (answer != MessageAnswer::Yes)
                continue;
            // Only the key changes; the archived scheme text stays. A failed lookup or update
            // fails the whole import.
            if (!Assign(lot.LZA_ID, ResolveLza(db_, check.proposal)) || !ChangeLot(db_, lot))
                return false;
        }
        return true;
    }

    bool WritePoints() {
        for (auto& point : archive_.points) {
            const auto lotKey = NewLotKey(point.Bauleistung_ID);
            if (!lotKey)
                continue;
            point.Bauleistung_ID = *lotKey;
            if (!AddPoint(db_, point))
                return false;
        }
        return true;
    }

    bool WriteSheets() {
        for (auto& archived : archive_.sheets) {
            const auto lotKey = NewLotKey(archived.sheet.Bauleistung_ID);
            if (!lotKey)
                continue;
            // Kept before the reset for result_.sheetKeys and newSheetKeys_.
            const int32_t oldKey = archived.sheet.Aufmassblatt_ID;
            archived.sheet.Bauleistung_ID = *lotKey;
            archived.sheet.Aufmassblatt_ID = -1;
            // The archive carries the sheet's own calibration date, 0 included.
            if (!AddSheet(db_, archived.sheet, false))
                return false;
            result_.sheetKeys.emplace_back(oldKey, archived.sheet.Aufmassblatt_ID);
            newSheetKeys_.emplace(oldKey, archived.sheet.Aufmassblatt_ID);
        }
        return true;
    }

    bool WriteRows() {
        for (auto& row : archive_.rows) {
            // Rows of a sheet that was not written, because its key or its lot is unknown to the
            // file, are dropped.
            const auto sheetKey = NewSheetKey(row.Aufmassblatt_ID);
            if (!sheetKey)
                continue;
            row.Aufmassblatt_ID = *sheetKey;
            if (!AddMeasurement(db_, row))
                return false;
        }
        return true;
    }

    // The first lot of the file with this key of the exporting database.
    std::optional<size_t> LotIndex(int32_t oldKey) const { return Find(lotIndexByOldKey_, oldKey); }
    // The new key of the first lot or sheet with this key of the exporting database.
    std::optional<int32_t> NewLotKey(int32_t oldKey) const { return Find(newLotKeys_, oldKey); }
    std::optional<int32_t> NewSheetKey(int32_t oldKey) const { return Find(newSheetKeys_, oldKey); }

    template <class V>
    static std::optional<V> Find(const std::unordered_map<int32_t, V>& map, int32_t key) {
        const auto found = map.find(key);
        // Returns a copy of the mapped value, or nothing for an unknown key.
        return found == map.end() ? std::nullopt : std::optional<V>(found->second);
    }

    CDb& db_;
    ProjectArchive& archive_;
    ImportResult& result_;
    // emplace keeps the first entry of a key.
    std::unordered_map<int32_t, size_t> lotIndexByOldKey_;
    // Maps an old lot key to its new lot key; filled by WriteLots.
    std::unordered_map<int32_t, int32_t> newLotKeys_;
    // Maps an old sheet key to its new sheet key; filled by WriteSheets.
    std::unordered_map<int32_t, int32_t> newSheetKeys_;
};

ImportStatus RunImport(CDb& db, ProjectArchive& archive, const NameConflictHandler& onConflict,
                       ImportResult& result, std::optional<int32_t>& replacedKey) {
    ArchiveImporter importer(db, archive, result);
    // An unresolvable client or contractor fails before PlaceImportedProject runs, so the
    // name-conflict handler is not asked.
    if (!importer.ResolveProject())
        return ImportStatus::Failed;
    const ProjectPlacement placement = PlaceImportedProject(db, archive.project.Name, onConflict);
    if (placement.outcome == ProjectPlacement::Outcome::Aborted)
        return ImportStatus::Aborted;
    if (placement.outcome == ProjectPlacement::Outcome::Failed)
        return ImportStatus::Failed;
    // Handed out and acted on only after the commit, in ImportProjectArchive.
    replacedKey = placement.replacedKey;
    importer.PlaceProject(placement.key, placement.name);
    if (!importer.ResolveRecords() || !importer.Write())
        return ImportStatus::Failed;
    return ImportStatus::Imported;
}

// The store's selection and lists must not point into a project that was replaced.
void ForgetReplacedProject(CDb& db, int32_t replacedKey) {
    // Nothing to clear unless the replaced project is the current one.
    if (db.currentProject != replacedKey)
        return;
    db.currentProject = db.currentLot = db.currentSheet = -1;
    db.objects.Clear();
    db.points.Clear();
}

} // namespace

// The archive is taken by value because the importer rewrites its records.
ImportResult ImportProjectArchive(CDb& db, ProjectArchive archive,
                                  const NameConflictHandler& onConflict) {
    ImportResult result;
    result.status = ImportStatus::Failed; // also when the transaction cannot be begun
    std::optional<int32_t> replacedKey;
    const bool committed = WriteAllOrNothing(db, [&] {
        result.status = RunImport(db, archive, onConflict, result, replacedKey);
        return result.status == ImportStatus::Imported;
    });
    if (!committed) {
        // Aborted stays. Any other status of an uncommitted run, Imported included, becomes
        // Failed. The reset drops keys and names that would refer to rolled-back rows.
        const ImportStatus status =
            result.status == ImportStatus::Aborted ? ImportStatus::Aborted : ImportStatus::Failed;
        result = ImportResult{};
        result.status = status;
        if (status == ImportStatus::Failed)
            db.prompter().Show(kImportFailedMessage, MessageIcon::Warning);
        return result;
    }
    // Done after the commit, so a rolled-back import leaves the selection untouched.
    if (replacedKey)
        ForgetReplacedProject(db, *replacedKey);
    return result;
}

ImportResult ImportProject(CDb& db, std::string_view content,
                           const NameConflictHandler& onConflict) {
    auto archive = ParseProjectArchive(content);
    if (!archive) {
        // The archive check fails before any transaction begins, so nothing is written.
        db.prompter().Show(kNotAnArchiveMessage, MessageIcon::None);
        ImportResult result;
        result.status = ImportStatus::NotAnArchive;
        return result;
    }
    return ImportProjectArchive(db, std::move(*archive), onConflict);
}

ImportResult ImportProjectFile(CDb& db, const std::string& path,
                               const NameConflictHandler& onConflict) {
    std::string content;
    if (!ReadInputFile(path, kArchiveSizeLimit, content, db.prompter()))
        return {}; // refused with its message, nothing changed
    return ImportProject(db, content, onConflict);
}
