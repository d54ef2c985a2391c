#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text layout of a project archive (".stx"): a version line, then seven sections, each
// between a header and a trailer line, one record per line, fields separated by ";". The
// file is Windows-1252 with CR LF line ends; everything here works on the UTF-8 text.

inline constexpr std::string_view kArchiveVersionLine = "[Version: Stratana 2.6.45]";
inline constexpr std::string_view kArchiveExtension = "stx";

enum class ArchiveSection { Project, Lots, Objects, Ranges, Points, Sheets, Rows };

struct ArchiveSectionInfo {
    std::string_view header;
    std::string_view trailer;
    size_t fieldCount; // every record of the section has this many fields
};

// The seven sections in file order.
inline constexpr ArchiveSection kArchiveSections[] = {
    ArchiveSection::Project, ArchiveSection::Lots,   ArchiveSection::Objects,
    ArchiveSection::Ranges,  ArchiveSection::Points, ArchiveSection::Sheets,
    ArchiveSection::Rows};

const ArchiveSectionInfo& SectionInfo(ArchiveSection section);

// Number forms of the fields.
std::string FormatFixed(double value, int decimals); // r1, r2, r3: "%.1f" and so on
// Six decimals, then trailing "0" and a trailing "." removed: 0.75, 2.
std::string ShortReal(double value);
// A thickness: one decimal when greater than 0, otherwise the empty field.
std::string FormatThickness(float value);

// The lines of a file: LF or CR LF ends, without the ends; empty lines at the end dropped.
std::vector<std::string_view> SplitArchiveLines(std::string_view text);
// The records of a section: the lines after the first line that begins with the header, up
// to a line equal to the trailer or the end of the text. A missing header gives none.
std::vector<std::string_view> SectionLines(const std::vector<std::string_view>& lines,
                                           ArchiveSection section);

// The first `count` fields of a record; fields the record lacks are empty, fields beyond
// `count` are ignored (a damaged line never makes more than `count` of them).
std::vector<std::string_view> SplitRecord(std::string_view line, size_t count);
size_t CountFields(std::string_view line);

// An int field: optional blanks and sign, then decimal digits up to the first other
// character; empty or no digits give 0. Saturates at the range of int64_t.
int64_t ReadInteger(std::string_view field);
// A number field through ParseNumber ("." or "," as decimal point).
double ReadReal(std::string_view field);
