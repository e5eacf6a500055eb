#include "areafile/automap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace tirnel {

namespace {

// The layout works in grid cells; a cell is one step of this many units.
constexpr std::int64_t GridStep = 20;
// Placed rooms stay this many cells from the origin at most, so that their positions fit 32 bits.
constexpr std::int64_t CellLimit = 100'000'000;
// Passes of the tidy-up after a layout that had to move rooms; each move makes more exits true,
// so this only bounds the time on areas whose exits cannot all be drawn straight.
constexpr int TidyPasses = 8;
// Random moves after the tidy-up, for each exit that is not true when a run begins, counting at
// most 60 such exits for each 100 rooms, and at most so many moves in a run: what is left to gain
// sets the work, and a large area does not take long for it. A run stops early once no better
// layout has come for this share of its moves. The runs from each start, each with a generator of
// its own; the starts annealed, those at most this many exits behind the best of them; the share
// of draws, out of 256, that take a room with an exit that is not true (the others take any room);
// and the temperature the moves start and end at, in exits.
constexpr std::int64_t AnnealPerFalseExit = 400;
constexpr int AnnealFalsePerRoomMost = 60;
constexpr std::int64_t AnnealMostMoves = 25'000;
constexpr std::int64_t AnnealStallPercent = 30;
constexpr int AnnealRuns = 2;
constexpr int AnnealSlack = 6;
constexpr std::uint32_t AnnealBadDraws = 192;
constexpr std::uint64_t AnnealSeed = 0x2545F4914F6CDD1DULL;
constexpr double AnnealHot = 1.0;
constexpr double AnnealCold = 0.2;
// The second layout is tidied up only where it starts at most this many exits behind the walk's.
constexpr int BlockSlack = 4;

struct Cell {
    std::int64_t x = 0, y = 0, z = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
    Cell operator+(const Cell& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Cell operator-(const Cell& o) const { return {x - o.x, y - o.y, z - o.z}; }
};

// One step in each direction: north, east, south, west, up, down.
constexpr Cell Toward[DirectionCount] = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};

bool InRange(const Cell& c)
{
    return c.x >= -CellLimit && c.x <= CellLimit && c.y >= -CellLimit && c.y <= CellLimit && c.z >= -CellLimit &&
           c.z <= CellLimit;
}

std::int64_t Dist2(const Cell& c) { return c.x * c.x + c.y * c.y + c.z * c.z; }

// Which room stands on a cell: open addressing with linear probing, sized for every room of the
// area at a quarter load, so that a lookup is a probe or two.
class CellMap {
public:
    explicit CellMap(int rooms)
    {
        std::size_t size = 16;
        while (size < static_cast<std::size_t>(rooms) * 4 + 16)
            size *= 2;
        slots_.resize(size);
        mask_ = size - 1;
    }

    int Find(const Cell& c) const
    {
        for (std::size_t s = Home(c);; s = (s + 1) & mask_) {
            if (slots_[s].room == 0)
                return 0;
            if (slots_[s].cell == c)
                return slots_[s].room;
        }
    }

    void Set(const Cell& c, int room)
    {
        std::size_t s = Home(c);
        while (slots_[s].room != 0 && !(slots_[s].cell == c))
            s = (s + 1) & mask_;
        slots_[s] = {c, room};
    }

    // Removes the cell and shifts back the entries probed past it, so no lookup stops short.
    void Erase(const Cell& c)
    {
        std::size_t s = Home(c);
        while (slots_[s].room != 0 && !(slots_[s].cell == c))
            s = (s + 1) & mask_;
        if (slots_[s].room == 0)
            return;
        std::size_t hole = s;
        for (std::size_t next = (hole + 1) & mask_; slots_[next].room != 0; next = (next + 1) & mask_) {
            const std::size_t home = Home(slots_[next].cell);
            // The entry may fill the hole unless its home lies after the hole, up to the entry.
            if (((next - home) & mask_) >= ((next - hole) & mask_)) {
                slots_[hole] = slots_[next];
                hole = next;
            }
        }
        slots_[hole] = {};
    }

private:
    struct Slot {
        Cell cell;
        int room = 0;
    };

    std::size_t Home(const Cell& c) const
    {
        std::uint64_t h = static_cast<std::uint64_t>(c.x) * 0x9E3779B97F4A7C15ULL;
        h ^= static_cast<std::uint64_t>(c.y) * 0xC2B2AE3D27D4EB4FULL;
        h ^= static_cast<std::uint64_t>(c.z) * 0x165667B19E3779F9ULL;
        return static_cast<std::size_t>(h ^ (h >> 31)) & mask_;
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
};

// Floor division, for the cell nearest to a position left of or above the origin.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Random moves over a layout, drawn from a seed: a room goes to a cell that makes one of its exits
// true that is not, or beside, trading cells with a room standing there; a move that makes fewer
// exits true is taken ever more rarely. Mostly rooms with an exit that is not true are drawn, and
// only their exits that are not true: a draw of a room's own cell gains nothing. A move is weighed
// by the exits of the two rooms it moves only. The best layout met is kept.
class Annealer {
public:
    // `to` gives the linked targets of rooms 1 .. count by direction, 0 for none.
    Annealer(const std::vector<std::array<int, DirectionCount>>& to, int count) : count_(count)
    {
        for (int d = 0; d < 4; ++d)
            toward_[static_cast<std::size_t>(d)] = Delta(Toward[d]);
        // Every exit from both of its rooms: the other room and the step to it.
        first_.assign(static_cast<std::size_t>(count_) + 2, 0);
        for (int r = 1; r <= count_; ++r)
            for (int d = 0; d < DirectionCount; ++d)
                if (const int t = to[static_cast<std::size_t>(r)][static_cast<std::size_t>(d)]; t != 0) {
                    ++first_[static_cast<std::size_t>(r) + 1];
                    ++first_[static_cast<std::size_t>(t) + 1];
                }
        for (int r = 1; r <= count_ + 1; ++r)
            first_[static_cast<std::size_t>(r)] += first_[static_cast<std::size_t>(r) - 1];
        links_.resize(static_cast<std::size_t>(first_[static_cast<std::size_t>(count_) + 1]));
        std::vector<int> fill(first_.begin(), first_.end() - 1);
        for (int r = 1; r <= count_; ++r)
            for (int d = 0; d < DirectionCount; ++d)
                if (const int t = to[static_cast<std::size_t>(r)][static_cast<std::size_t>(d)]; t != 0) {
                    links_[static_cast<std::size_t>(fill[static_cast<std::size_t>(r)]++)] = {Delta(Toward[d]), t};
                    links_[static_cast<std::size_t>(fill[static_cast<std::size_t>(t)]++)] = {Delta(Cell{} - Toward[d]), r};
                }
    }

