/*
 * Records the edits made to an area as steps that can be undone and redone. The outermost Change
 * opens a step; Touch calls copy into it whatever is about to be altered, and Keep gives it the
 * records taken out. When that Change ends, Commit drops the items that did not change, merges or
 * appends the step and tells the listeners. Undo and Redo then swap the saved state with the
 * model. A Touch must come before the alteration it covers, since the snapshot is taken at the
 * call. The history hangs on the area itself, through its Attachment.
 */
#include "document/document.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <type_traits>
#include <utility>

#include "document/history.h"

namespace tirnel {

// Every item of a step holds one part of the area as it was before the step (or, once undone, as
// it was after it); applying an item swaps that with the model, so undo and redo are the same
// operation run backwards and forwards over the step's items.
namespace {

enum class ItemKind : std::uint8_t { Value, Table, Tree, Orders, Header };

struct Item {
    virtual ~Item() = default;
    virtual void Swap(AreaModel& area, HistoryStep& step) = 0;
    // Asked at commit, after Compact: an item that answers true is dropped from the step.
    virtual bool Unchanged(const AreaModel& area) const = 0;
    virtual void Notice(const AreaModel& area, std::vector<AreaNotice>& out) const = 0;
    // Drops what did not change, once the step is complete (only the reset places need it).
    virtual void Compact() {}
    // The links of the rooms (room numbers found by vnum) follow from what this item changed.
    virtual bool ChangesLinks() const { return false; }
};

}  // namespace

// The records and nodes a step took out of the area, kept so that an undo can put them back.
struct HistoryStep {
    std::string Label;
    std::string MergeKey;
    std::vector<std::unique_ptr<Item>> Items;
    // The kind is part of the key because one room can need both a Value item for its fields and a
    // Tree item for its resets in the same step.
    std::set<std::pair<ItemKind, const void*>> Touched;
    // The items refer to records by raw pointer. These stay good because a record only moves
    // between its table or tree and this store, and is not allocated anew.
    std::tuple<std::vector<std::unique_ptr<THelpRec>>, std::vector<std::unique_ptr<TMobRec>>,
               std::vector<std::unique_ptr<TObjRec>>, std::vector<std::unique_ptr<TRoomRec>>,
               std::vector<std::unique_ptr<TResetRec>>, std::vector<std::unique_ptr<TShopRec>>,
               std::vector<std::unique_ptr<TSpecialRec>>, std::vector<std::unique_ptr<TTriggerRec>>,
               std::vector<std::unique_ptr<TResetNode>>>
        Held;

