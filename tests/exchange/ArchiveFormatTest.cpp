/*
 * Unit tests for the archive format's building blocks, with no database involved: escaping of
 * field text, writing numbers and reading them leniently, splitting a file into lines, sections
 * and records of fixed width, proposing file names from project names, and recognising and
 * previewing an archive by its project record.
 */
#include "exchange/ArchiveFormat.h"
#include "ArchiveTestSupport.h"
#include "exchange/ArchiveFiles.h"
#include "exchange/FieldEscapes.h"

#include <clocale>
#include <gmock/gmock.h>
#include <limits>

namespace {

TEST(FieldEscapes, TokensInTheTextComeBackAsTheirCharacters) {
    // "{" is not escaped, so a literal token cannot survive the round trip.
    EXPECT_EQ(UnescapeField(EscapeField("Preis {#SK#} 5")), "Preis ; 5");
    // Known tokens become LF, CR, tab and ';', while an unknown token such as {#XX#} stays exactly
    // as written.
    EXPECT_EQ(UnescapeField("{#LF#}{#CR#}{#TAB#}{#SK#}{#XX#}"), "\n\r\t;{#XX#}");
    // Unescaping makes a single pass and does not rescan its own output: "{#S" is no token, the
    // inner {#LF#} becomes a newline, and no {#SK#} is formed from the pieces around it.
    EXPECT_EQ(UnescapeField("{#S{#LF#}K#}"), "{#S\nK#}");
}

TEST(FieldEscapes, LongFieldsTakeLinearTime) {
    const std::string text(2'000'000, ';');
    const std::string escaped = EscapeField(text);
    // Each ';' becomes the six characters "{#SK#}", so 2,000,000 separators give 12,000,000
    // characters.
    EXPECT_EQ(escaped.size(), text.size() * 6);
    EXPECT_EQ(UnescapeField(escaped), text);
}

TEST(ArchiveNumbers, FormsOfTheNumberFields) {
    // FormatFixed writes exactly the given number of decimals and keeps a leading '-'.
    EXPECT_EQ(FormatFixed(1.6f, 3), "1.600");
    EXPECT_EQ(FormatFixed(-1.0f, 3), "-1.000");
    EXPECT_EQ(FormatFixed(1.95f, 2), "1.95");
    // ShortReal drops trailing zeros in the fraction and the point, so 2.0 gives "2", but keeps
    // zeros in the integer part, as 100 gives "100".
    EXPECT_EQ(ShortReal(0.75f), "0.75");
    EXPECT_EQ(ShortReal(2.0f), "2");
    EXPECT_EQ(ShortReal(0.0f), "0");
    EXPECT_EQ(ShortReal(-12.5f), "-12.5");
    EXPECT_EQ(ShortReal(2.4f), "2.4");
    EXPECT_EQ(ShortReal(100.0f), "100");
    // FormatThickness writes one decimal for a positive value and an empty field for zero or a
    // negative value.
    EXPECT_EQ(FormatThickness(4.0f), "4.0");
    EXPECT_EQ(FormatThickness(0.0f), "");
    EXPECT_EQ(FormatThickness(-1.0f), "");
}

// The program runs with the user's locale; German writes "," with printf.
TEST(ArchiveNumbers, DecimalPointWhateverTheLocale) {
    // The name is copied because the string setlocale returns may be overwritten by its next call.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A German locale goes by either name, depending on the system; if neither exists the test is
    // skipped rather than failed.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
        GTEST_SKIP() << "no German locale installed";
    const std::string fixed = FormatFixed(1.5, 3);
    const std::string shortReal = ShortReal(0.75f);
    // Both values are formatted while the German locale is active, and the locale is restored
    // before any check, so a failing check cannot leave it set for later tests.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(fixed, "1.500");
    EXPECT_EQ(shortReal, "0.75");
}

TEST(ArchiveNumbers, IntegerFieldsReadLikeTheCLibrary) {
    EXPECT_EQ(ReadInteger(""), 0);
    EXPECT_EQ(ReadInteger("42"), 42);
    // Like the C library's conversion, leading spaces and a sign are accepted and reading stops at
    // the first character that is not a digit, so "1.9" gives 1 and "abc" gives 0.
    EXPECT_EQ(ReadInteger(" -7x"), -7);
    EXPECT_EQ(ReadInteger("+3"), 3);
    EXPECT_EQ(ReadInteger("1.9"), 1);
    EXPECT_EQ(ReadInteger("abc"), 0);
    // 400 nines overflow and saturate; the negative case gives minus the maximum, not the type's
    // minimum.
    EXPECT_EQ(ReadInteger(std::string(400, '9')), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ReadInteger("-" + std::string(400, '9')), -std::numeric_limits<int64_t>::max());
    // ReadReal takes ',' as a decimal separator as well as '.'.
    EXPECT_DOUBLE_EQ(ReadReal("1,5"), 1.5);
    EXPECT_DOUBLE_EQ(ReadReal("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(ReadReal(""), 0.0);
}

TEST(ArchiveLines, LineEndsAndSections) {
    // CRLF and a lone LF both end a line, and the empty lines at the end are dropped.
    const auto lines = SplitArchiveLines("a\r\nb\nc\r\n\r\n\n");
    EXPECT_EQ(lines, (std::vector<std::string_view>{"a", "b", "c"}));

    const auto file = SplitArchiveLines("[**BEGIN OBJEKTE**] x\n1\n\n2\n[**END OBJEKTE**]\n"
                                        "[**BEGIN MESSUNGEN**]\n3\n4");
    // A marker line followed by more text still opens its section, and an empty line inside a
    // section is kept as a record.
    EXPECT_EQ(SectionLines(file, ArchiveSection::Objects),
              (std::vector<std::string_view>{"1", "", "2"}));
    // Without trailer a section runs to the end; a missing one has no records.
    EXPECT_EQ(SectionLines(file, ArchiveSection::Rows), (std::vector<std::string_view>{"3", "4"}));
    EXPECT_TRUE(SectionLines(file, ArchiveSection::Lots).empty());
}

TEST(ArchiveLines, RecordsHaveExactlyTheirSectionsFieldCount) {
    // Missing fields are padded with empty ones, surplus fields are dropped, and an empty line
    // gives the full count of empty fields.
    EXPECT_EQ(SplitRecord("a;b", 4), (std::vector<std::string_view>{"a", "b", "", ""}));
    EXPECT_EQ(SplitRecord("", 2), (std::vector<std::string_view>{"", ""}));
    EXPECT_EQ(SplitRecord("a;b;c;d", 2), (std::vector<std::string_view>{"a", "b"}));
    const std::string manyFields(1'000'000, ';');
    // A million separators are cut to the 196 fields asked for, while CountFields reports
    // separators plus one.
    EXPECT_EQ(SplitRecord(manyFields, 196).size(), 196u);
    EXPECT_EQ(CountFields(manyFields), 1'000'001u);
}

// One case: a project name and the file name proposed for it.
struct FileNameCase {
    std::string project;
    std::string file;
};

// The cases fix the mapping: ß and the umlauts are spelt out, é and ç disappear, the listed
// punctuation is kept, and even an empty name gets ".stx".
TEST(ArchiveFileName, ProposalsForProjectNames) {
    const FileNameCase cases[] = {
        {"Straße Über Feld", "Strasse_UEber_Feld.stx"},
        {"  A  B", "A_B.stx"},
        {"äöüÄÖÜß", "aeoeueAEOEUEss.stx"},
        {"B 5 / L 12: §3 (neu)", "B_5__L_12_§3_(neu).stx"},
        {"a__b", "a_b.stx"},
        {"é_x", "_x.stx"},
        {"Mo;Di,[1]{2}$%&.-", "Mo;Di,[1]{2}$%&.-.stx"},
        {"ça", "a.stx"},
        {"", ".stx"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArchiveFileName(c.project), c.file) << c.project;
}

TEST(ArchiveProbe, RecognisesArchivesByTheProjectRecord) {
    // "N" followed by 19 separators forms a project record of exactly 20 fields.
    const std::string twenty = "N" + std::string(19, ';');
    EXPECT_TRUE(IsProjectArchiveContent(ArchiveFixture("sample.stx")));
    // An archive needs a marker line, possibly with text after it and other lines before it,
    // followed by a record of exactly 20 fields; 21 or 19 fields, a marker alone, a marker not at
    // the start of its line, empty or binary content and a missing file are all refused.
    EXPECT_TRUE(IsProjectArchiveContent("[**BEGIN BAUMASSNAHME**]\n" + twenty));
    EXPECT_TRUE(IsProjectArchiveContent("x\n[**BEGIN BAUMASSNAHME**] old\r\n" + twenty + "\r\n"));
    EXPECT_FALSE(IsProjectArchiveContent("[**BEGIN BAUMASSNAHME**]\n" + twenty + ";"));
    EXPECT_FALSE(IsProjectArchiveContent("[**BEGIN BAUMASSNAHME**]\n" + twenty.substr(1, 18)));
    EXPECT_FALSE(IsProjectArchiveContent("[**BEGIN BAUMASSNAHME**]"));
    EXPECT_FALSE(IsProjectArchiveContent(" [**BEGIN BAUMASSNAHME**]\n" + twenty));
    EXPECT_FALSE(IsProjectArchiveContent(""));
    EXPECT_FALSE(IsProjectArchiveContent(std::string("\0\xff\n\x01;;", 6)));
    EXPECT_FALSE(IsProjectArchive("/nonexistent/file.stx"));
}

TEST(ArchiveProbe, PreviewOfAnArchive) {
    EXPECT_EQ(ArchivePreviewText(ArchiveFixture("sample.stx")), "Name: Ortsumgehung Süd; 2. BA\r\n"
                                                                "AG: Land SH\r\n"
                                                                "    LBV\r\n"
                                                                "AN: Bau AG\r\n"
                                                                "\r\nBemerkungen:\r\n"
                                                                "Zeile 1\r\nZeile\t2");
    // Without remarks the preview ends after the AN line, and empty client lines are left out.
    EXPECT_EQ(ArchivePreviewText("[**BEGIN BAUMASSNAHME**]\nP;A;;B" + std::string(16, ';')),
              "Name: P\r\nAG: A\r\nAN: B\r\n");
}

TEST(ArchiveProbe, PreviewOfAnyOtherFile) {
    // Any content that is not an archive, and a file that cannot be read, both get this same
    // warning.
    const std::string warning = "F A L S C H E    D A T E I  ! ! !\r\n\r\n"
                                "Der ausgewählte Dateiname gehört zu\r\n"
                                "keiner Stratana-Datei!";
    EXPECT_EQ(ArchivePreviewText("Hallo"), warning);
    EXPECT_EQ(ArchivePreviewTextOfFile("/nonexistent/file.stx"), warning);
}

} // namespace
