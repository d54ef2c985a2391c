#pragma once

#include "base/Prompter.h"

#include <memory>
#include <new>
#include <utility>
#include <vector>

// "Es ist nicht genug Arbeitsspeicher vorhanden! ..." (warning): a list could not take a
// new element.
void ShowElementNotAdded(Prompter& prompter);

namespace record_list {

// Runs `append`; when it runs out of memory the warning is shown and false returned. The
// appends used here leave the list unchanged when they throw.
template <class Append> bool AddOrWarn(Prompter& prompter, Append&& append) {
    try {
        append();
        return true;
    } catch (const std::bad_alloc&) {
        ShowElementNotAdded(prompter);
        return false;
    }
}

} // namespace record_list

// A list that owns its elements through pointers: an element keeps its address while the
// list grows, and clearing the list deletes the elements.
template <class T> class OwningList {
public:
    explicit OwningList(Prompter& prompter) : prompter_(&prompter) {}

    // Appends a copy of the record; false (after the warning) when no element can be made.
    bool Add(const T& record) {
        return record_list::AddOrWarn(*prompter_, [&] {
            auto element = std::make_unique<T>(record);
            items_.push_back(std::move(element));
        });
    }
    int Count() const { return static_cast<int>(items_.size()); }
    // Null for an index outside the list.
    T* Get(int index) {
        return InRange(index) ? items_[static_cast<size_t>(index)].get() : nullptr;
    }
    const T* Get(int index) const {
        return InRange(index) ? items_[static_cast<size_t>(index)].get() : nullptr;
    }
    void Clear() { items_.clear(); }

    template <class F> void ForEach(F&& visit) {
        for (auto& item : items_)
            visit(*item);
    }
    template <class F> void ForEach(F&& visit) const {
        for (const auto& item : items_)
            visit(static_cast<const T&>(*item));
    }

protected:
    bool InRange(int index) const { return index >= 0 && index < Count(); }

private:
    Prompter* prompter_;
    std::vector<std::unique_ptr<T>> items_;
};

// A list that holds copies of its elements in one array, so that rows can be swapped and
// overwritten in place.
template <class T> class ValueArray {
public:
    explicit ValueArray(Prompter& prompter) : prompter_(&prompter) {}

    bool Add(const T& record) {
        return record_list::AddOrWarn(*prompter_, [&] { items_.push_back(record); });
    }
    int Count() const { return static_cast<int>(items_.size()); }
    // Null for an index outside the list.
    T* Get(int index) { return InRange(index) ? &items_[static_cast<size_t>(index)] : nullptr; }
    const T* Get(int index) const {
        return InRange(index) ? &items_[static_cast<size_t>(index)] : nullptr;
    }
    void Clear() { items_.clear(); }
    const std::vector<T>& Items() const { return items_; }

protected:
    bool InRange(int index) const { return index >= 0 && index < Count(); }
    std::vector<T>& items() { return items_; }

private:
    Prompter* prompter_;
    std::vector<T> items_;
};
