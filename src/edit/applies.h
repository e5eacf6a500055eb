#pragma once

#include <array>
#include <string>
#include <vector>

namespace tirnel {

struct AreaModel;
struct TObjRec;

constexpr int ApplyFieldCount = 22;

// The apply location that field n (1..22) of the applies dialog stands for.
int ApplyFieldLocation(int field);
// The field that shows an apply location, 0 when no field does. Location 20 is shown in field 20
// ("all saves:") although field 14 ("paralysis:") stores it as well.
int ApplyLocationField(int location);

using ApplyFieldTexts = std::array<std::string, ApplyFieldCount>;

// What the dialog shows of an object's applies.
struct AppliesView {
    ApplyFieldTexts Fields;                 // the text of field n at index n - 1
    std::array<int, ApplyFieldCount> Entry{};  // the apply shown in field n (1..count), 0 for none
    std::vector<int> Invalid;               // the applies no field can show, in list order
};

// Field n shows the modifier of the last apply whose location it shows; an apply whose location
// is no number in 1..32 or has no field is listed as invalid.
AppliesView ShowApplies(const TObjRec& obj);

// Stores the fields back the dialog was opened with. Only what the builder changed changes: a
// changed field sets the modifier of the apply it showed (its first word, cut to 8) or, emptied,
// removes that apply; a field that showed none and now has a word adds an apply at the end.
// Applies the dialog could not show, and earlier applies with a location shown by a later one,
// stay as they are. Returns the number of new applies that did not fit into the object's 32.
// Marks the area modified when anything changed.
int StoreApplies(AreaModel& area, TObjRec& obj, const AppliesView& shown, const ApplyFieldTexts& fields);

}  // namespace tirnel
