/*
 * Checks the workbook that `evaluate --xlsx` writes against the CSV and JSON outputs of the same
 * command. The fixture adds a lot with a billing range and keeps the lot's name. For each case the
 * test runs the command three times into the test directory and reads the workbook back with
 * ReadWorkbook. Helpers turn workbook cells into the text the CSV file holds, find rows by their
 * caption, and fetch cells with an empty fallback. Two further tests check that a path that cannot
 * be written leaves nothing behind, and that combining `--xlsx` with another output is a usage
 * error.
 */
#include "CliRunner.h"

#include "base/Files.h"
#include "base/Printf.h"
#include "base/ProgramInfo.h"
#include "base/Strings.h"
#include "base/TextEncoding.h"
#include "persistence/ProjectLotAccess.h"
#include "support/DbFixture.h"
#include "support/JsonReader.h"
#include "support/ReportLotFixture.h"
#include "support/WorkbookReader.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <unistd.h>

using ::testing::HasSubstr;

namespace {

// Keeps empty fields and the piece after the last separator, so "a;;b;" gives {"a", "", "b", ""}
// and an empty text gives one empty field; the CSV check relies on the empty piece that follows
// the final newline.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        fields.push_back(text.substr(start, end - start));
    fields.push_back(text.substr(start));
    return fields;
}

// A cell as the CSV file writes it: a number in the decimals of its cell format, "," as the
// decimal separator; empty for an empty cell. The captions keep their ".".
std::string CsvTextOf(const JsonValue& cell, bool caption) {
    // A null cell stands for a cell the workbook leaves empty, which the CSV writes as an empty
    // field between two separators.
    if (cell.IsNull())
        return {};
    const JsonValue& value = cell["value"];
    // Text cells are compared as they stand in the caption rows; elsewhere a "." in them becomes
    // "," to match the CSV.
    if (value.kind != JsonValue::Kind::Number)
        return caption ? value.text : ReplaceAll(value.text, ".", ",");
    // Each cell format known here maps to the printf precision it displays: for example 3.14159 in
    // "0.0" gives "3.1", then "3,1"; in "\"* \"0.0" it gives "* 3,1".
    const std::string& format = cell["format"].text;
    std::string text;
    if (format == "0.000")
        text = Printf("%.3f", value.number);
    else if (format == "0.0")
        text = Printf("%.1f", value.number);
    else if (format == "\"* \"0.0")
        text = Printf("* %.1f", value.number);
    else if (format == "0")
        text = Printf("%.0f", value.number);
    else
        text = "format " + format;
    // The decimal comma is put in only after formatting, because the Printf texts above are
    // expected to use "." as the decimal point.
    return ReplaceAll(text, ".", ",");
}

// Row `row` of a sheet as 17 CSV fields.
std::vector<std::string> RowFields(const JsonValue& sheet, size_t row) {
    // Always exactly 17 fields: shorter sheet rows are padded with empty fields and longer ones
    // are cut, matching the CSV line after `resize(17)` in the test.
    std::vector<std::string> fields(17);
    const JsonValue& cells = sheet["rows"][row];
    for (size_t column = 0; column < cells.size() && column < fields.size(); ++column)
        fields[column] = CsvTextOf(cells[column], row < 3);
    return fields;
}

// A "%.2f" text of the JSON output; a text that is no number fails the test.
double Number(const std::string& text) {
    try {
        // std::stod also accepts a text that only starts with a number, so "3.40 cm" would still
        // read as 3.4.
        return std::stod(text);
    } catch (const std::exception&) {
        ADD_FAILURE() << "no number: \"" << text << "\"";
        // Returns 0 after recording the failure, so the test goes on and reports every other
        // mismatch as well.
        return 0;
    }
}

// A flag counts as set when the JSON holds either true or any non-zero number.
bool Flag(const JsonValue& value) {
    return value.boolean || value.number != 0;
}

