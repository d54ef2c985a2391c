// The selection view's commands of the "&Datei" menu: the project archive and printing.
#include "app/SelectionPrinting.h"
#include "app/StratanaDoc.h"
#include "app/ViewAuswahl.h"
#include "capture/SelectionCommands.h"
#include "exchange/ui/ArchiveCommands.h"
#include "reports/qt/ReportPrinter.h"

// Nothing is exported without a selected project; -1 is the same "no selection" key that CanExport
// tests.
void CViewAuswahl::ExportProject() {
    const int32_t projectId = projects_->SelectedKey();
    if (projectId != -1)
        ExportProjectWithDialogs(doc_.Db(), projectId, window());
}

void CViewAuswahl::ImportProject() {
    // Without a result from the import dialogs, the lists are left as they are.
    const auto result = ImportProjectWithDialogs(doc_.Db(), window());
    if (!result)
        return;
    // The imported project is selected, with its first lot.
    if (result->status == ImportStatus::Imported && result->projectId >= 0)
        ChooseProject(doc_.Db(), result->projectId);
    // Projects are reloaded first, then the lots of whichever project is now current, also when
    // the import selected none.
    ReloadProjects();
    ReloadLots();
}

bool CViewAuswahl::CanPrint() const {
    // Both must hold: a current lot in the store (-1 means none) and at least one sheet counted
    // for it.
    return doc_.Db().currentLot != -1 && sheetCount_ > 0;
}

void CViewAuswahl::PrintSheets() {
    if (!CanPrint())
        return;
    LotSheetsJob job(doc_.Db());
    // When the sheets cannot be loaded, no print dialog opens.
    if (job.Load())
        printer_.Print(job.Document(), window());
}

void CViewAuswahl::PreviewSheets() {
    if (!CanPrint())
        return;
    LotSheetsJob job(doc_.Db());
    if (job.Load())
        printer_.Preview(job.Document(), window());
}

void CViewAuswahl::SetUpPrinter() {
    printer_.Setup(window());
}

void CViewAuswahl::PreviewLotDataSheet(int32_t lotId) {
    // An empty result from LotDataJob means no preview is shown.
    if (const auto document = LotDataJob(doc_.Db(), lotId))
        printer_.Preview(*document, window());
}
