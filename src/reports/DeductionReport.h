#pragma once

#include "evaluation/DeductionResult.h"
#include "evaluation/PointCompensation.h"
#include "reports/DeductionPaging.h"

#include <array>
#include <vector>

class CAuswertung;
class CDruck;
class Surface;

// The deduction report ("Ermittlung des Abzugs bei Unterschreitung der Einbaudicke"):
// page 1 with the billing unit prices, the deduction by means and the total deduction,
// then the pages of the single-value sections.

// What the report prints, computed once from the evaluation.
struct DeductionReportData {
    // The deduction as the wizard's result page computes it (with the points deducted by
    // single values).
    DeductionResult result;
    // The deduction by means as page 1 prints it, by item index.
    std::array<std::string, kItems> means;
    // The larger of the two deductions of every item, and their sum.
    std::array<std::string, kItems> maxima;
    std::string total;
    // Whether anything is deducted at all.
    bool anyDeduction = false;
    // The single-value compensation of TS, TS2 and BS, by item index.
    std::array<std::vector<CompensationLine>, kItems> compensationLines;
    std::vector<SingleValueSection> sections;
    std::vector<SingleValuePage> pages;
    // The page that ends the report with the signature block: the last page when its
    // bottom is free, else a page of its own after it.
    int signaturePage = 1;
};

// The lines at the bottom of a single-value page that the signature block needs (from
// y[58] down to the frame, and one for the note on parentheses above it).
inline constexpr int kSignatureBlockLines = 7;

// Computes the report from the evaluation's deduction settings and deduction list (built by
// the point compensation); the single-value totals are written into the settings as the
// wizard's result page does.
DeductionReportData PrepareDeductionReport(CAuswertung& evaluation);
// 1 + the single-value pages, and one more when the signature block needs a page of its
// own.
int DeductionPageCount(const DeductionReportData& data);

// Draws page `page` of `pageCount`; the page is set up (0.1 mm) with 63 lines.
void PrintDeductionPage(CDruck& druck, Surface& surface, const CAuswertung& evaluation,
                        const DeductionReportData& data, int page, int pageCount);

// The parts of the report (DeductionFirstPage.cpp, DeductionSingleValuePages.cpp).
void PrintDeductionFirstPage(CDruck& druck, Surface& surface, const CAuswertung& evaluation,
                             const DeductionReportData& data, int pageCount);
void PrintSingleValuePage(CDruck& druck, Surface& surface, const CAuswertung& evaluation,
                          const DeductionReportData& data, int page, int pageCount);
