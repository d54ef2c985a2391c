#include "exchange/ArchiveReader.h"

#include "base/TextEncoding.h"
#include "exchange/ArchiveFiles.h"
#include "exchange/ArchiveTables.h"

#include <utility>

namespace {

// Each record starts as a copy of `blank`, so any member the table does not list keeps the blank's
// value.
template <class R>
std::vector<R> ReadSection(const std::vector<std::string_view>& lines, ArchiveSection section,
                           const ArchiveFieldTable<R>& table, R blank = R{}) {
    std::vector<R> records;
    for (const auto line : SectionLines(lines, section)) {
        R record = blank;
        ReadRecord(table, section, line, record);
        records.push_back(std::move(record));
    }
    return records;
}

} // namespace

// std::exchange hands each TS value to its TS2 counterpart and leaves the TS source at an empty
// string or 0.
void MoveBaseCourseToUpperBaseCourse(ArchiveLot& lot) {
    auto& l = lot.lot;
    auto& d = lot.deduction;
    lot.upperBaseType = std::exchange(lot.baseType, std::string());
    l.Soll_Tragschicht2 = std::exchange(l.Soll_Tragschicht, 0.0f);
    l.AD_Tragschicht2 = std::exchange(l.AD_Tragschicht, 0.0f);
    d.AEP_TS2 = std::exchange(d.AEP_TS, 0.0f);
    d.Flaeche_TS2 = std::exchange(d.Flaeche_TS, 0.0f);
    d.Teilflaeche_TS2 = std::exchange(d.Teilflaeche_TS, 0.0f);
    // Unlike the members above, Mittel[0] and Einzel[0] are copied, not cleared.
    d.Mittel[5] = d.Mittel[0];
    d.Einzel[5] = d.Einzel[0];
}

// Converts the archive from code page 1252 to UTF-8, splits it into lines, reads the project
// record and then each section through its field table. Lot records that leave field 168 empty are
// moved to the upper-base-course layout.
std::optional<ProjectArchive> ParseProjectArchive(std::string_view content) {
    if (!IsProjectArchiveContent(content))
        return std::nullopt;
    // The separators and line ends are ASCII, so the text is converted once as a whole.
    const std::string text = Cp1252ToUtf8(content);
    const auto lines = SplitArchiveLines(text);

    ProjectArchive archive;
    const auto& projectHeader = SectionInfo(ArchiveSection::Project).header;
    // The bound `i + 1 < size` makes sure a record line follows the header. Only the first header
    // counts, and a header on the last line leaves the project default.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].starts_with(projectHeader)) {
            ReadRecord(ProjectFields(), ArchiveSection::Project, lines[i + 1], archive.project);
            break;
        }
    }

    for (const auto line : SectionLines(lines, ArchiveSection::Lots)) {
        ArchiveLot lot;
        const auto fields = ReadRecord(LotFields(), ArchiveSection::Lots, line, lot);
        // ReadRecord returns the record's raw fields, so an empty field can be told apart from a
        // field holding zero.
        if (fields[kLotFieldAepTs2].empty())
            MoveBaseCourseToUpperBaseCourse(lot);
        archive.lots.push_back(std::move(lot));
    }
    archive.objects = ReadSection(lines, ArchiveSection::Objects, ObjectFields());
    archive.ranges = ReadSection(lines, ArchiveSection::Ranges, RangeFields());
    archive.points = ReadSection(lines, ArchiveSection::Points, PointFields());
    archive.sheets = ReadSection(lines, ArchiveSection::Sheets, SheetFields());
    // Heights and the lateral-position value do not travel with a row: they are 0.
    CMessung blankRow;
    blankRow.LageZurAchse = 0;
    // Rows start from `blankRow` instead of a default CMessung, so its LageZurAchse of 0 survives
    // for every row.
    archive.rows = ReadSection(lines, ArchiveSection::Rows, RowFields(), blankRow);
    return archive;
}
