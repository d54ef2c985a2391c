#pragma once

#include "app/PersListCtrl.h"
#include "records/LotRecords.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

class CStratanaDoc;
class ReportPrinter;

// The selection view: projects, the lots of the selected project and the sheets of the
// selected lot. Its selection is the store's current selection.
class CViewAuswahl : public QWidget {
    Q_OBJECT
public:
    // `printer` serves the view's print commands and outlives the view.
    CViewAuswahl(CStratanaDoc& doc, ReportPrinter& printer, QWidget* parent = nullptr);

    // Fills the lists from the store and sets the window title.
    void OnInitialUpdate();
    // Reloads everything, as when the view is shown again.
    void Refresh();
    // "Layout zurücksetzen": the next start shows both lists with their default widths.
    void ResetLayout();

    // "Baumaßnahme e&xportieren..." for the selected project.
    void ExportProject();
    // "Baumaßnahme &importieren...", then the projects and lots are reloaded.
    void ImportProject();
    // "&Drucken..." and "Alle ausdrucken": every sheet of the current lot.
    void PrintSheets();
    // "Sei&tenansicht": the preview of every sheet of the current lot.
    void PreviewSheets();
    // "Drucker&einrichtung...".
    void SetUpPrinter();
    // The preview that follows the lot dialog closed with its "Druckvorschau" button: the
    // data sheet of that lot ("Bauleistung") on one page. The next print job is again of
    // the sheets.
    void PreviewLotDataSheet(int32_t lotId);

    bool CanExport() const { return projects_->SelectedKey() != -1; }
    // Printing needs a lot with sheets.
    bool CanPrint() const;

    CPersListCtrl* ProjectList() const { return projects_; }
    CPersListCtrl* SheetList() const { return sheets_; }
    // Whether the selected lot's lateral-position scheme is one the levelling import reads.
    bool CanImportLevelling();
    // Whether a lot with sheets is selected (evaluation and printing need one).
    bool HasSheets() const { return sheetCount_ > 0; }

signals:
    // The enabled state of commands may have changed.
    void selectionChanged();
    // Sheet "Neu" (-1), "Bearbeiten", a double click or Enter on a sheet: the store's
    // current sheet is set and the sheet editor is to open.
    void sheetEditorRequested(int32_t sheetId);
    // "Auswertung": the evaluation of the current lot is to open.
    void evaluationRequested();

private:
    void BuildLayout();
    void ReloadProjects();
    void ReloadLots();
    // The current lot's entry, information text and sheets.
    void ShowCurrentLot();
    void ReloadSheets();
    void ShowProjectInfo();
    void UpdateCommandStates();

    void OnProjectNew();
    void OnProjectEdit();
    void OnLotNew();
    void OnLotEdit();
    // After the lot dialog: reload, and preview the lot's master data when it asked for it.
    void AfterLotDialog(bool accepted, bool saved, bool preview, int32_t lotId);
    void OnProjectChosen(int32_t projectId);
    void OnLotChosen(int index);
    void OnProjectDelete();
    void OnLotDelete();
    void OnSheetDelete();

    CStratanaDoc& doc_;
    ReportPrinter& printer_;
    std::vector<CBauleistung> lotRecords_; // the lots of the current project
    CBauleistung lot_;                     // the current lot as the sheet list shows it
    int sheetCount_ = 0;

    CPersListCtrl* projects_ = nullptr;
    QPlainTextEdit* projectInfo_ = nullptr;
    QPushButton* projectNew_ = nullptr;
    QPushButton* projectEdit_ = nullptr;
    QPushButton* projectDelete_ = nullptr;
    QComboBox* lots_ = nullptr;
    QPlainTextEdit* lotInfo_ = nullptr;
    QPushButton* lotNew_ = nullptr;
    QPushButton* lotEdit_ = nullptr;
    QPushButton* lotDelete_ = nullptr;
    QPushButton* lotEvaluation_ = nullptr;
    CPersListCtrl* sheets_ = nullptr;
    QPushButton* sheetNew_ = nullptr;
    QPushButton* sheetEdit_ = nullptr;
    QPushButton* sheetDelete_ = nullptr;
    QPushButton* sheetPrintAll_ = nullptr;
};
