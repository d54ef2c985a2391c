/*
 * Drives a value-list dialog over an in-memory copy of the list. The constructor pads every entry
 * to the list's field count and shows the first entry. SetFields only marks typed texts dirty, and
 * StoreFields moves them into the copy before any move, New, Delete or Accept acts on it. Validate
 * refuses an empty first field or a duplicate among the compared fields, and GoTo, New and Accept
 * depend on it. Locking comes from the list's traits and from the use check that Show caches.
 */
#include "lists/ValueListEditor.h"

#include <algorithm>

ValueListEditor::ValueListEditor(ListKind kind, std::vector<ListEntry> entries, UseCheck uses,
                                 Prompter& prompter)
    : kind_(kind), traits_(Traits(kind)), entries_(std::move(entries)), uses_(std::move(uses)),
      prompter_(prompter) {
    // Padding every entry to fieldCount lets later code index texts[0] and run std::equal over
    // comparedFields within each vector.
    for (auto& entry : entries_)
        entry.texts.resize(static_cast<size_t>(traits_.fieldCount));
    if (entries_.empty())
        StartNewEntry();
    else
        Show(0);
}

ListButtons ValueListEditor::Buttons() const {
    const int lastIndex = static_cast<int>(entries_.size()) - 1;
    const bool locked = ShownIsLocked();
    ListButtons buttons;
    // With three entries and current_ at 3 (the new-entry position), next and last are off because
    // 3 < 2 fails, while first and previous are on. With an empty list, lastIndex is -1 and
    // current_ is 0, so every move is off.
    buttons.first = buttons.previous = current_ > 0;
    buttons.next = buttons.last = current_ < lastIndex;
    buttons.remove = !AtNewEntry() && !locked;
    buttons.fieldsEditable = !locked;
    return buttons;
}

void ValueListEditor::SetFields(std::vector<std::string> texts) {
    texts.resize(static_cast<size_t>(traits_.fieldCount));
    // Equal texts leave dirty_ as it is, so sending unchanged fields again does not mark the
    // entry.
    if (texts == fields_)
        return;
    fields_ = std::move(texts);
    dirty_ = true;
}

void ValueListEditor::LeaveField() {
    StoreFields();
}

// Only what the user typed is stored: an untouched new entry (the counter-poles show
// "<leer>" there) adds nothing.
void ValueListEditor::StoreFields() {
    // dirty_ is cleared before anything else, so each typed change is stored or refused once. A
    // refusal puts the entry's stored texts back into fields_.
    if (!dirty_)
        return;
    dirty_ = false;
    if (kind_ == ListKind::LateralPositions)
        fields_[0] = NormaliseLzaText(fields_[0]);
    if (AtNewEntry()) {
        // The entry is appended only if some text is non-empty. current_ already equals the
        // appended entry's index, so it becomes the shown entry without a call to Show, and
        // shownUse_ stays empty.
        if (std::ranges::any_of(fields_, [](const std::string& t) { return !t.empty(); }))
            entries_.push_back({NewEntryKey(kind_, entries_), fields_, true});
        return;
    }
    ListEntry& entry = entries_[static_cast<size_t>(current_)];
    // A locked entry quietly takes back its stored texts, and so does an unchanged one.
    if (ShownIsLocked() || fields_ == entry.texts) {
        fields_ = entry.texts;
        return;
    }
    // A lateral-position scheme that the use check reports as used keeps its old texts, and the
    // user sees the refusal.
    if (kind_ == ListKind::LateralPositions && uses_(entry.id).used) {
        prompter_.Show(SchemeChangeRefusal(), MessageIcon::Warning);
        fields_ = entry.texts;
        return;
    }
    entry.texts = fields_;
}

bool ValueListEditor::Validate() {
    StoreFields();
    // The flag is reset on each call, so it only describes the latest validation.
    emptyFieldRefused_ = false;
    if (AtNewEntry() || ShownIsLocked())
        return true;
    const ListEntry& shown = entries_[static_cast<size_t>(current_)];
    if (shown.texts[0].empty()) {
        prompter_.Show(traits_.emptyMessage, MessageIcon::Warning);
        emptyFieldRefused_ = true;
        return false;
    }
    const auto compared = static_cast<size_t>(traits_.comparedFields);
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (static_cast<int>(i) == current_)
            continue;
        // Only the first comparedFields texts are compared. A device type that matches another in
        // type, name and last calibration is a duplicate even when its note differs.
        if (std::equal(shown.texts.begin(), shown.texts.begin() + compared,
                       entries_[i].texts.begin())) {
            prompter_.Show(kDuplicateEntryMessage, MessageIcon::Warning);
            return false;
        }
    }
    return true;
}

bool ValueListEditor::GoTo(int index, bool validate) {
    if (validate) {
        if (!Validate())
            return false;
    } else {
        StoreFields();
    }
    // The bounds check runs after storing. Previous at index 0 therefore keeps the typed texts but
    // returns false and stays.
    if (index < 0 || index >= static_cast<int>(entries_.size()))
        return false;
    Show(index);
    return true;
}

