#include "reports/DeductionPaging.h"

#include <cstddef>

namespace {

struct SectionRule {
    int linesToStart;   // more than this many lines must remain to start
    int linesToGoOn;    // a row with fewer lines left before it ends the page
    int closingLines;   // taken after the last row of a piece
    int carryOverLines; // taken by the carry-over row of a continued piece
};

SectionRule RuleOf(const SingleValueSection& section) {
    if (section.compensation)
        return {9, 4, 1, 0};
    return {11, 6, 3, 1};
}

} // namespace

std::vector<SingleValuePage> PlanSingleValuePages(const std::vector<SingleValueSection>& sections) {
    std::vector<SingleValuePage> pages;
    int remaining = 0;
    for (int index = 0; index < static_cast<int>(sections.size()); ++index) {
        const SingleValueSection& section = sections[static_cast<std::size_t>(index)];
        const SectionRule rule = RuleOf(section);
        int row = 0;
        while (row < section.rows) {
            if (pages.empty() || remaining <= rule.linesToStart) {
                pages.emplace_back();
                remaining = kSingleValuePageLines;
            }
            SectionPiece piece{index, row, 0, row > 0, false};
            remaining -= kSectionHeaderLines;
            if (piece.continued)
                remaining -= rule.carryOverLines;
            while (row < section.rows) {
                const int before = remaining--;
                ++row;
                ++piece.rowCount;
                if (before < rule.linesToGoOn && row < section.rows) {
                    piece.continues = true;
                    break;
                }
            }
            remaining -= rule.closingLines;
            pages.back().push_back(piece);
            if (piece.continues)
                remaining = 0; // the rest of the section goes on the next page
        }
    }
    return pages;
}

int LinesLeftOnLastPage(const std::vector<SingleValueSection>& sections,
                        const std::vector<SingleValuePage>& pages) {
    int remaining = kSingleValuePageLines;
    if (pages.empty())
        return remaining;
    for (const SectionPiece& piece : pages.back()) {
        const SectionRule rule = RuleOf(sections[static_cast<std::size_t>(piece.section)]);
        remaining -= kSectionHeaderLines + piece.rowCount + rule.closingLines;
        if (piece.continued)
            remaining -= rule.carryOverLines;
    }
    return remaining;
}
