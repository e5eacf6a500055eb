#pragma once

// A record's vnum changed with every reference to it, and a record deleted with the references
// that would otherwise point nowhere.

#include <string>
#include <string_view>

#include "model/area_model.h"
#include "vnums/refs.h"

namespace tirnel {

struct VnumChange {
    bool refused = false;
    int references = 0;   // how many references now name the new vnum
    std::string message;  // why it was refused, or what was changed ("" when nothing was named)
};

// Gives record `index` of `kind` the vnum `vnum`, and every reference that named its old vnum
// the new one. Refused, with nothing changed, when the vnum is empty or another record of the
// kind has it. A record whose old vnum another record still has keeps the references where
// they are. One step of the history.
VnumChange ChangeVnum(AreaModel& area, VnumKind kind, int index, std::string_view vnum);

// An editor has already stored a new vnum into record `index`, which had `old`: the references
// to `old` follow it as ChangeVnum would take them, or, refused, the record gets `old` back.
// Called inside the editor's commit, it joins that step and names it "change vnum of ...".
VnumChange FollowVnumChange(AreaModel& area, VnumKind kind, int index, std::string_view old);

class Change;
// Touches, for an undo, the record (or reset line) that holds the reference of a site.
void TouchSite(Change& edit, AreaModel& area, const VnumSite& site);

// The question before deleting record `index` when the area names it ("Mobile 3005 is reset in
// 3 rooms and keeps shop 3005. Delete it and them ?"); empty when nothing names it.
std::string DeleteQuestion(const AreaModel& area, VnumKind kind, int index);

// Removes what names record `index`: its resets (with what hangs under them), its shops and
// specials, exits of other rooms that lead to it; keys that open with it are taken off ("-1" on
// an exit, "0" in a container or portal), a portal to it leads nowhere ("0"). The record itself
// stays, for its editor to delete. The number of places changed; the area is marked when > 0.
int RemoveReferences(AreaModel& area, VnumKind kind, int index);

}  // namespace tirnel
