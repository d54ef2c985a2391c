#pragma once

#include "exchange/EvaluationTable.h"
#include "records/LotRecords.h"
#include "reports/PrintSetup.h"
#include "reports/ProfileData.h"

#include <QAbstractScrollArea>
#include <memory>
#include <optional>

class CAuswertung;
class CAusgleichsberechnung;
class CStratanaDoc;
class ReportPrinter;

// The evaluation view: the evaluation of the current lot drawn as the screen variant of the
// evaluation report, through the same drawing code as the printout. Only the rows in sight
// are drawn, so a lot of any size scrolls at once. The page starts as wide as the window;
// Strg with the mouse wheel or Strg +/- zooms, and a chosen zoom is kept per user. In place
// of the table the view shows the thickness profile of the chosen range, as large as the
// window (the zoom sets the size of its labels).
class CViewAuswertung : public QAbstractScrollArea {
    Q_OBJECT
public:
    CViewAuswertung(CStratanaDoc& doc, ReportPrinter& printer, QWidget* parent = nullptr);
    ~CViewAuswertung() override;

    // Evaluates the store's current lot over the whole range; false (nothing changes) when
    // the lot cannot be read.
    bool Load();

    bool WholeRangeChosen() const { return wholeRange_; }
    bool BillingRangeChosen() const { return billingRange_; }
    bool MarkProblems() const { return options_.markProblems; }
    bool ShowsProfile() const { return showProfile_; }
    // "Dickenprofil drucken", kept per user.
    bool PrintsProfile() const;
    double Zoom() const { return zoom_; }
    CAuswertung& Evaluation() { return *evaluation_; }
    CAusgleichsberechnung& Compensation() { return *compensation_; }
    CBauleistung& Lot() { return lot_; }

    // The commands of the view's menu.
    void WholeRange();
    void ChooseBillingRange();
    // "Mehr-, Minderdicken Ausgleichsberechnung"; after "Druckvorschau" the preview of the
    // compensation report, then the dialog again.
    void RunCompensation();
    // "Abzugsberechnung": the wizard; after "Druckvorschau" the preview of the deduction
    // report, then the wizard again at its result page.
    void RunDeduction();
    // "Bemerkungen" and "Ort, Datum" of the printout.
    void EditRemarks();
    void EditPlaceAndDate();
    void SetMarkProblems(bool on);
    // "Dickenprofil": the profile in place of the table; printing then prints the profile.
    void SetShowProfile(bool on);
    void SetPrintProfile(bool on);
    void DarkerMarks();
    void LighterMarks();
    void ExportCsv();
    // "Als Excel-Arbeitsmappe speichern (.xlsx)...": the chosen range with the billing of the
    // stored compensation and deduction, marked in the view's brightness.
    void ExportWorkbook();
    void CopyToClipboard();
    void Print();
    void Preview();
    void SetZoom(double zoom);
    // The print setup of the view's reports: the defaults' options with the view's marking.
    PrintSetup Setup() const;
    // After a dialog changed what the view shows.
    void Redraw();

signals:
    // The range choice changed (the menu's check marks follow it).
    void rangeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double ScaleX() const;
    double ScaleY() const;
    void UpdateScrollBars();
    // The CSV and clipboard table of the chosen range.
    // The lot as it is stored now (its dialog may have changed it since the view opened).
    CBauleistung StoredLot() const;
    EvaluationTable CurrentTable() const;
    // The save dialog of an export; empty when cancelled or when the user keeps an existing
    // file.
    QString ChooseExportFile(const QString& title, const char* objectName, const QString& suffix,
                             const QString& filter);
    // While no zoom is chosen: the zoom that makes the page as wide as the window.
    void FitToWidth();
    void PaintProfile(QPainter& painter);

    CStratanaDoc& doc_;
    ReportPrinter& printer_;
    std::unique_ptr<CAuswertung> evaluation_;
    std::unique_ptr<CAusgleichsberechnung> compensation_;
    CBauleistung lot_;
    // Only colour marking and its brightness are the view's: they last for the run.
    PrintOptions options_;
    bool wholeRange_ = true;
    bool billingRange_ = false;
    double zoom_ = 1.0;
    bool fitWidth_ = true; // no zoom chosen yet: the page takes the window's width
    bool showProfile_ = false;
    // The profile of the chosen range, read when it is first shown.
    std::optional<ProfileData> profile_;
};
