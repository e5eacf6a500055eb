#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/record_pool.h"
#include "model/table.h"
#include "model/text.h"

namespace tirnel {

// How a file gave its header: "#AREA" and its lines; a block of named lines up to "End"
// ("#AREADATA", as the servers with an online editor write it); or none at all, in a file of helps
// only. A save writes the header in the form it came in.
enum class HeaderForm : std::uint8_t { Area, AreaData, None };

// The four lines behind "#AREA".
struct TAreaHeader {
    BoundedText<80> FileName;
    BoundedText<80> Name;
    BoundedText<80> Command;
    BoundedText<32> Vnums;
    HeaderForm Form = HeaderForm::Area;
    // The lines of the header that have no field, to be written back as they came. "#AREADATA":
    // every line of the block, "End" included (the name, credits and vnums lines are written from
    // the fields above). "#AREA": text lines between the credits and the vnums, such as a format line.
    std::vector<std::string> KeptLines;
    // "#AREA": text lines before the file name, such as a format line ("ROT v1.2 format~").
    std::vector<std::string> LeadLines;
    friend bool operator==(const TAreaHeader&, const TAreaHeader&) = default;
};

struct THelpRec {
    BoundedText<8> Level = "1";
    BoundedText<255> Keywords;
    LongText Text{"  "};
    static void* operator new(std::size_t size) { return AllocateRecord(size); }
    static void operator delete(void* p, std::size_t size) { FreeRecord(p, size); }
    friend bool operator==(const THelpRec&, const THelpRec&) = default;
};

// A line of a mobile that this program does not read (another server's program triggers
// "M SPEECH 11500 nice doggy~", message lines ...), kept to be written back where it stood: after
// the first `FlagLinesBefore` of the mobile's F lines.
struct TKeptLine {
    std::int16_t FlagLinesBefore = 0;
    std::string Text;
    friend bool operator==(const TKeptLine&, const TKeptLine&) = default;
};

struct TMobRec {
    BoundedText<16> Vnum;
    BoundedText<255> Keywords;
    BoundedText<255> ShortDesc;
    LongText LongDesc = LongText::Empty();
    LongText Description = LongText::Empty();
    BoundedText<64> Race;
    BoundedText<32> ActFlags = "0";
    BoundedText<32> AffectFlags = "0";
    BoundedText<32> Alignment = "0";
    BoundedText<32> Group = "0";
    BoundedText<32> ActMoreFlags = "0";
    BoundedText<32> AggImmFlags = "0";
    BoundedText<32> Level;
    BoundedText<32> HitRoll;
    BoundedText<32> HitDice;
    BoundedText<32> ManaDice;
    BoundedText<32> DamageDice;
    BoundedText<32> DamageType;
    BoundedText<32> AcPierce = "0";
    BoundedText<32> AcBash = "0";
    BoundedText<32> AcSlash = "0";
    BoundedText<32> AcExotic = "0";
    BoundedText<32> OffFlags = "0";
    BoundedText<32> ImmFlags = "0";
    BoundedText<32> ResFlags = "0";
    BoundedText<32> VulnFlags = "0";
    BoundedText<32> StartPos;
    BoundedText<32> DefaultPos;
    BoundedText<32> Sex;
    BoundedText<32> Wealth;
    BoundedText<32> FormFlags = "0";
    BoundedText<32> PartFlags = "0";
    BoundedText<32> Size;
    BoundedText<32> Material;
    BoundedText<8> Hometown;
    BoundedText<8> Ethos;
    // Rom 2.4 flag-removal lines ("F res H"), kept whole so that they survive a save.
    BoundedList<BoundedText<255>, 32> FlagLines;
    std::vector<TKeptLine> KeptLines;
    std::int16_t ResetLimit = 0;
    static void* operator new(std::size_t size) { return AllocateRecord(size); }
    static void operator delete(void* p, std::size_t size) { FreeRecord(p, size); }
    friend bool operator==(const TMobRec&, const TMobRec&) = default;
};

// The "A" and "F" lines of an object keep their place among each other as read (`ReadOrder`, 1 for
// the first of them, 0 for an entry made in an editor), so that a save writes them in that order:
// the server keeps an object's affects newest first.
struct TApplyRec {
    BoundedText<8> Location;
    BoundedText<8> Modifier;
    std::int16_t ReadOrder = 0;
    friend bool operator==(const TApplyRec&, const TApplyRec&) = default;
};

struct TAffectRec {
    BoundedText<4> Where;
    BoundedText<4> Location;
    BoundedText<8> Modifier;
    BoundedText<40> Bits;
    std::int16_t ReadOrder = 0;
    friend bool operator==(const TAffectRec&, const TAffectRec&) = default;
};

struct TExtraDesc {
    BoundedText<255> Keywords;
    LongText Text = LongText::Empty();
    friend bool operator==(const TExtraDesc&, const TExtraDesc&) = default;
};

constexpr int MaxListEntries = 32;

// The six values of an object's "L" line: type, two dice values, range, ammunition, flags.
struct TLongRangeLine {
    BoundedText<32> Type;
    BoundedText<8> Dice1;
    BoundedText<8> Dice2;
    BoundedText<8> Range;
    BoundedText<32> Ammo;
    BoundedText<32> Flags;
    friend bool operator==(const TLongRangeLine&, const TLongRangeLine&) = default;
};

struct TObjRec {
    BoundedText<20> Vnum;
    BoundedText<80> Keywords;
    BoundedText<255> ShortDesc;
    BoundedText<255> LongDesc;
    BoundedText<80> Material;
    BoundedText<20> ItemType;
    BoundedText<32> ExtraFlags = "0";
    BoundedText<32> WearFlags = "0";
    std::array<BoundedText<80>, 7> Values{"0", "0", "0", "0", "0", "0", "0"};
    BoundedText<20> Level = "0";
    BoundedText<20> Weight = "0";
    BoundedText<20> Cost = "0";
    BoundedText<20> Condition = "P";
    BoundedList<TApplyRec, MaxListEntries> Applies;
    BoundedList<TAffectRec, MaxListEntries> Affects;
    BoundedList<TExtraDesc, MaxListEntries> Extras;
    bool HasLine = false;
    TLongRangeLine Line;
    // Extra descriptions past the list's capacity: no editor shows them, a save writes them after
    // the others.
    std::vector<TExtraDesc> KeptExtras;
    // Lines of other servers among the extension lines, kept to be written back: after the first
    // `FlagLinesBefore` extra descriptions.
    std::vector<TKeptLine> KeptLines;
    static void* operator new(std::size_t size) { return AllocateRecord(size); }
    static void operator delete(void* p, std::size_t size) { FreeRecord(p, size); }
    friend bool operator==(const TObjRec&, const TObjRec&) = default;
};

struct TExitRec {
    std::int16_t Direction = 0;
    LongText Description = LongText::Empty();
    BoundedText<255> Keywords;
    BoundedText<20> Locks;
    BoundedText<20> KeyVnum = "-1";
    BoundedText<20> ToVnum;
    BoundedText<20> DoorState = "0";
    BoundedText<255> DoorComment;
    std::int32_t DoorOrder = 0;  // the place of its door reset among the resets (see TResetNode)
    friend bool operator==(const TExitRec&, const TExitRec&) = default;
};

// Lines of a room that this program does not read, written back after its extra descriptions: a
// line of another server, or a whole exit block that the exits cannot hold (a direction beyond 5,
// a seventh exit). `ServerReads`: a stock server reads it (a seventh exit), so the Rom 2.4 form
// keeps it too.
struct TKeptBlock {
    std::vector<std::string> Lines;
    bool ServerReads = false;
    friend bool operator==(const TKeptBlock&, const TKeptBlock&) = default;
};

struct TRoomXLine {
    BoundedText<255> Text;
    std::array<BoundedText<32>, 5> Values;
    friend bool operator==(const TRoomXLine&, const TRoomXLine&) = default;
};

// One placed reset in a room's tree. Each level is a list of owned nodes in file order; a node
// moves between lists by being taken out of one and appended to another.
struct TResetNode;
using ResetList = std::vector<std::unique_ptr<TResetNode>>;

enum class ResetKind : std::uint8_t { None = 0, Mobile = 1, Object = 2, Given = 3, Equipped = 4, Put = 5 };

// The command letter of each kind of placed reset, as the "#RESETS" lines have them.
constexpr char ResetLetter(ResetKind kind)
{
    switch (kind) {
    case ResetKind::Mobile: return 'M';
    case ResetKind::Object: return 'O';
    case ResetKind::Given: return 'G';
    case ResetKind::Equipped: return 'E';
    case ResetKind::Put: return 'P';
    case ResetKind::None: break;
    }
    return '\0';
}

// The kind of reset a command letter places in a room's tree; None for the others ("D", "R" ...).
constexpr ResetKind ResetKindOf(char letter)
{
    for (const ResetKind kind : {ResetKind::Mobile, ResetKind::Object, ResetKind::Given, ResetKind::Equipped,
                                 ResetKind::Put})
        if (ResetLetter(kind) == letter)
            return kind;
    return ResetKind::None;
}

// `Order` is the place of the reset's line in the "#RESETS" section, the order in which a server
// runs them: as read, in steps of ResetOrderStep (src/areafile/reset_order.h), so that a reset
// placed later finds room between; 0 for a reset that has no place yet.
// The line itself is a base of its own, so that it can be copied (and compared) without what
// hangs under it.
struct TResetLine {
    ResetKind Kind = ResetKind::None;
    std::array<BoundedText<8>, 5> Args;  // Args 1..5 of the line; index 0 is Args 1
    BoundedText<255> Comment;
    std::int32_t Order = 0;
    friend bool operator==(const TResetLine&, const TResetLine&) = default;
};

struct TResetNode : TResetLine {
    static void* operator new(std::size_t size) { return AllocateRecord(size); }
    static void operator delete(void* p, std::size_t size) { FreeRecord(p, size); }
    ResetList Equipment;  // "M": its "E" nodes
    ResetList Contents;   // "M": its "G" nodes; "O" and "P": the "P" nodes put into it
};

constexpr int DirectionCount = 6;

// The fields of a room are a base of their own, so that they can be copied (and compared) without
// the room's reset tree.
struct TRoomData {
    BoundedText<20> Vnum;
    BoundedText<255> Name;
    LongText Description;
    BoundedText<20> AreaNumber = "0";
    BoundedText<20> RoomFlags = "0";
    BoundedText<20> Sector = "0";
    BoundedList<TExitRec, DirectionCount> Exits;  // in the order read or added; not by direction
    BoundedList<TExtraDesc, MaxListEntries> Extras;
    BoundedList<TRoomXLine, MaxListEntries> XLines;
    BoundedText<20> Mana;
    BoundedText<20> Heal;
    BoundedText<255> Clan;
    BoundedText<255> Owner;  // Rom 2.4 "O" line
    std::vector<TExtraDesc> KeptExtras;  // past the capacity of Extras (see TObjRec)
    std::vector<TKeptBlock> KeptBlocks;
    std::array<bool, DirectionCount> ExitPresent{};
    std::array<std::int16_t, DirectionCount> ExitTarget{};
    std::array<bool, DirectionCount> ExitLinked{};
    bool HasCoords = false;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Z = 0;
    friend bool operator==(const TRoomData&, const TRoomData&) = default;
};

struct TRoomRec : TRoomData {
    static void* operator new(std::size_t size) { return AllocateRecord(size); }
    static void operator delete(void* p, std::size_t size) { FreeRecord(p, size); }
    ResetList Resets;