    // The best layout that the moves from `start` (cells of rooms 1 .. count) meet.
    std::vector<Cell> Run(const std::vector<Cell>& start, std::uint64_t seed) const
    {
        // The moves keep rooms within reach of the middle; a layout that spreads wider is left as it is.
        for (int r = 1; r <= count_; ++r) {
            const Cell& c = start[static_cast<std::size_t>(r)];
            if (std::max({std::abs(c.x), std::abs(c.y), std::abs(c.z)}) >= Reach / 2)
                return start;
        }
        const auto linksOf = [&](int r) {
            return std::span<const Link>(links_.data() + first_[static_cast<std::size_t>(r)],
                                         links_.data() + first_[static_cast<std::size_t>(r) + 1]);
        };
        std::vector<std::uint64_t> pos(static_cast<std::size_t>(count_) + 1);
        for (int r = 1; r <= count_; ++r)
            pos[static_cast<std::size_t>(r)] = Pack(start[static_cast<std::size_t>(r)]);

        // Which room stands on a cell.
        std::size_t size = 16;
        int shift = 60;
        while (size < static_cast<std::size_t>(count_) * 4) {
            size *= 2;
            --shift;
        }
        struct Slot {
            std::uint64_t cell = 0;
            int room = 0;
        };
        std::vector<Slot> slots(size);
        const std::size_t mask = size - 1;
        const auto home = [&](std::uint64_t k) { return static_cast<std::size_t>((k * 0x9E3779B97F4A7C15ULL) >> shift); };
        const auto find = [&](std::uint64_t k) {
            for (std::size_t s = home(k);; s = (s + 1) & mask) {
                if (slots[s].room == 0)
                    return 0;
                if (slots[s].cell == k)
                    return slots[s].room;
            }
        };
        const auto set = [&](std::uint64_t k, int room) {
            std::size_t s = home(k);
            while (slots[s].room != 0 && slots[s].cell != k)
                s = (s + 1) & mask;
            slots[s] = {k, room};
        };
        const auto erase = [&](std::uint64_t k) {
            std::size_t s = home(k);
            while (slots[s].room != 0 && slots[s].cell != k)
                s = (s + 1) & mask;
            if (slots[s].room == 0)
                return;
            std::size_t hole = s;
            for (std::size_t next = (hole + 1) & mask; slots[next].room != 0; next = (next + 1) & mask) {
                if (((next - home(slots[next].cell)) & mask) >= ((next - hole) & mask)) {
                    slots[hole] = slots[next];
                    hole = next;
                }
            }
            slots[hole] = {};
        };
        for (int r = 1; r <= count_; ++r)
            set(pos[static_cast<std::size_t>(r)], r);

        // The exits of each room that are true, and the rooms with one that is not, in a set that
        // draws one of them at random.
        std::vector<int> trueCount(static_cast<std::size_t>(count_) + 1, 0), bad, at(static_cast<std::size_t>(count_) + 1, -1);
        const auto degree = [&](int r) { return first_[static_cast<std::size_t>(r) + 1] - first_[static_cast<std::size_t>(r)]; };
        const auto file = [&](int r) {
            const bool isBad = trueCount[static_cast<std::size_t>(r)] != degree(r);
            int& a = at[static_cast<std::size_t>(r)];
            if (isBad && a < 0) {
                a = static_cast<int>(bad.size());
                bad.push_back(r);
            } else if (!isBad && a >= 0) {
                const int last = bad.back();
                bad[static_cast<std::size_t>(a)] = last;
                at[static_cast<std::size_t>(last)] = a;
                bad.pop_back();
                a = -1;
            }
        };
        int falseLinks = 0;
        for (int r = 1; r <= count_; ++r) {
            for (const Link& l : linksOf(r))
                trueCount[static_cast<std::size_t>(r)] += pos[static_cast<std::size_t>(l.room)] == pos[static_cast<std::size_t>(r)] + l.step;
            falseLinks += degree(r) - trueCount[static_cast<std::size_t>(r)];
            file(r);
        }
        const std::int64_t moves = Moves(falseLinks / 2);
        const std::int64_t stall = moves * AnnealStallPercent / 100;
        int now = 0, best = 0;
        std::int64_t bestAt = 0;
        // The moves since the best layout met, to be undone at the end.
        struct Undo {
            int room, other;
            std::uint64_t from;
        };
        std::vector<Undo> undo;
        const auto next = [&seed] {
            seed ^= seed << 13;
            seed ^= seed >> 7;
            seed ^= seed << 17;
            return seed;
        };
        const auto below = [](std::uint32_t r, std::size_t n) {
            return static_cast<std::size_t>((static_cast<std::uint64_t>(r) * n) >> 32);
        };
        // Room i from `here` to `to`, trading with room j there (0 for none): the change of true
        // exits. Those true before are the rooms' counts, so only those true after are weighed.
        const auto gainOf = [&](int i, int j, std::uint64_t here, std::uint64_t to) {
            int gain = -trueCount[static_cast<std::size_t>(i)];
            for (const Link& l : linksOf(i))
                gain += l.room == j ? here == to + l.step : pos[static_cast<std::size_t>(l.room)] == to + l.step;
            if (j != 0) {
                gain -= trueCount[static_cast<std::size_t>(j)];
                for (const Link& l : linksOf(j))
                    // The exits between i and j are weighed with i's, and were counted true twice.
                    gain += l.room == i ? here == to + l.step : pos[static_cast<std::size_t>(l.room)] == here + l.step;
            }
            return gain;
        };
        // The move taken: the counts of the rooms brought up to date.
        const auto count = [&](int i, int j, std::uint64_t here, std::uint64_t to) {
            for (const Link& l : linksOf(i)) {
                const std::uint64_t other = pos[static_cast<std::size_t>(l.room)];
                const int after = l.room == j ? here == to + l.step : other == to + l.step;
                const int change = after - (other == here + l.step);
                trueCount[static_cast<std::size_t>(i)] += change;
                trueCount[static_cast<std::size_t>(l.room)] += change;
            }
            if (j != 0)
                for (const Link& l : linksOf(j)) {
                    if (l.room == i)
                        continue;
                    const std::uint64_t other = pos[static_cast<std::size_t>(l.room)];
                    const int change = (other == here + l.step) - (other == to + l.step);
                    trueCount[static_cast<std::size_t>(j)] += change;
                    trueCount[static_cast<std::size_t>(l.room)] += change;
                }
        };
        std::array<std::uint32_t, 8> take{};  // chance out of 2^32 of a move that loses 1 .. 8 exits
        for (std::int64_t m = 0; m < moves && !bad.empty(); ++m) {
            if (m - bestAt > stall)
                break;
            if (m % 256 == 0) {
                const double t = AnnealHot * std::pow(AnnealCold / AnnealHot, static_cast<double>(m) / moves);
                for (std::size_t k = 0; k < take.size(); ++k)
                    take[k] = static_cast<std::uint32_t>(std::exp(-static_cast<double>(k + 1) / t) * 4294967295.0);
            }
            const std::uint64_t pick = next();
            const std::uint32_t lo = static_cast<std::uint32_t>(pick), hi = static_cast<std::uint32_t>(pick >> 32);
            const int i = (hi & 255) < AnnealBadDraws ? bad[below(lo, bad.size())] : 1 + static_cast<int>(below(lo, static_cast<std::size_t>(count_)));
            const auto li = linksOf(i);
            if (li.empty())
                continue;
            const std::uint64_t here = pos[static_cast<std::size_t>(i)];
            std::uint64_t to = 0;
            const int open = degree(i) - trueCount[static_cast<std::size_t>(i)];
            if (((hi >> 8) & 3) != 0 && open > 0) {
                // One of the exits that are not true, at random.
                std::size_t k = below(hi >> 10 << 10, static_cast<std::size_t>(open));
                for (const Link& l : li)
                    if (pos[static_cast<std::size_t>(l.room)] != here + l.step && k-- == 0) {
                        to = pos[static_cast<std::size_t>(l.room)] - l.step;
                        break;
                    }
            } else {
                to = here + toward_[(hi >> 12) & 3];
            }
            if (!InReach(to))
                continue;
            const int j = find(to);
            const int gain = gainOf(i, j, here, to);
            if (gain < 0 && (gain < -8 || static_cast<std::uint32_t>(next()) >= take[static_cast<std::size_t>(-gain - 1)]))
                continue;
            count(i, j, here, to);
            undo.push_back({i, j, here});
            if (j == 0) {
                erase(here);
            } else {
                pos[static_cast<std::size_t>(j)] = here;
                set(here, j);
            }
            pos[static_cast<std::size_t>(i)] = to;
            set(to, i);
            file(i);
            for (const Link& l : li)
                file(l.room);
            if (j != 0) {
                file(j);
                for (const Link& l : linksOf(j))
                    file(l.room);
            }
            now += gain;
            if (now > best) {
                best = now;
                bestAt = m;
                undo.clear();
            }
        }
        for (auto u = undo.rbegin(); u != undo.rend(); ++u) {
            if (u->other != 0)
                pos[static_cast<std::size_t>(u->other)] = pos[static_cast<std::size_t>(u->room)];
            pos[static_cast<std::size_t>(u->room)] = u->from;
        }
        std::vector<Cell> cells(static_cast<std::size_t>(count_) + 1);
        for (int r = 1; r <= count_; ++r)
            cells[static_cast<std::size_t>(r)] = Unpack(pos[static_cast<std::size_t>(r)]);
        return cells;
    }


private:
    // The moves a run from a layout with this many exits not true makes at most.
    std::int64_t Moves(int falseLinks) const
    {
        // A tangle has far more exits that are not true than moves can make true: its work is
        // bounded by its rooms.
        falseLinks = std::min(falseLinks, count_ * AnnealFalsePerRoomMost / 100);
        return std::min(AnnealPerFalseExit * falseLinks, AnnealMostMoves);
    }

