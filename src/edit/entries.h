#pragma once

#include "edit/modified.h"
#include "model/table.h"

namespace tirnel {

// The lists inside a record (extra descriptions, affect lines ...) grow and shrink the same way:
// an entry added or removed is a change a save writes, so each marks the area.

// Appends an empty entry; its number, or 0 when the list is full (nothing changes then).
template <class T, int Cap>
int AddEntry(AreaModel& area, BoundedList<T, Cap>& list)
{
    if (!list.Add())
        return 0;
    MarkModified(area);
    return list.Count();
}

// Removes entry k; a k outside 1..count changes nothing.
template <class T, int Cap>
void DeleteEntry(AreaModel& area, BoundedList<T, Cap>& list, int k)
{
    if (k < 1 || k > list.Count())
        return;
    list.Remove(k);
    MarkModified(area);
}

}  // namespace tirnel
