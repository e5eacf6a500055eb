#pragma once

// Find over every table of the area, and the places that name one record: both give the same
// list of hits, which the Find window shows and opens.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/area_model.h"
#include "vnums/refs.h"

namespace tirnel {

// Where a hit stands: the record an editor shows for it.
enum class FoundKind : std::uint8_t { Header, Help, Mobile, Object, Room, Reset, ResetLine, Shop, Special, Trigger };

struct FoundItem {
    FoundKind kind = FoundKind::Header;
    int record = 0;     // the table number; for a placed reset the room's, for a reset line its own
    std::string vnum;   // the record's vnum (a help's keywords, a shop's keeper, a line's command)
    std::string field;  // which field: "name", "exit north", "reset M" ...
    std::string line;   // the line of the field with the hit
    friend bool operator==(const FoundItem&, const FoundItem&) = default;
};

// Every record whose vnum is `query` (when it is one), the places that name it, then every line of
// a name, keyword, short or long description, description, extra description, help, comment or
// special line that holds `query`, without regard to case. An empty query finds nothing.
std::vector<FoundItem> FindInArea(const AreaModel& area, std::string_view query);

// Every place in the area that names the record of `kind` with this vnum. A room's list also
// holds the exits of other rooms that lead to it.
std::vector<VnumSite> WhereUsedSites(const AreaModel& area, VnumKind kind, std::string_view vnum);
std::vector<FoundItem> WhereUsed(const AreaModel& area, VnumKind kind, std::string_view vnum);

// The hit for one place: its record, the field that names the vnum, the line as the file has it.
FoundItem DescribeSite(const AreaModel& area, const VnumSite& site);

// A place in a sentence: "exit north of room 3001", "reset M in room 3001", "reset line O 0 3010 1 3001".
std::string PlaceText(const FoundItem& item);

// "north" ... "down"; "?" outside 0 to 5.
std::string_view DirectionName(int direction);
// How the list names a kind: "header", "help", "mobile" ...
std::string_view FoundKindName(FoundKind kind);

}  // namespace tirnel