    // Cells packed into one word, 21 bits an axis around the middle of its range, so that a step
    // is one addition and a comparison of cells one comparison.
    static constexpr int Bits = 21;
    static constexpr std::int64_t Mid = std::int64_t{1} << (Bits - 1), Reach = Mid / 2;

    static std::uint64_t Pack(const Cell& c)
    {
        return static_cast<std::uint64_t>((c.x + Mid) | ((c.y + Mid) << Bits) | ((c.z + Mid) << (2 * Bits)));
    }
    static Cell Unpack(std::uint64_t k)
    {
        constexpr std::uint64_t mask = (std::uint64_t{1} << Bits) - 1;
        return Cell{static_cast<std::int64_t>(k & mask) - Mid, static_cast<std::int64_t>((k >> Bits) & mask) - Mid,
                    static_cast<std::int64_t>((k >> (2 * Bits)) & mask) - Mid};
    }
    static bool InReach(std::uint64_t k)
    {
        constexpr std::uint64_t mask = (std::uint64_t{1} << Bits) - 1;
        const auto ok = [](std::uint64_t v) { return v + Reach - Mid < static_cast<std::uint64_t>(2 * Reach); };
        return ok(k & mask) && ok((k >> Bits) & mask) && ok((k >> (2 * Bits)) & mask);
    }
    static std::uint64_t Delta(const Cell& c)
    {
        return static_cast<std::uint64_t>(c.x + c.y * (std::int64_t{1} << Bits) + c.z * (std::int64_t{1} << (2 * Bits)));
    }

