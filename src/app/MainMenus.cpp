/*
 * Describes every menu command once in a table and each view's menu bar as a tree of entries, then
 * turns both into Qt objects. CreateCommandActions makes one QAction per table row, keyed by its
 * command number. BuildMenu then picks the tree for a menu number and lays those shared actions
 * into new QMenus, so one action can sit in several menus and its enabled and checked state shows
 * in all of them. The actions must exist before any menu is built, because Fill looks every
 * command up with at.
 */
#include "app/MainMenus.h"

#include <stdexcept>
#include <string>

#include <QKeySequence>
#include <vector>

namespace {

// One row of the command table; the tips stay null when a command has none, and checked is only
// set in rows that are also checkable.
struct CommandDefinition {
    int id;
    const char* text;
    QKeySequence shortcut;
    const char* statusTip = nullptr; // the line in the status bar
    const char* toolTip = nullptr;
    bool checkable = false;
    bool checked = false;
};

// Built on the first call and kept for the program's life; its order is the order in which actions
// are created. Qt menus draw the part of a text after a tab in the shortcut column, but only the
// shortcut field binds a key, so MarkProblems displays Alt+Shift+F while that key belongs to
// MarkProblemsKey.
const std::vector<CommandDefinition>& Commands() {
    static const std::vector<CommandDefinition> commands = {
        {cmd::Save, "S&peichern\tStrg+S", QKeySequence(Qt::CTRL | Qt::Key_S),
         "Speichert alle Daten. ", "Speichern"},
        {cmd::ExportProject, "Baumaßnahme e&xportieren...", {}},
        {cmd::ImportProject, "Baumaßnahme &importieren...", {}},
        {cmd::ImportLevelling, "Nivellement im&portieren", {}},
        {cmd::Print, "&Drucken...\tStrg+P", QKeySequence(Qt::CTRL | Qt::Key_P), nullptr, "Drucken"},
        {cmd::PrintPreview, "Sei&tenansicht", {}},
        {cmd::PrintSetup, "Drucker&einrichtung...", {}},
        {cmd::Exit,
         "&Beenden",
         {},
         "Verlässt die Anwendung; fragt, ob Daten gespeichert werden sollen.",
         "Beenden"},
        {cmd::Evaluation, "Auswertung der Dickenmessung", {}},
        {cmd::SlopeEvaluation, "Auswertung der Quer- und Längsneigung", {}},
        {cmd::ResetLayout, "Layout zurücksetzen", {}},
        {cmd::ToolBar, "&Symbolleiste", {}, nullptr, nullptr, true, true},
        {cmd::StatusBar, "S&tatusleiste", {}, nullptr, nullptr, true, true},
        {cmd::Clients,
         "Auftrag&geber...",
         {},
         "Auftraggeber bearbeiten",
         "Auftraggeber bearbeiten"},
        {cmd::Contractors,
         "Auftrag&nehmer...",
         {},
         "Auftragnehmer bearbeiten",
         "Auftragnehmer bearbeiten"},
        {cmd::ZtvT, "ZTV&T...", {}, "ZTVT Vorschriften bearbeiten"},
        {cmd::ZtvAsphalt,
         "ZTV &Asphalt, LW, BEA",
         {},
         "ZTV Asphalt, LW, BEA Vorschriften bearbeiten"},
        {cmd::Tpd, "&TPD...", {}, "TPD Vorschriften bearbeiden"},
        {cmd::LateralPositions, "&Lage zur Achse...", {}},
        {cmd::DeviceTypes, "&Gerätetyp...", {}},
        {cmd::CounterPoles, "Gegen&pol...", {}},
        {cmd::MeasuringMethods, "&Messmethode...", {}},
        {cmd::QsNumbers, "&QS-Nr...", {}, "Qualitätssicherungs-Nummern bearbeiten"},
        {cmd::Places,
         "&Ortsbezeichnung Aufmaßblatt",
         {},
         "Ortsbezeichnungen für Aufmaßblätter bearbeiten"},
        {cmd::Defaults,
         "&Standardwerte vorgeben...",
         {},
         "Standardwerte für Auswertungen vorgeben"},
        {cmd::About, "Inf&o über Stratana...", {}, nullptr, "Info"},
        {cmd::MainMenu, "&Hauptmenü", {}},
        {cmd::EvaluationRemarks, "Bemerkungen", {}},
        {cmd::PlaceDate, "Ort, Datum", {}},
        {cmd::WholeRange, "Gesamter Bereich", {}, nullptr, nullptr, true, true},
        {cmd::BillingRange, "Auswahl eines Abrechnungsbereichs...", {}, nullptr, nullptr, true},
        {cmd::Compensation, "Mehr-, Minderdicken Ausgleichsberechnung", {}},
        {cmd::Deduction, "Abzugsberechnung", {}},
        {cmd::PrintWithoutContractor, "Ausdruck ohne Aufgestellt AN", {}, nullptr, nullptr, true},
        {cmd::PrintWithoutClient, "Ausdruck ohne Geprüft AG", {}, nullptr, nullptr, true},
        {cmd::MarkProblems,
         "Problemwerte farblich markieren\tAlt+Shift+F",
         {},
         nullptr,
         nullptr,
         true},
        {cmd::Profile,
         "&Dickenprofil",
         {},
         "Zeigt die Dicken entlang der Straße als Bild statt der Tabelle",
         nullptr,
         true},
        {cmd::PrintProfile,
         "Dickenprofil drucken",
         {},
         "Druckt das Dickenprofil als letzte Seite der Auswertung",
         nullptr,
         true},
        {cmd::ExcelFile, "Textdatei für MS-Excel erstellen", {}},
        {cmd::WorkbookFile, "Als Excel-Arbeitsmappe speichern (.xlsx)...", {}},
        {cmd::Clipboard, "Daten in die Zwischenablage Kopieren", {}},
        {cmd::PrintWithoutHeader, "Ausdruck ohne Kopf", {}, nullptr, nullptr, true},
        {cmd::PrintWithoutParties, "Ausdruck ohne AG/AN", {}, nullptr, nullptr, true},
        {cmd::PresetStation, "Vorgabe \"Station\"", {}, nullptr, nullptr, true},
        {cmd::PresetLateralPosition,
         "Vorgabe \"Lage zur Achse\"",
         {},
         nullptr,
         nullptr,
         true,
         true},
        // Accelerators without a menu item of their own.
        {cmd::MarkProblemsKey, "", QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_F)},
        {cmd::ShadingKey, "", QKeySequence(Qt::ALT | Qt::Key_Plus)},
        {cmd::LateralPositionsKey, "", QKeySequence(Qt::ALT | Qt::Key_Minus)},
    };
    return commands;
}

