/*
 * Wraps the three evaluation reports as ReportDocument print jobs. Each DrawPage builds a fresh
 * CDruck from the store and print setup, sets the surface to 0.1 mm, lays out the line grid and
 * hands the page to its report's printer. The evaluation document counts its table pages from the
 * evaluation's range lines and may add one profile page, whose data is read on first draw and then
 * kept. The deduction document computes its report data once, in its constructor.
 */
#include "reports/BillingDocuments.h"

#include "reports/CompensationReport.h"
#include "reports/Druck.h"
#include "reports/EvaluationReport.h"
#include "reports/ProfileReport.h"

namespace {

// Every page of these reports is laid out in 0.1 mm on the fixed grid of 63 lines.
void SetUp(CDruck& druck, Surface& surface, int lines) {
    surface.SetMapping(MappingMode::TenthMillimetre);
    druck.SetupPage(surface, surface.PrintableArea(), lines, true);
}

} // namespace

EvaluationDocument::EvaluationDocument(CDb& db, const PrintSetup& setup,
                                       const CAuswertung& evaluation)
    : db_(db), setup_(setup), evaluation_(evaluation) {}

int EvaluationDocument::TablePages() const {
    return EvaluationPageCount(EvaluationRangeLines(evaluation_));
}

int EvaluationDocument::PageCount() const {
    return TablePages() + (setup_.options.printProfile ? 1 : 0);
}

void EvaluationDocument::DrawPage(Surface& surface, int page) {
    const int tablePages = TablePages();
    const int pageCount = PageCount();
    CDruck druck(db_, setup_);
    // Pages count from 1, so any page past the table pages is the profile page; with 3 table pages
    // and the profile option, page 4 lands here.
    if (page > tablePages) {
        SetUp(druck, surface, 63);
        // Loaded only once; later draws of the profile page reuse the kept data.
        if (!profile_)
            profile_ = LoadProfileData(db_, evaluation_);
        PrintProfilePage(druck, surface, evaluation_, *profile_, page, pageCount);
        return;
    }
    // Only the last table page reaches this line with page >= tablePages and gets the full 63
    // lines; earlier table pages get 56.
    SetUp(druck, surface, page >= tablePages ? 63 : 56);
    PrintEvaluationPage(druck, surface, evaluation_, page, tablePages, pageCount);
}

CompensationDocument::CompensationDocument(CDb& db, const PrintSetup& setup,
                                           const CAuswertung& evaluation,
                                           const CAusgleichsberechnung& compensation)
    : db_(db), setup_(setup), evaluation_(evaluation), compensation_(compensation) {}

// The page number is unused because PageCount is always 1.
void CompensationDocument::DrawPage(Surface& surface, int) {
    CDruck druck(db_, setup_);
    SetUp(druck, surface, 63);
    PrintCompensationPage(druck, surface, evaluation_, compensation_);
}

// data_ is declared last, so the reference members are bound before PrepareDeductionReport runs on
// the non-const evaluation.
DeductionDocument::DeductionDocument(CDb& db, const PrintSetup& setup, CAuswertung& evaluation)
    : db_(db), setup_(setup), evaluation_(evaluation), data_(PrepareDeductionReport(evaluation)) {}

void DeductionDocument::DrawPage(Surface& surface, int page) {
    CDruck druck(db_, setup_);
    SetUp(druck, surface, 63);
    PrintDeductionPage(druck, surface, evaluation_, data_, page, PageCount());
}