    struct Link {
        std::uint64_t step;
        int room;
    };
    int count_;
    std::array<std::uint64_t, 4> toward_{};
    std::vector<int> first_;   // the links of room r are first_[r] .. first_[r + 1] - 1
    std::vector<Link> links_;
};

// The automatic layout. The walk is the one the editor always had: seeds in table order, every
// unplaced neighbour of a room one step away in the exit's direction, all of them before the walk
// goes deeper, north first. It differs only where that step lands on a taken cell:
// - the room goes to the free cell near it that makes most of its exits true, or, where that
//   keeps more exits true, takes the cell and the room on it, from which the walk has placed
//   nothing yet, goes beside instead;
// - a seed's rooms are laid out together, and when they would land on rooms laid out before, the
//   whole group moves beside them, to where most exits between the two are true;
// - after such moves, a room put beside its cell moves back with the rooms placed from it, as a
//   whole, where that makes more exits true; then single rooms move to a free cell or trade cells
//   with another where that makes more exits true;
// - where no room has a position from the file, two layouts built from rigid blocks of rooms
//   compete with the walk's, and all are annealed with a fixed number of random moves; the layout
//   with most exits true is kept.
// An area where no step lands on a taken cell is laid out exactly as the plain walk lays it out.
class Layout {
public:
    explicit Layout(const AreaModel& area)
        : area_(area),
          count_(area.Rooms.Count()),
          taken_(count_),
          group_(count_),
          kind_(count_ + 1, Kind::Unplaced),
          cell_(count_ + 1),
          to_(count_ + 1),
          from_(count_ + 1),
          parent_(count_ + 1, 0),
          via_(count_ + 1, 0),
          grown_(count_ + 1, false)
    {
        for (int i = 1; i <= count_; ++i) {
            const TRoomRec& room = area.Rooms[i];
            for (int d = 0; d < DirectionCount; ++d) {
                const int t = room.ExitLinked[d] ? room.ExitTarget[d] : 0;
                if (t >= 1 && t <= count_ && t != i) {
                    to_[i][d] = t;
                    from_[t].push_back({d, i});
                }
            }
        }
    }

    // The position of every room (index 0 unused): the file's where it has one.
    std::vector<RoomPosition> Run()
    {
        for (int i = 1; i <= count_; ++i)
            if (area_.Rooms[i].HasCoords) {
                Fix(i);
                anyFixed_ = true;
            }
        std::int64_t seeds = 0;
        for (int i = 1; i <= count_; ++i) {
            if (kind_[i] != Kind::Unplaced)
                continue;
            const Cell spot{0, seeds++, 0};
            via_[i] = 2;
            if (IsFree(spot)) {
                Place(i, spot);
            } else {
                Place(i, NearFree(i, spot + Toward[0], 2, spot));
                moved_ = true;
            }
            PlaceNeighbours(i);
            Settle();
        }
        if (moved_) {
            MoveBranches();
            Tidy();
            if (!anyFixed_) {
                Refine();
            }
        }
        std::vector<RoomPosition> out(static_cast<std::size_t>(count_) + 1);
        for (int i = 1; i <= count_; ++i) {
            const TRoomRec& room = area_.Rooms[i];
            RoomPosition& p = out[static_cast<std::size_t>(i)];
            if (kind_[i] != Kind::Placed)
                p = {room.X, room.Y, room.Z};
            else
                p = {static_cast<std::int32_t>(cell_[i].x * GridStep), static_cast<std::int32_t>(cell_[i].y * GridStep),
                     static_cast<std::int32_t>(cell_[i].z * GridStep)};
        }
        return out;
    }

private:
    enum class Kind : std::uint8_t {
        Unplaced,
        Fixed,      // from the file, off the grid: only blocks the cell its square would cover
        FixedGrid,  // from the file, on the grid
        Group,      // laid out with the current seed, not yet settled
        Placed,
    };

    bool HasCell(int r) const { return kind_[r] == Kind::FixedGrid || kind_[r] == Kind::Group || kind_[r] == Kind::Placed; }
    bool IsFixed(int r) const { return kind_[r] == Kind::Fixed || kind_[r] == Kind::FixedGrid; }

    // A room with a position from the file keeps it. It takes the cell whose square its own would
    // overlap on the map; one on another level than the grid's, or halfway between two cells,
    // takes none.
    void Fix(int i)
    {
        const TRoomRec& room = area_.Rooms[i];
        const std::int64_t x = room.X, y = room.Y, z = room.Z;
        const bool onGrid = x % GridStep == 0 && y % GridStep == 0 && z % GridStep == 0;
        kind_[i] = onGrid ? Kind::FixedGrid : Kind::Fixed;
        if (z % GridStep != 0 || (x % GridStep + GridStep) % GridStep == GridStep / 2 ||
            (y % GridStep + GridStep) % GridStep == GridStep / 2)
            return;
        cell_[i] = {FloorDiv(x + GridStep / 2, GridStep), FloorDiv(y + GridStep / 2, GridStep), z / GridStep};
        if (taken_.Find(cell_[i]) == 0)
            taken_.Set(cell_[i], i);
    }

    // Free for the seed's group: neither one of its own rooms nor a room from the file stands there.
    // Rooms of earlier seeds are dealt with when the group settles.
    bool IsFree(const Cell& c) const
    {
        if (!InRange(c) || group_.Find(c) != 0)
            return false;
        const int r = taken_.Find(c);
        return r == 0 || !IsFixed(r);
    }

