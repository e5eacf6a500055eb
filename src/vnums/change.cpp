/*
 * Keeps vnum references in step when a mobile, object or room gets a new vnum or is deleted.
 * ChangeVnum rewrites the references along with the record, and FollowVnumChange does the same for
 * a vnum already written into the record. For a deletion, DeleteQuestion words what is affected
 * and RemoveReferences carries it out; both get their places from SitesOf, so they speak of the
 * same ones. Edits go through a Change, which is told of a record before that record is written.
 */
#include "vnums/change.h"

#include <algorithm>
#include <map>
#include <set>

#include "edit/exit_ops.h"
#include "document/document.h"
#include "edit/room_ops.h"
#include "vnums/find.h"

namespace tirnel {

// Tells the edit which record a site lies in, and so must run before the field is written. Exits
// and their keys belong to the room's record, and the container and portal fields to the object's;
// a reset inside a room is touched as its own node.
void TouchSite(Change& edit, AreaModel& area, const VnumSite& site)
{
    using W = VnumSite::Where;
    switch (site.where) {
    case W::Exit:
    case W::ExitKey: edit.Touch(area.Rooms[site.record]); return;
    // The site holds its node as a pointer to const; the area it belongs to is passed here as
    // mutable.
    case W::Reset: edit.Touch(*const_cast<TResetNode*>(site.node)); return;
    case W::ResetLine: edit.Touch(area.Resets[site.record]); return;
    case W::Shop: edit.Touch(area.Shops[site.record]); return;
    case W::Special: edit.Touch(area.Specials[site.record]); return;
    case W::ContainerKey:
    case W::PortalRoom:
    case W::PortalKey: edit.Touch(area.Objs[site.record]); return;
    }
}

namespace {

// Writes only the record's own vnum; references and room links are left to the caller.
void SetVnum(Change& edit, AreaModel& area, VnumKind kind, int index, std::string_view vnum)
{
    switch (kind) {
    case VnumKind::Mobile: edit.Touch(area.Mobs[index]), area.Mobs[index].Vnum = vnum; return;
    case VnumKind::Object: edit.Touch(area.Objs[index]), area.Objs[index].Vnum = vnum; return;
    case VnumKind::Room: edit.Touch(area.Rooms[index]), area.Rooms[index].Vnum = vnum; return;
    }
}

// Whether a record of the kind other than `index` has the vnum.
bool TakenByAnother(const AreaModel& area, VnumKind kind, int index, std::string_view vnum)
{
    // Table numbers start at 1, so an `index` of 0 would leave no record out.
    for (int i = 1, n = RecordCount(area, kind); i <= n; ++i)
        if (i != index && SameVnum(RecordVnum(area, kind, i), vnum))
            return true;
    return false;
}

std::string Counted(int n, std::string_view thing, std::string_view things)
{
    return std::to_string(n) + " " + std::string(n == 1 ? thing : things);
}

// Three parts give "a, b and c", two give "a and b", and an empty list gives an empty text.
std::string JoinParts(const std::vector<std::string>& parts)
{
    std::string s;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            s += i + 1 == parts.size() ? " and " : ", ";
        s += parts[i];
    }
    return s;
}

// The places that go or change when record `index` is deleted: those inside a room itself (its
// own exits and resets) go with the room and are not counted.
std::vector<VnumSite> SitesOf(const AreaModel& area, VnumKind kind, int index)
{
    std::vector<VnumSite> sites = WhereUsedSites(area, kind, RecordVnum(area, kind, index));
    if (kind == VnumKind::Room)
        std::erase_if(sites, [index](const VnumSite& s) {
            return s.record == index && (s.where == VnumSite::Where::Exit || s.where == VnumSite::Where::ExitKey ||
                                         s.where == VnumSite::Where::Reset);
        });
    return sites;
}

// Removes the nodes of the set from a reset list, with what hangs under them; the history keeps
// them for an undo.
int EraseNodes(Change& edit, ResetList& list, const std::set<const TResetNode*>& gone)
{
    int n = 0;
    for (auto it = list.begin(); it != list.end();) {
        if (gone.count(it->get())) {
            // The node is handed over before the erase, which would otherwise destroy it along
            // with all that hangs under it.
            edit.Keep(std::move(*it));
            it = list.erase(it);
            ++n;
            continue;
        }
        // Only a node that stays is searched further. One that goes counts as 1 with its whole
        // subtree, even when nodes beneath it are in the set as well.
        n += EraseNodes(edit, (*it)->Equipment, gone) + EraseNodes(edit, (*it)->Contents, gone);
        ++it;
    }
    return n;
}

}  // namespace

