/*
 * Builds the evaluation table export as semicolon-separated text: a three-line header plus one
 * line for each evaluation line from FirstLine to LastLine inclusive. Each line is turned into 17
 * fields, joined, and every dot becomes a decimal comma. The table is then either written as CSV
 * with CRLF line ends in code page 1252, or turned into tab-separated clipboard text.
 */
#include "exchange/EvaluationTable.h"

#include "base/Files.h"
#include "base/Printf.h"
#include "base/Prompter.h"
#include "base/Strings.h"
#include "base/TextEncoding.h"

namespace {

bool PackageTitles(int combinationCode) {
    // Combination codes 4 and 11 change the titles of columns 9 and 10 to the package (DS+BS)
    // variant.
    return combinationCode == 4 || combinationCode == 11;
}

// Column 1 of a ditto line: the station of the nearest measurement line above that is not
// a ditto line. Object lines have no station and are passed over.
double StationOfLine(const CAuswZeilenListe& lines, int index) {
    for (int i = index; i >= 0; --i) {
        const auto& line = lines[static_cast<size_t>(i)];
        if (line.object == 0 && line.station != kDittoMark)
            return line.stationValue;
    }
    return lines[static_cast<size_t>(index)].stationValue;
}

} // namespace

std::string EvaluationTableHeader(const CBauleistung& lot, int combinationCode) {
    const bool baseCourse = lot.Tragschicht_ID != 0;
    // `t` is "1" only when the lot has both a base course and an upper base course. Without a base
    // course, column 5 has no title at all.
    const std::string t = baseCourse && lot.Tragschicht2_ID != 0 ? "1" : "";
    std::string upper = "Station bzw.;Messpunkt;;Fundations-;";
    upper += baseCourse ? "Trag-;" : ";";
    upper += "Trag-;Binder-;Deck-;";
    upper += PackageTitles(combinationCode) ? "DS+BS;Deck- + Binder- +;"
                                            : "Deck- + Binder-;Deckschicht +;";
    upper += "Bemerkungen;Höhe;Höhe;Höhe;Höhe;Höhe Unterk.;Lage;";

    std::string lower = "[km]; Nr.;Ort;schicht [cm];";
    lower += baseCourse ? "schicht " + t + "[cm];" : ";";
    lower += "schicht " + t + " [cm];schicht [cm];schicht [cm];";
    lower += PackageTitles(combinationCode) ? "6 + 7 [cm];" : "schicht [cm];";
    lower += "Tragschicht [cm];;Bestand [m];Deckbuch [m];DS + BS [m];Frässchicht [m];"
             "STS/FSS [m];zur Achse [m];";

    // The third line numbers the 17 columns, one for each field of a measurement line.
    return upper + "\n" + lower + "\n" + "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17";
}

EvaluationTableFields EvaluationTableLineFields(const CAuswZeilenListe& lines, int index) {
    const auto& line = lines.at(static_cast<size_t>(index));
    // An object line fills only field 1 with its name, and field 0 stays empty.
    if (line.object) {
        EvaluationTableFields fields;
        fields[1] = line.objectName;
        return fields;
    }
    return {
        Printf("%.3lf", StationOfLine(lines, index)),
        line.number,
        line.lateral,
        line.valueTexts[kColumnFS],
        line.valueTexts[kColumnTS],
        line.valueTexts[kColumnTS2],
        line.valueTexts[kColumnBS],
        line.valueTexts[kColumnDS],
        line.valueTexts[kColumnDecke],
        line.valueTexts[kColumnPackage],
        line.remark,
        line.heights[0],
        line.heights[1],
        line.heights[2],
        line.heights[3],
        line.heights[4],
        line.lageZurAchse,
    };
}

int EvaluationColumnOfField(int field) {
    static constexpr int kValueColumns[] = {kColumnFS, kColumnTS,    kColumnTS2,    kColumnBS,
                                            kColumnDS, kColumnDecke, kColumnPackage};
    // Fields 3 to 9 map to the value columns in order, so field 5 gives kColumnTS2. Any other
    // field gives -1.
    return field >= 3 && field <= 9 ? kValueColumns[field - 3] : -1;
}

std::string EvaluationTableLine(const CAuswZeilenListe& lines, int index) {
    const EvaluationTableFields fields = EvaluationTableLineFields(lines, index);
    // An object line ends after its name.
    const size_t count = lines.at(static_cast<size_t>(index)).object ? 2 : fields.size();
    std::string text;
    for (size_t i = 0; i < count; ++i)
        text += (i ? ";" : "") + fields[i];
    // The replacement covers the whole line, so dots inside remarks and object names become commas
    // too.
    return ReplaceAll(text, ".", ",");
}

EvaluationTable BuildEvaluationTable(const CAuswertung& evaluation, const CBauleistung& lot) {
    EvaluationTable table;
    table.header = EvaluationTableHeader(lot, evaluation.CombinationCode());
    // at() throws std::out_of_range if the evaluation's first or last line lies outside its line
    // list.
    for (int i = evaluation.FirstLine(); i <= evaluation.LastLine(); ++i)
        table.lines.push_back(EvaluationTableLine(evaluation.Lines(), i));
    return table;
}

std::string EvaluationCsvText(const EvaluationTable& table) {
    // The header's internal line breaks become CRLF too, so every line of the file ends the same
    // way.
    std::string text = ReplaceAll(table.header, "\n", "\r\n") + "\r\n";
    for (const auto& line : table.lines)
        text += line + "\r\n";
    return text;
}

std::string EvaluationClipboardText(const EvaluationTable& table) {
    // Only the separators change here, so the header's own lines stay separated by a bare "\n".
    std::string text = ReplaceAll(table.header, ";", "\t") + "\r\n";
    for (const auto& line : table.lines)
        text += ReplaceAll(line, ";", "\t") + "\r\n";
    return text;
}

bool WriteEvaluationCsv(const std::string& path, const EvaluationTable& table, Prompter& prompter) {
    // The text is converted to code page 1252 before writing. When the write fails, a warning is
    // shown and false is returned.
    if (WriteFileAtomically(path, Utf8ToCp1252(EvaluationCsvText(table))))
        return true;
    prompter.Show("Fehler beim Speichern der Datei", MessageIcon::Warning);
    return false;
}
