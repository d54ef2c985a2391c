#pragma once

#include "persistence/ValueListRecords.h" // kLeer

#include <cstdint>
#include <string>
#include <vector>

// The shared value lists that the menu "&Wertelisten" edits, one dialog each.
enum class ListKind {
    Clients,
    Contractors,
    DeviceTypes,
    CounterPoles,
    LateralPositions,
    MeasuringMethods,
    Places,
    QsNumbers,
    TestRegulations,
    AsphaltEditions,
    BaseCourseEditions,
};

// What differs between the lists.
struct ListTraits {
    // Number of edit fields (texts of an entry).
    int fieldCount = 1;
    // The address and device dialogs: "Neu" appends an entry at once, the use check runs
    // before the question of "Löschen".
    bool addressStyle = false;
    // The shown entry's use is checked on every move: an entry in use shows two information
    // lines and cannot be edited or deleted.
    bool showsUse = false;
    // The field (0-based) whose blank text " " is shown as "<leer>"; -1 for none.
    int blankShownAsLeer = -1;
    // The first and second fields are compared for duplicates; address and device lists
    // compare the first three.
    int comparedFields = 1;
    // Smallest key a new entry gets.
    int16_t firstKey = 0;
    // Entries with these texts in field 0 cannot be edited or deleted.
    std::vector<std::string> protectedNames;
    // Supplied entries (not the user's own definitions) cannot be edited or deleted.
    bool suppliedLocked = false;
    // "Neue Kopie erstellen" instead of "Neu": the new entry starts as a copy of the shown one.
    bool newIsCopy = false;
    // Shown when the first field is empty.
    std::string emptyMessage;
};

const ListTraits& Traits(ListKind kind);

// Messages of the list dialogs.
inline constexpr char kDuplicateEntryMessage[] =
    "Dieser Eintrag ist bereits in der Datenbank vorhanden!\n";
inline constexpr char kDeleteQuestion[] = "Wollen Sie den Datensatz wirklich löschen?\n";

// A lateral-position scheme as it is stored: the positions trimmed and joined with " ; ".
std::string NormaliseLzaText(const std::string& text);
