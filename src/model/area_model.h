#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "model/drag_state.h"
#include "model/records.h"

namespace tirnel {

constexpr int HelpCapacity = 64;
constexpr int MobCapacity = 512;
constexpr int ObjCapacity = 512;
constexpr int RoomCapacity = 512;
constexpr int ResetCapacity = 1248;
constexpr int ShopCapacity = 48;
constexpr int SpecialCapacity = 384;
constexpr int SpecialReadLimit = 256;  // the reader and the special editor fill at most this many
constexpr int TriggerCapacity = 128;

// The extent of the rooms on the map grid, computed by the automatic layout.
struct MapBounds {
    std::int32_t MapMinX = 0;
    std::int32_t MapMaxX = 0;
    std::int32_t MapMinY = 0;
    std::int32_t MapMaxY = 0;
    std::int32_t MapWidth = 0;
    std::int32_t MapHeight = 0;
    std::int32_t OriginX = 0;
    std::int32_t OriginY = 0;
};

// The sections of an area file, in the order a save writes them.
enum class AreaSection : std::uint8_t { Header, Town, Helps, Mobiles, Objects, Triggers, Rooms, Resets, Shops, Specials };

// A section of the file that this program does not read ("#MOBPROGS", "#SOCIALS" ...): its lines
// from its section line up to the next section, written back after the section it followed.
struct TKeptSection {
    AreaSection After = AreaSection::Header;
    std::vector<std::string> Lines;
};

// What a layer above keeps with the area (the document: its history and its listeners). The area
// only holds it, and warns it before its records go, since it may point into them.
struct AreaAttachment {
    virtual ~AreaAttachment() = default;
    virtual void ReleaseRecords() = 0;
};

// The open area: header, the eight tables and the few values that go with them.
struct AreaModel {
    TAreaHeader AreaHeader;
    Table<THelpRec, HelpCapacity> Helps;
    Table<TMobRec, MobCapacity> Mobs;
    Table<TObjRec, ObjCapacity> Objs;
    Table<TRoomRec, RoomCapacity> Rooms;
    Table<TResetRec, ResetCapacity> Resets;
    Table<TShopRec, ShopCapacity> Shops;
    Table<TSpecialRec, SpecialCapacity> Specials;
    Table<TTriggerRec, TriggerCapacity> Triggers;
    // Helps read past the capacity of `Helps` (large help files): no editor shows them, a save
    // writes them after the others.
    std::vector<THelpRec> KeptHelps;
    std::vector<TKeptSection> KeptSections;

    LongText TownText;
    bool TownPresent = false;
    // Whether the file read last gave a room its map position by a "K XYZ" line. Once the rooms
    // are laid out every room has a position, so only the reader can tell a file of this
    // program's own form from a stock server's by them.
    bool PositionsInFile = false;
    BoundedText<255> AreaPath;
    // The form the builder chose for the file (the main window's save options); a save passes it
    // to the writer as ChosenForm, which the writer itself never reads from here.
    bool SaveWithCoords = true;
    bool SaveRom24 = false;
    bool AreaModified = false;  // set by the document only: the area stands away from its saved point
    bool Terminating = false;
    MapBounds Bounds;
    // Read with the rooms' layout left for when positions are first needed: the rooms without a
    // position from the file have none yet, and the bounds are the last area's (see PlaceRooms).
    bool RoomsAwaitLayout = false;
    // The layout that places them, left here by the reader that put it off, so that what needs
    // the positions first (the document, before its first snapshot of a step) runs it without
    // depending on the layout's code.
    void (*LayOutRooms)(AreaModel& area) = nullptr;
    DragState Drag;
    std::unique_ptr<AreaAttachment> Attachment;
};

// Releases every record of the eight tables, and what the file had beyond them. The header and the town text stay; the reader
// overwrites them when the file has them.
void DiscardArea(AreaModel& area);

// Lookups by vnum, compared exactly; the result is a table number, 0 when there is none.
int FindMob(const AreaModel& area, std::string_view vnum);   // the last match
int FindObj(const AreaModel& area, std::string_view vnum);   // the last match
int FindRoom(const AreaModel& area, std::string_view vnum);  // the first match

// Sets ExitTarget and ExitLinked of every room from the exits' target vnums. An exit to a vnum
// that several rooms share leads to the last of them; an exit out of the area stays unlinked.
void LinkRooms(AreaModel& area);

}  // namespace tirnel
