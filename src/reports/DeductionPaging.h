#pragma once

#include <vector>

// How the single-value sections of the deduction report fill their pages (pages 2 and
// later). Page count and printing both come from this one walk, so that every row is
// printed exactly once.

// A section of the single-value pages: the compensation of one base or binder course, or
// the deductions of one item, with its number of rows.
struct SingleValueSection {
    bool compensation = false;
    int item = 0;
    int rows = 0;
};

// The rows of one section printed on one page. A continued piece repeats the section's
// title with " (Fortsetzung)" (and, for deductions, starts with "Übertrag"); a piece that
// continues ends a deduction section with "Zwischensumme".
struct SectionPiece {
    int section = 0;
    int firstRow = 0;
    int rowCount = 0;
    bool continued = false;
    bool continues = false;
};
using SingleValuePage = std::vector<SectionPiece>;

// The lines of a single-value page, below its heading.
inline constexpr int kSingleValuePageLines = 49;
// Title and captions of a section.
inline constexpr int kSectionHeaderLines = 6;

// A section starts on a page only while more than 9 (compensation) or 11 (deduction) lines
// remain; its heading takes 6 lines and each row one. When fewer than 4 (compensation) or
// 6 (deduction) lines remained before a row and rows are left, the section breaks and
// continues on the next page. A finished piece takes one more line (compensation) or three
// (deduction, with the box of its sum). Sections without rows are left out.
std::vector<SingleValuePage> PlanSingleValuePages(const std::vector<SingleValueSection>& sections);

// The lines of the last single-value page left below its last piece (49 when there is no
// page).
int LinesLeftOnLastPage(const std::vector<SingleValueSection>& sections,
                        const std::vector<SingleValuePage>& pages);