    std::int16_t ExitCount() const { return Exits.Count(); }
    TExitRec& Exit(int slot) { return Exits[slot]; }
    const TExitRec& Exit(int slot) const { return Exits[slot]; }
};

struct TResetRec {
    BoundedText<4> Command;
    std::array<BoundedText<8>, 5> Args;  // index 0 is Args 1
    BoundedText<255> Comment;
    bool Unplaced = true;
    std::int32_t Order = 0;  // the place of the line among the resets (see TResetNode)
    static void* operator new(std::size_t size) { return AllocateRecord(size); }
    static void operator delete(void* p, std::size_t size) { FreeRecord(p, size); }
    friend bool operator==(const TResetRec&, const TResetRec&) = default;
};

struct TShopRec {
    BoundedText<16> Keeper = "0";
    std::array<BoundedText<8>, 5> BuyTypes{"0", "0", "0", "0", "0"};
    BoundedText<8> ProfitBuy = "100";
    BoundedText<8> ProfitSell = "100";
    BoundedText<8> OpenHour = "0";
    BoundedText<8> CloseHour = "23";
    BoundedText<255> Comment;
    static void* operator new(std::size_t size) { return AllocateRecord(size); }
    static void operator delete(void* p, std::size_t size) { FreeRecord(p, size); }
    friend bool operator==(const TShopRec&, const TShopRec&) = default;
};

struct TSpecialRec {
    BoundedText<255> Line;
    static void* operator new(std::size_t size) { return AllocateRecord(size); }
    static void operator delete(void* p, std::size_t size) { FreeRecord(p, size); }
    friend bool operator==(const TSpecialRec&, const TSpecialRec&) = default;
};

struct TAcousticRec {
    BoundedText<8> Flag;
    BoundedText<255> Keyword;
    LongText Effect = LongText::Empty();
    friend bool operator==(const TAcousticRec&, const TAcousticRec&) = default;
};

struct TTriggerRec {
    BoundedText<16> Vnum;
    BoundedText<80> Name;
    BoundedText<255> Description;
    BoundedText<32> SensorLocation;
    BoundedText<32> SensorFlags = "0";
    BoundedText<32> SensorRange;
    BoundedText<80> Signal;
    BoundedText<80> ReleaseV0 = "0";
    BoundedText<80> ReleaseV1 = "0";
    BoundedText<255> Level;
    BoundedText<32> ReleaseImm1 = "0";
    BoundedText<32> ReleaseImm2 = "0";
    BoundedText<16> Timer = "0";
    BoundedText<255> Keywords;
    BoundedText<80> EffectLocation;
    BoundedText<80> EffectRange;
    BoundedText<80> EffectId;
    BoundedText<80> EffectType;
    BoundedText<80> EffectV0 = "0";
    BoundedText<80> EffectV1 = "0";
    BoundedText<80> EffectV2 = "0";
    BoundedText<80> EffectExtra = "0";
    BoundedText<80> EffectLevel;
    BoundedText<32> EffectImm1 = "0";
    BoundedText<32> EffectImm2 = "0";
    BoundedText<80> EffectDelay;
    BoundedText<80> EffectCharge;
    BoundedText<32> LastLine = "0";
    BoundedList<TAcousticRec, MaxListEntries> Acoustics;
    static void* operator new(std::size_t size) { return AllocateRecord(size); }
    static void operator delete(void* p, std::size_t size) { FreeRecord(p, size); }
    friend bool operator==(const TTriggerRec&, const TTriggerRec&) = default;
};

}  // namespace tirnel
