/*
 * Acts as the program's main window: it builds the command actions, three menu sets, a toolbar, a
 * status bar and a stack of three views (selection, sheet editor, evaluation), then connects each
 * command to a handler that acts on the view that is current. SwitchView is where kind_ changes.
 * It brings the view to the front, loads menu set 128, 129 or 130 and resets which commands are
 * enabled. closeEvent keeps the window open until the selection view is active and changes are
 * saved or dropped, then marks the end and ends the document. A file-level pointer to the frame
 * lets the free SwitchView reach it.
 */
#include "app/MainFrame.h"

#include "app/AboutBox.h"
#include "app/PrintOptionCommands.h"
#include "app/StratanaDoc.h"
#include "app/ViewAuswahl.h"
#include "app/ViewAuswertung.h"
#include "app/WindowPlacement.h"
#include "base/ProgramInfo.h"
#include "base/ui/WaitCursor.h"
#include "capture/ui/SheetEditorView.h"
#include "exchange/ui/LevellingImportDialog.h"
#include "lists/ui/DefaultSettingsDialog.h"
#include "lists/ui/ValueListCommands.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>

namespace {
CMainFrame* currentFrame = nullptr;
} // namespace

CMainFrame::CMainFrame(CStratanaDoc& doc, QWidget* parent) : QMainWindow(parent), doc_(doc) {
    setObjectName(QStringLiteral("Stratana Class"));
    // actions_ maps each command id to its QAction; Command(id) looks them up from here on.
    actions_ = CreateCommandActions(this);
    // Accelerators work in every view, whichever menu is loaded.
    for (const auto& [id, action] : actions_)
        if (!action->shortcut().isEmpty())
            addAction(action);
    // Each menu set is built once here; LoadMenu only swaps the finished menus into the menu bar.
    for (int menuId : {128, 129, 130})
        menus_[menuId] = BuildMenu(menuId, actions_, this);

    toolBar_ = addToolBar(QStringLiteral("Symbolleiste"));
    toolBar_->setObjectName(QStringLiteral("toolBar128"));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Command(cmd::Save)->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Command(cmd::About)->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
    Command(cmd::Save)->setIconText(QStringLiteral("Speichern"));
    Command(cmd::Print)->setIconText(QStringLiteral("Drucken"));
    Command(cmd::About)->setIconText(QStringLiteral("Info"));
    toolBar_->addAction(Command(cmd::Save));
    toolBar_->addSeparator();
    toolBar_->addAction(Command(cmd::Print));
    toolBar_->addSeparator();
    toolBar_->addAction(Command(cmd::About));
    // Keeps the check mark of the toolbar command in step whenever the toolbar is shown or hidden,
    // whichever way that happens.
    connect(toolBar_, &QToolBar::visibilityChanged, Command(cmd::ToolBar), &QAction::setChecked);

    // A normal status bar widget, so Qt hides it while a temporary message such as the sheet
    // editor's 8-second text is shown, and shows it again afterwards.
    auto* idle = new QLabel(QStringLiteral("Bereit"), statusBar());
    idle->setObjectName(QStringLiteral("idleText"));
    statusBar()->addWidget(idle, 1);

    // views_ maps each view kind to its widget, so SwitchView can find the page to show.
    stack_ = new QStackedWidget(this);
    selection_ = new CViewAuswahl(doc_, printer_, stack_);
    stack_->addWidget(selection_);
    views_[Selection] = selection_;
    // The editor gets a callback to the frame's Save, so it can save the whole document itself.
    sheetEditor_ = new SheetEditorView(
        doc_.Db(), doc_.prompter(), printer_, [this] { return Save(); }, stack_);
    stack_->addWidget(sheetEditor_);
    views_[Sheet] = sheetEditor_;
    evaluation_ = new CViewAuswertung(doc_, printer_, stack_);
    stack_->addWidget(evaluation_);
    views_[Evaluation] = evaluation_;
    setCentralWidget(stack_);

    // Runs after all three views exist, because it connects their signals.
    WireCommands();
    LoadMenu(128);
    resize(1180, 780);
    // Set before the selection view's first update, so a call of the free SwitchView from then on
    // reaches this frame.
    currentFrame = this;
    selection_->OnInitialUpdate();
}

CMainFrame::~CMainFrame() {
    // Cleared only while it still points here, so this frame never clears another frame's entry.
    if (currentFrame == this)
        currentFrame = nullptr;
    // The placement is saved only after ShowFirstTime ran, so a frame that was never shown leaves
    // the stored placement alone.
    if (shown_)
        SaveWindowPlacement(*this);
}

CMainFrame* CMainFrame::Current() {
    return currentFrame;
}

