#pragma once

#include "app/MainMenus.h"
#include "reports/qt/ReportPrinter.h"

#include <QMainWindow>
#include <QStackedWidget>
#include <QToolBar>
#include <functional>
#include <map>
#include <string>

class CStratanaDoc;
class CViewAuswahl;
class SheetEditorView;
class CViewAuswertung;

// The main window: hosts one view at a time (1 selection, 3 evaluation, 4 measurement
// sheet), each with its own menu, and owns saving and the end of the program.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    enum ViewKind { Selection = 1, Evaluation = 3, Sheet = 4 };

    explicit CMainFrame(CStratanaDoc& doc, QWidget* parent = nullptr);
    // Saves the window placement when the window was shown.
    ~CMainFrame() override;

    // The frame of this process, null when there is none.
    static CMainFrame* Current();

    // The first activation: restores the saved placement and shows the window.
    void ShowFirstTime();
    // Switches to the view of `kind` with its menu; `caption` non-empty also sets the
    // title. False (nothing changes) for a kind whose view does not exist.
    bool SwitchView(int kind, const std::string& caption = {});
    int ViewKind() const { return kind_; }

    QAction* Command(int id) const { return actions_.at(id); }
    const QList<QMenu*>& Menus(int menuId) const { return menus_.at(menuId); }
    CViewAuswahl* SelectionView() const { return selection_; }
    SheetEditorView* SheetEditor() const { return sheetEditor_; }
    CViewAuswertung* EvaluationView() const { return evaluation_; }
    QToolBar* ToolBar() const { return toolBar_; }

    // 32773: copies the working copy back; false when that failed.
    bool Save();
    // Whether the close procedure has ended the program's work (store closed).
    bool HasEnded() const { return ended_; }

public slots:
    // A second start asked for this window.
    void BringToFront();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void WireCommands();
    void Wire(int id, const std::function<void()>& handler);
    void LoadMenu(int menuId);
    void ShowAbout();
    // The commands of the selection view that depend on its selection.
    void UpdateSelectionCommands();
    // Opens the sheet editor on a sheet of the current lot (-1: a new sheet).
    void OpenSheetEditor(int32_t sheetId);
    // Switches to the evaluation of the current lot.
    void OpenEvaluation();
    // The menu commands of the evaluation view.
    void WireEvaluationCommands();
    void UpdateEvaluationChecks();
    // The menu commands that only the sheet editor handles.
    void UpdateSheetCommands();

    CStratanaDoc& doc_;
    ReportPrinter printer_; // shared by the views' print commands
    CommandActions actions_;
    std::map<int, QList<QMenu*>> menus_;
    QToolBar* toolBar_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    CViewAuswahl* selection_ = nullptr;
    SheetEditorView* sheetEditor_ = nullptr;
    CViewAuswertung* evaluation_ = nullptr;
    std::map<int, QWidget*> views_;
    int kind_ = Selection;
    bool shown_ = false;
    bool ended_ = false;
};

// Switches the main frame's view (see CMainFrame::SwitchView) under the wait cursor.
void SwitchView(int kind, const std::string& caption = {});