// The row whose first cell holds `caption`; -1 when there is none.
int RowOf(const JsonValue& sheet, const std::string& caption) {
    const JsonValue& rows = sheet["rows"];
    // Rows with no cells or with a null first cell are skipped; the first row that matches wins.
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].size() > 0 && !rows[row][0].IsNull() && rows[row][0]["value"].text == caption)
            return static_cast<int>(row);
    return -1;
}

// Columns beyond the row's last cell give a static null value, so callers can test IsNull()
// without a bounds check. Callers assert that RowOf found a row before calling, because a -1 cast
// to size_t would be a huge index.
const JsonValue& Cell(const JsonValue& sheet, int row, size_t column) {
    static const JsonValue empty;
    const JsonValue& cells = sheet["rows"][static_cast<size_t>(row)];
    return column < cells.size() ? cells[column] : empty;
}

// The evaluation column of the workbook's columns D to J (FS, TS, TS2, BS, DS, Decke,
// package).
constexpr int kColumnOfField[] = {7, 0, 6, 1, 3, 4, 5};

// Fill colours of the marking at the default brightness 200.
const std::string kRed = "FFC8C8", kYellow = "FFFFC8", kBlue = "C8C8FF", kGreen = "C8FFC8";

// Runs the command-line tool against the fixture's database directory for a lot that has a billing
// range.
class EvaluateWorkbookTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // AddBillingLot also creates the billing range whose id the first test passes to
        // `--range`.
        billing = AddBillingLot(*db);
        CBauleistung lot;
        ASSERT_TRUE(GetLot(*db, billing.lot.lotId, lot));
        // The lot's name is kept because the workbook's title must equal it.
        lotName = lot.Name;
        ASSERT_FALSE(lotName.empty());
        // The fixture's own connection is closed before any test starts the command-line tool on
        // the same directory.
        db->Close();
    }
    std::string Lot() const { return std::to_string(billing.lot.lotId); }
    CliRun Evaluate(std::vector<std::string> args) {
        // Puts "evaluate --lot <key>" in front of the arguments, so every test passes only the
        // options it checks.
        args.insert(args.begin(), {"evaluate", "--lot", Lot()});
        return RunCliOn(dir.Path(), args);
    }

    BillingLot billing;
    std::string lotName;
};

