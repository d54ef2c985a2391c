#pragma once

#include "base/Prompter.h"
#include "lists/ValueListKinds.h"

#include <QString>

class CDb;
class QWidget;

// The window title of a list's dialog.
QString ValueListTitle(ListKind kind);

// Opens the modal dialog of the list; true when it was closed with OK (the list may have
// changed). Nothing opens when the list cannot be read (the engine error has been shown).
bool EditValueList(ListKind kind, CDb& db, Prompter& prompter, QWidget* parent);
