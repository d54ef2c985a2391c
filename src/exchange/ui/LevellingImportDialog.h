#pragma once

#include <cstdint>

class CDb;
class Prompter;
class QWidget;

// "Nivellement importieren" for a lot: the dialog "Liste der Ebenen" (codes of the eight
// surfaces, the survey files, their statistics), then the new sheet and its rows. True when
// a sheet was made; it is then the store's current sheet.
bool RunLevellingImport(CDb& db, Prompter& prompter, int32_t lotId, QWidget* parent);
