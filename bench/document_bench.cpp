// The door: a commit with its notice, one undo step, and the memory of a day's history, on a full
// area of 512 rooms.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "document/document.h"
#include "edit/room_ops.h"
#include "map_fixture.h"
#include "mapcore/geometry.h"

using namespace tirnel;

namespace {

// A room's name typed and committed: one step, heard by a listener (the map window repaints from
// the rooms; see the map's own benchmarks).
void CommitRoomFieldFullArea(benchmark::State& state)
{
    AreaModel area;
    bench::BuildFullMap(area);
    int heard = 0;
    const Listening listening = Listen(area, [&](const AreaChange& c) { heard += static_cast<int>(c.Notices.size()); });
    int n = 0;
    for (auto _ : state) {
        TRoomRec& room = area.Rooms[1 + n % 512];
        Change edit(area, "edit room");
        edit.Touch(room);
        room.Name = "typed " + std::to_string(n++);
    }
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(CommitRoomFieldFullArea)->Unit(benchmark::kMicrosecond);

// One undo and one redo of a room moved on the map, each heard by a listener.
void UndoRedoMoveFullArea(benchmark::State& state)
{
    AreaModel area;
    bench::BuildFullMap(area);
    MapState map;
    map.SelectedRoom = 100;
    DragRoom(area, map, 400, 300);
    EndRoomDrag(area, map);
    int heard = 0;
    const Listening listening = Listen(area, [&](const AreaChange&) { ++heard; });
    for (auto _ : state) {
        Undo(area);
        Redo(area);
    }
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(UndoRedoMoveFullArea)->Unit(benchmark::kMicrosecond);

// The process's resident memory, in bytes.
long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

// A day's work: 10,000 steps of every-day edits (a room's fields, a move, a new room) held in the
// history; the counter is the memory they take.
void HistoryOfADay(benchmark::State& state)
{
    for (auto _ : state) {
        AreaModel area;
        bench::BuildFullMap(area);
        MapState map;
        const long before = ResidentBytes();
        for (int n = 0; n < 10000; ++n) {
            TRoomRec& room = area.Rooms[1 + n % 500];
            if (n % 3 == 0) {
                map.SelectedRoom = 1 + n % 500;
                DragRoom(area, map, n % 640, n % 320);
                EndRoomDrag(area, map);
            } else {
                Change edit(area, "edit room");
                edit.Touch(room);
                room.Description.set("A room described again, " + std::to_string(n) + " times over.");
            }
        }
        state.counters["MB"] = static_cast<double>(ResidentBytes() - before) / (1024.0 * 1024.0);
        state.counters["steps"] = static_cast<double>(HistorySteps(area));
    }
}
BENCHMARK(HistoryOfADay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
