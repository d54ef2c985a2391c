/*
 * Gathers a project and every row below it from the database into a ProjectArchive, then writes it
 * as a sectioned text file. LoadArchive reads the project, then its lots by key, then each lot's
 * objects, ranges, points and sheets, and finally each sheet's measurement rows. Value-list keys
 * are turned into their texts as it goes. FormatProjectArchive writes a version line and then one
 * header, records and trailer block per section in a fixed order. ExportProject chains loading,
 * formatting and an atomic write.
 */
#include "exchange/ArchiveExport.h"

#include "base/Files.h"
#include "base/TextEncoding.h"
#include "exchange/ArchiveFiles.h"
#include "exchange/ArchiveLayerTypes.h"
#include "exchange/ArchiveTables.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/TableAccess.h"
#include "persistence/ValueListAccess.h"

using namespace table_access;

namespace {

// The value-list entry with this key; all texts empty when there is none.
template <class R>
R EntryOrEmpty(SqliteConnection& connection, const ValueList<R>& list, int64_t key) {
    // The probe carries only the key and the entry receives the found row; a negative key returns
    // an empty record without a query.
    R probe{};
    R entry{};
    if (key < 0)
        return entry;
    list.SetKey(probe, key);
    // A key with no row gives a fresh record, the same result as a negative key.
    if (!FindByKey(connection, list.Schema(), probe, entry))
        entry = R{};
    return entry;
}

template <class R>
std::vector<R> RowsOfLot(SqliteConnection& connection, const TableSchema<R>& schema, int32_t lotId,
                         std::initializer_list<Order> order) {
    R probe{};
    // Only the lot id is set; Select matches on the listed column alone.
    probe.Bauleistung_ID = lotId;
    return Select(connection, schema, {"Bauleistung_ID"}, probe, order);
}

ArchiveLot LoadLot(CDb& db, const CBauleistung& row) {
    auto& connection = db.Connection();
    ArchiveLot lot;
    lot.lot = row;
    // Regulation blocks are loaded into the archive's copy, not into the caller's row.
    LoadRegulationBlocks(db, lot.lot);
    CAbzugsberechnung deductionProbe;
    deductionProbe.Bauleistung_ID = row.Bauleistung_ID;
    if (!FindByKey(connection, AbzugsberechnungTable(), deductionProbe, lot.deduction))
        lot.deduction = deductionProbe; // a lot without settings exports those of a new one
    lot.client = EntryOrEmpty(connection, AuftraggeberList(), row.Auftraggeber_ID);
    lot.contractor = EntryOrEmpty(connection, AuftragnehmerList(), row.Auftragnehmer_ID);
    // Only one text of these entries is kept, while client, contractor, device and TPD keep the
    // whole entry.
    lot.lza = EntryOrEmpty(connection, LageZurAchseList(), row.LZA_ID).LZA;
    lot.qsNr = EntryOrEmpty(connection, QSNrList(), row.QSNr_ID).QSNr;
    // Layer names come from fixed type tables rather than value lists; the base and the upper base
    // both use BaseCourseTypes.
    lot.surfaceType = LayerTypeName(SurfaceCourseTypes(), row.Deckschicht_ID);
    lot.binderType = LayerTypeName(BinderCourseTypes(), row.Binderschicht_ID);
    lot.baseType = LayerTypeName(BaseCourseTypes(), row.Tragschicht_ID);
    lot.upperBaseType = LayerTypeName(BaseCourseTypes(), row.Tragschicht2_ID);
    lot.foundationCode = LayerTypeName(FoundationTypes(), row.Fundschicht_ID);
    lot.device = EntryOrEmpty(connection, GeraetetypList(), row.Geraetetyp_ID);
    lot.counterPole = EntryOrEmpty(connection, GegenpolList(), row.Gegenpol_ID).Gegenpol;
    lot.measuringMethod =
        EntryOrEmpty(connection, MessmethodeList(), row.Messmethode_ID).Messmethode;
    // This reads the deduction's currency key, so it must come after the deduction load above.
    lot.currency = EntryOrEmpty(connection, WaehrungList(), lot.deduction.Waehrungs_ID).Waehrung;
    lot.tpd = EntryOrEmpty(connection, TPDList(), row.TPD_ID);
    return lot;
}

ArchiveSheet LoadSheet(SqliteConnection& connection, const CAufmassblatt& row) {
    ArchiveSheet sheet;
    sheet.sheet = row;
    sheet.device = EntryOrEmpty(connection, GeraetetypList(), row.GeraeteTyp_ID);
    // Sheet columns 1 to 5 fill counterPoles[0] to [4].
    for (int column = 1; column <= 5; ++column)
        sheet.counterPoles[column - 1] =
            EntryOrEmpty(connection, GegenpolList(), row.Gegenpol(column)).Gegenpol;
    return sheet;
}

std::optional<ProjectArchive> LoadArchive(CDb& db, int32_t projectId) {
    auto& connection = db.Connection();
    ProjectArchive archive;
    archive.project.Baumassnahme_ID = projectId;
    // The project record is both the probe and the output; an unknown id gives nullopt, which
    // ExportProject treats as failure.
    if (!FindByKey(connection, BaumassnahmeTable(), archive.project, archive.project))
        return std::nullopt;
    const auto client =
        EntryOrEmpty(connection, AuftraggeberList(), archive.project.Auftraggeber_ID);
    const auto contractor =
        EntryOrEmpty(connection, AuftragnehmerList(), archive.project.Auftragnehmer_ID);
    // Only the first three client and contractor lines are copied into the project record, so the
    // project section carries the texts and not just the keys.
    archive.project.AG1 = client.AG1;
    archive.project.AG2 = client.AG2;
    archive.project.AG3 = client.AG3;
    archive.project.AN1 = contractor.AN1;
    archive.project.AN2 = contractor.AN2;
    archive.project.AN3 = contractor.AN3;

    CBauleistung lotProbe;
    lotProbe.Baumassnahme_ID = projectId;
    // Lots are read in Bauleistung_ID order, and every child section below follows that same lot
    // order.
    for (const auto& row : Select(connection, BauleistungTable(), {"Baumassnahme_ID"}, lotProbe,
                                  {{"Bauleistung_ID"}}))
        archive.lots.push_back(LoadLot(db, row));

    // The child sections follow the lots in the order they were written.
    for (const auto& lot : archive.lots) {
        const int32_t lotId = lot.lot.Bauleistung_ID;
        for (auto& object : RowsOfLot(connection, ObjektTable(), lotId, {{"LfdNr"}}))
            archive.objects.push_back(std::move(object));
        // AbrBer_ID breaks ties between ranges with the same LfdNr_von, which keeps the order
        // fixed.
        for (auto& range : RowsOfLot(connection, AbrechnungsbereichTable(), lotId,
                                     {{"LfdNr_von"}, {"AbrBer_ID"}})) {
            ArchiveRange entry;
            entry.client = EntryOrEmpty(connection, AuftraggeberList(), range.Auftraggeber_ID);
            entry.contractor =
                EntryOrEmpty(connection, AuftragnehmerList(), range.Auftragnehmer_ID);
            entry.range = std::move(range);
            archive.ranges.push_back(std::move(entry));
        }
        for (auto& point : RowsOfLot(connection, MesspunktTable(), lotId, {{"LfdNr"}}))
            archive.points.push_back(std::move(point));
        for (const auto& sheet :
             RowsOfLot(connection, AufmassblattTable(), lotId, {{"Aufmassblatt_ID"}}))
            archive.sheets.push_back(LoadSheet(connection, sheet));
    }
    // Rows are read only after all sheets, in archive.sheets order, so they come out grouped by
    // sheet and then by LfdNr.
    for (const auto& sheet : archive.sheets) {
        CMessung probe;
        probe.Aufmassblatt_ID = sheet.sheet.Aufmassblatt_ID;
        for (auto& row :
             Select(connection, MessungTable(), {"Aufmassblatt_ID"}, probe, {{"LfdNr"}}))
            archive.rows.push_back(std::move(row));
    }
    return archive;
}

template <class R>
void AppendSection(std::string& text, ArchiveSection section, const ArchiveFieldTable<R>& table,
                   const std::vector<R>& records) {
    const auto& info = SectionInfo(section);
    // Every line ends in CR LF; an empty section still gets its header and trailer.
    text.append(info.header).append("\r\n");
    for (const auto& record : records)
        text.append(FormatRecord(table, section, record)).append("\r\n");
    text.append(info.trailer).append("\r\n");
}

} // namespace

