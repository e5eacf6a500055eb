#pragma once

#include "document/document.h"
#include "model/table.h"

namespace tirnel {

// The lists inside a record (extra descriptions, affect lines ...) grow and shrink the same way:
// an entry added or removed is a change of the record that owns the list, one step of the history.

// Appends an empty entry; its number, or 0 when the list is full (nothing changes then).
template <class Rec, class T, int Cap>
int AddEntry(AreaModel& area, Rec& owner, BoundedList<T, Cap>& list, std::string label)
{
    if (list.Full())
        return 0;
    Change edit(area, std::move(label));
    edit.Touch(owner);
    list.Add();
    return list.Count();
}

// Removes entry k; a k outside 1..count changes nothing.
template <class Rec, class T, int Cap>
void DeleteEntry(AreaModel& area, Rec& owner, BoundedList<T, Cap>& list, int k, std::string label)
{
    if (k < 1 || k > list.Count())
        return;
    Change edit(area, std::move(label));
    edit.Touch(owner);
    list.Remove(k);
}

}  // namespace tirnel
