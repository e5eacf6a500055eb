// What a builder waits for in the preview, on the largest stock area: a room shown after a change
// (the area's first reset run again, the room looked at and drawn), the same after an edit sent
// through the area's door (the notice heard, the rerun waiting for the event loop), and a step of
// a walk (the first reset kept).

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTextBrowser>
#include <string>

#include "app/startup.h"
#include "areafile/reader.h"
#include "bench_support.h"
#include "document/document.h"
#include "map/previewform.h"
#include "mapcore/map_state.h"
#include "model/area_model.h"
#include "model/table_files.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_context.h"

using namespace tirnel;

namespace {

struct Midgaard {
    AreaModel area;
    TableFiles tables;
    ScriptedDialogs dialogs;
    NoStatus status;
    MapState map;
    WindowContext context{area, tables, dialogs, status, area.Drag, nullptr, &map};
    bool read = false;

    Midgaard()
    {
        bench::Quiet quiet;
        read = ReadArea(area, bench::StockArea("midgaard.are"), status, quiet) == ReadResult::Complete;
    }
};

void BM_PreviewAfterChange(benchmark::State& state)
{
    Midgaard m;
    if (!m.read) {
        state.SkipWithError("no stock areas");
        return;
    }
    TPreviewForm preview(m.context);
    int room = 1;
    for (auto _ : state) {
        preview.Invalidate();
        preview.ShowRoom(room);
        room = room % m.area.Rooms.Count() + 1;
    }
}
BENCHMARK(BM_PreviewAfterChange)->Unit(benchmark::kMicrosecond);

void BM_PreviewAfterEditThroughTheDoor(benchmark::State& state)
{
    Midgaard m;
    if (!m.read) {
        state.SkipWithError("no stock areas");
        return;
    }
    TPreviewForm preview(m.context);
    m.map.CurrentRoom = static_cast<std::int16_t>(FindRoom(m.area, "3001"));
    preview.show();
    QCoreApplication::processEvents();
    TRoomRec& room = m.area.Rooms[m.map.CurrentRoom];
    const std::string names[] = {room.Name.str(), room.Name.str() + "!"};
    int k = 0;
    for (auto _ : state) {
        {
            Change edit(m.area, "room name");
            edit.Touch(room);
            room.Name = names[k ^= 1];
        }
        QCoreApplication::processEvents();
    }
    if (preview.Runs() < static_cast<int>(state.iterations()))
        state.SkipWithError("the preview did not run again after each edit");
}
BENCHMARK(BM_PreviewAfterEditThroughTheDoor)->Unit(benchmark::kMicrosecond);

void BM_PreviewWalkStep(benchmark::State& state)
{
    Midgaard m;
    if (!m.read) {
        state.SkipWithError("no stock areas");
        return;
    }
    TPreviewForm preview(m.context);
    int room = 1;
    preview.ShowRoom(room);
    for (auto _ : state) {
        room = room % m.area.Rooms.Count() + 1;
        preview.ShowRoom(room);
    }
}
BENCHMARK(BM_PreviewWalkStep)->Unit(benchmark::kMicrosecond);

}  // namespace