// Where each command of the frame is switched on. A command without a handler stays
// disabled: the regulation dialogs (ZTVT, ZTV Asphalt), the levelling import, the evaluation
// view and the commands of the evaluation and sheet views come with their own parts of the
// program; the slope evaluation has no function at all. The four print options of those
// views change the defaults row here; the views redraw with them.
void CMainFrame::WireCommands() {
    // In the sheet editor "Speichern" stores the sheet first.
    Wire(cmd::Save, [this] {
        if (kind_ == Sheet)
            sheetEditor_->SaveAll();
        else
            Save();
    });
    // Back to the main menu: the sheet editor is left as with "Abbrechen".
    Wire(cmd::MainMenu, [this] {
        if (kind_ == Sheet)
            sheetEditor_->Cancel();
        else
            SwitchView(Selection, "Auswahl");
    });
    // The handler reads the action's checked state, which Qt has already toggled when triggered
    // fires.
    Wire(cmd::PresetStation,
         [this] { sheetEditor_->SetStationPreset(Command(cmd::PresetStation)->isChecked()); });
    Wire(cmd::PresetLateralPosition, [this] {
        sheetEditor_->SetLateralPreset(Command(cmd::PresetLateralPosition)->isChecked());
    });
    connect(selection_, &CViewAuswahl::sheetEditorRequested, this, &CMainFrame::OpenSheetEditor);
    connect(sheetEditor_, &SheetEditorView::left, this,
            [this] { SwitchView(Selection, "Auswahl"); });
    connect(sheetEditor_, &SheetEditorView::statusMessage, this,
            [this](const QString& text) { statusBar()->showMessage(text, 8000); });
    Wire(cmd::ExportProject, [this] { selection_->ExportProject(); });
    Wire(cmd::ImportProject, [this] { selection_->ImportProject(); });
    Wire(cmd::ImportLevelling, [this] {
        CDb& db = doc_.Db();
        // The action's shortcut sits on the frame and works in every view, so the handler checks
        // the view and the lot again itself.
        if (kind_ != Selection || !selection_->CanImportLevelling())
            return;
        RunLevellingImport(db, doc_.prompter(), db.currentLot, this);
        // The wait cursor covers only the refresh, not the import dialog before it.
        WaitCursor wait;
        selection_->Refresh();
    });
    // Printing belongs to the active view.
    Wire(cmd::Print, [this] {
        if (kind_ == Selection)
            selection_->PrintSheets();
        else if (kind_ == Sheet)
            sheetEditor_->Print();
        else
            evaluation_->Print();
    });
    Wire(cmd::PrintPreview, [this] {
        if (kind_ == Selection)
            selection_->PreviewSheets();
        else if (kind_ == Sheet)
            sheetEditor_->Preview();
        else
            evaluation_->Preview();
    });
    Wire(cmd::PrintSetup, [this] { selection_->SetUpPrinter(); });
    Wire(cmd::Exit, [this] { close(); });
    Wire(cmd::About, [this] { ShowAbout(); });
    Wire(cmd::ResetLayout, [this] { selection_->ResetLayout(); });
    Wire(cmd::ToolBar, [this] { toolBar_->setVisible(Command(cmd::ToolBar)->isChecked()); });
    Wire(cmd::StatusBar, [this] { statusBar()->setVisible(Command(cmd::StatusBar)->isChecked()); });
    // The value lists; the selection view shows their entries, so it is refreshed after OK.
    for (const auto& [id, kind] : {std::pair{cmd::Clients, ListKind::Clients},
                                   {cmd::Contractors, ListKind::Contractors},
                                   {cmd::Tpd, ListKind::TestRegulations},
                                   {cmd::ZtvT, ListKind::BaseCourseEditions},
                                   {cmd::ZtvAsphalt, ListKind::AsphaltEditions},
                                   {cmd::LateralPositions, ListKind::LateralPositions},
                                   {cmd::DeviceTypes, ListKind::DeviceTypes},
                                   {cmd::CounterPoles, ListKind::CounterPoles},
                                   {cmd::MeasuringMethods, ListKind::MeasuringMethods},
                                   {cmd::QsNumbers, ListKind::QsNumbers},
                                   {cmd::Places, ListKind::Places}})
        Wire(id, [this, kind] {
            // Refreshes only when EditValueList returns true; otherwise the selection view is left
            // as it is.
            if (EditValueList(kind, doc_.Db(), doc_.prompter(), this))
                selection_->Refresh();
        });
    // Outside the evaluation view, Alt with "-" opens the lateral-position list; inside it
    // lightens the shading.
    Wire(cmd::LateralPositionsKey, [this] {
        // One command does two jobs here, depending on the view that is current when the key is
        // pressed.
        if (kind_ == Evaluation)
            evaluation_->LighterMarks();
        else
            Command(cmd::LateralPositions)->trigger();
    });
    WireEvaluationCommands();
    Wire(cmd::Defaults, [this] {
        DefaultSettingsDialog dialog(doc_.Db(), this);
        if (dialog.exec() == QDialog::Accepted)
            ShowPrintOptionChecks(actions_, doc_.Db());
    });
    ConnectPrintOptionToggles(actions_, menus_, doc_.Db());
    connect(selection_, &CViewAuswahl::selectionChanged, this,
            &CMainFrame::UpdateSelectionCommands);
    // Wire has switched on every command it connected; this call then sets the real enabled and
    // checked states for the current view.
    UpdateSheetCommands();
}

