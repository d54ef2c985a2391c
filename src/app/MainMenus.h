#pragma once

#include <QAction>
#include <QList>
#include <QMenu>
#include <map>

// Command numbers of the main frame's menus and accelerators.
namespace cmd {
enum : int {
    Save = 32773,
    ExportProject = 32803,
    ImportProject = 32804,
    ImportLevelling = 32821,
    Print = 57607,
    PrintPreview = 57609,
    PrintSetup = 57606,
    Exit = 57665,
    Evaluation = 32814,
    SlopeEvaluation = 16959,
    ResetLayout = 32827,
    ToolBar = 59392,
    StatusBar = 59393,
    Clients = 32793,
    Contractors = 32772,
    ZtvT = 32783,
    ZtvAsphalt = 32791,
    Tpd = 32785,
    LateralPositions = 32777,
    DeviceTypes = 32787,
    CounterPoles = 32789,
    MeasuringMethods = 32806,
    QsNumbers = 32797,
    Places = 32809,
    Defaults = 32795,
    About = 57664,
    MainMenu = 32771,
    EvaluationRemarks = 32801,
    PlaceDate = 32799,
    WholeRange = 32784,
    BillingRange = 32786,
    Compensation = 32798,
    Deduction = 32800,
    PrintWithoutContractor = 32807,
    PrintWithoutClient = 32808,
    MarkProblems = 32802,
    ExcelFile = 32811,
    WorkbookFile = 32832,
    Clipboard = 32823,
    PrintWithoutHeader = 32790,
    PrintWithoutParties = 32805,
    Profile = 32830,
    PrintProfile = 32831,
    PresetStation = 32792,
    PresetLateralPosition = 32794,
    MarkProblemsKey = 32775,
    ShadingKey = 32776,
    // Alt with "-" issues 32777; it has an action of its own so that the menu item
    // "&Lage zur Achse..." shows no shortcut.
    LateralPositionsKey = -32777,
};
} // namespace cmd

// One action per command number, shared by the menus of every view kind.
using CommandActions = std::map<int, QAction*>;

// Creates every command's action (text, shortcut, status and tool tips) as children of
// `owner`; all start disabled.
CommandActions CreateCommandActions(QObject* owner);

// The top-level menus of menu 128 (selection view), 129 (evaluation view) or 130
// (measurement-sheet view), built from the shared actions.
QList<QMenu*> BuildMenu(int menuId, const CommandActions& actions, QWidget* parent);
