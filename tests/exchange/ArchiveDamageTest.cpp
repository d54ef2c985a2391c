// Damaged and hostile files: refused, or read by the lenient rules; never a crash, never a
// half-written import.
#include "ArchiveTestSupport.h"
#include "exchange/ArchiveImport.h"
#include "exchange/ArchiveReader.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/TableAccess.h"
#include "persistence/Tables.h"
#include "support/DbFixture.h"

#include <gmock/gmock.h>
#include <limits>
#include <random>

namespace {

NameConflictDecision KeepName(const CBaumassnahme&, const std::string&) {
    return {NameConflictChoice::KeepName, {}};
}

class ArchiveDamageTest : public DbTest {
protected:
    // Imports `content`; whatever the outcome, the database either holds the import or is
    // unchanged.
    ImportStatus ImportSafely(const std::string& content) {
        const std::string before = DumpAllRows(*db);
        const bool wasModified = db->IsModified();
        const ImportResult result = ImportProject(*db, content, KeepName);
        if (result.status != ImportStatus::Imported) {
            EXPECT_EQ(DumpAllRows(*db), before);
            EXPECT_EQ(db->IsModified(), wasModified);
        }
        return result.status;
    }
};

TEST_F(ArchiveDamageTest, TruncatedFilesAreReadOrRefused) {
    const std::string sample = ArchiveFixture("sample.stx");
    const auto projectLine = sample.find("\r\n[**END BAUMASSNAHME**]");
    for (size_t length = 0; length <= sample.size(); ++length) {
        const auto archive = ParseProjectArchive(std::string_view(sample).substr(0, length));
        // Once the project record is complete, the file is an archive.
        EXPECT_EQ(archive.has_value(), length >= projectLine) << length;
    }
    // Importing a sample of the cuts (each import takes a while).
    for (size_t length = 0; length <= sample.size(); length += 97) {
        const ImportStatus status = ImportSafely(sample.substr(0, length));
        EXPECT_EQ(status,
                  length >= projectLine ? ImportStatus::Imported : ImportStatus::NotAnArchive)
            << length;
    }
}

TEST_F(ArchiveDamageTest, BinaryGarbageIsRefused) {
    std::mt19937 random(20260910);
    for (int round = 0; round < 20; ++round) {
        std::string garbage(random() % 4096, '\0');
        for (char& c : garbage)
            c = static_cast<char>(random());
        EXPECT_EQ(ImportSafely(garbage), ImportStatus::NotAnArchive);
    }
}

// Random edits of a valid archive: inserted separators, line breaks, escapes and bytes,
// deleted stretches. Some results are archives, some not; duplicate keys that an edit may
// produce make an operation fail, and then nothing stays.
TEST_F(ArchiveDamageTest, MutatedArchivesNeverLeaveHalfAnImport) {
    const std::string sample = ArchiveFixture("sample.stx");
    const std::string insertions[] = {";",    "\n",
                                      "\r\n", "{#SK#}",
                                      "{#",   "-",
                                      "9",    "99999",
                                      ",",    std::string(1, '\0'),
                                      "\xff", "[**END OBJEKTE**]\n"};
    std::mt19937 random(42);
    int imported = 0;
    for (int round = 0; round < 40; ++round) {
        std::string content = sample;
        for (int edit = 0; edit < 8; ++edit) {
            const size_t at = random() % (content.size() + 1);
            if (random() % 3 == 0)
                content.erase(at, random() % 20);
            else
                content.insert(at, insertions[random() % std::size(insertions)]);
        }
        imported += ImportSafely(content) == ImportStatus::Imported;
    }
    EXPECT_GT(imported, 0);
}

TEST_F(ArchiveDamageTest, LotRecordOfThreeFieldsAndSectionsWithoutTrailer) {
    // The lot section has no trailer, so it runs to the end and also takes the point
    // section's lines as lots; the points still find the first lot with key 1.
    const auto archive = ParseProjectArchive(ArchiveFixture("short_lot.stx"));
    ASSERT_TRUE(archive);
    ASSERT_EQ(archive->lots.size(), 3u);
    EXPECT_EQ(archive->lots[0].lot.Name, "Los");
    EXPECT_EQ(archive->lots[0].client.AG1, "Kreis");
    EXPECT_EQ(archive->points.size(), 1u);

    ASSERT_EQ(ImportSafely(ArchiveFixture("short_lot.stx")), ImportStatus::Imported);
    const auto lots = ListLots(*db, 0);
    ASSERT_EQ(lots.size(), 3u);
    EXPECT_EQ(ListPoints(*db, lots[0].Bauleistung_ID).size(), 1u);
}

TEST_F(ArchiveDamageTest, NumbersThatDoNotFitSaturate) {
    ASSERT_EQ(ImportSafely(ArchiveFixture("oversized_numbers.stx")), ImportStatus::Imported);
    const auto lots = ListLots(*db, 0);
    ASSERT_EQ(lots.size(), 1u);
    const CBauleistung& lot = lots[0];
    EXPECT_EQ(lot.Station_Anfang, std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(lot.Station_Ende, -1e30f);
    EXPECT_EQ(lot.Station_Abstand, std::numeric_limits<int16_t>::max());
    EXPECT_EQ(lot.Flags, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(lot.Auswertungsdatum, std::numeric_limits<int32_t>::min());

    // The object and the sheet name the lot by the same saturated key.
    const auto objects = ListObjects(*db, lot.Bauleistung_ID);
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].LfdNr, std::numeric_limits<int16_t>::max());
    const auto sheets = ListSheets(*db, lot.Bauleistung_ID);
    ASSERT_EQ(sheets.size(), 1u);
    const CAufmassblatt& sheet = sheets[0];
    EXPECT_EQ(sheet.LfdNr, std::numeric_limits<int16_t>::min());
    EXPECT_EQ(sheet.MessType1, 255); // 300
    EXPECT_EQ(sheet.MessType2, 3);   // -5: a new sheet's mask
    EXPECT_EQ(sheet.MessType3, 0);   // 0: not measured
    EXPECT_EQ(sheet.MessType4, 16);
    EXPECT_EQ(sheet.MessType5, 255);

    // "nan", "inf" and "0x10" are no numbers to the reader.
    const auto rows = ListMeasurements(*db, lot.Bauleistung_ID, sheet.Aufmassblatt_ID);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FLOAT_EQ(rows[0].LfdNr, 1e30f);
    EXPECT_EQ(rows[0].Schicht1, std::numeric_limits<float>::max());
    EXPECT_EQ(rows[0].Schicht2, -std::numeric_limits<float>::max());
    EXPECT_EQ(rows[0].Schicht3, 0);
    EXPECT_EQ(lot.ztva.OptZTVA_2026, 0);
}

TEST_F(ArchiveDamageTest, DuplicateRowsFailAndRollBack) {
    // Two objects with the same number in one lot cannot both be stored.
    std::string content = ArchiveFixture("sample.stx");
    const std::string object = "7;2;Br\xFC"
                               "cke;1.600;1.650;li;1;;;;;;;;;;\r\n";
    content.insert(content.find(object), object);
    EXPECT_EQ(ImportSafely(content), ImportStatus::Failed);
}

} // namespace
