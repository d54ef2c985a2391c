/*
 * Tests how evaluation lines become a table: the three-line header chosen by the lot's base-course
 * keys and a code, one semicolon line per evaluation line with decimal commas, the CSV and
 * clipboard texts, and writing the CSV file. The file tests run in a temporary directory with a
 * prompter that collects messages. A failed write is checked through the single warning it records
 * and through what is left on disk.
 */
#include "exchange/EvaluationTable.h"
#include "base/Files.h"
#include "base/TextEncoding.h"
#include "support/RecordingPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The station value is printed, not the station text, so 0.1 comes out as 0,100. FS lands in
// column 4, DS in column 8, lateral in column 3 and lageZurAchse in column 17.
CAuswertungszeile PointLine(const char* number, const char* station, double value) {
    CAuswertungszeile line;
    line.number = number;
    line.station = station;
    line.stationValue = value;
    line.lateral = "li";
    line.valueTexts[kColumnDS] = "4.0";
    line.valueTexts[kColumnFS] = "15.0";
    line.lageZurAchse = "3";
    return line;
}

// An object line prints only its name, in the second field.
CAuswertungszeile ObjectLine(const char* name) {
    CAuswertungszeile line;
    line.object = 1;
    line.number = "3";
    line.objectName = name;
    return line;
}

struct HeaderCase {
    const char* name;
    int16_t ts, ts2;
    int code;
    const char* header;
};

// With both base-course keys set, columns 5 to 6 and 9 to 10 get other titles. A zero
// Tragschicht_ID leaves column 5 blank in both title lines.
TEST(EvaluationTableHeader, TitlesFollowTheLayers) {
    const HeaderCase cases[] = {
        {"DsBsTs", 3, 0, 11,
         "Station bzw.;Messpunkt;;Fundations-;Trag-;Trag-;Binder-;Deck-;DS+BS;Deck- + Binder- +;"
         "Bemerkungen;Höhe;Höhe;Höhe;Höhe;Höhe Unterk.;Lage;\n"
         "[km]; Nr.;Ort;schicht [cm];schicht [cm];schicht  [cm];schicht [cm];schicht [cm];"
         "6 + 7 [cm];Tragschicht [cm];;Bestand [m];Deckbuch [m];DS + BS [m];Frässchicht [m];"
         "STS/FSS [m];zur Achse [m];\n"
         "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17"},
        {"BothBaseCourses", 3, 4, 2,
         "Station bzw.;Messpunkt;;Fundations-;Trag-;Trag-;Binder-;Deck-;Deck- + Binder-;"
         "Deckschicht +;Bemerkungen;Höhe;Höhe;Höhe;Höhe;Höhe Unterk.;Lage;\n"
         "[km]; Nr.;Ort;schicht [cm];schicht 1[cm];schicht 1 [cm];schicht [cm];schicht [cm];"
         "schicht [cm];Tragschicht [cm];;Bestand [m];Deckbuch [m];DS + BS [m];"
         "Frässchicht [m];STS/FSS [m];zur Achse [m];\n"
         "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17"},
        {"NoBaseCourse", 0, 4, 4,
         "Station bzw.;Messpunkt;;Fundations-;;Trag-;Binder-;Deck-;DS+BS;Deck- + Binder- +;"
         "Bemerkungen;Höhe;Höhe;Höhe;Höhe;Höhe Unterk.;Lage;\n"
         "[km]; Nr.;Ort;schicht [cm];;schicht  [cm];schicht [cm];schicht [cm];6 + 7 [cm];"
         "Tragschicht [cm];;Bestand [m];Deckbuch [m];DS + BS [m];Frässchicht [m];"
         "STS/FSS [m];zur Achse [m];\n"
         "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17"},
    };
    for (const auto& c : cases) {
        CBauleistung lot;
        lot.Tragschicht_ID = c.ts;
        lot.Tragschicht2_ID = c.ts2;
        EXPECT_EQ(EvaluationTableHeader(lot, c.code), c.header) << c.name;
    }
}

