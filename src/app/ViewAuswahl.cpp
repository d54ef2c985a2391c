/*
 * Shows three stacked groups: the projects (Baumaßnahme), the lots of the current project in a
 * combo box (Bauleistung), and the sheets of the current lot (Aufmaßblatt). The current project,
 * lot and sheet keys live in the store, doc_.Db(). Reloads run downward: ReloadLots fixes the
 * current lot and calls ShowCurrentLot. ShowCurrentLot calls ReloadSheets, which ends in
 * UpdateCommandStates and the selectionChanged signal. Buttons open dialogs or emit requests to
 * other views, and each handler reloads only the levels its action can change.
 */
#include "app/ViewAuswahl.h"

#include "app/AppSettings.h"
#include "app/StratanaDoc.h"
#include "base/ProgramInfo.h"
#include "capture/SelectionCommands.h"
#include "capture/SelectionTexts.h"
#include "capture/ui/LotDialog.h"
#include "capture/ui/ProjectDialog.h"
#include "exchange/LevellingLevels.h"
#include "persistence/ProjectLotAccess.h"
#include "persistence/SheetAccess.h"
#include "persistence/ValueListAccess.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The five columns must match the five sort keys pushed per row in ReloadProjects.
std::vector<CPersListCtrl::ColumnDefinition> ProjectColumns() {
    return {{" Nr", 30, Qt::AlignRight},
            {"Baumaßnahme", 200, Qt::AlignLeft},
            {"Erstellungsdatum", 100, Qt::AlignHCenter},
            {"letzte Änderung", 100, Qt::AlignHCenter},
            {"Bemerkungen", 400, Qt::AlignLeft}};
}

// The nine columns must match the nine sort keys pushed per row in ReloadSheets.
std::vector<CPersListCtrl::ColumnDefinition> SheetColumns() {
    return {{" Nr", 46, Qt::AlignRight},
            {"Station von", 110, Qt::AlignHCenter},
            {"Station bis", 110, Qt::AlignHCenter},
            {"Eingaben", 200, Qt::AlignLeft},
            {"Ort", 120, Qt::AlignLeft},
            {"Datum", 103, Qt::AlignHCenter},
            {"Angelegt am", 103, Qt::AlignHCenter},
            {"Letzte Änderung", 140, Qt::AlignHCenter},
            {"Bemerkungen", 400, Qt::AlignLeft}};
}