    void Place(int r, const Cell& c)
    {
        kind_[r] = Kind::Group;
        cell_[r] = c;
        group_.Set(c, r);
        members_.push_back(r);
    }

    void PlaceNeighbours(int i)
    {
        bool placed[DirectionCount] = {};
        for (int d = 0; d < DirectionCount; ++d) {
            const int t = to_[i][d];
            if (t == 0 || kind_[t] != Kind::Unplaced)
                continue;
            const Cell spot = cell_[i] + Toward[d];
            parent_[t] = i;
            via_[t] = d;
            if (IsFree(spot)) {
                Place(t, spot);
            } else {
                moved_ = true;
                if (!Evict(t, spot)) {
                    Place(t, NearFree(t, cell_[i], d, spot));
                    pushed_.push_back(t);
                }
            }
            placed[d] = true;
            grown_[i] = true;
        }
        for (int d = 0; d < DirectionCount; ++d)
            if (placed[d])
                PlaceNeighbours(to_[i][d]);
    }

    // Where the walk came from to room r: its room, or for a seed the cell above it.
    Cell Origin(int r) const { return parent_[r] != 0 ? cell_[parent_[r]] : cell_[r] + Toward[0]; }

    // Room t's cell is taken by a room of the group from which the walk has placed nothing yet.
    // When putting that room beside instead keeps at least as many exits true as putting t beside,
    // t takes the cell its step leads to and the other room moves.
    bool Evict(int t, const Cell& spot)
    {
        const int u = group_.Find(spot);
        if (u == 0 || grown_[u])
            return false;
        const Cell besideT = NearFree(t, cell_[parent_[t]], via_[t], spot);
        const int keep = TrueExits(t, besideT) + TrueExits(u, spot);
        group_.Erase(spot);
        kind_[u] = Kind::Unplaced;
        kind_[t] = Kind::Group;
        cell_[t] = spot;
        group_.Set(spot, t);
        const Cell besideU = NearFree(u, Origin(u), via_[u], spot);
        const int evict = TrueExits(u, besideU) + TrueExits(t, spot);
        group_.Erase(spot);
        if (evict >= keep) {
            kind_[u] = Kind::Group;
            cell_[u] = besideU;
            group_.Set(besideU, u);
            kind_[t] = Kind::Unplaced;
            Place(t, spot);
            pushed_.push_back(u);
            return true;
        }
        kind_[t] = Kind::Unplaced;
        kind_[u] = Kind::Group;
        cell_[u] = spot;
        group_.Set(spot, u);
        return false;
    }

    // Exits of room r, and into it, that are one step in their direction with r on cell c; a room
    // `skip` is left out.
    int TrueExits(int r, const Cell& c, int skip = 0) const
    {
        int n = 0;
        for (int d = 0; d < DirectionCount; ++d) {
            const int t = to_[r][d];
            if (t != 0 && t != skip && HasCell(t) && cell_[t] == c + Toward[d])
                ++n;
        }
        for (const auto& [d, u] : from_[r])
            if (u != skip && HasCell(u) && cell_[u] + Toward[d] == c)
                ++n;
        return n;
    }

    // The free cell for room r near `spot`, the cell one step from `from` in direction d that was
    // taken (for a seed, the cell above it: a seed goes on down the Y axis). Looked at: the nearest ring of cells
    // around the spot, on its level, that has a free cell, and the ring beyond it. The best cell
    // makes most of r's exits true, then leaves most cells free for the neighbours that the walk
    // will place from it, then keeps the exit's direction (straight on, a step further), then lies
    // nearest to the spot; the first in ring order of equals.
    Cell NearFree(int r, const Cell& from, int d, const Cell& spot) const
    {
        int first = 0;
        for (int ring = 1; first == 0; ++ring) {
            ForRing(spot, ring, [&](const Cell& c) {
                if (IsFree(c))
                    first = ring;
            });
        }
        struct Rank {
            int exits = -1, room = 0, straight = 0;
            std::int64_t dist = 0;
            bool operator>(const Rank& o) const
            {
                if (exits != o.exits)
                    return exits > o.exits;
                if (room != o.room)
                    return room > o.room;
                if (straight != o.straight)
                    return straight > o.straight;
                return dist < o.dist;
            }
        } best;
        Cell bestCell = spot;
        for (int ring = first; ring <= first + 1; ++ring) {
            ForRing(spot, ring, [&](const Cell& c) {
                if (!IsFree(c))
                    return;
                Rank rank;
                rank.exits = TrueExits(r, c);
                for (int e = 0; e < DirectionCount; ++e) {
                    const int t = to_[r][e];
                    if (t != 0 && kind_[t] == Kind::Unplaced && IsFree(c + Toward[e]))
                        ++rank.room;
                }
                rank.straight = Straight(c - from, d);
                rank.dist = Dist2(c - spot);
                if (rank > best) {
                    best = rank;
                    bestCell = c;
                }
            });
        }
        return bestCell;
    }

    // 1 when `v` runs from a room straight on in direction d.
    static int Straight(const Cell& v, int d)
    {
        const Cell& s = Toward[d];
        const auto along = [](std::int64_t a, std::int64_t step) { return step == 0 ? a == 0 : a * step > 0; };
        return along(v.x, s.x) && along(v.y, s.y) && along(v.z, s.z) ? 1 : 0;
    }

    template <class F>
    static void ForRing(const Cell& centre, int ring, F&& f)
    {
        for (int dy = -ring; dy <= ring; ++dy) {
            const bool edge = dy == -ring || dy == ring;
            for (int dx = -ring; dx <= ring; dx += edge ? 1 : 2 * ring)
                f(Cell{centre.x + dx, centre.y + dy, centre.z});
        }
    }

