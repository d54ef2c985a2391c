#pragma once

#include "base/Prompter.h"
#include "lists/ValueListEntries.h"
#include "lists/ValueListUses.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class CDb;

// Which controls of a list dialog are enabled.
struct ListButtons {
    bool first = false;
    bool previous = false;
    bool next = false;
    bool last = false;
    bool remove = false;
    bool fieldsEditable = true;
};

// The logic of a value-list dialog: a copy of the whole list, the entry shown in the edit
// fields and the operations of the dialog's buttons. The current index equals the number of
// entries while a new entry is being typed.
class ValueListEditor {
public:
    using UseCheck = std::function<ListUse(int16_t id)>;

    // Shows entry 0, or starts a new entry when the list is empty.
    ValueListEditor(ListKind kind, std::vector<ListEntry> entries, UseCheck uses,
                    Prompter& prompter);

    ListKind Kind() const { return kind_; }
    const std::vector<ListEntry>& Entries() const { return entries_; }
    int Current() const { return current_; }
    bool AtNewEntry() const { return current_ == static_cast<int>(entries_.size()); }
    // The texts of the edit fields.
    const std::vector<std::string>& Fields() const { return fields_; }
    // The use of the shown entry (lists that show it; otherwise never used).
    const ListUse& ShownUse() const { return shownUse_; }
    ListButtons Buttons() const;
    // The last validation refused the shown entry for its empty first field (the dialog
    // puts the focus there).
    bool EmptyFieldRefused() const { return emptyFieldRefused_; }

    // The texts as the user typed them; they reach the list when the field is left or the
    // next operation runs.
    void SetFields(std::vector<std::string> texts);
    // Leaving an edit field: at the new-entry position a typed text appends a new entry
    // with the smallest free key, otherwise the shown entry takes the texts. A lateral-
    // position scheme is normalised first, and a change of a used scheme is refused.
    void LeaveField();

    // Validates the shown entry first (unless `validate` is false); stays when that fails
    // or when `index` is outside the list.
    bool GoTo(int index, bool validate = true);
    bool First() { return GoTo(0); }
    bool Previous() { return GoTo(current_ - 1); }
    bool Next() { return GoTo(current_ + 1); }
    bool Last() { return GoTo(static_cast<int>(entries_.size()) - 1); }
    // "Neu": validates, then starts a new entry (address and device lists append it at once;
    // the regulation editions start it as a copy of the shown one, " Kopie" behind its name).
    bool New();
    // "Löschen": the use check and the question in the list's order; true when removed.
    bool Delete();
    // "OK": true when the shown entry is valid and the copy may be written back. An entry
    // that "Neu" appended and that is still blank is dropped first.
    bool Accept();

private:
    bool Validate();
    void StoreFields();
    void Show(int index);
    void StartNewEntry();
    bool IsProtected(const ListEntry& entry) const;
    bool ShownIsLocked() const;
    std::vector<std::string> BlankFields() const;

    ListKind kind_;
    const ListTraits& traits_;
    std::vector<ListEntry> entries_;
    UseCheck uses_;
    Prompter& prompter_;
    int current_ = 0;
    std::vector<std::string> fields_;
    bool dirty_ = false;
    bool emptyFieldRefused_ = false;
    ListUse shownUse_;
    int appendedBlank_ = -1; // the entry "Neu" appended in an address list, while shown
};

// Loads the list and binds the use checks to the store; nullopt after an engine error.
std::optional<ValueListEditor> OpenListEditor(CDb& db, ListKind kind, Prompter& prompter);

// "OK": validates the shown entry and writes the copy back; false keeps the dialog open.
bool ConfirmList(CDb& db, ValueListEditor& editor);
