#pragma once

#include "reports/DeductionReport.h"
#include "reports/ProfileData.h"
#include "reports/ReportDocument.h"

#include <optional>

class CAuswertung;
class CAusgleichsberechnung;
class CDb;
struct PrintSetup;

// The three reports of the evaluation view as print jobs. They print an evaluation that
// the caller owns and keeps unchanged while the pages are drawn; the store and the setup
// must outlive the document as well.

// "Auswertung": the lines of the evaluation's selected range; with the print option
// "Dickenprofil drucken" the thickness profile as the last page.
class EvaluationDocument : public ReportDocument {
public:
    EvaluationDocument(CDb& db, const PrintSetup& setup, const CAuswertung& evaluation);
    std::string Title() const override { return "Auswertung"; }
    int PageCount() const override;
    void DrawPage(Surface& surface, int page) override;

private:
    int TablePages() const;

    CDb& db_;
    const PrintSetup& setup_;
    const CAuswertung& evaluation_;
    // Read when the profile page is first drawn.
    std::optional<ProfileData> profile_;
};

// "Ausgleichsberechnung": one page.
class CompensationDocument : public ReportDocument {
public:
    CompensationDocument(CDb& db, const PrintSetup& setup, const CAuswertung& evaluation,
                         const CAusgleichsberechnung& compensation);
    std::string Title() const override { return "Ausgleichsberechnung"; }
    int PageCount() const override { return 1; }
    void DrawPage(Surface& surface, int page) override;

private:
    CDb& db_;
    const PrintSetup& setup_;
    const CAuswertung& evaluation_;
    const CAusgleichsberechnung& compensation_;
};

// "Abzugsberechnung": computes the deduction from the evaluation's settings and deduction
// list once, when it is made.
class DeductionDocument : public ReportDocument {
public:
    DeductionDocument(CDb& db, const PrintSetup& setup, CAuswertung& evaluation);
    std::string Title() const override { return "Abzugsberechnung"; }
    int PageCount() const override { return DeductionPageCount(data_); }
    void DrawPage(Surface& surface, int page) override;
    const DeductionReportData& Data() const { return data_; }

private:
    CDb& db_;
    const PrintSetup& setup_;
    const CAuswertung& evaluation_;
    DeductionReportData data_;
};