    // The seed's group joins what is laid out: where it stands when that is free, else moved as a
    // whole to the free place that makes most exits between it and the rest true, the nearest
    // such place first.
    void Settle()
    {
        Cell offset{};
        bool clash = false;
        for (int r : members_)
            clash = clash || taken_.Find(cell_[r]) != 0;
        if (clash) {
            moved_ = true;
            offset = BestOffset();
        }
        for (int r : members_)
            group_.Erase(cell_[r]);
        for (int r : members_) {
            cell_[r] = cell_[r] + offset;
            kind_[r] = Kind::Placed;
            taken_.Set(cell_[r], r);
        }
        members_.clear();
    }

    bool Fits(const Cell& offset) const
    {
        for (int r : members_) {
            const Cell c = cell_[r] + offset;
            if (!InRange(c) || taken_.Find(c) != 0)
                return false;
        }
        return true;
    }

    // Exits between the group, moved by `offset`, and the rooms laid out before it that are true.
    int TrueExitsAcross(const Cell& offset) const
    {
        int n = 0;
        for (int r : members_) {
            const Cell c = cell_[r] + offset;
            for (int d = 0; d < DirectionCount; ++d) {
                const int t = to_[r][d];
                if (t != 0 && kind_[t] != Kind::Group && HasCell(t) && cell_[t] == c + Toward[d])
                    ++n;
            }
            for (const auto& [d, u] : from_[r])
                if (kind_[u] != Kind::Group && HasCell(u) && cell_[u] + Toward[d] == c)
                    ++n;
        }
        return n;
    }

    Cell BestOffset() const
    {
        Cell best{};
        int bestExits = -1;
        std::int64_t bestDist = 0;
        const auto consider = [&](const Cell& o) {
            if (!Fits(o))
                return false;
            const int exits = TrueExitsAcross(o);
            const std::int64_t dist = Dist2(o);
            if (exits > bestExits || (exits == bestExits && dist < bestDist)) {
                best = o;
                bestExits = exits;
                bestDist = dist;
            }
            return true;
        };
        // The places that make one of the exits across true ...
        for (int r : members_) {
            for (int d = 0; d < DirectionCount; ++d) {
                const int t = to_[r][d];
                if (t != 0 && kind_[t] != Kind::Group && HasCell(t))
                    consider(cell_[t] - Toward[d] - cell_[r]);
            }
            for (const auto& [d, u] : from_[r])
                if (kind_[u] != Kind::Group && HasCell(u))
                    consider(cell_[u] + Toward[d] - cell_[r]);
        }
        // ... and the nearest ring of free places around where the group stands.
        bool found = false;
        for (int ring = 1; !found; ++ring)
            ForRing(Cell{}, ring, [&](const Cell& o) { found = consider(o) || found; });
        return best;
    }

    // A room put beside its cell takes the rooms placed from it along, so the exits between them
    // and the rest may all be off by the same step. Each such branch moves as a whole to the free
    // place that makes more of those exits true, when there is one.
    void MoveBranches()
    {
        std::vector<std::vector<int>> children(count_ + 1);
        for (int r = 1; r <= count_; ++r)
            if (parent_[r] != 0)
                children[parent_[r]].push_back(r);
        std::vector<char> inBranch(count_ + 1, 0);
        std::vector<int> branch;
        std::vector<Cell> offsets;
        // Deep walks nest their branches; this bounds the rooms looked at over all of them.
        std::int64_t budget = std::int64_t{64} * count_;
        for (int root : pushed_) {
            branch.assign(1, root);
            for (std::size_t k = 0; k < branch.size(); ++k)
                for (int c : children[branch[k]])
                    branch.push_back(c);
            budget -= static_cast<std::int64_t>(branch.size());
            if (budget < 0)
                return;
            for (int r : branch)
                inBranch[r] = 1;
            // Each exit across makes one offset true; the offset named most often makes most true.
            offsets.clear();
            for (int r : branch) {
                for (int d = 0; d < DirectionCount; ++d) {
                    const int t = to_[r][d];
                    if (t != 0 && !inBranch[t] && HasCell(t))
                        offsets.push_back(cell_[t] - Toward[d] - cell_[r]);
                }
                for (const auto& [d, u] : from_[r])
                    if (!inBranch[u] && HasCell(u))
                        offsets.push_back(cell_[u] + Toward[d] - cell_[r]);
            }
            MoveBranch(branch, inBranch, offsets);
            for (int r : branch)
                inBranch[r] = 0;
        }
    }

