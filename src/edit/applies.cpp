/*
 * Translates between an object's list of applies and a fixed set of numbered fields, one text per
 * field. ShowApplies fills a view with each field's modifier and the 1-based entry it came from;
 * StoreApplies compares the edited texts with that view and writes back the differences. The view
 * holds positions, so the object's applies must not be reordered or shortened between the two
 * calls.
 */
#include "edit/applies.h"

#include "document/document.h"
#include "model/area_model.h"
#include "model/text_ops.h"

namespace tirnel {

namespace {

constexpr std::array<int, ApplyFieldCount> FieldLocations = {1,  2,  3,  4,  5,  6,  26, 12, 13, 14, 17,
                                                             18, 19, 20, 21, 22, 23, 24, 7,  20, 27, 28};

}  // namespace

int ApplyFieldLocation(int field)
{
    return field >= 1 && field <= ApplyFieldCount ? FieldLocations[static_cast<std::size_t>(field - 1)] : 0;
}

int ApplyLocationField(int location)
{
    // Location 20 stands at fields 14 and 20 of the table; the scan below would stop at 14, so
    // field 20 is chosen here.
    if (location == 20)
        return 20;
    for (int n = 1; n <= ApplyFieldCount; ++n)
        if (FieldLocations[static_cast<std::size_t>(n - 1)] == location)
            return n;
    return 0;
}

AppliesView ShowApplies(const TObjRec& obj)
{
    AppliesView view;
    for (int i = 1; i <= obj.Applies.Count(); ++i) {
        const int location = ParseNumber(obj.Applies[i].Location.view());
        const int field = location >= 1 && location <= 32 ? ApplyLocationField(location) : 0;
        if (field == 0) {
            view.Invalid.push_back(i);
            continue;
        }
        // When two entries share a field, the later one is shown; StoreApplies then carries the
        // earlier one over unchanged.
        view.Fields[static_cast<std::size_t>(field - 1)] = obj.Applies[i].Modifier.str();
        view.Entry[static_cast<std::size_t>(field - 1)] = i;
    }
    return view;
}

int StoreApplies(AreaModel& area, TObjRec& obj, const AppliesView& shown, const ApplyFieldTexts& fields)
{
    // Worked on a copy: the history takes the object as it was before anything changes.
    BoundedList<TApplyRec, MaxListEntries> applies = obj.Applies;
    BoundedList<TApplyRec, MaxListEntries> result;
    // Entries are marked and dropped later, since taking one out at once would shift the positions
    // shown.Entry refers to. The extra element makes index Count valid.
    std::vector<bool> removed(static_cast<std::size_t>(applies.Count()) + 1, false);
    bool changed = false;
    // Changes to the applies on show, in their places.
    for (int n = 1; n <= ApplyFieldCount; ++n) {
        const std::size_t f = static_cast<std::size_t>(n - 1);
        const int entry = shown.Entry[f];
        if (entry == 0 || fields[f] == shown.Fields[f] || entry > applies.Count())
            continue;
        std::string text = fields[f];
        const std::string word = NextToken(text);
        TApplyRec& apply = applies[entry];
        if (word.empty()) {
            removed[static_cast<std::size_t>(entry)] = true;
            changed = true;
        } else if (apply.Modifier != BoundedText<8>(word)) {
            apply.Modifier = word;
            changed = true;
        }
    }
    for (int i = 1; i <= applies.Count(); ++i)
        if (!removed[static_cast<std::size_t>(i)])
            *result.Add() = applies[i];
    // New applies, in field order.
    int refused = 0;
    for (int n = 1; n <= ApplyFieldCount; ++n) {
        const std::size_t f = static_cast<std::size_t>(n - 1);
        if (shown.Entry[f] != 0 || fields[f] == shown.Fields[f])
            continue;
        std::string text = fields[f];
        const std::string word = NextToken(text);
        if (word.empty())
            continue;
        // Appending after the removals lets a cleared field free its slot: a full list with one
        // field cleared and two new ones filled takes the first and refuses the second.
        TApplyRec* apply = result.Add();
        if (!apply) {
            ++refused;
            continue;
        }
        apply->Location = std::to_string(ApplyFieldLocation(n));
        apply->Modifier = word;
        changed = true;
    }
    // With no difference no edit is opened.
    if (changed) {
        Change edit(area, "applies of object " + obj.Vnum.str());
        edit.Touch(obj);
        obj.Applies = std::move(result);
    }
    return refused;
}

}  // namespace tirnel
