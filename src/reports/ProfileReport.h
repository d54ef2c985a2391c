#pragma once

#include "reports/ProfileData.h"
#include "reports/ReportDocument.h"
#include "reports/Surface.h"

class CAuswertung;
class CDb;
class CDruck;
struct PrintSetup;

// The thickness profile as a printed page: the page header and the heading of the
// evaluation report ("Dickenprofil"), then the profile down to the foot of the page.
void PrintProfilePage(CDruck& druck, Surface& surface, const CAuswertung& evaluation,
                      const ProfileData& data, int page, int pageCount);

// The profile on screen: a heading line with the lot and the range, the profile below it,
// all inside `area` (0.1 mm, y up).
void DrawProfileScreen(Surface& surface, const Rect& area, const ProfileData& data);

// "Dickenprofil": the profile of the evaluation's selected range on one page. The
// evaluation, the store and the setup must outlive the document.
class ProfileDocument : public ReportDocument {
public:
    ProfileDocument(CDb& db, const PrintSetup& setup, const CAuswertung& evaluation);
    std::string Title() const override { return "Dickenprofil"; }
    int PageCount() const override { return 1; }
    void DrawPage(Surface& surface, int page) override;

private:
    CDb& db_;
    const PrintSetup& setup_;
    const CAuswertung& evaluation_;
    ProfileData data_;
};