void CMainFrame::UpdateSelectionCommands() {
    // The evaluation needs at least one sheet in the selection.
    Command(cmd::Evaluation)->setEnabled(selection_->HasSheets());
    Command(cmd::ImportLevelling)->setEnabled(selection_->CanImportLevelling());
    Command(cmd::ExportProject)->setEnabled(selection_->CanExport());
    Command(cmd::Print)->setEnabled(selection_->CanPrint());
    Command(cmd::PrintPreview)->setEnabled(selection_->CanPrint());
}

void CMainFrame::OpenEvaluation() {
    WaitCursor wait;
    // If there are no sheets or loading fails, the current view and its menus stay as they are.
    if (!selection_->HasSheets() || !evaluation_->Load())
        return;
    SwitchView(Evaluation, "Auswertung");
    // The check marks are read back from the loaded view, so they match its range and display
    // settings.
    UpdateEvaluationChecks();
}

void CMainFrame::WireEvaluationCommands() {
    connect(selection_, &CViewAuswahl::evaluationRequested, this, &CMainFrame::OpenEvaluation);
    Wire(cmd::Evaluation, [this] { OpenEvaluation(); });
    Wire(cmd::WholeRange, [this] { evaluation_->WholeRange(); });
    Wire(cmd::BillingRange, [this] { evaluation_->ChooseBillingRange(); });
    connect(evaluation_, &CViewAuswertung::rangeChanged, this, &CMainFrame::UpdateEvaluationChecks);
    Wire(cmd::MarkProblems,
         [this] { evaluation_->SetMarkProblems(Command(cmd::MarkProblems)->isChecked()); });
    Wire(cmd::MarkProblemsKey, [this] {
        // Like the other key commands, this one lives on the frame, so outside the evaluation view
        // it does nothing.
        if (kind_ == Evaluation)
            Command(cmd::MarkProblems)->trigger();
    });
    Wire(cmd::ShadingKey, [this] {
        if (kind_ == Evaluation)
            evaluation_->DarkerMarks();
    });
    Wire(cmd::Profile, [this] { evaluation_->SetShowProfile(Command(cmd::Profile)->isChecked()); });
    Wire(cmd::PrintProfile,
         [this] { evaluation_->SetPrintProfile(Command(cmd::PrintProfile)->isChecked()); });
    Wire(cmd::Compensation, [this] { evaluation_->RunCompensation(); });
    Wire(cmd::Deduction, [this] { evaluation_->RunDeduction(); });
    Wire(cmd::EvaluationRemarks, [this] { evaluation_->EditRemarks(); });
    Wire(cmd::PlaceDate, [this] { evaluation_->EditPlaceAndDate(); });
    Wire(cmd::ExcelFile, [this] { evaluation_->ExportCsv(); });
    Wire(cmd::WorkbookFile, [this] { evaluation_->ExportWorkbook(); });
    Wire(cmd::Clipboard, [this] { evaluation_->CopyToClipboard(); });
}

void CMainFrame::UpdateEvaluationChecks() {
    Command(cmd::WholeRange)->setChecked(evaluation_->WholeRangeChosen());
    Command(cmd::BillingRange)->setChecked(evaluation_->BillingRangeChosen());
    Command(cmd::MarkProblems)->setChecked(evaluation_->MarkProblems());
    Command(cmd::Profile)->setChecked(evaluation_->ShowsProfile());
    Command(cmd::PrintProfile)->setChecked(evaluation_->PrintsProfile());
}

void CMainFrame::OpenSheetEditor(int32_t sheetId) {
    WaitCursor wait;
    if (!sheetEditor_->Open(sheetId))
        return;
    // The caption tells a new sheet from an existing one.
    SwitchView(Sheet, sheetEditor_->IsNew() ? "neues Aufmaßblatt" : "Aufmaßblatt bearbeiten");
    UpdateSheetCommands();
}

