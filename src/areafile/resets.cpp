#include <string_view>
#include <vector>

#include "areafile/place_resets.h"
#include "areafile/reset_order.h"
#include "areafile/reader_state.h"
#include "model/text_ops.h"
#include "model/vnum_index.h"

namespace tirnel {

namespace {

// A door reset: the state goes onto every exit of the room in that direction. `doors` marks each
// room and direction (room * 6 + direction) that a door reset of this section has set. `order` is
// the place of the last line kept.
void ReadDoorReset(AreaReader& r, Words& w, const VnumIndex& firstRoom, std::vector<bool>& doors, std::int32_t& order)
{
    const std::string_view a1 = w.Next();
    const std::string_view vnum = w.Next();
    const std::string_view directionWord = w.Next();
    const std::string_view state = w.Next();
    const int direction = IsNumber(directionWord) ? ParseNumber(directionWord) : -1;

    // A door reset to state 0 sets nothing, and a second one for the same door repeats the first:
    // the exit has one state only, so these are kept as their lines to be written back as they are.
    const int room = state == "0" || direction < 0 || direction >= DirectionCount ? 0 : firstRoom.Find(vnum);
    if (room != 0 && !doors[static_cast<std::size_t>(room * DirectionCount + direction)]) {
        doors[static_cast<std::size_t>(room * DirectionCount + direction)] = true;
        bool attached = false;
        TRoomRec& target = r.area.Rooms[room];
        for (int slot = 1; slot <= target.ExitCount(); ++slot) {
            TExitRec& exit = target.Exit(slot);
            if (exit.Direction == direction) {
                exit.DoorState = state;
                exit.DoorComment = w.Rest();
                exit.DoorOrder = order + ResetOrderStep;
                attached = true;
            }
        }
        if (attached) {
            order += ResetOrderStep;
            return;
        }
    }
    // Kept as the line: also a door of a room that is not in this area, or that has no exit that
    // way.
    const std::string_view comment = w.Rest();
    TResetRec* line = r.area.Resets.AppendNew();
    if (!line) {
        r.Report("resets", MessageKind::Error, "Too many resets, input ignored");
        return;
    }
    line->Command = "D";
    line->Args[0] = a1;
    line->Args[1] = vnum;
    line->Args[2] = std::to_string(direction);
    line->Args[3] = state;
    line->Comment = comment;
    line->Order = order += ResetOrderStep;
}

}  // namespace

void ReadResets(AreaReader& r)
{
    auto& resets = r.area.Resets;
    resets.Clear();
    // A second "#RESETS" section replaces the first, with what that one hung on the rooms and
    // raised on the mobiles.
    for (auto& room : r.area.Rooms) {
        room->Resets.clear();
        for (TExitRec& exit : room->Exits) {
            exit.DoorState = "0";
            exit.DoorComment = "";
            exit.DoorOrder = 0;
        }
    }
    for (auto& mob : r.area.Mobs)
        mob->ResetLimit = 0;
    const VnumIndex firstRoom(r.area.Rooms, VnumIndex::Keep::First);

    std::vector<bool> doors(static_cast<std::size_t>(r.area.Rooms.Count() + 1) * DirectionCount);
    // Each line kept has its place, in the order in which the server runs them.
    std::int32_t order = 0;
    r.Next();
    for (;;) {
        Words w(r.line);
        const std::string_view command = w.Next();
        if ((!command.empty() && command[0] == 'S') || r.Past())
            break;
        // A door reset that goes onto an exit takes no place in the table, so a full table does
        // not refuse it; the exit keeps the place of its line.
        if (!command.empty() && command[0] == '*') {
            // A comment line is kept whole: the text after its "*", written back behind it.
            if (resets.Full()) {
                r.Report("resets", MessageKind::Error, "Too many resets, input ignored");
            } else {
                TResetRec& line = *resets.AppendNew();
                line.Command = "*";
                line.Comment = r.line.substr(r.line.find('*') + 1);
                line.Order = order += ResetOrderStep;
            }
        } else if (!command.empty() && command[0] == 'D') {
            ReadDoorReset(r, w, firstRoom, doors, order);
        } else if (resets.Full()) {
            r.Report("resets", MessageKind::Error, "Too many resets, input ignored");
        } else {
            TResetRec& line = *resets.AppendNew();
            line.Command = command;
            for (auto& arg : line.Args)
                arg = w.Next();
            line.Comment = w.Rest();
            line.Order = order += ResetOrderStep;
        }
        r.Next();
    }
    r.Step("mapping resets");
    PlaceResets(r.area);
}

void ReadShops(AreaReader& r)
{
    auto& shops = r.area.Shops;
    shops.Clear();
    r.Next();
    // The end line "0" is taken as the keeper word is, after any blanks or tabs: otherwise a shop
    // whose keeper begins with 0 would be saved at the start of its line and end the shops there.
    while (!IsShopsEndLine(r.line) && !r.Past()) {
        if (shops.Full()) {
            r.Report("shops", MessageKind::Error, "Too many shops, input ignored");
        } else {
            TShopRec& shop = *shops.AppendNew();
            Words w(r.line);
            shop.Keeper = w.Next();
            for (auto& type : shop.BuyTypes)
                type = w.Next();
            TakeWords(w, shop.ProfitBuy, shop.ProfitSell, shop.OpenHour, shop.CloseHour);
            shop.Comment = w.Rest();
        }
        r.Next();
    }
    r.Next();
}

void ReadSpecials(AreaReader& r)
{
    auto& specials = r.area.Specials;
    specials.Clear();
    r.Next();
    while (!r.First('S') && !r.Past()) {
        if (specials.Count() >= SpecialReadLimit)
            r.Report("specials", MessageKind::Error, "Too many specials, input ignored");
        else
            specials.AppendNew()->Line = r.line;
        r.Next();
    }
    r.Next();
}

}  // namespace tirnel
