#pragma once

#include <optional>
#include <string>

namespace tirnel {

struct AreaModel;
struct TObjRec;

// Appends an object with the record's defaults and the first free vnum of the header's range (see
// NewMobile). Its number, or 0 (and nothing changed) when the table is full.
int NewObject(AreaModel& area, std::string* problem = nullptr);

// Deletes object n with its extra descriptions; resets and shops that name it stay. Out of range
// nothing is deleted. The area is marked modified either way.
void DeleteObject(AreaModel& area, int n);

// The object editor's "Average:" label for a weapon: the mean damage of its dice (value 1 dice of
// value 2 sides), with one decimal, at least four characters wide. None for any other item type.
std::optional<std::string> WeaponAverageText(const TObjRec& obj);

// The "LR" check box on commit: checked gives the object its long-range line; unchecked takes
// a line it had away, with its values. Changing it marks the area modified.
void SetLongRangeLine(AreaModel& area, TObjRec& obj, bool present);

// A new, empty extra description at the end; its number, or 0 when the object has 32.
int AddObjectExtra(AreaModel& area, TObjRec& obj);
// Removes extra description k (1..count) with its text.
void DeleteObjectExtra(AreaModel& area, TObjRec& obj, int k);

}  // namespace tirnel