    void MoveBranch(const std::vector<int>& branch, const std::vector<char>& inBranch, std::vector<Cell>& offsets)
    {
        const auto less = [](const Cell& a, const Cell& b) {
            return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
        };
        std::sort(offsets.begin(), offsets.end(), less);
        std::vector<std::pair<int, Cell>> votes;
        int now = 0;
        for (std::size_t k = 0; k < offsets.size();) {
            std::size_t e = k;
            while (e < offsets.size() && offsets[e] == offsets[k])
                ++e;
            if (offsets[k] == Cell{})
                now = static_cast<int>(e - k);
            else
                votes.push_back({static_cast<int>(e - k), offsets[k]});
            k = e;
        }
        std::stable_sort(votes.begin(), votes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        const auto fits = [&](const Cell& o) {
            for (int r : branch) {
                const Cell c = cell_[r] + o;
                const int j = taken_.Find(c);
                if (!InRange(c) || (j != 0 && !inBranch[j]))
                    return false;
            }
            return true;
        };
        for (const auto& [n, o] : votes) {
            if (n <= now)
                return;
            if (!fits(o))
                continue;
            for (int r : branch)
                taken_.Erase(cell_[r]);
            for (int r : branch) {
                cell_[r] = cell_[r] + o;
                taken_.Set(cell_[r], r);
            }
            return;
        }
    }

    // Rooms move to a free cell, or trade cells with another placed room, where that makes more
    // exits true. The cells looked at are those that would make one of the room's exits true.
    void Tidy()
    {
        for (int pass = 0; pass < TidyPasses; ++pass) {
            bool changed = false;
            for (int i = 1; i <= count_; ++i)
                if (kind_[i] == Kind::Placed && ImproveRoom(i))
                    changed = true;
            if (!changed)
                return;
        }
    }

    bool ImproveRoom(int i)
    {
        const Cell here = cell_[i];
        const int now = TrueExits(i, here);
        if (now == static_cast<int>(from_[i].size()) + Links(i))
            return false;
        int bestGain = 0;
        Cell bestCell{};
        const auto consider = [&](const Cell& c) {
            if (c == here || !InRange(c))
                return;
            const int j = taken_.Find(c);
            int gain = 0;
            if (j == 0) {
                gain = TrueExits(i, c) - now;
            } else if (kind_[j] == Kind::Placed) {
                const int before = TrueExits(i, here, j) + TrueExits(j, c, i) + Between(i, here, j, c);
                const int after = TrueExits(i, c, j) + TrueExits(j, here, i) + Between(i, c, j, here);
                gain = after - before;
            } else {
                return;
            }
            if (gain > bestGain) {
                bestGain = gain;
                bestCell = c;
            }
        };
        for (int d = 0; d < DirectionCount; ++d) {
            const int t = to_[i][d];
            if (t != 0 && HasCell(t))
                consider(cell_[t] - Toward[d]);
        }
        for (const auto& [d, u] : from_[i])
            if (HasCell(u))
                consider(cell_[u] + Toward[d]);
        if (bestGain == 0)
            return false;
        const int j = taken_.Find(bestCell);
        if (j == 0) {
            taken_.Erase(here);
        } else {
            cell_[j] = here;
            taken_.Set(here, j);
        }
        cell_[i] = bestCell;
        taken_.Set(bestCell, i);
        return true;
    }

    // Exits of the area that are true now, or with the rooms on `cells`.
    int TrueTotal() const { return TrueTotal(cell_); }
    int TrueTotal(const std::vector<Cell>& cells) const
    {
        int n = 0;
        for (int r = 1; r <= count_; ++r)
            for (int d = 0; d < DirectionCount; ++d) {
                const int t = to_[r][d];
                n += t != 0 && cells[t] == cells[r] + Toward[d];
            }
        return n;
    }

    void SetCells(const std::vector<Cell>& cells)
    {
        for (int r = 1; r <= count_; ++r)
            taken_.Erase(cell_[r]);
        cell_ = cells;
        for (int r = 1; r <= count_; ++r)
            taken_.Set(cell_[r], r);
    }

    // The walk's layout and two of rigid blocks, joined from the first room and from the last, each
    // annealed in a few runs; the layout with most exits true is kept, the first of equals. Starts
    // that differ find more than further moves from one of them. Areas where fewer than half the
    // exits are true after the tidy-up are left as they are: there is no grid in them to find, and
    // the moves would cost most there.
    void Refine()
    {
        const int walkTrue = TrueTotal();
        if (walkTrue * 2 < LinkTotal())
            return;
        const std::vector<Cell> walked = cell_;
        // The starts, each tidied up; those far behind the best of them are not annealed, since the
        // moves seldom make up for such a lead.
        std::vector<std::vector<Cell>> starts{walked};
        std::vector<int> startTrue{walkTrue};
        for (int start = 1; start < 3; ++start) {
            SetCells(walked);
            if (TryBlocks(walkTrue, start == 2)) {
                starts.push_back(cell_);
                startTrue.push_back(TrueTotal());
            }
        }
        const int lead = *std::max_element(startTrue.begin(), startTrue.end());
        // The exits are weighed from one list for all runs.
        const Annealer annealer(to_, count_);
        int best = -1;
        std::vector<Cell> bestCells;
        for (std::size_t start = 0; start < starts.size(); ++start) {
            if (startTrue[start] + AnnealSlack < lead)
                continue;
            for (int run = 0; run < AnnealRuns; ++run) {
                std::vector<Cell> cells = annealer.Run(starts[start], AnnealSeed + 7919 * static_cast<std::uint64_t>(run));
                if (const int now = TrueTotal(cells); now > best) {
                    best = now;
                    bestCells = std::move(cells);
                }
            }
        }
        SetCells(bestCells);
    }

    int LinkTotal() const
    {
        int n = 0;
        for (int r = 1; r <= count_; ++r)
            n += Links(r);
        return n;
    }

    // A layout built without the walk: rooms are joined into rigid blocks, first along exits that
    // have a way back, then along the others, room by room from the first or from the last; each
    // join where the exit comes true and no two rooms of the two blocks meet, blocks that would
    // meet join at the nearest place that is free. Towns whose streets do not close come out as
    // whole blocks here, where the walk breaks them up room by room. False, and the walk's layout
    // left in place, where it starts far behind the walk's (the tidy-up would not make up for it).
    // Only for areas whose rooms are all placed here (none from the file).
    bool TryBlocks(int before, bool fromLast)
    {
        std::vector<int> block(count_ + 1);
        std::vector<Cell> at(count_ + 1);
        std::vector<std::vector<int>> members(count_ + 1);
        CellMap cells(count_);
        // One map for all blocks: the block's number lifts its cells apart.
        const auto key = [](int b, const Cell& c) { return Cell{c.x, c.y, c.z + (std::int64_t{b} << 32)}; };
        for (int r = 1; r <= count_; ++r) {
            block[r] = r;
            members[r].assign(1, r);
            cells.Set(key(r, Cell{}), r);
        }
        // Block b joins block a moved by `o`; the smaller one moves.
        const auto join = [&](int a, int b, Cell o) {
            if (members[b].size() > members[a].size()) {
                std::swap(a, b);
                o = Cell{} - o;
            }
            for (int r : members[b])
                if (cells.Find(key(a, at[r] + o)) != 0)
                    return false;
            for (int r : members[b]) {
                cells.Erase(key(b, at[r]));
                at[r] = at[r] + o;
                block[r] = a;
                cells.Set(key(a, at[r]), r);
                members[a].push_back(r);
            }
            members[b].clear();
            return true;
        };
        const auto wayBack = [&](int r, int d) {
            const int t = to_[r][d];
            return to_[t][d < 4 ? (d + 2) % 4 : 9 - d] == r;
        };
        for (int pass = 0; pass < 3; ++pass)
            for (int k = 1; k <= count_; ++k)
                for (int d = 0; d < DirectionCount; ++d) {
                    const int r = fromLast ? count_ + 1 - k : k;
                    const int t = to_[r][d];
                    if (t == 0 || block[r] == block[t] || (pass == 0 && !wayBack(r, d)))
                        continue;
                    const Cell o = at[r] + Toward[d] - at[t];
                    if (join(block[r], block[t], o) || pass < 2)
                        continue;
                    bool done = false;
                    for (int ring = 1; !done; ++ring)
                        ForRing(o, ring, [&](const Cell& c) { done = done || join(block[r], block[t], c); });
                }
        // Blocks not linked to one another go one below the other, as seeds do.
        std::int64_t bottom = 0;
        bool first = true;
        for (int b = 1; b <= count_; ++b) {
            if (members[b].empty())
                continue;
            std::int64_t top = at[members[b][0]].y, low = top;
            for (int r : members[b]) {
                top = std::min(top, at[r].y);
                low = std::max(low, at[r].y);
            }
            const Cell shift{-at[b].x, first ? -at[b].y : bottom + 1 - top, -at[b].z};
            for (int r : members[b])
                at[r] = at[r] + shift;
            bottom = low + shift.y;
            first = false;
        }
        const std::vector<Cell> walked = cell_;
        SetCells(at);
        if (TrueTotal() + BlockSlack <= before) {
            SetCells(walked);
            return false;
        }
        Tidy();
        return true;
    }

    int Links(int r) const
    {
        int n = 0;
        for (int t : to_[r])
            n += t != 0;
        return n;
    }

    // Exits between rooms i and j that are true with i on cell ci and j on cell cj.
    int Between(int i, const Cell& ci, int j, const Cell& cj) const
    {
        int n = 0;
        for (int d = 0; d < DirectionCount; ++d) {
            if (to_[i][d] == j && cj == ci + Toward[d])
                ++n;
            if (to_[j][d] == i && ci == cj + Toward[d])
                ++n;
        }
        return n;
    }

    const AreaModel& area_;
    int count_;
    CellMap taken_;  // rooms from the file and the settled groups
    CellMap group_;  // the current seed's group
    std::vector<Kind> kind_;
    std::vector<Cell> cell_;
    std::vector<std::array<int, DirectionCount>> to_;          // linked targets by direction, 0 for none
    std::vector<std::vector<std::pair<int, int>>> from_;      // (direction, room) of the exits into a room
    std::vector<int> members_;                                 // the current seed's group, in placing order
    std::vector<int> parent_;                                  // the room the walk placed a room from
    std::vector<int> pushed_;                                  // rooms the walk put beside their cell
    std::vector<int> via_;                                     // the direction of that step
    std::vector<bool> grown_;                                  // the walk has placed rooms from it
    bool moved_ = false;                                       // some room did not go where the walk put it
    bool anyFixed_ = false;
                                    // some room has its position from the file
};

std::int32_t Span(std::int32_t max, std::int32_t min)
{
    const std::int64_t r = std::int64_t{max} - min;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(r, std::numeric_limits<std::int32_t>::min(),
                                                               std::numeric_limits<std::int32_t>::max()));
}

// A file that gives every room its position (as the editor saves them) needs no layout.
bool EveryRoomPlaced(const AreaModel& area)
{
    return std::all_of(area.Rooms.begin(), area.Rooms.end(), [](const auto& r) { return r->HasCoords; });
}

}  // namespace

std::vector<RoomPosition> AutoMapPositions(const AreaModel& area)
{
    if (!EveryRoomPlaced(area))
        return Layout(area).Run();
    std::vector<RoomPosition> out(static_cast<std::size_t>(area.Rooms.Count()) + 1);
    for (int i = 1; i <= area.Rooms.Count(); ++i)
        out[static_cast<std::size_t>(i)] = {area.Rooms[i].X, area.Rooms[i].Y, area.Rooms[i].Z};
    return out;
}

void AutoMap(AreaModel& area)
{
    area.RoomsAwaitLayout = false;
    if (!EveryRoomPlaced(area)) {
        const std::vector<RoomPosition> placed = Layout(area).Run();
        for (int i = 1; i <= area.Rooms.Count(); ++i) {
            TRoomRec& room = area.Rooms[i];
            const RoomPosition& p = placed[static_cast<std::size_t>(i)];
            room.HasCoords = true;
            room.X = p.X;
            room.Y = p.Y;
            room.Z = p.Z;
        }
    }

    MapBounds& b = area.Bounds;
    if (area.Rooms.Empty()) {
        b.MapMaxX = 9;
        b.MapMinX = -9;
        b.MapMaxY = 9;
        b.MapMinY = -9;
    } else {
        b.MapMaxX = -9'999'999;
        b.MapMinX = 99'999'999;
        b.MapMaxY = -9'999'999;
        b.MapMinY = 99'999'999;
    }
    for (const auto& room : area.Rooms) {
        b.MapMaxX = std::max(b.MapMaxX, room->X);
        b.MapMinX = std::min(b.MapMinX, room->X);
        b.MapMaxY = std::max(b.MapMaxY, room->Y);
        b.MapMinY = std::min(b.MapMinY, room->Y);
    }
    b.MapWidth = Span(b.MapMaxX, b.MapMinX);
    b.MapHeight = Span(b.MapMaxY, b.MapMinY);
    b.OriginX = Span(0, b.MapMinX);
    b.OriginY = Span(0, b.MapMinY);
}

void PlaceRooms(AreaModel& area)
{
    if (area.RoomsAwaitLayout)
        AutoMap(area);
}

}  // namespace tirnel
