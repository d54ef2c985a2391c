#pragma once

#include "app/MainMenus.h"

class CDb;

// The four print options of the menus "Extras" are columns of the defaults row in memory:
// "Ausdruck ohne Kopf" Aufm_AG, "Ausdruck ohne AG/AN" Aufm_AN, "Ausdruck ohne Aufgestellt AN"
// Ausw_AN, "Ausdruck ohne Geprüft AG" Ausw_AG. They reach the database when the row is
// written by the default settings.

// Checks the four menu entries as the row says.
void ShowPrintOptionChecks(const CommandActions& actions, const CDb& db);
// Switches the four entries on: toggling one changes its column in the row, and every menu
// checks them again as the row says before it opens (the row is read anew after a save).
void ConnectPrintOptionToggles(const CommandActions& actions,
                               const std::map<int, QList<QMenu*>>& menus, CDb& db);
