#pragma once

#include "evaluation/Auswertung.h"

#include <array>
#include <string>
#include <vector>

class Prompter;

// The evaluation as a table of 17 columns for spreadsheet programs: a header unit of three
// lines (joined by "\n") and one line per evaluation line of the current range, fields
// separated by ";".
struct EvaluationTable {
    std::string header;
    std::vector<std::string> lines;
};

// `lot` is the lot as read again from the store; its layers choose the header titles.
EvaluationTable BuildEvaluationTable(const CAuswertung& evaluation, const CBauleistung& lot);

// The header unit of the lot and layer combination code.
std::string EvaluationTableHeader(const CBauleistung& lot, int combinationCode);
inline constexpr int kEvaluationTableColumns = 17;
using EvaluationTableFields = std::array<std::string, kEvaluationTableColumns>;
// The 17 fields of line `index` with "." as decimal point: station (of the line a ditto mark
// stands for), number, lateral position, the values of FS, TS, TS2, BS, DS, Decke and the
// package, remark, five heights, position to the axis. An object line has only its name, in
// field 2.
EvaluationTableFields EvaluationTableLineFields(const CAuswZeilenListe& lines, int index);
// The evaluation column of fields 4 to 10 (index 3 to 9); -1 for the other fields.
int EvaluationColumnOfField(int field);
// The data line of line `index` ("." replaced by ",").
std::string EvaluationTableLine(const CAuswZeilenListe& lines, int index);

// The file content: every line (also inside the header) ending in CR LF, UTF-8.
std::string EvaluationCsvText(const EvaluationTable& table);
// The clipboard text: ";" as tab, CR LF after the header unit and after every line; the
// line feeds inside the header stay.
std::string EvaluationClipboardText(const EvaluationTable& table);

// Writes the table as Windows-1252 to `path`, replacing the file in one step so that a
// failed write leaves no half-written file. Shows "Fehler beim Speichern der Datei" and
// returns false when the file cannot be written.
bool WriteEvaluationCsv(const std::string& path, const EvaluationTable& table, Prompter& prompter);