// Gives the record a new vnum and makes the references follow, all in one Change. An index out of
// range or an unchanged vnum returns an empty result without opening an edit. An empty vnum, or
// one that another record of the kind has, is refused with a message and the area stays as it was.
VnumChange ChangeVnum(AreaModel& area, VnumKind kind, int index, std::string_view vnum)
{
    VnumChange result;
    if (index < 1 || index > RecordCount(area, kind))
        return result;
    // A copy is needed: the record's vnum is overwritten below, while the old one is still used
    // for the message.
    const std::string old(RecordVnum(area, kind, index));
    if (vnum == old)
        return result;
    const std::string what(KindName(kind, false));
    if (vnum.empty()) {
        result.refused = true;
        result.message = "A " + what + " needs a vnum: it keeps " + old + ".";
        return result;
    }
    if (TakenByAnother(area, kind, index, vnum)) {
        result.refused = true;
        result.message = "Another " + what + " has vnum " + std::string(vnum) + " already: this one keeps " + old + ".";
        return result;
    }
    Change edit(area, "change vnum of " + what + " " + old + " to " + std::string(vnum));
    // With a second record of the old vnum the references may mean that one: they stay.
    if (!TakenByAnother(area, kind, index, old)) {
        ForEachVnumRef(area, [&](const VnumSite& site, auto& field) {
            // The kind must match too, since a mobile, an object and a room may all have the same
            // number.
            if (site.target == kind && SameVnum(field.view(), old)) {
                TouchSite(edit, area, site);
                field = vnum;
                ++result.references;
            }
        });
    }
    // This comes after the check for a second record with the old vnum and before the relinking,
    // which has to see the new one.
    SetVnum(edit, area, kind, index, vnum);
    // Exits that named the new vnum before (a room not in the area then) lead here now.
    if (kind == VnumKind::Room)
        RelinkRooms(area);
    if (result.references > 0)
        result.message = (result.references == 1 ? std::string("1 reference") : std::to_string(result.references) + " references") +
                         " to " + what + " " + old + (result.references == 1 ? " now names " : " now name ") +
                         std::string(vnum) + ".";
    return result;
}

// For a record that already holds its new vnum: puts `old` back and runs ChangeVnum with the new
// one, so the same checks and rewriting apply. If 3001 was overwritten with 3005 and another
// record has 3005, the change is refused and the record ends with 3001 again.
VnumChange FollowVnumChange(AreaModel& area, VnumKind kind, int index, std::string_view old)
{
    if (index < 1 || index > RecordCount(area, kind))
        return {};
    // Copied because the next SetVnum overwrites the field it is read from.
    const std::string now(RecordVnum(area, kind, index));
    // One step with the references that follow, and with the commit when it is still open; the
    // step is named after the vnum unless it was refused.
    const std::string label = "change vnum of " + std::string(KindName(kind, false)) + " " + std::string(old) + " to " + now;
    Change edit(area, label);
    SetVnum(edit, area, kind, index, old);
    VnumChange result = ChangeVnum(area, kind, index, now);
    if (!result.refused)
        edit.Relabel(label);
    return result;
}

// Builds the question to ask before a deletion. An empty text means that nothing outside the
// record refers to it, or that the index is out of range.
std::string DeleteQuestion(const AreaModel& area, VnumKind kind, int index)
{
    if (index < 1 || index > RecordCount(area, kind))
        return {};
    using W = VnumSite::Where;
    const std::vector<VnumSite> sites = SitesOf(area, kind, index);
    if (sites.empty())
        return {};
    std::set<int> resetRooms;
    int lines = 0, exits = 0, keys = 0, objectKeys = 0, portals = 0, contents = 0;
    std::vector<const VnumSite*> shops, specials;
    for (const VnumSite& s : sites) {
        switch (s.where) {
        case W::Exit: ++exits; break;
        case W::ExitKey: ++keys; break;
        case W::Reset:
            // A reset naming the object in its third argument puts something into it, so it is
            // counted apart from resets that place the object itself.
            if (kind == VnumKind::Object && s.arg == 3)
                ++contents;
            else
                resetRooms.insert(s.record);
            break;
        case W::ResetLine: ++lines; break;
        case W::Shop: shops.push_back(&s); break;
        case W::Special: specials.push_back(&s); break;
        case W::ContainerKey:
        case W::PortalKey: ++objectKeys; break;
        case W::PortalRoom: ++portals; break;
        }
    }
    std::vector<std::string> parts;
    if (!resetRooms.empty())
        parts.push_back("is reset in " + Counted(static_cast<int>(resetRooms.size()), "room", "rooms"));
    if (contents)
        parts.push_back("holds " + Counted(contents, "reset", "resets") + " put into it");
    if (lines)
        parts.push_back("is named by " + Counted(lines, "reset line", "reset lines"));
    if (exits)
        parts.push_back(exits == 1 ? std::string("is where 1 exit of another room leads")
                                   : "is where " + std::to_string(exits) + " exits of other rooms lead");
    // Exits, containers and portals that only name it stay: the question says what becomes of
    // them, so that "them" below is not read as taking them away too.
    if (keys)
        parts.push_back("opens " + Counted(keys, "exit", "exits") +
                        (keys == 1 ? " (its key is taken off)" : " (their key is taken off)"));
    if (objectKeys)
        parts.push_back("opens " + Counted(objectKeys, "container or portal", "containers or portals") +
                        (objectKeys == 1 ? " (its key is taken off)" : " (their key is taken off)"));
    if (portals)
        parts.push_back("is where " + Counted(portals, "portal leads", "portals lead") +
                        (portals == 1 ? " (it will lead nowhere)" : " (they will lead nowhere)"));
    // Keys and portal targets are left out because their owners stay. An object that only opens
    // one exit ends with "Delete it ?", without "and them".
    const bool takesOthers = !resetRooms.empty() || contents || lines || exits || !shops.empty() || !specials.empty();
    if (shops.size() == 1)
        parts.push_back("keeps shop " + area.Shops[shops[0]->record].Keeper.str());
    else if (!shops.empty())
        parts.push_back("keeps " + Counted(static_cast<int>(shops.size()), "shop", "shops"));
    if (specials.size() == 1)
        parts.push_back("has a special");
    else if (!specials.empty())
        parts.push_back("has " + Counted(static_cast<int>(specials.size()), "special", "specials"));
    return std::string(KindName(kind)) + " " + std::string(RecordVnum(area, kind, index)) + " " + JoinParts(parts) +
           (takesOthers ? ". Delete it and them ?" : ". Delete it ?");
}