// Stored texts may end lines with CR LF; each pair becomes one line break before display.
QString Text(const std::string& text) {
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The label is UTF-8 because labels such as "Löschen" carry umlauts.
QPushButton* Button(const char* text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QPlainTextEdit* InfoText(const char* name, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    return edit;
}

// A group with its title in bold at 130 % of the normal size; `content` keeps the normal
// font.
QGroupBox* Group(const char* title, const char* name, QWidget* content, QWidget* parent) {
    auto* group = new QGroupBox(QString::fromUtf8(title), parent);
    group->setObjectName(QString::fromLatin1(name));
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    // A 9 pt application font gives a 11.7 pt title.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    group->setFont(titleFont);
    // Without its own font, the content would inherit the group's bold, enlarged title font.
    QFont normal = QApplication::font();
    normal.setBold(false);
    normal.setPointSizeF(QApplication::font().pointSizeF());
    content->setFont(normal);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

QVBoxLayout* ButtonColumn(std::initializer_list<QPushButton*> buttons) {
    auto* column = new QVBoxLayout;
    for (auto* button : buttons)
        column->addWidget(button);
    // The stretch keeps the buttons packed at the top of their column.
    column->addStretch();
    return column;
}

} // namespace

// Only widgets and connections are made here; data is first loaded by OnInitialUpdate.
CViewAuswahl::CViewAuswahl(CStratanaDoc& doc, ReportPrinter& printer, QWidget* parent)
    : QWidget(parent), doc_(doc), printer_(printer) {
    setObjectName(QStringLiteral("viewAuswahl"));
    BuildLayout();
}

void CViewAuswahl::BuildLayout() {
    auto* projectBox = new QWidget;
    // "Baumasnahme" is the settings entry under which this list's widths are stored, so it must
    // not change.
    projects_ = new CPersListCtrl("Baumasnahme", ProjectColumns(), projectBox);
    projects_->setObjectName(QStringLiteral("ListBM"));
    projectInfo_ = InfoText("projectInfo", projectBox);
    projectNew_ = Button("Neu", "projectNew", projectBox);
    projectEdit_ = Button("Bearbeiten", "projectEdit", projectBox);
    projectDelete_ = Button("Löschen", "projectDelete", projectBox);
    auto* projectLayout = new QHBoxLayout(projectBox);
    projectLayout->setContentsMargins(0, 0, 0, 0);
    // The list takes three parts of the width and the info text one.
    projectLayout->addWidget(projects_, 3);
    projectLayout->addWidget(projectInfo_, 1);
    projectLayout->addLayout(ButtonColumn({projectNew_, projectEdit_, projectDelete_}));

    auto* lotBox = new QWidget;
    lots_ = new QComboBox(lotBox);
    lots_->setObjectName(QStringLiteral("lotCombo"));
    lots_->setMinimumContentsLength(30);
    lotInfo_ = InfoText("lotInfo", lotBox);
    // Fixed pitch, so that the padded stations line up.
    QFont fixed(QStringLiteral("Liberation Mono"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSize(9);
    lotInfo_->setFont(fixed);
    // This is set after the font, so the height fits five lines of it plus 12. With a line spacing
    // of 14 the height is 14 * 5 + 12 = 82.
    lotInfo_->setFixedHeight(lotInfo_->fontMetrics().lineSpacing() * 5 + 12);
    lotNew_ = Button("Neu", "lotNew", lotBox);
    lotEdit_ = Button("Bearbeiten", "lotEdit", lotBox);
    lotDelete_ = Button("Löschen", "lotDelete", lotBox);
    lotEvaluation_ = Button("Auswertung", "lotEvaluation", lotBox);
    auto* comboColumn = new QVBoxLayout;
    comboColumn->addWidget(lots_);
    comboColumn->addStretch();
    auto* lotLayout = new QHBoxLayout(lotBox);
    lotLayout->setContentsMargins(0, 0, 0, 0);
    lotLayout->addLayout(comboColumn, 3);
    lotLayout->addWidget(lotInfo_, 1);
    lotLayout->addLayout(ButtonColumn({lotNew_, lotEdit_, lotDelete_, lotEvaluation_}));

    auto* sheetBox = new QWidget;
    sheets_ = new CPersListCtrl("Aufmassblaetter", SheetColumns(), sheetBox);
    sheets_->setObjectName(QStringLiteral("ListAufmassblaetter"));
    sheetNew_ = Button("Neu", "sheetNew", sheetBox);
    sheetEdit_ = Button("Bearbeiten", "sheetEdit", sheetBox);
    sheetDelete_ = Button("Löschen", "sheetDelete", sheetBox);
    sheetPrintAll_ = Button("Alle ausdrucken", "sheetPrintAll", sheetBox);
    auto* sheetLayout = new QHBoxLayout(sheetBox);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->addWidget(sheets_, 1);
    sheetLayout->addLayout(ButtonColumn({sheetNew_, sheetEdit_, sheetDelete_, sheetPrintAll_}));

    auto* layout = new QVBoxLayout(this);
    // The lot group keeps its size hint; the remaining height is split 2 : 3 between projects and
    // sheets.
    layout->addWidget(Group(" Baumaßnahme ", "groupProject", projectBox, this), 2);
    layout->addWidget(Group(" Bauleistung ", "groupLot", lotBox, this), 0);
    layout->addWidget(Group(" Aufmaßblatt ", "groupSheet", sheetBox, this), 3);

    connect(projects_, &CPersListCtrl::rowChosen, this, &CViewAuswahl::OnProjectChosen);
    // activated comes only from user choices, so the setCurrentIndex in ShowCurrentLot does not
    // loop back into OnLotChosen.
    connect(lots_, &QComboBox::activated, this, &CViewAuswahl::OnLotChosen);
    // Choosing a sheet changes no current key; currentSheet is set only when the sheet is edited.
    connect(sheets_, &CPersListCtrl::rowChosen, this, &CViewAuswahl::UpdateCommandStates);
    // Without a highlighted row the commands on it are off; the current keys stay.
    connect(projects_, &CPersListCtrl::selectionCleared, this, &CViewAuswahl::UpdateCommandStates);
    connect(sheets_, &CPersListCtrl::selectionCleared, this, &CViewAuswahl::UpdateCommandStates);
    connect(projectNew_, &QPushButton::clicked, this, &CViewAuswahl::OnProjectNew);
    connect(projectEdit_, &QPushButton::clicked, this, &CViewAuswahl::OnProjectEdit);
    connect(projectDelete_, &QPushButton::clicked, this, &CViewAuswahl::OnProjectDelete);
    connect(lotNew_, &QPushButton::clicked, this, &CViewAuswahl::OnLotNew);
    connect(lotEdit_, &QPushButton::clicked, this, &CViewAuswahl::OnLotEdit);
    connect(lotDelete_, &QPushButton::clicked, this, &CViewAuswahl::OnLotDelete);
    connect(sheetDelete_, &QPushButton::clicked, this, &CViewAuswahl::OnSheetDelete);
    connect(sheetPrintAll_, &QPushButton::clicked, this, &CViewAuswahl::PrintSheets);
    // A double click means "Bearbeiten" where that command is available.
    connect(projects_, &QTreeWidget::itemDoubleClicked, projectEdit_, [this] {
        if (projectEdit_->isEnabled())
            projectEdit_->click();
    });
    // Activation is a double click or Enter.
    connect(sheets_, &QTreeWidget::itemActivated, sheetEdit_, [this] {
        if (sheetEdit_->isEnabled())
            sheetEdit_->click();
    });
    // HasSheets is checked again at click time.
    connect(lotEvaluation_, &QPushButton::clicked, this, [this] {
        if (HasSheets())
            emit evaluationRequested();
    });
    connect(sheetNew_, &QPushButton::clicked, this, [this] {
        // A new sheet needs a current lot. It is requested with -1, matching the cleared current
        // sheet.
        if (doc_.Db().currentLot == -1)
            return;
        doc_.Db().currentSheet = -1;
        emit sheetEditorRequested(-1);
    });
    connect(sheetEdit_, &QPushButton::clicked, this, [this] {
        // The highlighted row, not the store's current sheet, picks the sheet. It becomes current
        // before the request.
        const int32_t sheetId = sheets_->SelectedKey();
        if (sheetId == -1)
            return;
        doc_.Db().currentSheet = sheetId;
        emit sheetEditorRequested(sheetId);
    });
}

void CViewAuswahl::OnInitialUpdate() {
    // Widths are applied once, here. ReloadLots ends by filling the sheet list and setting the
    // command states.
    sheets_->LoadWidths();
    ReloadProjects();
    projects_->LoadWidths();
    ReloadLots();
    window()->setWindowTitle(QString::fromStdString(FormatTitle("Auswahl")));
}

void CViewAuswahl::Refresh() {
    ReloadProjects();
    ReloadLots();
}

// Without StopSavingWidths, both lists' destructors would write their current widths back, undoing
// the removal.
void CViewAuswahl::ResetLayout() {
    RemoveColumnWidths();
    projects_->StopSavingWidths();
    sheets_->StopSavingWidths();
}

void CViewAuswahl::ReloadProjects() {
    CDb& db = doc_.Db();
    std::vector<CPersListCtrl::Row> rows;
    for (const auto& project : ListProjects(db)) {
        // The row key is the project ID, which SelectedKey and rowChosen return.
        CPersListCtrl::Row row{project.Baumassnahme_ID, ProjectRowTexts(project), {}};
        for (int column = 0; column < 5; ++column)
            row.sortKeys.push_back(ProjectSortKey(project, column));
        rows.push_back(std::move(row));
    }
    projects_->SetRows(std::move(rows));
    // SelectKey emits nothing, so highlighting the current project does not re-run
    // OnProjectChosen. An unlisted current project leaves no row highlighted.
    projects_->SelectKey(db.currentProject);
    ShowProjectInfo();
}

void CViewAuswahl::ShowProjectInfo() {
    CDb& db = doc_.Db();
    CBaumassnahme project;
    // Info appears only with a highlighted row and a project that reads with its parties;
    // otherwise the box is cleared.
    if (projects_->SelectedKey() != -1 && GetProjectWithParties(db, db.currentProject, project))
        projectInfo_->setPlainText(Text(ProjectInfoText(project)));
    else
        projectInfo_->clear();
}

void CViewAuswahl::ReloadLots() {
    CDb& db = doc_.Db();
    // With no current project, the lot list is empty.
    lotRecords_ =
        db.currentProject == -1 ? std::vector<CBauleistung>{} : ListLots(db, db.currentProject);
    // The store's current lot is rewritten from LotToSelect before the combo is filled, so the two
    // are read from the same list.
    db.currentLot = LotToSelect(lotRecords_, db.currentLot);
    lots_->clear();
    for (const auto& lot : lotRecords_)
        lots_->addItem(QString::fromStdString(LotDisplayName(lot)), lot.Bauleistung_ID);
    ShowCurrentLot();
}

void CViewAuswahl::ShowCurrentLot() {
    const int32_t current = doc_.Db().currentLot;
    // findData gives -1 for an unlisted lot, including -1 itself, and index -1 leaves the combo
    // with nothing chosen.
    lots_->setCurrentIndex(lots_->findData(current));
    // lot_ is reset first, so a lot that is no longer listed leaves a default record instead of
    // stale data.
    lot_ = CBauleistung{};
    for (const auto& lot : lotRecords_)
        if (lot.Bauleistung_ID == current)
            lot_ = lot;
    // With no current lot the info box is emptied.
    lotInfo_->setPlainText(current == -1 ? QString() : Text(LotInfoText(lot_)));
    ReloadSheets();
}

void CViewAuswahl::ReloadSheets() {
    CDb& db = doc_.Db();
    auto sheets =
        db.currentLot == -1 ? std::vector<CAufmassblatt>{} : ListSheets(db, db.currentLot);
    // stable_sort keeps ListSheets' order among equal LfdNr. SetRows then applies the user's last
    // column sort on top.
    std::stable_sort(sheets.begin(), sheets.end(),
                     [](const auto& a, const auto& b) { return a.LfdNr < b.LfdNr; });
    // lot_ comes from ShowCurrentLot. OnSheetDelete calls this directly, reusing the lot_ already
    // set.
    const StationFormat format = StationFormatOf(lot_);
    std::vector<CPersListCtrl::Row> rows;
    for (const auto& sheet : sheets) {
        CPersListCtrl::Row row{sheet.Aufmassblatt_ID, SheetRowTexts(sheet, format), {}};
        for (int column = 0; column < 9; ++column)
            row.sortKeys.push_back(SheetSortKey(sheet, column));
        rows.push_back(std::move(row));
    }
    // The count is taken before rows is moved into the list.
    sheetCount_ = static_cast<int>(rows.size());
    sheets_->SetRows(std::move(rows));
    sheets_->SelectKey(db.currentSheet);
    UpdateCommandStates();
}

// Where each command of the view is switched on.
bool CViewAuswahl::CanImportLevelling() {
    CDb& db = doc_.Db();
    // Both checks are needed: lot_ must be the record of the current lot, and its LZA text must
    // map to a supported levelling scheme.
    return db.currentLot != -1 && lot_.Bauleistung_ID == db.currentLot &&
           SupportedLevellingScheme(LzaText(db, lot_.LZA_ID)).has_value();
}

// Project commands follow the highlighted project row, lot commands the store's current lot, and
// sheet edit and delete the highlighted sheet row. Listeners hear selectionChanged only after all
// states are set.
void CViewAuswahl::UpdateCommandStates() {
    const CDb& db = doc_.Db();
    projectNew_->setEnabled(true);
    projectEdit_->setEnabled(projects_->SelectedKey() != -1);
    projectDelete_->setEnabled(projects_->SelectedKey() != -1);
    lotNew_->setEnabled(projects_->SelectedKey() != -1);
    lotEdit_->setEnabled(db.currentLot != -1);
    lotDelete_->setEnabled(db.currentLot != -1);
    lotEvaluation_->setEnabled(HasSheets());
    sheetNew_->setEnabled(db.currentLot != -1);
    sheetEdit_->setEnabled(sheets_->SelectedKey() != -1);
    sheetDelete_->setEnabled(sheets_->SelectedKey() != -1);
    sheetPrintAll_->setEnabled(CanPrint());
    emit selectionChanged();
}

void CViewAuswahl::OnProjectNew() {
    // -1 asks the dialog for a new project.
    ProjectDialog dialog(doc_.Db(), doc_.prompter(), -1, QStringLiteral("Neue Baumaßnahme"), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new project is the current one now, without lot and sheet.
    ReloadProjects();
    ReloadLots();
}

void CViewAuswahl::OnProjectEdit() {
    const int32_t projectId = projects_->SelectedKey();
    if (projectId == -1)
        return;
    ProjectDialog dialog(doc_.Db(), doc_.prompter(), projectId,
                         QStringLiteral("Baumaßnahme bearbeiten"), this);
    // An edited project leaves the lots unchanged, so only the project list is reloaded.
    if (dialog.exec() == QDialog::Accepted)
        ReloadProjects();
}

void CViewAuswahl::OnLotNew() {
    CDb& db = doc_.Db();
    if (db.currentProject == -1)
        return;
    LotDialog dialog(db, doc_.prompter(), db.currentProject, -1, QStringLiteral("Neue Bauleistung"),
                     this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // An accepted new lot starts without a current sheet.
    if (accepted)
        db.currentSheet = -1;
    // The new lot is the one the user goes on with, also after a gauge import saved it and
    // the dialog was then cancelled.
    if ((accepted || dialog.WasSaved()) && dialog.LotId() >= 0)
        ChooseLot(db, dialog.LotId());
    // The flags are read after exec, while the dialog still exists.
    AfterLotDialog(accepted, dialog.WasSaved(), dialog.PreviewRequested(), dialog.LotId());
}

void CViewAuswahl::OnLotEdit() {
    CDb& db = doc_.Db();
    if (db.currentLot == -1)
        return;
    LotDialog dialog(db, doc_.prompter(), db.currentProject, db.currentLot,
                     QStringLiteral("Bauleistung bearbeiten"), this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    AfterLotDialog(accepted, dialog.WasSaved(), dialog.PreviewRequested(), dialog.LotId());
}

void CViewAuswahl::AfterLotDialog(bool accepted, bool saved, bool preview, int32_t lotId) {
    // A gauge import saves the lot even when the dialog is then cancelled.
    if (accepted || saved)
        ReloadLots();
    // The data sheet preview runs only for an accepted dialog, never after a cancel.
    if (accepted && preview)
        PreviewLotDataSheet(lotId);
}

void CViewAuswahl::OnProjectChosen(int32_t projectId) {
    // A refused choice changes no keys, but the highlight moved, so only the command states are
    // refreshed.
    if (ChooseProject(doc_.Db(), projectId)) {
        ShowProjectInfo();
        ReloadLots();
    } else {
        UpdateCommandStates();
    }
}

void CViewAuswahl::OnLotChosen(int index) {
    // The combo index is turned back into the lot ID stored as item data.
    if (ChooseLot(doc_.Db(), lots_->itemData(index).toInt()))
        ShowCurrentLot();
}

void CViewAuswahl::OnProjectDelete() {
    // Only the highlighted project is ever deleted, never one that is merely current.
    if (projects_->SelectedKey() == -1 || projects_->SelectedKey() != doc_.Db().currentProject)
        return;
    // Deleted and Failed reload both levels, Declined reloads only the lots, and Cancelled changes
    // nothing on screen.
    switch (DeleteCurrentProject(doc_.Db())) {
    case DeleteOutcome::Deleted:
    case DeleteOutcome::Failed:
        ReloadProjects();
        ReloadLots();
        break;
    case DeleteOutcome::Declined:
        ReloadLots();
        break;
    case DeleteOutcome::Cancelled:
        break;
    }
}

void CViewAuswahl::OnLotDelete() {
    // Every outcome except Cancelled reloads the lots, which in turn reloads the sheets.
    if (DeleteCurrentLot(doc_.Db()) != DeleteOutcome::Cancelled)
        ReloadLots();
}

void CViewAuswahl::OnSheetDelete() {
    const int32_t sheetId = sheets_->SelectedKey();
    if (sheetId == -1)
        return;
    const DeleteOutcome outcome = DeleteSheetAfterQuestion(doc_.Db(), sheetId);
    // A declined or cancelled deletion keeps the list and its highlight as they were.
    if (outcome == DeleteOutcome::Deleted || outcome == DeleteOutcome::Failed)
        ReloadSheets();
}
