/*
 * Searches the area in two ways that yield the same FoundItem list: a free text search over the
 * tables, and a lookup of the places that name one record. A text query passes through one
 * TextScan, which goes over field after field and appends a hit for each matching line; a numeric
 * query first goes through the vnums and their references. References come from the shared walk
 * ForEachVnumRef as sites, and DescribeSite turns a site into a readable hit. Hits hold copies of
 * their text, while a site of a placed reset points into the room's reset tree and is good only
 * while that tree stands.
 */
#include "vnums/find.h"

#include <algorithm>
#include <functional>

#include "model/text_ops.h"

namespace tirnel {

namespace {

// Lowers ASCII letters only: 'M' (77) becomes 'm' (109), and any other byte comes back as it is,
// so an accented letter matches only itself. The cast to unsigned char keeps bytes above 127 from
// turning negative where plain char is signed.
unsigned char Fold(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// The searcher keeps its skip table by this hash, so characters that FoldEqual calls equal must
// hash alike: 'A' and 'a' both give 97. Change the two together, or matches will be skipped.
struct FoldHash {
    std::size_t operator()(char c) const { return Fold(c); }
};
struct FoldEqual {
    bool operator()(char a, char b) const { return Fold(a) == Fold(b); }
};

// Collects one hit a line of each field that holds the query.
class TextScan {
public:
    // The searcher keeps iterators into the query and the scan a reference to `out`, so both must
    // outlive the scan. The skip table is built once here and serves every field scanned
    // afterwards.
    TextScan(std::string_view query, std::vector<FoundItem>& out)
        : searcher_(query.begin(), query.end(), FoldHash(), FoldEqual()), out_(out)
    {
    }

    // Appends one hit for each line that matches, however often the query occurs in it. Vnum and
    // field are copied into the hit, so callers may pass temporaries such as "exit " + dir.
    void operator()(std::string_view text, FoundKind kind, int record, std::string_view vnum, std::string_view field)
    {
        auto from = text.begin();
        while (true) {
            const auto hit = std::search(from, text.end(), searcher_);
            if (hit == text.end())
                return;
            // Widens the match to its whole line. In "a dark cave\r\nA rat\r\n" the query "RAT" is
            // found at 15; the newline before it is at 12, so the line starts at 13 and ends at
            // the '\r' at 18, which gives "A rat".
            const std::size_t at = static_cast<std::size_t>(hit - text.begin());
            const std::size_t before = text.find_last_of('\n', at);
            const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
            std::size_t end = text.find_first_of("\r\n", at);
            if (end == std::string_view::npos)
                end = text.size();
            out_.push_back({kind, record, std::string(vnum), std::string(field), std::string(text.substr(start, end - start))});
            // Goes on from the end of the line and not from the end of the match, which is what
            // keeps a second match in the same line from giving a second hit.
            from = text.begin() + static_cast<std::ptrdiff_t>(end);
        }
    }

private:
    std::boyer_moore_horspool_searcher<std::string_view::const_iterator, FoldHash, FoldEqual> searcher_;
    std::vector<FoundItem>& out_;
};

// Empty arguments are left out with their space, so a word's position in the result need not be
// its argument number. The text is for reading, not for parsing back.
std::string Words(std::string_view letter, const std::array<BoundedText<8>, 5>& args)
{
    std::string s(letter);
    for (const auto& a : args)
        if (!a.empty())
            s += " " + a.str();
    return s;
}

// The tree keeps a kind instead of a command word, so the letter is worked out from it and closed
// with a zero byte to serve as a one-letter text. A mobile's reset then reads like "M 0 3005 1
// 3001", with its comment behind.
std::string NodeLine(const TResetNode& node)
{
    const char letter[2] = {ResetLetter(node.Kind), '\0'};
    std::string s = Words(letter, node.Args);
    if (!node.Comment.empty())
        s += " " + node.Comment.str();
    return s;
}

std::string RawLine(const TResetRec& line)
{
    std::string s = Words(line.Command.view(), line.Args);
    if (!line.Comment.empty())
        s += " " + line.Comment.str();
    return s;
}

// Lock, key and destination in that order, such as "0 -1 3001" for an exit without a key that
// leads to 3001.
std::string ExitLine(const TExitRec& exit)
{
    return exit.Locks.str() + " " + exit.KeyVnum.str() + " " + exit.ToVnum.str();
}

std::string ObjectValues(const TObjRec& obj)
{
    std::string s;
    for (int v = 0; v < 5; ++v)
        s += (v ? " " : "") + obj.Values[static_cast<std::size_t>(v)].str();
    return s;
}

// Goes down through equipment and contents to any depth. A nested node is still reported under the
// room that holds the tree, because the room is the record to open for it. Only comments are
// searched here; the vnums in the arguments are left to FindVnum.
void ScanResets(TextScan& scan, const ResetList& list, int room, std::string_view roomVnum)
{
    for (const auto& node : list) {
        if (!node->Comment.empty())
            scan(node->Comment.view(), FoundKind::Reset, room, roomVnum, "reset comment");
        ScanResets(scan, node->Equipment, room, roomVnum);
        ScanResets(scan, node->Contents, room, roomVnum);
    }
}

// Lists the records with this vnum first, then the places that name it. The kind a reference
// points to is not looked at, so 3005 brings up mobile, object and room 3005 together with the
// references to each of them; WhereUsed is the one that keeps to a single kind. Triggers are
// looked up as records only, since VnumKind has no value for them.
void FindVnum(const AreaModel& area, std::string_view vnum, std::vector<FoundItem>& out)
{
    for (int i = 1; i <= area.Mobs.Count(); ++i)
        if (SameVnum(area.Mobs[i].Vnum.view(), vnum))
            out.push_back({FoundKind::Mobile, i, area.Mobs[i].Vnum.str(), "vnum", area.Mobs[i].ShortDesc.str()});
    for (int i = 1; i <= area.Objs.Count(); ++i)
        if (SameVnum(area.Objs[i].Vnum.view(), vnum))
            out.push_back({FoundKind::Object, i, area.Objs[i].Vnum.str(), "vnum", area.Objs[i].ShortDesc.str()});
    for (int i = 1; i <= area.Rooms.Count(); ++i)
        if (SameVnum(area.Rooms[i].Vnum.view(), vnum))
            out.push_back({FoundKind::Room, i, area.Rooms[i].Vnum.str(), "vnum", area.Rooms[i].Name.str()});
    for (int i = 1; i <= area.Triggers.Count(); ++i)
        if (SameVnum(area.Triggers[i].Vnum.view(), vnum))
            out.push_back({FoundKind::Trigger, i, area.Triggers[i].Vnum.str(), "vnum", area.Triggers[i].Name.str()});
    // The walk only reads: the visitor assigns nothing.
    ForEachVnumRef(const_cast<AreaModel&>(area), [&](const VnumSite& site, const auto& field) {
        if (SameVnum(field.view(), vnum))
            out.push_back(DescribeSite(area, site));
    });
}

}  // namespace

std::string_view DirectionName(int direction)
{
    static constexpr std::string_view names[] = {"north", "east", "south", "west", "up", "down"};
    return direction >= 0 && direction < 6 ? names[direction] : "?";
}

std::string_view FoundKindName(FoundKind kind)
{
    switch (kind) {
    case FoundKind::Header: return "header";
    case FoundKind::Help: return "help";
    case FoundKind::Mobile: return "mobile";
    case FoundKind::Object: return "object";
    case FoundKind::Room: return "room";
    case FoundKind::Reset: return "reset";
    case FoundKind::ResetLine: return "reset line";
    case FoundKind::Shop: return "shop";
    case FoundKind::Special: return "special";
    case FoundKind::Trigger: return "trigger";
    }
    return "";
}

// A reset line is shown whole because its `vnum` holds just the command letter, which would not
// tell one line from another. Other hits join field, kind and vnum, as in "keeper of shop 3005".
std::string PlaceText(const FoundItem& item)
{
    switch (item.kind) {
    case FoundKind::Reset: return item.field + " in room " + item.vnum;
    case FoundKind::ResetLine: return "reset line " + item.line;
    default: return item.field + " of " + std::string(FoundKindName(item.kind)) + " " + item.vnum;
    }
}

// The site must come from a walk of this same area, with no record added or removed since:
// `record` and `slot` are used as 1-based indexes without a check, and `node` is followed for a
// placed reset. The result owns its text, so it may be kept after the area changes.
FoundItem DescribeSite(const AreaModel& area, const VnumSite& site)
{
    using W = VnumSite::Where;
    switch (site.where) {
    case W::Exit:
    case W::ExitKey: {
        const TRoomRec& room = area.Rooms[site.record];
        const TExitRec& exit = room.Exit(site.slot);
        std::string field = std::string(site.where == W::Exit ? "exit " : "key of exit ") +
                            std::string(DirectionName(exit.Direction));
        return {FoundKind::Room, site.record, room.Vnum.str(), field, ExitLine(exit)};
    }
    case W::Reset: {
        const TRoomRec& room = area.Rooms[site.record];
        const char letter[2] = {ResetLetter(site.node->Kind), '\0'};
        // The hit carries the room's number and vnum, since the room is what an editor opens; the
        // node itself appears only in the field and the line.
        return {FoundKind::Reset, site.record, room.Vnum.str(), std::string("reset ") + letter, NodeLine(*site.node)};
    }
    case W::ResetLine: {
        const TResetRec& line = area.Resets[site.record];
        return {FoundKind::ResetLine, site.record, line.Command.str(), "reset " + line.Command.str(), RawLine(line)};
    }
    case W::Shop: {
        const TShopRec& shop = area.Shops[site.record];
        std::string line = shop.Keeper.str();
        for (const auto& t : shop.BuyTypes)
            line += " " + t.str();
        line += " " + shop.ProfitBuy.str() + " " + shop.ProfitSell.str() + " " + shop.OpenHour.str() + " " +
                shop.CloseHour.str();
        return {FoundKind::Shop, site.record, shop.Keeper.str(), "keeper", line};
    }
    case W::Special: {
        const TSpecialRec& special = area.Specials[site.record];
        // The first word is the "M" and is dropped; the second is the mobile's vnum, so "M 3000
        // spec_cast_mage" gives "3000". The walk reports only lines that have both words.
        std::string_view rest = special.Line.view();
        NextToken(rest);
        return {FoundKind::Special, site.record, std::string(NextToken(rest)), "mobile", special.Line.str()};
    }
    case W::ContainerKey:
    case W::PortalRoom:
    case W::PortalKey: {
        const TObjRec& obj = area.Objs[site.record];
        // One case serves containers and portals because the record and its line are the same for
        // them; only the field's name tells which of the values holds the reference.
        const char* field = site.where == W::ContainerKey ? "key of container"
                            : site.where == W::PortalKey  ? "key of portal"
                                                          : "portal to";
        return {FoundKind::Object, site.record, obj.Vnum.str(), field, ObjectValues(obj)};
    }
    }
    return {};
}

// An empty vnum names nothing, so the walk is spared. The sites come in the order of the walk:
// rooms, reset lines, shops, specials, objects.
std::vector<VnumSite> WhereUsedSites(const AreaModel& area, VnumKind kind, std::string_view vnum)
{
    std::vector<VnumSite> sites;
    if (vnum.empty())
        return sites;
    // The walk takes a changeable area because other visitors assign to the fields; this one only
    // compares and copies the site, so the cast changes nothing.
    ForEachVnumRef(const_cast<AreaModel&>(area), [&](const VnumSite& site, const auto& field) {
        // The kind must match as well as the number, as a mobile and a room may share one: a shop
        // kept by mobile 3001 is no use of room 3001.
        if (site.target == kind && SameVnum(field.view(), vnum))
            sites.push_back(site);
    });
    return sites;
}

std::vector<FoundItem> WhereUsed(const AreaModel& area, VnumKind kind, std::string_view vnum)
{
    std::vector<FoundItem> items;
    for (const VnumSite& site : WhereUsedSites(area, kind, vnum))
        items.push_back(DescribeSite(area, site));
    return items;
}

// Hits come in a fixed order: vnum matches for a numeric query, then text matches table by table.
// A record can appear in both parts, for instance room 3001 when its description also mentions
// "3001".
std::vector<FoundItem> FindInArea(const AreaModel& area, std::string_view query)
{
    std::vector<FoundItem> out;
    if (query.empty())
        return out;
    // Vnums are compared as numbers, so "3001" does not bring up 13001 here, though the text scan
    // below does match parts of words.
    if (IsNumber(query))
        FindVnum(area, query, out);

    TextScan scan(query, out);
    const TAreaHeader& h = area.AreaHeader;
    // The header is no table record, so its hits carry record 0, a number the 1-based tables do
    // not use.
    scan(h.FileName.view(), FoundKind::Header, 0, "", "file name");
    scan(h.Name.view(), FoundKind::Header, 0, "", "name");
    scan(h.Command.view(), FoundKind::Header, 0, "", "credits");
    for (int i = 1; i <= area.Helps.Count(); ++i) {
        const THelpRec& help = area.Helps[i];
        // A help has no vnum; its keywords stand in for one to tell it from other helps in the
        // list.
        scan(help.Keywords.view(), FoundKind::Help, i, help.Keywords.view(), "keywords");
        scan(help.Text.view(), FoundKind::Help, i, help.Keywords.view(), "text");
    }
    for (int i = 1; i <= area.Mobs.Count(); ++i) {
        const TMobRec& mob = area.Mobs[i];
        const std::string_view v = mob.Vnum.view();
        scan(mob.Keywords.view(), FoundKind::Mobile, i, v, "name");
        scan(mob.ShortDesc.view(), FoundKind::Mobile, i, v, "short");
        scan(mob.LongDesc.view(), FoundKind::Mobile, i, v, "long");
        scan(mob.Description.view(), FoundKind::Mobile, i, v, "description");
    }
    for (int i = 1; i <= area.Objs.Count(); ++i) {
        const TObjRec& obj = area.Objs[i];
        const std::string_view v = obj.Vnum.view();
        scan(obj.Keywords.view(), FoundKind::Object, i, v, "name");
        scan(obj.ShortDesc.view(), FoundKind::Object, i, v, "short");
        scan(obj.LongDesc.view(), FoundKind::Object, i, v, "long");
        for (const TExtraDesc& extra : obj.Extras) {
            scan(extra.Keywords.view(), FoundKind::Object, i, v, "extra keywords");
            scan(extra.Text.view(), FoundKind::Object, i, v, "extra " + extra.Keywords.str());
        }
    }
    for (int i = 1; i <= area.Rooms.Count(); ++i) {
        const TRoomRec& room = area.Rooms[i];
        const std::string_view v = room.Vnum.view();
        scan(room.Name.view(), FoundKind::Room, i, v, "name");
        scan(room.Description.view(), FoundKind::Room, i, v, "description");
        for (const TExitRec& exit : room.Exits) {
            // The direction is part of the field's name, so hits in two exits of one room can be
            // told apart.
            const std::string dir(DirectionName(exit.Direction));
            scan(exit.Keywords.view(), FoundKind::Room, i, v, "keywords of exit " + dir);
            scan(exit.Description.view(), FoundKind::Room, i, v, "exit " + dir);
            if (!exit.DoorComment.empty())
                scan(exit.DoorComment.view(), FoundKind::Room, i, v, "door comment " + dir);
        }
        for (const TExtraDesc& extra : room.Extras) {
            scan(extra.Keywords.view(), FoundKind::Room, i, v, "extra keywords");
            scan(extra.Text.view(), FoundKind::Room, i, v, "extra " + extra.Keywords.str());
        }
        ScanResets(scan, room.Resets, i, v);
    }
    for (int i = 1; i <= area.Resets.Count(); ++i) {
        const TResetRec& line = area.Resets[i];
        // Comments of placed resets were found through the room trees above; taking only unplaced
        // lines here keeps the two passes apart.
        if (line.Unplaced && !line.Comment.empty())
            scan(line.Comment.view(), FoundKind::ResetLine, i, line.Command.view(), "reset comment");
    }
    for (int i = 1; i <= area.Shops.Count(); ++i)
        scan(area.Shops[i].Comment.view(), FoundKind::Shop, i, area.Shops[i].Keeper.view(), "comment");
    for (int i = 1; i <= area.Specials.Count(); ++i) {
        // The whole line is searched, the name of its special included, while its second word is
        // shown as the vnum. Comment lines are searched too, unlike in the walk of references,
        // which passes over them.
        std::string_view rest = area.Specials[i].Line.view();
        NextToken(rest);
        scan(area.Specials[i].Line.view(), FoundKind::Special, i, NextToken(rest), "line");
    }
    for (int i = 1; i <= area.Triggers.Count(); ++i) {
        const TTriggerRec& t = area.Triggers[i];
        const std::string_view v = t.Vnum.view();
        scan(t.Name.view(), FoundKind::Trigger, i, v, "name");
        scan(t.Description.view(), FoundKind::Trigger, i, v, "description");
        scan(t.Keywords.view(), FoundKind::Trigger, i, v, "keywords");
        // An acoustic has no number of its own, so its keyword goes into the field's name to show
        // which one of the trigger holds the text.
        for (const TAcousticRec& a : t.Acoustics) {
            scan(a.Keyword.view(), FoundKind::Trigger, i, v, "acoustic keyword");
            scan(a.Effect.view(), FoundKind::Trigger, i, v, "acoustic " + a.Keyword.str());
        }
    }
    return out;
}

}  // namespace tirnel
