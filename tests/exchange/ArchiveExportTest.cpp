/*
 * Tests exporting a project: the fixture's Export helper calls ExportProject into the test
 * directory and reads the file back, so every check is made against the bytes on disk. The tests
 * compare a sample project with the sample fixture, check the section layout of a project without
 * lots and the order of point records, and cover the failure cases through the messages the
 * prompter records. The overwrite confirmation is driven by answers queued in the prompter, which
 * it consumes one per question.
 */
#include "exchange/ArchiveExport.h"
#include "ArchiveTestSupport.h"
#include "base/Files.h"
#include "base/Strings.h"
#include "exchange/ArchiveFiles.h"
#include "persistence/LotPartsAccess.h"
#include "persistence/ProjectLotAccess.h"
#include "support/DbFixture.h"

#include <gmock/gmock.h>

namespace {

class ArchiveExportTest : public DbTest {
protected:
    // Both steps use EXPECT rather than ASSERT, so a failed export or read still returns whatever
    // content was read, possibly empty, and the caller's comparison shows the difference.
    std::string Export(int32_t projectId) {
        const std::string file = dir.File("export.stx");
        EXPECT_TRUE(ExportProject(*db, projectId, file));
        std::string content;
        EXPECT_TRUE(ReadWholeFile(file, content));
        return content;
    }
};

TEST_F(ArchiveExportTest, WritesEveryFieldOfEverySectionExactly) {
    const int32_t project = AddSampleProject(*db);
    const std::string expected = ArchiveFixture("sample.stx");
    const std::string written = Export(project);
    // Line by line first, so that a difference names its record.
    const auto expectedLines = SplitString(expected, '\n');
    const auto writtenLines = SplitString(written, '\n');
    // Asserting equal line counts first keeps the index of the loop below valid in both vectors.
    ASSERT_EQ(writtenLines.size(), expectedLines.size());
    for (size_t i = 0; i < expectedLines.size(); ++i)
        EXPECT_EQ(writtenLines[i], expectedLines[i]) << "line " << i + 1;
    EXPECT_EQ(written, expected);
    // An export that succeeds shows no message at all.
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ArchiveExportTest, ProjectWithoutLotsHasEmptySections) {
    CBaumassnahme project;
    project.Name = "Leer";
    ASSERT_TRUE(AddProject(*db, project));
    const std::string written = Export(project.Baumassnahme_ID);
    // A project without lots still gets every child section as an empty BEGIN/END pair, in this
    // fixed order, each line ending in CRLF.
    EXPECT_THAT(written, ::testing::EndsWith("[**END BAUMASSNAHME**]\r\n"
                                             "[**BEGIN BAULEISTUNGEN**]\r\n"
                                             "[**END BAULEISTUNGEN**]\r\n"
                                             "[**BEGIN OBJEKTE**]\r\n"
                                             "[**END OBJEKTE**]\r\n"
                                             "[**BEGIN ABRBEREICHE**]\r\n"
                                             "[**END ABRBEREICHE**]\r\n"
                                             "[**BEGIN MESSPUNKTE**]\r\n"
                                             "[**END MESSPUNKTE**]\r\n"
                                             "[**BEGIN AUFMASSBLAETTER**]\r\n"
                                             "[**END AUFMASSBLAETTER**]\r\n"
                                             "[**BEGIN MESSUNGEN**]\r\n"
                                             "[**END MESSUNGEN**]\r\n"));
}

// Children follow their lots in key order and are sorted within a lot, whatever order they
// were added in.
TEST_F(ArchiveExportTest, OrdersRecordsLotByLot) {
    CBaumassnahme project;
    project.Name = "P";
    ASSERT_TRUE(AddProject(*db, project));
    // Lots are added with key 5 before key 3, and each lot's points with LfdNr 2.0 before 1.0, so
    // the order of insertion is the reverse of the expected output.
    for (int32_t key : {5, 3}) {
        CBauleistung lot;
        lot.Bauleistung_ID = key;
        lot.Baumassnahme_ID = project.Baumassnahme_ID;
        ASSERT_TRUE(AddLot(*db, lot));
        for (float lfdNr : {2.0f, 1.0f}) {
            CMesspunktRow point;
            point.Bauleistung_ID = key, point.LfdNr = lfdNr;
            ASSERT_TRUE(AddPoint(*db, point));
        }
    }
    const std::string written = Export(project.Baumassnahme_ID);
    const auto begin = written.find("[**BEGIN MESSPUNKTE**]\r\n");
    const auto end = written.find("[**END MESSPUNKTE**]");
    ASSERT_NE(begin, std::string::npos);
    std::vector<std::string> keys;
    // Section markers and empty pieces are skipped, and each record is cut before its second ';',
    // keeping only "lot;LfdNr": for example "3;1.0;..." becomes "3;1.0".
    for (const auto& line : SplitString(written.substr(begin, end - begin), '\n'))
        if (!line.starts_with("[") && !line.empty())
            keys.push_back(line.substr(0, line.find(';', line.find(';') + 1)));
    // Lot 3 comes before lot 5, 1.0 comes before 2.0 within a lot, and LfdNr is written with one
    // decimal.
    EXPECT_EQ(keys, (std::vector<std::string>{"3;1.0", "3;2.0", "5;1.0", "5;2.0"}));
}

TEST_F(ArchiveExportTest, UnknownProjectWritesNothing) {
    const std::string file = dir.File("none.stx");
    // No project has been added, so key 42 is unknown: the export fails, creates no file and shows
    // no message.
    EXPECT_FALSE(ExportProject(*db, 42, file));
    EXPECT_FALSE(FileExists(file));
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ArchiveExportTest, UnwritableFileIsReported) {
    const int32_t project = AddSampleProject(*db);
    // The parent directories do not exist, so writing fails and exactly one warning is shown.
    EXPECT_FALSE(ExportProject(*db, project, dir.File("missing/dir/export.stx")));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Fehler beim Speichern der DB");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
}

TEST_F(ArchiveExportTest, AsksBeforeOverwritingAnExistingFile) {
    const std::string file = dir.File("old.stx");
    // While the file does not exist yet, overwriting is confirmed without a question.
    EXPECT_TRUE(ConfirmArchiveOverwrite(prompter, file));
    EXPECT_TRUE(prompter.messages.empty());

    ASSERT_TRUE(WriteFileAtomically(file, "alt"));
    // The answers are used in order: the first call gets No and returns false, the second gets Yes
    // and returns true, and each call asks the same YesNo question.
    prompter.answers = {MessageAnswer::No, MessageAnswer::Yes};
    EXPECT_FALSE(ConfirmArchiveOverwrite(prompter, file));
    EXPECT_TRUE(ConfirmArchiveOverwrite(prompter, file));
    ASSERT_EQ(prompter.messages.size(), 2u);
    EXPECT_EQ(prompter.messages[0].text,
              "Die Datei existiert bereits. Soll sie überschrieben werden?\n");
    EXPECT_EQ(prompter.messages[0].buttons, MessageButtons::YesNo);
}

} // namespace