// An entry of a menu: a command, a separator (id 0) or a sub-popup with its entries.
struct MenuEntry {
    // Being implicit lets {Save} inside a list become a command entry, while {} or the default
    // gives id 0, the separator.
    MenuEntry(int command = 0) : id(command) {}
    // A popup keeps id 0, but Fill checks popup first, so it is never taken for a separator.
    MenuEntry(const char* title, std::vector<MenuEntry> items)
        : popup(title), entries(std::move(items)) {}

    int id = 0;
    const char* popup = nullptr;
    std::vector<MenuEntry> entries;
};

MenuEntry Popup(const char* title, std::vector<MenuEntry> entries) {
    return MenuEntry(title, std::move(entries));
}

// Null popup and id 0, which Fill turns into addSeparator.
const MenuEntry kSeparator{};

// BuildMenu uses only the title and entries of each top-level entry, so every top-level entry here
// is a Popup.
std::vector<MenuEntry> Menu128() {
    using namespace cmd;
    return {
        Popup("&Datei", {{Save},
                         kSeparator,
                         {ExportProject},
                         {ImportProject},
                         {ImportLevelling},
                         kSeparator,
                         {Print},
                         {PrintPreview},
                         {PrintSetup},
                         kSeparator,
                         {Exit}}),
        Popup("&Ansicht", {{Evaluation},
                           {SlopeEvaluation},
                           kSeparator,
                           {ResetLayout},
                           kSeparator,
                           {ToolBar},
                           {StatusBar}}),
        Popup("&Wertelisten",
              {{Clients},
               {Contractors},
               kSeparator,
               Popup("&Vorschriften", {{ZtvT}, {ZtvAsphalt}, {Tpd}}),
               {LateralPositions},
               Popup("&Messgerät", {{DeviceTypes}, {CounterPoles}, {MeasuringMethods}}),
               {QsNumbers},
               {Places}}),
        Popup("&Optionen", {{Defaults}}),
        Popup("&?", {{About}}),
    };
}