    template <class T>
    std::vector<std::unique_ptr<T>>& HeldOf()
    {
        return std::get<std::vector<std::unique_ptr<T>>>(Held);
    }
    // The first touch of a target counts: it holds the state before the step.
    bool FirstTouch(ItemKind kind, const void* target) { return Touched.emplace(kind, target).second; }
};

// Defined here because destroying the steps it owns needs HistoryStep to be complete.
AreaHistory::AreaHistory() = default;
AreaHistory::~AreaHistory() = default;

AreaHistory& HistoryOf(AreaModel& area)
{
    if (!area.Attachment)
        area.Attachment = std::make_unique<AreaHistory>();
    // The document is the only layer that attaches anything to the area.
    return static_cast<AreaHistory&>(*area.Attachment);
}

const AreaHistory& HistoryOf(const AreaModel& area)
{
    // An area with nothing attached reads as one shared empty history, so a query on a const area
    // need not attach anything.
    static const AreaHistory none;
    return area.Attachment ? static_cast<const AreaHistory&>(*area.Attachment) : none;
}

namespace {

// Where each kind of record lives and which part it is.
template <class T>
const auto& TableOf(const AreaModel& a)
{
    // A type not named here falls through to the triggers, so a new kind of record needs a branch
    // here and another in PartOf.
    if constexpr (std::is_same_v<T, THelpRec>)
        return a.Helps;
    else if constexpr (std::is_same_v<T, TMobRec>)
        return a.Mobs;
    else if constexpr (std::is_same_v<T, TObjRec>)
        return a.Objs;
    else if constexpr (std::is_same_v<T, TRoomRec>)
        return a.Rooms;
    else if constexpr (std::is_same_v<T, TResetRec>)
        return a.Resets;
    else if constexpr (std::is_same_v<T, TShopRec>)
        return a.Shops;
    else if constexpr (std::is_same_v<T, TSpecialRec>)
        return a.Specials;
    else
        return a.Triggers;
}
template <class T>
constexpr AreaPart PartOf = std::is_same_v<T, THelpRec>      ? AreaPart::Helps
                            : std::is_same_v<T, TMobRec>     ? AreaPart::Mobs
                            : std::is_same_v<T, TObjRec>     ? AreaPart::Objs
                            : std::is_same_v<T, TRoomRec>    ? AreaPart::Rooms
                            : std::is_same_v<T, TResetRec>   ? AreaPart::ResetLines
                            : std::is_same_v<T, TShopRec>    ? AreaPart::Shops
                            : std::is_same_v<T, TSpecialRec> ? AreaPart::Specials
                                                             : AreaPart::Triggers;

void AddNotice(std::vector<AreaNotice>& out, AreaNotice n)
{
    if (std::find(out.begin(), out.end(), n) == out.end())
        out.push_back(n);
}

// Searches depth first through both child lists. The node is only compared by address, so it need
// not be in any tree.
bool TreeHolds(const ResetList& list, const TResetNode* node)
{
    for (const auto& n : list)
        if (n.get() == node || TreeHolds(n->Equipment, node) || TreeHolds(n->Contents, node))
            return true;
    return false;
}

int RoomHolding(const AreaModel& area, const TResetNode* node)
{
    // Rooms count from 1, which leaves 0 free to say that no room's tree holds the node, as for
    // one the step has taken out.
    for (int i = 1; i <= area.Rooms.Count(); ++i)
        if (TreeHolds(area.Rooms[i].Resets, node))
            return i;
    return 0;
}

// The fields of one record (Value: the part of the record that is copied).
template <class Rec, class Value = Rec>
struct ValueItem final : Item {
    Rec* target;
    Value saved;
    // The cast slices the record down to its Value part. What lies outside that part, such as a
    // room's tree of owned nodes, is neither copied here nor moved by Swap.
    explicit ValueItem(Rec& r) : target(&r), saved(static_cast<const Value&>(r)) {}
    void Swap(AreaModel&, HistoryStep&) override { std::swap(static_cast<Value&>(*target), saved); }
    // Decided by the record's type, not by which of its fields differ: any swap of a room's fields
    // has the links found again.
    bool ChangesLinks() const override { return std::is_same_v<Rec, TRoomRec>; }
    bool Unchanged(const AreaModel&) const override { return static_cast<const Value&>(*target) == saved; }
    void Notice(const AreaModel& area, std::vector<AreaNotice>& out) const override
    {
        if constexpr (std::is_same_v<Rec, TResetNode>) {
            // The last field is Structural: false here, since a record's fields changed and not
            // which records there are or their order.
            AddNotice(out, {AreaPart::RoomResets, RoomHolding(area, target), false});
        } else {
            AddNotice(out, {PartOf<Rec>, TableOf<Rec>(area).IndexOf(target), false});
        }
    }
};

struct HeaderValue {
    TAreaHeader Header;
    LongText TownText;
    bool TownPresent = false;
    friend bool operator==(const HeaderValue&, const HeaderValue&) = default;
};

struct HeaderItem final : Item {
    HeaderValue saved;
    explicit HeaderItem(const AreaModel& a) : saved{a.AreaHeader, a.TownText, a.TownPresent} {}
    void Swap(AreaModel& a, HistoryStep&) override
    {
        std::swap(a.AreaHeader, saved.Header);
        std::swap(a.TownText, saved.TownText);
        std::swap(a.TownPresent, saved.TownPresent);
    }
    bool Unchanged(const AreaModel& a) const override
    {
        return HeaderValue{a.AreaHeader, a.TownText, a.TownPresent} == saved;
    }
    void Notice(const AreaModel&, std::vector<AreaNotice>& out) const override
    {
        AddNotice(out, {AreaPart::Header, 0, false});
    }
};

// Moves the owned pointers whose targets `order` names into that order; the others stay in `pool`.
template <class T>
std::vector<std::unique_ptr<T>> Arrange(std::vector<std::unique_ptr<T>>& pool, const std::vector<T*>& order)
{
    // Sorted by address for the binary search below. With a pool of a, b, c and an order of c, a,
    // the positions found are 2 and 0; the result is c, a and the pool is left with b.
    std::sort(pool.begin(), pool.end());
    // Found first, moved after: a moved-from entry would break the order the search needs.
    std::vector<std::size_t> found;
    found.reserve(order.size());
    for (T* p : order) {
        const auto it = std::lower_bound(pool.begin(), pool.end(), p,
                                         [](const std::unique_ptr<T>& a, T* b) { return a.get() < b; });
        // A pointer the pool does not own is passed over, so the result can be shorter than the
        // order asked for.
        if (it != pool.end() && it->get() == p)
            found.push_back(static_cast<std::size_t>(it - pool.begin()));
    }
    std::vector<std::unique_ptr<T>> arranged;
    arranged.reserve(found.size());
    for (const std::size_t k : found)
        arranged.push_back(std::move(pool[k]));
    // The entries moved out are null by now; without this they would stay in the pool as empty
    // records.
    std::erase(pool, nullptr);
    return arranged;
}

// The order of a table's records.
template <class T, int Cap>
struct TableItem final : Item {
    Table<T, Cap>* table;
    std::vector<T*> order;
    // The table is declared before the order, so it is already set when Current reads it.
    explicit TableItem(Table<T, Cap>& t) : table(&t), order(Current()) {}
    std::vector<T*> Current() const
    {
        std::vector<T*> now;
        now.reserve(static_cast<std::size_t>(table->Count()));
        for (auto& r : *table)
            now.push_back(r.get());
        return now;
    }
    // Pools the table's records with those the step holds, then puts back the ones the saved order
    // names. Say B was removed from A, B, C: the table has A, C, the step holds B and the saved
    // order is A, B, C. Undo restores all three, holds none and saves A, C; redo then takes A, C
    // and holds B again.
    void Swap(AreaModel&, HistoryStep& step) override
    {
        // Read before TakeAll, because this is the order the opposite swap will need.
        std::vector<T*> now = Current();
        auto& held = step.HeldOf<T>();
        for (auto& r : table->TakeAll())
            held.push_back(std::move(r));
        table->RestoreAll(Arrange(held, order));
        order = std::move(now);
    }
    bool Unchanged(const AreaModel&) const override { return Current() == order; }
    void Notice(const AreaModel&, std::vector<AreaNotice>& out) const override
    {
        AddNotice(out, {PartOf<T>, 0, true});
    }
    bool ChangesLinks() const override { return std::is_same_v<T, TRoomRec>; }
};

// The shape of a room's reset tree: which nodes each list holds, in order.
struct TreeItem final : Item {
    struct ListShape {
        TResetNode* owner;  // null: the room's own list
        bool contents;
        std::vector<TResetNode*> nodes;
        friend bool operator==(const ListShape&, const ListShape&) = default;
    };
    TRoomRec* room;
    std::vector<ListShape> shape;