// The workbook holds the numbers of `evaluate --csv` as numbers, in formats that show them
// as the CSV does, and the results and billing of `evaluate --json`.
TEST_F(EvaluateWorkbookTest, HoldsTheNumbersOfTheCsvAndJsonOutput) {
    // Two passes with the same checks: the whole lot with no range option, then the fixture's
    // billing range.
    for (const std::vector<std::string>& range :
         {std::vector<std::string>{}, {"--range", std::to_string(billing.rangeId)}}) {
        SCOPED_TRACE(range.empty() ? "whole lot" : "billing range");
        std::vector<std::string> args = range;
        args.insert(args.end(), {"--xlsx", dir.File("auswertung.xlsx")});
        const CliRun written = Evaluate(args);
        ASSERT_EQ(written.status, 0) << written.err;
        // Writing the workbook prints nothing on stdout.
        EXPECT_EQ(written.out, "");
        args = range;
        args.insert(args.end(), {"--csv", dir.File("auswertung.csv")});
        ASSERT_EQ(Evaluate(args).status, 0);
        args = range;
        args.push_back("--json");
        const CliRun json = Evaluate(args);
        ASSERT_EQ(json.status, 0) << json.err;
        const JsonValue result = ParseJson(json.out);
        // The "evaluate" part holds the per-line flags and the per-column results. The
        // "compensate" and "deduct" parts of the same output feed the checks on the second sheet.
        const JsonValue& evaluation = result["evaluate"];

        const JsonValue book = ReadWorkbook(dir.File("auswertung.xlsx"));
        EXPECT_EQ(book["order"].Strings(), (std::vector<std::string>{"Auswertung", "Abrechnung"}));
        EXPECT_EQ(book["title"].text, lotName);
        EXPECT_THAT(book["description"].text,
                    HasSubstr(std::string("Stratana ") + kProgramVersion));
        const JsonValue& sheet = book["sheets"]["Auswertung"];
        // Freezing at A4 keeps the three caption rows in view while the lines scroll.
        EXPECT_EQ(sheet["freeze"].text, "A4");

        // Captions and lines as in the CSV file.
        std::string csv;
        ASSERT_TRUE(ReadWholeFile(dir.File("auswertung.csv"), csv));
        // The CSV file is in Windows-1252, so it is converted to UTF-8 before comparing with the
        // workbook's text. It ends with a newline, which leaves one empty last piece to drop.
        auto csvLines = Split(Cp1252ToUtf8(csv), '\n');
        ASSERT_EQ(csvLines.back(), "");
        csvLines.pop_back();
        const size_t lineCount = evaluation["lines"].size();
        // The CSV holds only the three caption lines and one line per evaluation line. The result
        // rows checked further down exist only in the workbook.
        ASSERT_EQ(csvLines.size(), 3 + lineCount);
        size_t numbers = 0;
        for (size_t row = 0; row < csvLines.size(); ++row) {
            std::string line = csvLines[row];
            // Each CSV line ends in CR LF; splitting on '\n' leaves the '\r', which is removed
            // before splitting into fields.
            ASSERT_EQ(line.back(), '\r');
            line.pop_back();
            auto expected = Split(line, ';');
            expected.resize(17);
            // row + 1 names the row as the workbook numbers it.
            EXPECT_EQ(RowFields(sheet, row), expected) << "row " << row + 1;
            // Numeric cells below the captions are counted.
            for (size_t column = 0; row >= 3 && column < sheet["rows"][row].size(); ++column)
                if (!sheet["rows"][row][column].IsNull() &&
                    sheet["rows"][row][column]["value"].kind == JsonValue::Kind::Number)
                    ++numbers;
        }
        // More than five numeric cells per line on average are required, so numbers must be stored
        // as numbers and not only as text that reads the same. With 10 lines that means at least
        // 51.
        EXPECT_GT(numbers, lineCount * 5);

        // Values below their limit are filled as the printout marks them; nothing else is.
        size_t red = 0, yellow = 0;
        for (size_t i = 0; i < lineCount; ++i) {
            const JsonValue& line = evaluation["lines"][i];
            // Fields 3 to 9 are the zero-based workbook columns D to J. kColumnOfField maps each
            // one to its evaluation column, so field 3 (D) reads evaluation column 7.
            for (size_t field = 3; field <= 9; ++field) {
                const size_t c = static_cast<size_t>(kColumnOfField[field - 3]);
                std::string fill;
                // A value below its limit is filled yellow when it is missing, blue when it is
                // zero and red otherwise. Any other cell must have no fill, which an empty
                // expected text checks.
                if (Flag(line["below"][c]))
                    fill = Flag(line["missing"][c]) ? kYellow
                           : Flag(line["zero"][c])  ? kBlue
                                                    : kRed;
                const JsonValue& cell = Cell(sheet, static_cast<int>(3 + i), field);
                // A cell past the end of its row counts as unfilled.
                EXPECT_EQ(cell.IsNull() ? "" : cell["fill"].text, fill)
                    << "line " << i << " field " << field + 1;
                red += fill == kRed;
                yellow += fill == kYellow;
            }
        }
        // Red marks must occur in both passes, but yellow marks are required only for the whole
        // lot.
        EXPECT_GT(red, 0u);
        if (range.empty()) {
            EXPECT_GT(yellow, 0u);
        }

        // SD, limits, sums, means and billing thicknesses of the columns.
        const std::pair<const char*, const char*> results[] = {
            {"Solldicke (SD)", "sd"},
            {"Grenzdicke der Einzeldicke", "limit"},
            {"Summe", "sum"},
            {"Istdicke (arith. Mittel)", "mean"},
            {"Abrechnungsdicke", "billing"},
            {"Grenzdicke der Abrechnungsdicke", "mean_limit"}};
        for (const auto& [caption, key] : results) {
            const int row = RowOf(sheet, caption);
            // The result rows must come after all line rows, that is, after row 2 + lineCount.
            ASSERT_GT(row, static_cast<int>(3 + lineCount)) << caption;
            for (size_t field = 3; field <= 9; ++field) {
                const JsonValue& column =
                    evaluation["columns"][static_cast<size_t>(kColumnOfField[field - 3])];
                const JsonValue& cell = Cell(sheet, row, field);
                const std::string& text = column[key].text;
                // An empty JSON text means the column has no such result, and its cell must then
                // be empty, not zero.
                if (text.empty()) {
                    EXPECT_TRUE(cell.IsNull()) << caption << " field " << field + 1;
                    continue;
                }
                ASSERT_FALSE(cell.IsNull()) << caption << " field " << field + 1;
                EXPECT_EQ(cell["value"].kind, JsonValue::Kind::Number);
                EXPECT_NEAR(cell["value"].number, Number(text), 1e-9) << caption;
                // The target thickness shows one decimal; every other result row shows two.
                EXPECT_EQ(cell["format"].text, std::string(key) == "sd" ? "0.0" : "0.00");
                // The mean is filled green only when it exceeds the column's limit. For example, a
                // mean of "3.15" against a limit of "3.40" gets no fill.
                if (std::string(key) == "mean" && !column["limit"].text.empty()) {
                    EXPECT_EQ(cell["fill"].text,
                              Number(text) > Number(column["limit"].text) ? kGreen : "");
                }
            }
        }

        // Every column is at least as wide as its widest CSV field.
        const std::string letters = "ABCDEFGHIJKLMNOPQ";
        // Only the line rows are checked, starting at row 3. A field longer than 50 characters
        // needs a width of only 50, so a 62-character remark passes with width 50.
        for (size_t row = 3; row < csvLines.size(); ++row) {
            const auto fields = Split(csvLines[row], ';');
            for (size_t column = 0; column < fields.size() && column < 17; ++column) {
                if (row >= 3 && sheet["rows"][row][0].IsNull())
                    continue; // an object line's name stands in the narrow number column
                // (at most 50 characters wide: a long remark runs into the next column)
                EXPECT_GE(sheet["widths"][letters.substr(column, 1)].number,
                          std::min(50.0, static_cast<double>(fields[column].size())))
                    << "column " << letters[column];
            }
        }

        // "Abrechnung": the billing thicknesses of the compensation and the deduction total.
        const JsonValue& billingSheet = book["sheets"]["Abrechnung"];
        // The lot's layers in the order of the compensation report, from the third row on.
        int row = 2;
        for (const char* key : {"DS", "BS", "TS2", "TS", "FS"}) {
            const JsonValue& layer = result["compensate"]["layers"][key];
            if (!layer["active"].boolean)
                continue;
            SCOPED_TRACE(key);
            // Columns B, C and F (indexes 1, 2 and 5) hold the layer's target, actual and billing
            // thickness from the compensation output.
            EXPECT_NEAR(Cell(billingSheet, row, 1)["value"].number, Number(layer["sd"].text), 1e-9);
            EXPECT_NEAR(Cell(billingSheet, row, 2)["value"].number, Number(layer["ist"].text),
                        1e-9);
            EXPECT_NEAR(Cell(billingSheet, row, 5)["value"].number, Number(layer["ad"].text), 1e-9);
            ++row;
        }
        // At least two layers of the fixture's lot must have been active.
        EXPECT_GE(row, 4);
        const int total = RowOf(billingSheet, "4. Summe (aus 3.)");
        ASSERT_GE(total, 0);
        const std::string& deductionTotal = result["deduct"]["total"].text;
        ASSERT_FALSE(deductionTotal.empty());
        // The total row holds the deduction total of the JSON output in column B.
        EXPECT_NEAR(Cell(billingSheet, total, 1)["value"].number, Number(deductionTotal), 1e-9);
        const int maxima = RowOf(billingSheet, "3. Maximum (1. oder 2.)");
        ASSERT_GE(maxima, 0);
        // The maxima in columns B to G add up to the total. The tolerance is a little above one
        // cent because the JSON total is a two-decimal text while the maxima are summed as stored.
        double sum = 0;
        for (size_t column = 1; column <= 6; ++column)
            if (!Cell(billingSheet, maxima, column).IsNull())
                sum += Cell(billingSheet, maxima, column)["value"].number;
        EXPECT_NEAR(sum, Number(deductionTotal), 0.011);
    }
}