bool ValueListEditor::New() {
    if (!Validate())
        return false;
    if (traits_.addressStyle) {
        entries_.push_back({NewEntryKey(kind_, entries_), BlankFields(), true});
        // appendedBlank_ is set after Show because Show resets it to -1.
        Show(static_cast<int>(entries_.size()) - 1);
        appendedBlank_ = current_;
    } else if (traits_.newIsCopy && fields_ != BlankFields()) {
        // The copy is the user's own edition; it joins the list when its row is left.
        std::vector<std::string> copy = fields_;
        // The suffix makes the copy differ from its source in a compared field. It is assigned
        // after StartNewEntry, which would otherwise blank the fields again.
        copy[0] += " Kopie";
        StartNewEntry();
        fields_ = std::move(copy);
        dirty_ = true;
    } else {
        StartNewEntry();
    }
    return true;
}

bool ValueListEditor::Delete() {
    // remove is off at the new-entry position and for locked entries, so index current_ is a real
    // entry below.
    if (!Buttons().remove)
        return false;
    const int16_t id = entries_[static_cast<size_t>(current_)].id;
    auto refused = [this, id] {
        const ListUse use = uses_(id);
        if (use.used && !use.refusal.empty())
            prompter_.Show(use.refusal, MessageIcon::Warning);
        return use.used;
    };
    // Address-style lists check use before asking the question, and the other lists check only
    // after a Yes. In both orders a used entry is kept.
    if (traits_.addressStyle && refused())
        return false;
    if (prompter_.Show(kDeleteQuestion, MessageIcon::Question, MessageButtons::YesNoCancel) !=
        MessageAnswer::Yes)
        return false;
    if (!traits_.addressStyle && refused())
        return false;
    entries_.erase(entries_.begin() + current_);
    // After the erase, the same index holds the following entry. Erasing the last of three at
    // index 2 shows index 1, and an emptied list goes to the new-entry position.
    if (entries_.empty())
        StartNewEntry();
    else
        Show(std::min(current_, static_cast<int>(entries_.size()) - 1));
    return true;
}

bool ValueListEditor::Accept() {
    StoreFields();
    // The blank entry is dropped only while the entry that New appended is still shown, because
    // any other Show resets appendedBlank_, and only if all of its texts are empty. Validate then
    // checks whatever is shown afterwards.
    const bool blank = current_ == appendedBlank_ && !AtNewEntry() &&
                       std::ranges::all_of(entries_[static_cast<size_t>(current_)].texts,
                                           [](const std::string& t) { return t.empty(); });
    if (blank) {
        entries_.erase(entries_.begin() + current_);
        if (entries_.empty())
            StartNewEntry();
        else
            Show(std::min(current_, static_cast<int>(entries_.size()) - 1));
    }
    return Validate();
}

void ValueListEditor::Show(int index) {
    current_ = index;
    appendedBlank_ = -1;
    const ListEntry& entry = entries_[static_cast<size_t>(index)];
    fields_ = entry.texts;
    dirty_ = false;
    // The use is fetched once per move and kept for ShownIsLocked and Buttons. Lists without
    // showsUse get an empty use, so use never locks them.
    shownUse_ = traits_.showsUse ? uses_(entry.id) : ListUse{};
}

void ValueListEditor::StartNewEntry() {
    current_ = static_cast<int>(entries_.size());
    fields_ = BlankFields();
    if (kind_ == ListKind::CounterPoles)
        fields_[0] = kLeer;
    dirty_ = false;
    shownUse_ = {};
}

bool ValueListEditor::IsProtected(const ListEntry& entry) const {
    if (traits_.suppliedLocked && !entry.ownDefinition)
        return true;
    return std::ranges::find(traits_.protectedNames, entry.texts[0]) !=
           traits_.protectedNames.end();
}

bool ValueListEditor::ShownIsLocked() const {
    // The new-entry position has no stored entry and is never locked.
    if (current_ < 0 || AtNewEntry())
        return false;
    return IsProtected(entries_[static_cast<size_t>(current_)]) || shownUse_.used;
}

std::vector<std::string> ValueListEditor::BlankFields() const {
    return std::vector<std::string>(static_cast<size_t>(traits_.fieldCount));
}

// The use check keeps a reference to db, so the store must outlive the editor.
std::optional<ValueListEditor> OpenListEditor(CDb& db, ListKind kind, Prompter& prompter) {
    auto entries = LoadListEntries(db, kind);
    if (!entries)
        return std::nullopt;
    return ValueListEditor(
        kind, std::move(*entries), [&db, kind](int16_t id) { return FindListUse(db, kind, id); },
        prompter);
}

bool ConfirmList(CDb& db, ValueListEditor& editor) {
    // Accept runs first, and a false from it skips the write.
    return editor.Accept() && WriteListEntries(db, editor.Kind(), editor.Entries());
}