void CMainFrame::UpdateSheetCommands() {
    const bool sheet = kind_ == Sheet;
    Command(cmd::PresetStation)->setEnabled(sheet && sheetEditor_->StationPresetOffered());
    Command(cmd::PresetStation)->setChecked(sheet && sheetEditor_->StationPreset());
    Command(cmd::PresetLateralPosition)->setEnabled(sheet);
    // Main menu is pointless where the selection view is already showing.
    Command(cmd::MainMenu)->setEnabled(kind_ != Selection);
    Command(cmd::PresetLateralPosition)->setChecked(sheet && sheetEditor_->LateralPreset());
    // In the sheet and evaluation views printing is always offered; in the selection view it
    // depends on what is selected.
    if (kind_ != Selection) {
        Command(cmd::Print)->setEnabled(true);
        Command(cmd::PrintPreview)->setEnabled(true);
    } else {
        UpdateSelectionCommands();
    }
}

void CMainFrame::Wire(int id, const std::function<void()>& handler) {
    QAction* action = Command(id);
    action->setEnabled(true);
    // With the frame as context object, the connection ends when the frame is destroyed.
    connect(action, &QAction::triggered, this, handler);
}

void CMainFrame::LoadMenu(int menuId) {
    menuBar()->clear();
    // menus_.at throws std::out_of_range for any id other than the 128, 129 and 130 built in the
    // constructor.
    for (QMenu* menu : menus_.at(menuId))
        menuBar()->addMenu(menu);
}

void CMainFrame::ShowFirstTime() {
    RestoreWindowPlacementAndShow(*this);
    // After the restore, the check marks take the bars' actual visibility within the frame.
    Command(cmd::StatusBar)->setChecked(statusBar()->isVisibleTo(this));
    Command(cmd::ToolBar)->setChecked(toolBar_->isVisibleTo(this));
    // From now on the destructor saves the window placement.
    shown_ = true;
}

bool CMainFrame::SwitchView(int kind, const std::string& caption) {
    const auto view = views_.find(kind);
    // An unknown kind changes nothing and returns false.
    if (view == views_.end())
        return false;
    // Asking for the view already shown skips the stack, refresh and menu work; only the caption
    // below may change.
    if (kind != kind_) {
        kind_ = kind;
        stack_->setCurrentWidget(view->second);
        if (kind == Selection)
            selection_->Refresh();
        // Selection uses menu set 128 and evaluation 129; any other kind, which here is the sheet
        // editor, uses 130.
        LoadMenu(kind == Selection ? 128 : kind == Evaluation ? 129 : 130);
        UpdateSheetCommands();
    }
    // An empty caption keeps the current title.
    if (!caption.empty())
        setWindowTitle(QString::fromStdString(FormatTitle(caption)));
    return true;
}

bool CMainFrame::Save() {
    return doc_.Save();
}

void CMainFrame::BringToFront() {
    // A minimized or maximized window comes back at its normal size; otherwise it is simply shown.
    if (isMinimized() || isMaximized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void CMainFrame::ShowAbout() {
    CAboutBox box(this);
    box.exec();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // Once the end has been decided, any later close event is accepted without asking again.
    if (ended_) {
        event->accept();
        return;
    }
    // Ignored first, so every early return below leaves the window open.
    event->ignore();
    // The program ends only from the selection view; closing the sheet editor saves the
    // sheet as "OK" does (a sheet that cannot be saved keeps the editor open).
    if (kind_ == Sheet) {
        sheetEditor_->SaveForClose();
        return;
    }
    // From the evaluation view, closing only goes back to the selection.
    if (kind_ != Selection) {
        SwitchView(Selection, "Auswahl");
        return;
    }
    CDb& db = doc_.Db();
    // Asks only when the database has unsaved changes; otherwise the program ends at once.
    if (db.IsModified()) {
        switch (doc_.prompter().Show("Änderungen speichern?", MessageIcon::Question,
                                     MessageButtons::YesNoCancel)) {
        case MessageAnswer::Yes:
            // After a failed save the working copy holds the only copy of the work: the
            // program keeps running instead of deleting it.
            if (!Save())
                return;
            break;
        case MessageAnswer::No:
            break;
        // Cancel, or any other answer, keeps the program running.
        default:
            return;
        }
    }
    // ended_ is set before End, so a close event that arrives during End passes straight through.
    ended_ = true;
    event->accept();
    doc_.End();
}

void SwitchView(int kind, const std::string& caption) {
    // Does nothing when no frame exists; the result of the switch is not used.
    if (CMainFrame* frame = CMainFrame::Current()) {
        WaitCursor wait;
        frame->SwitchView(kind, caption);
    }
}