// Shared start of menus 129 and 130, in the order File, View; Menu129 indexes menus[1] as View, so
// that order must stay.
std::vector<MenuEntry> FileAndViewMenus() {
    using namespace cmd;
    return {
        Popup("&Datei",
              {{Save}, kSeparator, {Print}, {PrintPreview}, {PrintSetup}, kSeparator, {Exit}}),
        Popup("&Ansicht", {{MainMenu}, kSeparator, {ToolBar}, {StatusBar}}),
    };
}

std::vector<MenuEntry> Menu129() {
    using namespace cmd;
    auto menus = FileAndViewMenus();
    // The evaluation view shows its table or the thickness profile.
    menus[1].entries.insert(menus[1].entries.begin() + 1, {kSeparator, {Profile}});
    // Appended after View, so the evaluation menu bar reads Datei, Ansicht, Einfügen,
    // Bereichsauswahl, Extras, ?.
    menus.push_back(Popup("Einfügen", {{EvaluationRemarks}, {PlaceDate}}));
    // Both range commands are checkable; only WholeRange starts checked in the table.
    menus.push_back(Popup("Bereichsauswahl", {{WholeRange}, {BillingRange}}));
    menus.push_back(Popup("Extras", {{Compensation},
                                     {Deduction},
                                     kSeparator,
                                     {PrintWithoutContractor},
                                     {PrintWithoutClient},
                                     {PrintProfile},
                                     {MarkProblems},
                                     kSeparator,
                                     {ExcelFile},
                                     {WorkbookFile},
                                     {Clipboard}}));
    menus.push_back(Popup("&?", {{About}}));
    return menus;
}

// The measurement-sheet menu bar: Datei, Ansicht without the Profile entry, Extras and ?.
std::vector<MenuEntry> Menu130() {
    using namespace cmd;
    auto menus = FileAndViewMenus();
    menus.push_back(Popup("Extras", {{PrintWithoutHeader},
                                     {PrintWithoutParties},
                                     kSeparator,
                                     {PresetStation},
                                     {PresetLateralPosition}}));
    menus.push_back(Popup("&?", {{About}}));
    return menus;
}

// Recurses into sub-popups, adds a separator for id 0 and otherwise the shared action; at throws
// std::out_of_range for a number without a row in Commands().
void Fill(QMenu* menu, const std::vector<MenuEntry>& entries, const CommandActions& actions) {
    for (const auto& entry : entries) {
        if (entry.popup) {
            QMenu* sub = menu->addMenu(QString::fromUtf8(entry.popup));
            Fill(sub, entry.entries, actions);
        } else if (entry.id == 0) {
            menu->addSeparator();
        } else {
            menu->addAction(actions.at(entry.id));
        }
    }
}

} // namespace

// Each action is named "command<id>" and carries its number as data, so Save gets "command32773"
// and data 32773; every action stays disabled until other code enables it.
CommandActions CreateCommandActions(QObject* owner) {
    CommandActions actions;
    for (const auto& command : Commands()) {
        auto* action = new QAction(QString::fromUtf8(command.text), owner);
        action->setObjectName(QStringLiteral("command%1").arg(command.id));
        action->setData(command.id);
        if (!command.shortcut.isEmpty())
            action->setShortcut(command.shortcut);
        if (command.statusTip)
            action->setStatusTip(QString::fromUtf8(command.statusTip));
        if (command.toolTip)
            action->setToolTip(QString::fromUtf8(command.toolTip));
        action->setCheckable(command.checkable);
        action->setChecked(command.checked);
        action->setEnabled(false);
        // Two commands under one number would leave one of them without an action.
        if (!actions.emplace(command.id, action).second)
            throw std::logic_error("command number " + std::to_string(command.id) + " twice");
    }
    return actions;
}

// Any number other than 129 or 130 yields menu 128. Each call makes new QMenus owned by parent,
// named "menu<id>_<index>" with index counted from 0, so the third menu of 129, Einfügen, is
// "menu129_2".
QList<QMenu*> BuildMenu(int menuId, const CommandActions& actions, QWidget* parent) {
    const auto entries = menuId == 129 ? Menu129() : menuId == 130 ? Menu130() : Menu128();
    QList<QMenu*> menus;
    for (const auto& entry : entries) {
        auto* menu = new QMenu(QString::fromUtf8(entry.popup), parent);
        menu->setObjectName(QStringLiteral("menu%1_%2").arg(menuId).arg(menus.size()));
        Fill(menu, entry.entries, actions);
        menus.push_back(menu);
    }
    return menus;
}
