/*
 * Shows the evaluation of the store's current lot in a scroll area and runs the view's menu
 * commands. The view draws either the screen table or the thickness profile through the report
 * drawing code. Load builds a fresh evaluation and compensation and swaps them in only when both
 * have loaded, then resets the range, the profile cache, the fitted zoom and the scroll position.
 * ScaleX and ScaleY turn report units into pixels for both painting and the scroll ranges, so
 * UpdateScrollBars must follow every change of zoom, content or window size. Dialog commands end
 * in Redraw, which drops the cached profile so the next paint reads it again. The zoom and the
 * "print profile" choice persist in QSettings.
 */
#include "app/ViewAuswertung.h"

#include "app/StratanaDoc.h"
#include "base/ui/WaitCursor.h"
#include "evaluation/Auswertung.h"
#include "evaluation/Compensation.h"
#include "evaluation/DeductionResult.h"
#include "evaluation/EvaluationLoad.h"
#include "evaluation/ui/BillingRangeDialogs.h"
#include "evaluation/ui/CompensationDialog.h"
#include "evaluation/ui/DeductionWizard.h"
#include "evaluation/ui/EvaluationRemarksDialog.h"
#include "evaluation/ui/PlaceDateDialog.h"
#include "exchange/EvaluationTable.h"
#include "exchange/EvaluationWorkbook.h"
#include "exchange/ui/FileChooser.h"
#include "persistence/ProjectLotAccess.h"
#include "reports/BillingDocuments.h"
#include "reports/EvaluationReport.h"
#include "reports/ProfileReport.h"
#include "reports/qt/QPainterSurface.h"
#include "reports/qt/ReportPrinter.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// The screen page: 1850 units of 0.1 mm wide with a small margin, 43 units per line.
constexpr int kMarginPixels = 8;
// These bounds apply alike to a stored zoom, a fitted zoom and a zoom the user chooses.
constexpr double kMinZoom = 0.5;
constexpr double kMaxZoom = 3.0;
const char* const kZoomKey = "Auswertung/Zoom";
const char* const kPrintProfileKey = "Auswertung/Dickenprofil drucken";

} // namespace

CViewAuswertung::CViewAuswertung(CStratanaDoc& doc, ReportPrinter& printer, QWidget* parent)
    : QAbstractScrollArea(parent), doc_(doc), printer_(printer),
      evaluation_(std::make_unique<CAuswertung>(doc.Db())),
      compensation_(std::make_unique<CAusgleichsberechnung>()) {
    setObjectName(QStringLiteral("evaluationView"));
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);
    // Until the user zooms, the page fills the window's width.
    const QVariant stored = QSettings().value(QString::fromUtf8(kZoomKey));
    // No stored zoom means fit-to-width. A stored value is clamped, so 10 read from the settings
    // gives 3.0.
    fitWidth_ = !stored.isValid();
    if (!fitWidth_)
        zoom_ = std::clamp(stored.toDouble(), kMinZoom, kMaxZoom);
}

CViewAuswertung::~CViewAuswertung() = default;

bool CViewAuswertung::Load() {
    WaitCursor wait;
    CDb& db = doc_.Db();
    CBauleistung lot;
    // -1 means no current lot; a failed read also returns before anything in the view changes.
    if (db.currentLot == -1 || !GetLot(db, db.currentLot, lot))
        return false;
    // The new evaluation and compensation stay in locals until LoadEvaluation succeeds, so a
    // failed load keeps the previous state on screen, as Load's false result promises.
    auto evaluation = std::make_unique<CAuswertung>(db);
    auto compensation = std::make_unique<CAusgleichsberechnung>();
    if (!LoadEvaluation(*evaluation, *compensation, lot.Bauleistung_ID))
        return false;
    lot_ = lot;
    evaluation_ = std::move(evaluation);
    compensation_ = std::move(compensation);
    wholeRange_ = true;
    billingRange_ = false;
    // The cached profile belonged to the previous lot; dropping it makes PaintProfile read the new
    // one.
    profile_.reset();
    // FitToWidth runs before UpdateScrollBars because the scroll ranges depend on the zoom it may
    // set.
    FitToWidth();
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
    // Listeners re-read the flags, which now say whole range.
    emit rangeChanged();
    return true;
}

PrintSetup CViewAuswertung::Setup() const {
    // Starts from the program-wide setup of the stored defaults and overrides only the three
    // options the view owns. Painting, printing and previews all use this result.
    PrintSetup setup = ProgramPrintSetup(doc_.Db().defaults.row);
    setup.options.markProblems = options_.markProblems;
    setup.options.markBrightness = options_.markBrightness;
    setup.options.printProfile = PrintsProfile();
    return setup;
}

bool CViewAuswertung::PrintsProfile() const {
    // Reads false while the key has never been written.
    return QSettings().value(QString::fromUtf8(kPrintProfileKey), false).toBool();
}