    explicit TreeItem(TRoomRec& r) : room(&r), shape(Current()) {}

    // Writes a list before the lists of its nodes. Empty child lists are left out, since Swap
    // empties every list first and fills only those named; the room's own list is written even
    // when empty. A node M that has E as equipment gives two shapes: the room's list with M, then
    // M's equipment with E.
    static void Capture(std::vector<ListShape>& out, TResetNode* owner, bool contents, const ResetList& list)
    {
        ListShape s{owner, contents, {}};
        s.nodes.reserve(list.size());
        for (const auto& n : list)
            s.nodes.push_back(n.get());
        out.push_back(std::move(s));
        for (const auto& n : list) {
            if (!n->Equipment.empty())
                Capture(out, n.get(), false, n->Equipment);
            if (!n->Contents.empty())
                Capture(out, n.get(), true, n->Contents);
        }
    }
    std::vector<ListShape> Current() const
    {
        std::vector<ListShape> now;
        Capture(now, nullptr, false, room->Resets);
        return now;
    }
    // Flattens a tree into single nodes with empty lists. The children go first, because a node's
    // pointer is null once it has been moved into the pool.
    static void Detach(ResetList& list, std::vector<std::unique_ptr<TResetNode>>& pool)
    {
        for (auto& n : list) {
            Detach(n->Equipment, pool);
            Detach(n->Contents, pool);
            pool.push_back(std::move(n));
        }
        list.clear();
    }
    void Swap(AreaModel&, HistoryStep& step) override
    {
        std::vector<ListShape> now = Current();
        auto& held = step.HeldOf<TResetNode>();
        std::vector<std::unique_ptr<TResetNode>> pool;
        Detach(room->Resets, pool);
        // A node handed to Keep may still carry its own equipment and contents. These are taken
        // apart too, so that each node can be found in the pool and placed by itself.
        for (auto& n : held) {
            Detach(n->Equipment, pool);
            Detach(n->Contents, pool);
            pool.push_back(std::move(n));
        }
        held.clear();
        for (const ListShape& s : shape) {
            // The owner may still be in the pool or already be placed. Its address is the same in
            // both cases, so its lists can be filled either way.
            ResetList& list = s.owner ? (s.contents ? s.owner->Contents : s.owner->Equipment) : room->Resets;
            list = Arrange(pool, s.nodes);
        }
        // What no shape named is out of the room now, and the step must own it or it would be
        // destroyed here.
        held = std::move(pool);
        shape = std::move(now);
    }
    bool Unchanged(const AreaModel&) const override { return Current() == shape; }
    void Notice(const AreaModel& area, std::vector<AreaNotice>& out) const override
    {
        AddNotice(out, {AreaPart::RoomResets, area.Rooms.IndexOf(room), true});
    }
};

// The places of all reset lines (nodes, door states, unplaced lines), which placing one reset
// renumbers; after the step only the places that changed are kept.
struct OrdersItem final : Item {
    std::vector<std::pair<TResetNode*, std::int32_t>> nodes;
    std::vector<std::pair<TResetRec*, std::int32_t>> lines;
    // A door is named by room and slot rather than by the address of its place, as a room's exits
    // can change during the step.
    struct Door {
        TRoomRec* room;
        int slot;
        std::int32_t order;
    };
    std::vector<Door> doors;

