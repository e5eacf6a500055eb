#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "areafile/place_resets.h"
#include "areafile/reset_order.h"
#include "areafile/reader_state.h"
#include "model/text_ops.h"
#include "model/vnum_index.h"

namespace tirnel {

namespace {

// A word in an argument's place: something a server reads as a number there, short enough for
// the place. Anything else begins the comment, which keeps it as written.
bool IsArgument(std::string_view word)
{
    return !word.empty() && word.size() <= 8 &&
           (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' || word[0] == '+');
}

// Splits what follows the command word into at most `count` arguments and the comment. The
// comment keeps its words and spacing as written; only the one blank that usually stands before
// it is left to the writer. A comment of blanks alone is none.
std::string_view SplitArguments(std::string_view rest, int count, std::array<BoundedText<8>, 5>& args)
{
    std::size_t p = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t start = SkipBlanksFrom(rest, p);
        if (start == rest.size())
            break;
        const std::size_t end = FindBlankFrom(rest, start);
        const std::string_view word = rest.substr(start, end - start);
        if (!IsArgument(word))
            break;
        args[static_cast<std::size_t>(i)] = word;
        p = end;
    }
    std::string_view comment = rest.substr(p);
    if (IsBlankLine(comment))
        return {};
    if (comment.size() >= 2 && comment[0] == ' ' && comment[1] != ' ' && comment[1] != '\t')
        comment.remove_prefix(1);
    return comment;
}

// A door reset: the state goes onto every exit of the room in that direction. `doors` marks each
// room and direction (room * 6 + direction) that a door reset of this section has set. `order` is
// the place of the last line kept.
void ReadDoorReset(AreaReader& r, std::string_view rest, const VnumIndex& firstRoom, std::vector<bool>& doors,
                   std::int32_t& order)
{
    std::array<BoundedText<8>, 5> args;
    const std::string_view comment = SplitArguments(rest, 4, args);
    const std::string_view vnum = args[1];
    const std::string_view directionWord = args[2];
    const std::string_view state = args[3];
    const int direction = IsNumber(directionWord) ? ParseNumber(directionWord) : -1;

    // A door reset to state 0 sets nothing, one without its state (cut short) sets nothing the
    // exit can show, and a second one for the same door repeats the first: the exit has one state
    // only, so these are kept as their lines to be written back as they are.
    const int room = state == "0" || state.empty() || direction < 0 || direction >= DirectionCount ? 0 : firstRoom.Find(vnum);
    if (room != 0 && !doors[static_cast<std::size_t>(room * DirectionCount + direction)]) {
        doors[static_cast<std::size_t>(room * DirectionCount + direction)] = true;
        bool attached = false;
        TRoomRec& target = r.area.Rooms[room];
        for (int slot = 1; slot <= target.ExitCount(); ++slot) {
            TExitRec& exit = target.Exit(slot);
            if (exit.Direction == direction) {
                exit.DoorState = state;
                exit.DoorComment = comment;
                exit.DoorOrder = order + ResetOrderStep;
                attached = true;
            }
        }
        if (attached) {
            order += ResetOrderStep;
            return;
        }
    }
    // Kept as the line, words as written: also a door of a room that is not in this area, or
    // that has no exit that way.
    TResetRec* line = r.area.Resets.AppendNew();
    if (!line) {
        r.TallyLine("too many resets", MessageKind::Error, TooManyResets);
        return;
    }
    line->Command = "D";
    line->Args = args;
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
        // The command is the first word up to a blank, as the arguments are: a quote in it is
        // no more than a character (a quoted word would take the blank after it and the
        // arguments with it).
        const std::size_t start = SkipBlanksFrom(r.line);
        const std::string_view command = r.line.substr(start, FindBlankFrom(r.line, start) - start);
        if ((!command.empty() && command[0] == 'S') || r.Past())
            break;
        // A door reset that goes onto an exit takes no place in the table, so a full table does
        // not refuse it; the exit keeps the place of its line.
        if (!command.empty() && command[0] == '*') {
            // A comment line is kept whole: the text after its "*", written back behind it.
            if (resets.Full()) {
                r.TallyLine("too many resets", MessageKind::Error, TooManyResets);
            } else {
                TResetRec& line = *resets.AppendNew();
                line.Command = "*";
                line.Comment = r.line.substr(r.line.find('*') + 1);
                line.Order = order += ResetOrderStep;
            }
        } else if (!command.empty() && command[0] == 'D') {
            ReadDoorReset(r, r.line.substr(command.data() + command.size() - r.line.data()), firstRoom, doors, order);
        } else if (resets.Full()) {
            r.TallyLine("too many resets", MessageKind::Error, TooManyResets);
        } else {
            TResetRec& line = *resets.AppendNew();
            line.Command = command;
            line.Comment = SplitArguments(r.line.substr(command.data() + command.size() - r.line.data()),
                                          ResetArgumentCount(command) ? ResetArgumentCount(command) : 5, line.Args);
            line.Order = order += ResetOrderStep;
        }
        r.Next();
    }
    // Past the "S" line, as the shops and specials go past theirs.
    if (!r.Past())
        r.Next();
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
            r.TallyLine("too many shops", MessageKind::Error, TooManyShops);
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
            r.TallyLine("too many specials", MessageKind::Error, TooManySpecials);
        else
            specials.AppendNew()->Line = r.line;
        r.Next();
    }
    r.Next();
}

}  // namespace tirnel