void CViewAuswertung::SetPrintProfile(bool on) {
    QSettings().setValue(QString::fromUtf8(kPrintProfileKey), on);
}

void CViewAuswertung::SetShowProfile(bool on) {
    showProfile_ = on;
    Redraw();
}

double CViewAuswertung::ScaleX() const {
    // 254 tenths of a millimetre make an inch, so DPI / 254 gives pixels per report unit. At 96
    // DPI and zoom 1.0 that is about 0.378, so 1000 units take about 378 pixels.
    return logicalDpiX() / 254.0 * zoom_;
}

double CViewAuswertung::ScaleY() const {
    return logicalDpiY() / 254.0 * zoom_;
}

void CViewAuswertung::UpdateScrollBars() {
    // In profile mode there is nothing to scroll, so both ranges are zero.
    if (showProfile_) {
        // The profile fits the window.
        horizontalScrollBar()->setRange(0, 0);
        verticalScrollBar()->setRange(0, 0);
        return;
    }
    // The page width in pixels plus a margin on each side. Rounding up keeps the last partial
    // pixel reachable.
    const int width =
        static_cast<int>(std::ceil(kEvaluationScreenWidth * ScaleX())) + 2 * kMarginPixels;
    const int height = static_cast<int>(std::ceil(EvaluationScreenLines(*evaluation_) *
                                                  kEvaluationScreenLineHeight * ScaleY())) +
                       2 * kMarginPixels;
    const QSize view = viewport()->size();
    // The range is only what exceeds the viewport and is never negative. A page narrower than the
    // window gives range 0 and no horizontal scrolling.
    horizontalScrollBar()->setRange(0, std::max(0, width - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    // An arrow step moves a tenth of the window sideways and one table row vertically, never less
    // than 1 pixel.
    horizontalScrollBar()->setSingleStep(std::max(1, view.width() / 10));
    verticalScrollBar()->setRange(0, std::max(0, height - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(
        std::max(1, static_cast<int>(kEvaluationScreenLineHeight * ScaleY())));
}

void CViewAuswertung::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    // The viewport stays blank only while the evaluation has no lines and no lot is loaded (id
    // -1).
    if (evaluation_->LineCount() == 0 && lot_.Bauleistung_ID == -1)
        return;
    if (showProfile_) {
        PaintProfile(painter);
        return;
    }
    // The scroll offsets shift the page origin, and the margin keeps the page off the viewport's
    // edge.
    const double left = kMarginPixels - horizontalScrollBar()->value();
    const double top = kMarginPixels - verticalScrollBar()->value();
    const double lineHeight = kEvaluationScreenLineHeight * ScaleY();
    const QRectF area(left, top, kEvaluationScreenWidth * ScaleX(),
                      EvaluationScreenLines(*evaluation_) * lineHeight);
    // The surface gets DPI times zoom, so report units map at the same scale that ScaleX and
    // ScaleY give the scroll ranges.
    QPainterSurface surface(painter, area, logicalDpiX() * zoom_, logicalDpiY() * zoom_);
    // The rows in sight, with one more on either side for texts that reach over a rule.
    const int firstLine = static_cast<int>(std::floor(-top / lineHeight)) - 1;
    const int lastLine = static_cast<int>(std::ceil((viewport()->height() - top) / lineHeight)) + 1;
    // Setup is built on each paint, so a changed marking or brightness shows on the next repaint.
    const PrintSetup setup = Setup();
    DrawEvaluationScreen(doc_.Db(), setup, surface, *evaluation_, firstLine, lastLine);
}

void CViewAuswertung::PaintProfile(QPainter& painter) {
    // The profile is read lazily here; Load, WholeRange and Redraw reset it so a new range is
    // read.
    if (!profile_)
        profile_ = LoadProfileData(doc_.Db(), *evaluation_);
    // The drawing area is the viewport shrunk by the margin on every side.
    const QRectF area = QRectF(viewport()->rect())
                            .adjusted(kMarginPixels, kMarginPixels, -kMarginPixels, -kMarginPixels);
    // The zoom that fits the table to the window's width would make the labels too large:
    // the profile takes only a zoom that the user chose.
    const double zoom = fitWidth_ ? 1.0 : zoom_;
    QPainterSurface surface(painter, area, logicalDpiX() * zoom, logicalDpiY() * zoom);
    surface.SetMapping(MappingMode::TenthMillimetre);
    DrawProfileScreen(surface, surface.PrintableArea(), *profile_);
}

void CViewAuswertung::FitToWidth() {
    // Once a zoom has been chosen or stored, the window width no longer sets the zoom.
    if (!fitWidth_)
        return;
    const double pageWidth = kEvaluationScreenWidth * logicalDpiX() / 254.0;
    // The page is taller than the window: leave room for the vertical scroll bar.
    const int bar = verticalScrollBar()->isVisible()
                        ? 0
                        : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const double available = viewport()->width() - bar - 2.0 * kMarginPixels;
    // This guards against a zero-size viewport during layout. The fit is clamped: 300 available
    // pixels for a 700-pixel page gives 0.43, which is raised to 0.5.
    if (pageWidth > 0 && available > 0)
        zoom_ = std::clamp(available / pageWidth, kMinZoom, kMaxZoom);
}

void CViewAuswertung::resizeEvent(QResizeEvent* event) {
    // The base class updates the viewport geometry first; the fit and the scroll ranges then use
    // the new size.
    QAbstractScrollArea::resizeEvent(event);
    FitToWidth();
    UpdateScrollBars();
}

void CViewAuswertung::SetZoom(double zoom) {
    // Clamping first makes a request past a limit return here. At zoom 3.0, Ctrl+ asks for 3.3,
    // which clamps to 3.0 and changes nothing.
    zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    if (zoom == zoom_)
        return;
    // Keep the top of the view on the same line.
    const double ratio = zoom / zoom_;
    const int top = verticalScrollBar()->value();
    zoom_ = zoom;
    // Clearing fitWidth_ and storing the value makes the constructor start from this zoom on the
    // next run.
    fitWidth_ = false;
    QSettings().setValue(QString::fromUtf8(kZoomKey), zoom_);
    // The range must grow before the new value is set, or setValue would clamp it to the old
    // maximum.
    UpdateScrollBars();
    verticalScrollBar()->setValue(static_cast<int>(top * ratio));
    viewport()->update();
}

void CViewAuswertung::wheelEvent(QWheelEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // An upward wheel turn enlarges by 10 %; any other delta reduces by the same factor.
        SetZoom(zoom_ * (event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1));
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void CViewAuswertung::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & Qt::ControlModifier) {
        // Both Plus and Equal are accepted as zoom in.
        if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal) {
            SetZoom(zoom_ * 1.1);
            return;
        }
        if (event->key() == Qt::Key_Minus) {
            SetZoom(zoom_ / 1.1);
            return;
        }
        if (event->key() == Qt::Key_0) {
            // Ctrl+0 returns to zoom 1.0 and, through SetZoom, also ends fit-to-width.
            SetZoom(1.0);
            return;
        }
    }
    // Other keys reach the base class, which scrolls.
    QAbstractScrollArea::keyPressEvent(event);
}

void CViewAuswertung::Redraw() {
    // What the dialogs changed reaches the profile as well.
    profile_.reset();
    // The content may now have more or fewer lines, so the scroll ranges are computed again.
    UpdateScrollBars();
    viewport()->update();
}

void CViewAuswertung::WholeRange() {
    // Only a real change of range rebuilds the evaluation, but the signal is emitted in every case
    // so the menu's check marks stay in step.
    if (!wholeRange_) {
        profile_.reset();
        evaluation_->SelectWholeRange();
        Redraw();
    }
    wholeRange_ = true;
    billingRange_ = false;
    emit rangeChanged();
}

void CViewAuswertung::ChooseBillingRange() {
    // The leading :: calls the free dialog function of the same name, not this member.
    if (::ChooseBillingRange(doc_.Db(), doc_.prompter(), *evaluation_, lot_, this)) {
        wholeRange_ = false;
        billingRange_ = true;
        verticalScrollBar()->setValue(0);
        Redraw();
    }
    // Emitted even when the dialog was cancelled, so listeners re-read the unchanged flags.
    emit rangeChanged();
}

void CViewAuswertung::RunCompensation() {
    CDb& db = doc_.Db();
    // "Druckvorschau" shows the report and then the dialog again, until OK or "Abbrechen".
    while (RunCompensationDialog(db, doc_.prompter(), *evaluation_, lot_, *compensation_, this) ==
           CompensationDialogResult::Preview) {
        // The view shows the dialog's changes before the report is built from the same evaluation
        // and compensation.
        Redraw();
        const PrintSetup setup = Setup();
        CompensationDocument document(db, setup, *evaluation_, *compensation_);
        printer_.Preview(document, this);
    }
    // Runs once more after OK or cancel ends the loop.
    Redraw();
}

void CViewAuswertung::RunDeduction() {
    CDb& db = doc_.Db();
    // The compensation's billing thicknesses are written into the evaluation before the wizard
    // runs.
    compensation_->WriteBillingThicknesses(*evaluation_);
    bool automatic = false;
    for (;;) {
        const DeductionWizardResult result =
            RunDeductionWizard(db, doc_.prompter(), *evaluation_, automatic, this);
        // Unless the wizard was cancelled, the lot is read again from the store so lot_ matches
        // what is stored.
        if (result != DeductionWizardResult::Cancelled)
            GetLot(db, lot_.Bauleistung_ID, lot_);
        Redraw();
        if (result != DeductionWizardResult::Preview)
            return;
        const PrintSetup setup = Setup();
        DeductionDocument document(db, setup, *evaluation_);
        printer_.Preview(document, this);
        // Back to the result page: the pages before it go on by themselves.
        automatic = true;
    }
}

void CViewAuswertung::EditRemarks() {
    if (EditEvaluationRemarks(doc_.Db(), *evaluation_, this))
        Redraw();
}

void CViewAuswertung::EditPlaceAndDate() {
    if (::EditPlaceAndDate(doc_.Db(), *evaluation_, lot_, this))
        Redraw();
}

void CViewAuswertung::SetMarkProblems(bool on) {
    options_.markProblems = on;
    viewport()->update();
}

void CViewAuswertung::DarkerMarks() {
    // Repaints only when DarkenMarks reports a change.
    if (DarkenMarks(options_))
        viewport()->update();
}

void CViewAuswertung::LighterMarks() {
    if (LightenMarks(options_))
        viewport()->update();
}

CBauleistung CViewAuswertung::StoredLot() const {
    // The view's own copy is the starting value that GetLot overwrites from the store.
    CBauleistung lot = lot_;
    GetLot(doc_.Db(), lot_.Bauleistung_ID, lot);
    return lot;
}

EvaluationTable CViewAuswertung::CurrentTable() const {
    // The table's titles follow the lot as it is stored now.
    return BuildEvaluationTable(*evaluation_, StoredLot());
}

QString CViewAuswertung::ChooseExportFile(const QString& title, const char* objectName,
                                          const QString& suffix, const QString& filter) {
    QFileDialog dialog(this, title);
    dialog.setObjectName(QString::fromLatin1(objectName));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.setNameFilters({filter, QStringLiteral("Alle Dateien (*)")});
    // The question below asks before a file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QString path = file_chooser::Choose(dialog);
    if (path.isEmpty())
        return {};
    // A cancelled dialog, or "No" to replacing an existing file, returns an empty path, which
    // callers treat as cancel.
    if (QFileInfo::exists(path) &&
        doc_.prompter().Show("Die Datei existiert bereits. Soll sie überschrieben werden?\n",
                             MessageIcon::Question, MessageButtons::YesNo) != MessageAnswer::Yes)
        return {};
    return path;
}

void CViewAuswertung::ExportCsv() {
    const QString path =
        ChooseExportFile(QStringLiteral("Textdatei im CSV-Format erstellen"), "csvFileDialog",
                         QStringLiteral("csv"), QStringLiteral("Exceldatei (*.csv)"));
    if (path.isEmpty())
        return;
    WaitCursor wait;
    WriteEvaluationCsv(path.toStdString(), CurrentTable(), doc_.prompter());
}

void CViewAuswertung::ExportWorkbook() {
    const QString path =
        ChooseExportFile(QStringLiteral("Als Excel-Arbeitsmappe speichern"), "xlsxFileDialog",
                         QStringLiteral("xlsx"), QStringLiteral("Excel-Arbeitsmappe (*.xlsx)"));
    if (path.isEmpty())
        return;
    WaitCursor wait;
    const CBauleistung lot = StoredLot();
    // The deduction is computed on a copy, so that the view keeps what it shows.
    CAuswertung evaluation(*evaluation_);
    const DeductionResult deduction = StoredDeductionResult(evaluation, *compensation_);
    // The brightness comes from the view's options, so the workbook's marks match the screen.
    const EvaluationWorkbook workbook{evaluation, lot, *compensation_, deduction,
                                      options_.markBrightness};
    WriteEvaluationWorkbook(path.toStdString(), workbook, doc_.prompter());
}

void CViewAuswertung::CopyToClipboard() {
    // The clipboard gets the same table that the CSV export writes.
    QApplication::clipboard()->setText(
        QString::fromStdString(EvaluationClipboardText(CurrentTable())));
}

void CViewAuswertung::Print() {
    const PrintSetup setup = Setup();
    // The profile toggle decides which report is printed, matching what the screen shows.
    if (showProfile_) {
        ProfileDocument document(doc_.Db(), setup, *evaluation_);
        printer_.Print(document, this);
        return;
    }
    EvaluationDocument document(doc_.Db(), setup, *evaluation_);
    printer_.Print(document, this);
}

void CViewAuswertung::Preview() {
    const PrintSetup setup = Setup();
    if (showProfile_) {
        ProfileDocument document(doc_.Db(), setup, *evaluation_);
        printer_.Preview(document, this);
        return;
    }
    EvaluationDocument document(doc_.Db(), setup, *evaluation_);
    printer_.Preview(document, this);
}