    static void CaptureNodes(std::vector<std::pair<TResetNode*, std::int32_t>>& out, const ResetList& list)
    {
        for (const auto& n : list) {
            out.emplace_back(n.get(), n->Order);
            CaptureNodes(out, n->Equipment);
            CaptureNodes(out, n->Contents);
        }
    }
    // Takes plain pointers to every node and unplaced line. One that is removed later in the step
    // must go to Keep, because Compact and Swap still read through these pointers.
    explicit OrdersItem(AreaModel& area)
    {
        for (auto& r : area.Rooms) {
            CaptureNodes(nodes, r->Resets);
            for (int slot = 1; slot <= r->ExitCount(); ++slot)
                doors.push_back({r.get(), slot, r->Exit(slot).DoorOrder});
        }
        for (auto& l : area.Resets)
            lines.emplace_back(l.get(), l->Order);
    }
    static std::int32_t* DoorOf(const Door& d)
    {
        // Null when the room now has fewer exits than the slot number; Swap skips such a door and
        // Compact drops it.
        return d.slot <= d.room->ExitCount() ? &d.room->Exit(d.slot).DoorOrder : nullptr;
    }
    void Swap(AreaModel&, HistoryStep&) override
    {
        for (auto& [n, order] : nodes)
            std::swap(n->Order, order);
        for (auto& [l, order] : lines)
            std::swap(l->Order, order);
        for (Door& d : doors)
            if (std::int32_t* o = DoorOf(d))
                std::swap(*o, d.order);
    }
    void Compact() override
    {
        // The first of a pair leads to the place as it is now, the second is the place captured: 3
        // beside 3 is dropped, 3 beside 4 is kept.
        std::erase_if(nodes, [](const auto& e) { return e.first->Order == e.second; });
        std::erase_if(lines, [](const auto& e) { return e.first->Order == e.second; });
        std::erase_if(doors, [](const Door& d) {
            const std::int32_t* o = DoorOf(d);
            return !o || *o == d.order;
        });
    }
    // Means something only after Compact, which empties the lists of places that did not move;
    // Commit calls the two in that order.
    bool Unchanged(const AreaModel&) const override { return nodes.empty() && lines.empty() && doors.empty(); }
    // Renumbering adds no notice of its own, so a step that did nothing else is announced with an
    // empty list.
    void Notice(const AreaModel&, std::vector<AreaNotice>&) const override {}
};

// Needs a Change in progress, since Open is null at other times. Nested Changes all reach the step
// of the outermost one.
HistoryStep& OpenStep(AreaModel& area) { return *HistoryOf(area).Open; }

template <class Rec, class Value = Rec>
void TouchValue(AreaModel& area, Rec& r)
{
    HistoryStep& step = OpenStep(area);
    if (step.FirstTouch(ItemKind::Value, &r))
        step.Items.push_back(std::make_unique<ValueItem<Rec, Value>>(r));
}

template <class T, int Cap>
void TouchTableOf(AreaModel& area, Table<T, Cap>& table)
{
    HistoryStep& step = OpenStep(area);
    if (step.FirstTouch(ItemKind::Table, &table))
        step.Items.push_back(std::make_unique<TableItem<T, Cap>>(table));
}

void Notify(AreaModel& area, const AreaChange& change)
{
    // A copy: a listener may stop listening (or start) while it is told.
    const auto listeners = HistoryOf(area).Listeners;
    for (const auto& [id, fn] : listeners)
        if (fn)
            fn(change);
}

void SetModified(AreaModel& area)
{
    // Saved is the number of steps that were done at the last save, or -1 when no reachable state
    // is the saved one. Saved at 3, the area is modified after an undo to 2 and unmodified again
    // after a redo to 3.
    const AreaHistory& h = HistoryOf(area);
    area.AreaModified = h.Saved != static_cast<std::ptrdiff_t>(h.Done);
}

// Positions are looked up in the area as it stands, so this must run after the swaps or edits it
// reports.
std::vector<AreaNotice> NoticesOf(const AreaModel& area, const HistoryStep& step)
{
    std::vector<AreaNotice> out;
    for (const auto& item : step.Items)
        item->Notice(area, out);
    return out;
}

void Apply(AreaModel& area, HistoryStep& step, bool backwards)
{
    // Gathered over all items, so that the links are found once, after the last swap, and not in a
    // half-restored area.
    bool relink = false;
    const auto run = [&](Item& item) {
        item.Swap(area, step);
        relink = relink || item.ChangesLinks();
    };
    // The order matters when a merged step holds two items for one record. With values A, B, C the
    // items saved A and B: backwards the second restores B and then the first restores A; forwards
    // the first gives B and the second C.
    if (backwards)
        for (auto it = step.Items.rbegin(); it != step.Items.rend(); ++it)
            run(**it);
    else
        for (auto& item : step.Items)
            run(*item);
    // The links are room numbers found by vnum: a changed order of the rooms, or a room's vnum or
    // exits, moves them.
    if (relink)
        LinkRooms(area);
}

template <class T>
void MoveHeld(std::vector<std::unique_ptr<T>>& src, std::vector<std::unique_ptr<T>>& dst)
{
    for (auto& r : src)
        dst.push_back(std::move(r));
    src.clear();
}

// The newer step's items run after the older one's; a record whose fields the older one holds
// already needs no second copy.
void MergeInto(HistoryStep& older, HistoryStep& newer)
{
    // Items are appended as they are, so a record touched in both steps has an item from each, and
    // Apply's order keeps them right.
    for (auto& item : newer.Items)
        older.Items.push_back(std::move(item));
    older.Touched.insert(newer.Touched.begin(), newer.Touched.end());
    // Joins each store to the older step's store of the same type. The appended items point at
    // records the newer step owns, which would be destroyed with it.
    std::apply([&newer](auto&... held) { (MoveHeld(std::get<std::remove_reference_t<decltype(held)>>(newer.Held), held), ...); },
               older.Held);
}

void Commit(AreaModel& area)
{
    AreaHistory& h = HistoryOf(area);
    // Open is null from here on, so a listener told below can undo or begin a Change of its own.
    std::unique_ptr<HistoryStep> step = std::move(h.Open);
    for (auto& item : step->Items)
        item->Compact();
    std::erase_if(step->Items, [&](const std::unique_ptr<Item>& item) { return item->Unchanged(area); });
    // A step that changed nothing leaves no trace: the undone steps can still be redone, the
    // modified state stays and no listener is called.
    if (step->Items.empty())
        return;

    // Made before the step is merged or moved away, so listeners hear of this edit alone and not
    // of the whole merged step.
    AreaChange change{AreaChange::Cause::Edit, step->Label, NoticesOf(area, *step)};
    // Joins the last step only for an equal, non-empty key and with nothing undone. It must not be
    // the saved state either: with Saved and Done both 3, a merge would leave both at 3 and the
    // altered area would count as unmodified.
    const bool merge = !step->MergeKey.empty() && step->MergeKey == h.MergeKey && h.Done == h.Steps.size() &&
                       h.Done > 0 && h.Saved != static_cast<std::ptrdiff_t>(h.Done);
    if (merge) {
        MergeInto(*h.Steps.back(), *step);
    } else {
        // A new edit drops the undone steps, along with the records they hold.
        h.Steps.resize(h.Done);
        // The saved state lay among the steps just dropped: with Saved 5 and Done 3, no undo or
        // redo can reach it again.
        if (h.Saved > static_cast<std::ptrdiff_t>(h.Done))
            h.Saved = -1;
        h.Steps.push_back(std::move(step));
        ++h.Done;
        // Past the limit the oldest step goes and every count moves down by one: Saved 4 becomes
        // 3. Saved 0 becomes -1, because the state before the oldest step can no longer be
        // reached.
        if (h.Steps.size() > HistoryDepth) {
            h.Steps.erase(h.Steps.begin());
            --h.Done;
            h.Saved = h.Saved > 0 ? h.Saved - 1 : -1;
        }
    }
    // After a merge this is the older step's key, which equals the new one, so a run of edits can
    // go on merging.
    h.MergeKey = h.Steps.back()->MergeKey;
    SetModified(area);
    Notify(area, change);
}

}  // namespace

bool AreaChange::Touches(AreaPart part) const
{
    // A replaced area is announced without notices, so it has to count as touching every part.
    return How == Cause::Replaced ||
           std::any_of(Notices.begin(), Notices.end(), [part](const AreaNotice& n) { return n.Part == part; });
}

bool AreaChange::Structural(AreaPart part) const
{
    return How == Cause::Replaced || std::any_of(Notices.begin(), Notices.end(), [part](const AreaNotice& n) {
               return n.Part == part && n.Structural;
           });
}

// Whether this is the outermost Change is settled before Depth is raised. The label and merge key
// of a nested one are not used.
Change::Change(AreaModel& area, std::string label, std::string mergeKey) : area_(area), outer_(HistoryOf(area).Depth == 0)
{
    AreaHistory& h = HistoryOf(area);
    ++h.Depth;
    if (outer_) {
        // The rooms have their positions before any snapshot of them is taken.
        if (area.RoomsAwaitLayout && area.LayOutRooms)
            area.LayOutRooms(area);
        h.Open = std::make_unique<HistoryStep>();
        h.Open->Label = std::move(label);
        h.Open->MergeKey = std::move(mergeKey);
    }
}

// Works from a nested Change too, as the step is shared. If the step is then merged, the history
// keeps the older step's label and only the listeners see this one.
void Change::Relabel(std::string label)
{
    AreaHistory& h = HistoryOf(area_);
    if (h.Open)
        h.Open->Label = std::move(label);
}

Change::~Change()
{
    // Lowered before Commit, so that a Change begun by a listener counts as outermost and opens a
    // step; otherwise it would be nested with no step to write to.
    --HistoryOf(area_).Depth;
    if (outer_)
        Commit(area_);
}

void Change::Touch(THelpRec& r) { TouchValue(area_, r); }
void Change::Touch(TMobRec& r) { TouchValue(area_, r); }
void Change::Touch(TObjRec& r) { TouchValue(area_, r); }
// Saves the room's TRoomData part only; its reset tree needs TouchResets.
void Change::Touch(TRoomRec& r) { TouchValue<TRoomRec, TRoomData>(area_, r); }
void Change::Touch(TResetRec& r) { TouchValue(area_, r); }
void Change::Touch(TShopRec& r) { TouchValue(area_, r); }
void Change::Touch(TSpecialRec& r) { TouchValue(area_, r); }
void Change::Touch(TTriggerRec& r) { TouchValue(area_, r); }
// Saves the node's own line; the nodes below it and its place in the tree are covered by
// TouchResets on its room.
void Change::Touch(TResetNode& n) { TouchValue<TResetNode, TResetLine>(area_, n); }

void Change::TouchHeader()
{
    HistoryStep& step = OpenStep(area_);
    // There is one header to an area, so its address serves as the key for the town text saved
    // with it as well.
    if (step.FirstTouch(ItemKind::Header, &area_.AreaHeader))
        step.Items.push_back(std::make_unique<HeaderItem>(area_));
}

void Change::TouchResets(TRoomRec& room)
{
    HistoryStep& step = OpenStep(area_);
    if (step.FirstTouch(ItemKind::Tree, &room))
        step.Items.push_back(std::make_unique<TreeItem>(room));
}

void Change::TouchOrders()
{
    // Every call captures anew: a node added since the last capture has a place to keep as well.
    OpenStep(area_).Items.push_back(std::make_unique<OrdersItem>(area_));
}

// Call before adding or removing records. A record added afterwards is not in the saved order, so
// an undo moves it to the step's store, where a redo finds it.
void Change::TouchTable(decltype(AreaModel::Helps)& t) { TouchTableOf(area_, t); }
void Change::TouchTable(decltype(AreaModel::Mobs)& t) { TouchTableOf(area_, t); }
void Change::TouchTable(decltype(AreaModel::Objs)& t) { TouchTableOf(area_, t); }
void Change::TouchTable(decltype(AreaModel::Rooms)& t) { TouchTableOf(area_, t); }
void Change::TouchTable(decltype(AreaModel::Resets)& t) { TouchTableOf(area_, t); }
void Change::TouchTable(decltype(AreaModel::Shops)& t) { TouchTableOf(area_, t); }
void Change::TouchTable(decltype(AreaModel::Specials)& t) { TouchTableOf(area_, t); }
void Change::TouchTable(decltype(AreaModel::Triggers)& t) { TouchTableOf(area_, t); }

// Needs a TouchTable of the same table in the step: without it no item names the record, and an
// undo cannot put it back.
void Change::Keep(std::unique_ptr<THelpRec> r) { OpenStep(area_).HeldOf<THelpRec>().push_back(std::move(r)); }
void Change::Keep(std::unique_ptr<TMobRec> r) { OpenStep(area_).HeldOf<TMobRec>().push_back(std::move(r)); }
void Change::Keep(std::unique_ptr<TObjRec> r) { OpenStep(area_).HeldOf<TObjRec>().push_back(std::move(r)); }
void Change::Keep(std::unique_ptr<TRoomRec> r) { OpenStep(area_).HeldOf<TRoomRec>().push_back(std::move(r)); }
void Change::Keep(std::unique_ptr<TResetRec> r) { OpenStep(area_).HeldOf<TResetRec>().push_back(std::move(r)); }
void Change::Keep(std::unique_ptr<TShopRec> r) { OpenStep(area_).HeldOf<TShopRec>().push_back(std::move(r)); }
void Change::Keep(std::unique_ptr<TSpecialRec> r) { OpenStep(area_).HeldOf<TSpecialRec>().push_back(std::move(r)); }
void Change::Keep(std::unique_ptr<TTriggerRec> r) { OpenStep(area_).HeldOf<TTriggerRec>().push_back(std::move(r)); }
void Change::Keep(std::unique_ptr<TResetNode> n)
{
    if (n)
        OpenStep(area_).HeldOf<TResetNode>().push_back(std::move(n));
}

bool Undo(AreaModel& area)
{
    AreaHistory& h = HistoryOf(area);
    // Refused while a Change is open, since its snapshots belong to the state the area is in now.
    if (h.Open || h.Done == 0)
        return false;
    // Done counts the steps in effect: with 3 done, the step at index 2 is undone and Done becomes
    // 2.
    HistoryStep& step = *h.Steps[h.Done - 1];
    Apply(area, step, true);
    --h.Done;
    // Without this the next edit with the same key could merge into the step before the one
    // undone.
    h.MergeKey.clear();
    SetModified(area);
    Notify(area, {AreaChange::Cause::Undo, step.Label, NoticesOf(area, step)});
    return true;
}

bool Redo(AreaModel& area)
{
    AreaHistory& h = HistoryOf(area);
    if (h.Open || h.Done >= h.Steps.size())
        return false;
    // The steps from index Done onwards are the undone ones, the next to redo first.
    HistoryStep& step = *h.Steps[h.Done];
    Apply(area, step, false);
    ++h.Done;
    h.MergeKey.clear();
    SetModified(area);
    Notify(area, {AreaChange::Cause::Redo, step.Label, NoticesOf(area, step)});
    return true;
}

// Looks only at the count, so Undo can still return false while a Change is open.
bool CanUndo(const AreaModel& area) { return HistoryOf(area).Done > 0; }
bool CanRedo(const AreaModel& area)
{
    const AreaHistory& h = HistoryOf(area);
    return h.Done < h.Steps.size();
}

std::string UndoLabel(const AreaModel& area)
{
    const AreaHistory& h = HistoryOf(area);
    return CanUndo(area) ? h.Steps[h.Done - 1]->Label : std::string();
}

std::string RedoLabel(const AreaModel& area)
{
    const AreaHistory& h = HistoryOf(area);
    return CanRedo(area) ? h.Steps[h.Done]->Label : std::string();
}

// Ends a run of merging edits: the next one gets a step of its own even if its key is the same.
void CloseMerge(AreaModel& area) { HistoryOf(area).MergeKey.clear(); }

void MarkSaved(AreaModel& area)
{
    AreaHistory& h = HistoryOf(area);
    h.Saved = static_cast<std::ptrdiff_t>(h.Done);
    h.MergeKey.clear();
    SetModified(area);
    Notify(area, {AreaChange::Cause::Saved, {}, {}});
}

void MarkUnsaved(AreaModel& area)
{
    AreaHistory& h = HistoryOf(area);
    // No count of done steps equals -1, so the area stays modified through every undo and redo
    // until it is marked saved or its history is cleared.
    h.Saved = -1;
    h.MergeKey.clear();
    SetModified(area);
    // The cause is Saved here as well; a listener has to read AreaModified to tell the two apart.
    Notify(area, {AreaChange::Cause::Saved, {}, {}});
}

void AreaHistory::ReleaseRecords()
{
    // Destroys the records held by the steps together with the items that point at them. With both
    // counts at 0, the present state becomes the saved one; the listeners stay.
    Steps.clear();
    Done = 0;
    Saved = 0;
    MergeKey.clear();
}

// AreaModified keeps its value here; AreaReplaced works it out anew.
void ClearHistory(AreaModel& area) { HistoryOf(area).ReleaseRecords(); }

void AreaReplaced(AreaModel& area)
{
    // The old steps point at records of the former content, so they must go before anything can be
    // undone.
    ClearHistory(area);
    SetModified(area);
    Notify(area, {AreaChange::Cause::Replaced, {}, {}});
}

// Counts the undone steps too, not just those in effect.
std::size_t HistorySteps(const AreaModel& area) { return HistoryOf(area).Steps.size(); }

Listening& Listening::operator=(Listening&& o) noexcept
{
    if (this != &o) {
        this->~Listening();
        // Leaves the source without an area, so that its destructor does not remove the listener
        // taken over here.
        area_ = std::exchange(o.area_, nullptr);
        id_ = o.id_;
    }
    return *this;
}

Listening::~Listening()
{
    // Null after a move. Otherwise the area is used below, so it must outlive the Listening.
    if (!area_)
        return;
    auto& ls = HistoryOf(*area_).Listeners;
    std::erase_if(ls, [this](const auto& l) { return l.first == id_; });
    area_ = nullptr;
}

// The listener is told of changes only while the returned Listening lives, so a caller that drops
// the result stops listening at once.
Listening Listen(AreaModel& area, AreaListener listener)
{
    AreaHistory& h = HistoryOf(area);
    const int id = h.NextListener++;
    h.Listeners.emplace_back(id, std::move(listener));
    return Listening(area, id);
}

}  // namespace tirnel