// A path that cannot be written is refused with its reason, and no file is left behind.
TEST_F(EvaluateWorkbookTest, RefusedPathLeavesNoFile) {
    // The folder allows only reading and entering, so writing a file into it fails for an ordinary
    // user.
    const std::string readOnly = dir.File("schreibgeschuetzt");
    std::filesystem::create_directory(readOnly);
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
    // root writes into any folder: the read-only case then takes a read-only file system.
    std::string notWritable = readOnly;
    // When the folder is still writable (as for root), /sys is used if it is not writable.
    // Otherwise the directory stays empty and that case is skipped.
    if (::access(readOnly.c_str(), W_OK) == 0)
        notWritable = ::access("/sys", W_OK) != 0 ? "/sys" : "";
    // A directory with the target file's name, so the path exists but cannot be written as a file.
    const std::string blocker = dir.File("ordner.xlsx");
    std::filesystem::create_directory(blocker);
    struct Case {
        const char* name;
        std::string directory;
        std::string file;
        const char* message;
    };
    // Each case names the directory the message must contain. The messages are matched as
    // substrings up to their line break.
    const Case cases[] = {
        {"missing directory", dir.File("fehlt"), dir.File("fehlt/a.xlsx"),
         "Die Arbeitsmappe kann nicht gespeichert werden: Das Verzeichnis\n"},
        {"not writable", notWritable, notWritable + "/a.xlsx",
         "Die Arbeitsmappe kann nicht gespeichert werden: In das Verzeichnis\n"},
        {"a directory in the way", dir.Path(), blocker, "Die Arbeitsmappe\n"},
    };
    for (const auto& c : cases) {
        if (c.directory.empty())
            continue; // no read-only place for root on this machine
        SCOPED_TRACE(c.name);
        // The directory's entries are counted before the run, so the count after it shows that no
        // partial or temporary file is left.
        const auto before = std::distance(std::filesystem::directory_iterator(dir.Path()),
                                          std::filesystem::directory_iterator());
        const CliRun run = Evaluate({"--xlsx", c.file});
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_THAT(run.err, HasSubstr(c.directory));
        // The blocking directory must still be there after the refused write.
        EXPECT_TRUE(std::filesystem::is_directory(blocker));
        EXPECT_FALSE(FileExists(readOnly + "/a.xlsx"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                std::filesystem::directory_iterator()),
                  before);
    }
    // Full owner rights are restored on the folder once all cases have run.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

// Combining `--xlsx` with `--json` or with `--csv`, or giving it an empty path, is a usage error
// (status 2). The usage text lists the three outputs as alternatives.
TEST_F(EvaluateWorkbookTest, UsageNamesTheWorkbook) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--xlsx", dir.File("a.xlsx"), "--json"},
          {"--xlsx", dir.File("a.xlsx"), "--csv", dir.File("a.csv")},
          {"--xlsx", ""}}) {
        const CliRun run = Evaluate(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_THAT(run.err, HasSubstr("(--csv FILE | --xlsx FILE | --json)"));
    }
    // None of the refused runs may have created the workbook.
    EXPECT_FALSE(FileExists(dir.File("a.xlsx")));
}

} // namespace
