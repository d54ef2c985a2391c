#pragma once

#include "lists/ValueListKinds.h"

#include <cstdint>
#include <string>

class CDb;

// Where an entry of a list is referred to. `used` with empty lines and no refusal after an
// engine error (shown): the entry is then treated as used, so that nothing is deleted.
struct ListUse {
    bool used = false;
    // The two information lines of the address, device and counter-pole dialogs.
    std::string line1, line2;
    // The message that refuses the deletion of a used entry.
    std::string refusal;
};

ListUse FindListUse(CDb& db, ListKind kind, int16_t id);

// The message that refuses a change of a used lateral-position scheme.
std::string SchemeChangeRefusal();