// Clears away what refers to the record and returns how many places were changed. The record
// itself is not removed here and must still be in its table, because its vnum is what finds the
// sites.
int RemoveReferences(AreaModel& area, VnumKind kind, int index)
{
    if (index < 1 || index > RecordCount(area, kind))
        return 0;
    using W = VnumSite::Where;
    const std::vector<VnumSite> sites = SitesOf(area, kind, index);
    std::map<int, std::set<const TResetNode*>> nodes;
    std::map<int, std::vector<int>> exits;
    std::vector<int> lines, shops, specials;
    int changed = 0;
    Change edit(area, "delete " + std::string(KindName(kind, false)) + " " + std::string(RecordVnum(area, kind, index)));
    for (const VnumSite& s : sites) {
        // Reset nodes are covered by TouchResets below, and whole lines, shops and specials by
        // Remove, so these four are not touched here.
        if (s.where != W::Reset && s.where != W::ResetLine && s.where != W::Shop && s.where != W::Special)
            TouchSite(edit, area, s);
        switch (s.where) {
        // Exits, nodes and table records are only collected in this loop. Deleting them at once
        // would upset the slots, pointers and numbers held by sites still to come.
        case W::Exit: exits[s.record].push_back(s.slot); break;
        case W::ExitKey:
            // The exit itself stays and only its key is cleared.
            area.Rooms[s.record].Exit(s.slot).KeyVnum = "-1";
            ++changed;
            break;
        case W::Reset: nodes[s.record].insert(s.node); break;
        case W::ResetLine: lines.push_back(s.record); break;
        case W::Shop: shops.push_back(s.record); break;
        case W::Special: specials.push_back(s.record); break;
        case W::ContainerKey: area.Objs[s.record].Values[2] = "0", ++changed; break;
        case W::PortalRoom: area.Objs[s.record].Values[3] = "0", ++changed; break;
        case W::PortalKey: area.Objs[s.record].Values[4] = "0", ++changed; break;
        }
    }
    for (const auto& [room, gone] : nodes) {
        // The room's list is recorded before nodes are taken out of it.
        edit.TouchResets(area.Rooms[room]);
        changed += EraseNodes(edit, area.Rooms[room].Resets, gone);
    }
    for (auto& [room, slots] : exits) {
        // Sorted from the highest slot down, so that deleting one exit does not shift the slots
        // still to be deleted.
        std::sort(slots.rbegin(), slots.rend());
        for (const int slot : slots)
            DeleteExit(area, room, slot);
        changed += static_cast<int>(slots.size());
    }
    // From the back, so the numbers still to go stay right.
    const auto removeAll = [&edit](auto& table, const std::vector<int>& numbers) {
        // The set drops repeats: a record that names the vnum in two fields is listed twice, and a
        // second Remove with its number would take out whichever record had moved into its place.
        const std::set<int> unique(numbers.begin(), numbers.end());
        for (auto it = unique.rbegin(); it != unique.rend(); ++it)
            edit.Remove(table, *it);
    };
    removeAll(area.Resets, lines);
    removeAll(area.Shops, shops);
    removeAll(area.Specials, specials);
    changed += static_cast<int>(lines.size() + shops.size() + specials.size());
    return changed;
}

}  // namespace tirnel