// Every dot becomes a comma, in the remark and the object name as well as in the numbers. The
// ditto line takes its station from the point line above the object, so it also prints 0,100.
// heights[0] fills column 12.
TEST(EvaluationTableLine, PointObjectAndDittoLines) {
    CAuswZeilenListe lines = {PointLine("1", "0 + 100", 0.1), ObjectLine("Brücke 2.1"),
                              PointLine("2", "\"", 0.1)};
    lines[0].remark = "Abschn. 2.1";
    lines[0].heights[0] = "12.345";
    lines[2].stationValue = kNoStationValue; // taken from the line above the object
    EXPECT_EQ(EvaluationTableLine(lines, 0), "0,100;1;li;15,0;;;;4,0;;;Abschn, 2,1;12,345;;;;;3");
    EXPECT_EQ(EvaluationTableLine(lines, 1), ";Brücke 2,1");
    EXPECT_EQ(EvaluationTableLine(lines, 2), "0,100;2;li;15,0;;;;4,0;;;;;;;;;3");
}

// With no point line before it, the ditto line prints its own stationValue of 0.25.
TEST(EvaluationTableLine, DittoWithoutEarlierStationKeepsItsOwn) {
    CAuswZeilenListe lines = {ObjectLine("O"), PointLine("1", "\"", 0.25)};
    EXPECT_EQ(EvaluationTableLine(lines, 1).substr(0, 6), "0,250;");
}

// The CSV turns each header LF into CR LF and ends every line with CR LF. The clipboard text swaps
// ';' for tabs and keeps LF inside the header. It ends the header's last line and each table line
// with CR LF.
TEST(EvaluationTableText, FileAndClipboardLineEnds) {
    EvaluationTable table;
    table.header = "a;b\nc;d\n1;2";
    table.lines = {"x;y", ";O"};
    EXPECT_EQ(EvaluationCsvText(table), "a;b\r\nc;d\r\n1;2\r\nx;y\r\n;O\r\n");
    EXPECT_EQ(EvaluationClipboardText(table), "a\tb\nc\td\n1\t2\r\nx\ty\r\n\tO\r\n");
}

// The old file is longer than the new text, so the exact match shows that none of its bytes
// remain. The ö is written as a single byte.
TEST(WriteEvaluationCsv, WritesWindows1252AndReplacesTheFile) {
    TempDir dir;
    RecordingPrompter prompter;
    const std::string path = dir.File("auswertung.csv");
    ASSERT_TRUE(WriteFileAtomically(path, "old content that is longer than the new one"));
    EvaluationTable table;
    table.header = "Höhe;";
    ASSERT_TRUE(WriteEvaluationCsv(path, table, prompter));
    std::string content;
    ASSERT_TRUE(ReadWholeFile(path, content));
    EXPECT_EQ(content, "H\xF6he;\r\n");
    EXPECT_TRUE(prompter.messages.empty());
}

// The parent directory does not exist, so the write returns false with one warning and leaves no
// file.
TEST(WriteEvaluationCsv, FailureIsReportedAndLeavesNoFile) {
    TempDir dir;
    RecordingPrompter prompter;
    const std::string path = dir.File("missing/auswertung.csv");
    EvaluationTable table;
    table.header = "h";
    EXPECT_FALSE(WriteEvaluationCsv(path, table, prompter));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "Fehler beim Speichern der Datei");
    EXPECT_EQ(prompter.messages[0].icon, MessageIcon::Warning);
    EXPECT_FALSE(FileExists(path));
}

} // namespace

namespace {

TEST(WriteEvaluationCsv, FailedReplaceLeavesNoPartialFile) {
    TempDir dir;
    RecordingPrompter prompter;
    const std::string path = dir.File("auswertung.csv");
    std::filesystem::create_directory(path); // the target cannot be replaced
    EvaluationTable table;
    table.header = "h";
    EXPECT_FALSE(WriteEvaluationCsv(path, table, prompter));
    EXPECT_EQ(prompter.messages.size(), 1u);
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        entries += entry.path() != path ? 1 : 0;
    EXPECT_EQ(entries, 0);
}

} // namespace