std::optional<ProjectArchive> LoadProjectArchive(CDb& db, int32_t projectId) {
    // An engine error anywhere during loading yields the empty optional, the same as an unknown
    // project, so callers cannot tell the two apart.
    return db.Guard([&] { return LoadArchive(db, projectId); }, std::optional<ProjectArchive>{});
}

std::string FormatProjectArchive(const ProjectArchive& archive) {
    std::string text(kArchiveVersionLine);
    text += "\r\n";
    // The single project is wrapped in a one-element vector so the same AppendSection serves it.
    AppendSection(text, ArchiveSection::Project, ProjectFields(), std::vector{archive.project});
    AppendSection(text, ArchiveSection::Lots, LotFields(), archive.lots);
    AppendSection(text, ArchiveSection::Objects, ObjectFields(), archive.objects);
    AppendSection(text, ArchiveSection::Ranges, RangeFields(), archive.ranges);
    AppendSection(text, ArchiveSection::Points, PointFields(), archive.points);
    AppendSection(text, ArchiveSection::Sheets, SheetFields(), archive.sheets);
    AppendSection(text, ArchiveSection::Rows, RowFields(), archive.rows);
    // The text is built in UTF-8 and converted once at the end.
    return Utf8ToCp1252(text);
}

bool ConfirmArchiveOverwrite(Prompter& prompter, const std::string& path) {
    if (!FileExists(path))
        return true;
    return prompter.Show(kArchiveOverwriteQuestion, MessageIcon::Question, MessageButtons::YesNo) ==
           MessageAnswer::Yes;
}

bool ExportProject(CDb& db, int32_t projectId, const std::string& path) {
    const auto archive = LoadProjectArchive(db, projectId);
    // No message is shown here; Guard already reported any engine error, and an unknown project is
    // silent.
    if (!archive)
        return false;
    // The file is written only once the whole text is formatted.
    if (!WriteFileAtomically(path, FormatProjectArchive(*archive))) {
        db.prompter().Show(kArchiveWriteFailedMessage, MessageIcon::Warning);
        return false;
    }
    return true;
}

std::string ArchiveExportSummary(const std::string& projectName, const std::string& path) {
    // Name and path are inserted as they are, quotes included.
    return "Baumaßnahme \"" + projectName + "\" exportiert nach " + path;
}
