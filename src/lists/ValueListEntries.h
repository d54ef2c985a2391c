#pragma once

#include "lists/ValueListKinds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CDb;

// One entry of a list dialog's copy: the key, the texts of the edit fields (as shown, so a
// blank text appears as "<leer>" where the list does that) and, for test regulations,
// whether the user defined it.
struct ListEntry {
    int16_t id = 0;
    std::vector<std::string> texts;
    bool ownDefinition = true;

    bool operator==(const ListEntry&) const = default;
};

// Every row of the list's table in the dialog's sort order; nullopt after an engine error,
// which has been shown.
std::optional<std::vector<ListEntry>> LoadListEntries(CDb& db, ListKind kind);

// Writes the copy back in one transaction: rows whose key is in the copy take its texts,
// the other rows are deleted, entries without a row are inserted. Sets the store's modified
// flag when a row changed. False after an engine error (shown; nothing is written).
bool WriteListEntries(CDb& db, ListKind kind, const std::vector<ListEntry>& entries);

// The smallest key, from the list's first key on, that no entry of the copy uses.
int16_t NewEntryKey(ListKind kind, const std::vector<ListEntry>& entries);
