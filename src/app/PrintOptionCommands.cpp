/*
 * Keeps the four print-option check marks of the menus in step with boolean flags held in the
 * defaults row. The table kToggles pairs each command id with a member pointer into PrintOptions.
 * Reading decodes the row into options and sets the checks. Toggling decodes the row, changes one
 * member and stores all options back.
 */
#include "app/PrintOptionCommands.h"

#include "persistence/CDb.h"
#include "reports/PrintOptions.h"

#include <utility>

namespace {

using Option = bool PrintOptions::*;
// Each id must be a key of the actions map: at() throws for a missing one.
const std::pair<int, Option> kToggles[] = {
    {cmd::PrintWithoutHeader, &PrintOptions::sheetWithoutHeader},
    {cmd::PrintWithoutParties, &PrintOptions::sheetWithoutSignatures},
    {cmd::PrintWithoutContractor, &PrintOptions::withoutPreparedByContractor},
    {cmd::PrintWithoutClient, &PrintOptions::withoutCheckedByClient},
};

} // namespace

void ShowPrintOptionChecks(const CommandActions& actions, const CDb& db) {
    const PrintOptions options = PrintOptionsFromDefaults(db.defaults.row);
    for (const auto& [id, option] : kToggles)
        actions.at(id)->setChecked(options.*option);
}

void ConnectPrintOptionToggles(const CommandActions& actions,
                               const std::map<int, QList<QMenu*>>& menus, CDb& db) {
    for (const auto& [id, option] : kToggles) {
        QAction* action = actions.at(id);
        action->setEnabled(true);
        // The row is decoded afresh on each toggle, so flags changed elsewhere since the last
        // toggle are kept. The member pointer is captured by copy because the structured binding
        // cannot be captured directly.
        QObject::connect(action, &QAction::toggled, action, [&db, option = option](bool on) {
            PrintOptions options = PrintOptionsFromDefaults(db.defaults.row);
            options.*option = on;
            StorePrintOptions(options, db.defaults.row);
        });
    }
    // setChecked in ShowPrintOptionChecks fires toggled only when a check changes, and the lambda
    // then stores the value the row already holds.
    for (const auto& [menuId, topMenus] : menus)
        for (QMenu* menu : topMenus)
            QObject::connect(menu, &QMenu::aboutToShow, menu,
                             [&actions, &db] { ShowPrintOptionChecks(actions, db); });
    ShowPrintOptionChecks(actions, db);
}
