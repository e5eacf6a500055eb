#pragma once

// Every place of an area that names a mobile, object or room by its vnum, walked in one pass, so
// that where-used, a change of vnum, a delete and the renumbering of the area agree on them.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/area_model.h"

namespace tirnel {

// What a vnum names.
enum class VnumKind : std::uint8_t { Mobile, Object, Room };

// Whether two vnum texts name the same record: the same text, or the same whole number (a server
// reads "03001" as 3001).
bool SameVnum(std::string_view a, std::string_view b);

// The place of one reference.
struct VnumSite {
    enum class Where : std::uint8_t {
        Exit,          // room `record`, exit `slot`: the room it leads to
        ExitKey,       // room `record`, exit `slot`: its key
        Reset,         // a placed reset `node` of room `record`
        ResetLine,     // reset line `record` (one not placed in a room)
        Shop,          // shop `record`: its keeper
        Special,       // special line `record`: its mobile
        ContainerKey,  // object `record`, a container: its key (value 2)
        PortalRoom,    // object `record`, a portal: where it leads (value 3)
        PortalKey,     // object `record`, a portal: its key (value 4)
    };
    Where where = Where::Exit;
    VnumKind target = VnumKind::Room;
    int record = 0;
    int slot = 0;
    const TResetNode* node = nullptr;
    const TResetNode* parent = nullptr;  // Reset: the mobile or container it hangs under
    int arg = 0;                         // Reset, ResetLine: which argument (0-based) names it
};

// The vnum word of a special line ("M 3000 spec_cast_mage"), written back in its place so the
// rest of the line keeps its spacing.
class SpecialVnum {
public:
    explicit SpecialVnum(BoundedText<255>& line);
    bool present() const { return length_ > 0; }
    std::string_view view() const { return line_.view().substr(start_, length_); }
    SpecialVnum& operator=(std::string_view vnum);

private:
    BoundedText<255>& line_;
    std::size_t start_ = 0;
    std::size_t length_ = 0;
};

// Whether a reset command (its first letter) names a vnum in argument `arg` (0-based), and of
// what kind: "M" a mobile and a room, "O" an object and a room, "P" an object and a container,
// "G" and "E" an object, "D" and "R" a room.
bool ResetArgNames(char command, int arg, VnumKind& kind);

namespace detail {

template <class Visit>
void VisitResetList(const ResetList& list, int room, const TResetNode* parent, Visit& visit)
{
    for (const auto& owned : list) {
        TResetNode& node = *owned;
        const char letter = ResetLetter(node.Kind);
        for (int arg = 1; arg <= 3; arg += 2) {
            VnumKind kind;
            if (ResetArgNames(letter, arg, kind)) {
                const VnumSite site{.where = VnumSite::Where::Reset, .target = kind, .record = room,
                                    .node = &node, .parent = parent, .arg = arg};
                visit(site, node.Args[static_cast<std::size_t>(arg)]);
            }
        }
        VisitResetList(node.Equipment, room, &node, visit);
        VisitResetList(node.Contents, room, &node, visit);
    }
}

}  // namespace detail

// Calls visit(site, field) for every reference of the area, in the order rooms (exits, then the
// placed resets), reset lines, shops, specials, objects. `field` has view() and takes a new text
// by assignment; a visitor that assigns changes the area (the caller marks it).
template <class Visit>
void ForEachVnumRef(AreaModel& area, Visit&& visit)
{
    using W = VnumSite::Where;
    for (int r = 1; r <= area.Rooms.Count(); ++r) {
        TRoomRec& room = area.Rooms[r];
        for (int s = 1; s <= room.ExitCount(); ++s) {
            TExitRec& exit = room.Exit(s);
            visit(VnumSite{.where = W::Exit, .target = VnumKind::Room, .record = r, .slot = s}, exit.ToVnum);
            visit(VnumSite{.where = W::ExitKey, .target = VnumKind::Object, .record = r, .slot = s}, exit.KeyVnum);
        }
        detail::VisitResetList(room.Resets, r, nullptr, visit);
    }
    for (int i = 1; i <= area.Resets.Count(); ++i) {
        TResetRec& line = area.Resets[i];
        // Placed lines are written from the rooms' trees; only the others name anything.
        if (!line.Unplaced || line.Command.empty())
            continue;
        for (int arg = 0; arg < 5; ++arg) {
            VnumKind kind;
            if (ResetArgNames(line.Command.view()[0], arg, kind))
                visit(VnumSite{.where = W::ResetLine, .target = kind, .record = i, .arg = arg},
                      line.Args[static_cast<std::size_t>(arg)]);
        }
    }
    for (int i = 1; i <= area.Shops.Count(); ++i)
        visit(VnumSite{.where = W::Shop, .target = VnumKind::Mobile, .record = i}, area.Shops[i].Keeper);
    for (int i = 1; i <= area.Specials.Count(); ++i) {
        SpecialVnum vnum(area.Specials[i].Line);
        if (vnum.present())
            visit(VnumSite{.where = W::Special, .target = VnumKind::Mobile, .record = i}, vnum);
    }
    for (int i = 1; i <= area.Objs.Count(); ++i) {
        TObjRec& obj = area.Objs[i];
        const std::string_view type = obj.ItemType.view();
        if (type == "container" || type == "15") {
            visit(VnumSite{.where = W::ContainerKey, .target = VnumKind::Object, .record = i}, obj.Values[2]);
        } else if (type == "portal" || type == "29") {
            visit(VnumSite{.where = W::PortalRoom, .target = VnumKind::Room, .record = i}, obj.Values[3]);
            visit(VnumSite{.where = W::PortalKey, .target = VnumKind::Object, .record = i}, obj.Values[4]);
        }
    }
}

// The vnum of record `index` of the table of `kind`.
std::string_view RecordVnum(const AreaModel& area, VnumKind kind, int index);
int RecordCount(const AreaModel& area, VnumKind kind);
// The record of that kind with the vnum (as SameVnum compares), 0 when there is none.
int FindRecord(const AreaModel& area, VnumKind kind, std::string_view vnum);

// How a builder reads a kind: "Mobile", "Object", "Room" (`capital`) or in lower case.
std::string_view KindName(VnumKind kind, bool capital = true);

}  // namespace tirnel
