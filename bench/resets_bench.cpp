// What a builder waits for in the reset editor: a room's list refilled (a room made current on the
// map, every drop), the right-hand lists of a selected mobile, an equipment line moved by drag
// and a typed limit, on a room with 60 resets and full mobile and object tables.

#include <benchmark/benchmark.h>

#include <QListWidget>
#include <string>

#include "app/startup.h"
#include "areafile/reset_order.h"
#include "edit/reset_ops.h"
#include "editors/resetform.h"
#include "model/area_model.h"
#include "model/table_files.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_context.h"

using namespace tirnel;

namespace {

// 512 mobiles and 512 objects; room 1 holds 30 mobile and 30 object resets, its first mobile
// wearing 12 objects and carrying 18.
struct BusyRoom {
    AreaModel area;
    TableFiles tables;
    ScriptedDialogs dialogs;
    NoStatus status;
    MapState map;
    WindowContext context{area, tables, dialogs, status, area.Drag, nullptr, &map};

    BusyRoom()
    {
        StartAreaModel(area, tables, dialogs, {std::string(TIRNEL_SOURCE_DIR) + "/data"});
        for (int i = 0; i < MobCapacity; ++i) {
            TMobRec& m = *area.Mobs.AppendNew();
            m.Vnum = std::to_string(10000 + i);
            m.ShortDesc = "the mobile number " + std::to_string(i);
        }
        for (int i = 0; i < ObjCapacity; ++i) {
            TObjRec& o = *area.Objs.AppendNew();
            o.Vnum = std::to_string(20000 + i);
            o.ShortDesc = "an object number " + std::to_string(i);
            o.LongDesc = "An object number " + std::to_string(i) + " lies here.";
        }
        TRoomRec& room = *area.Rooms.AppendNew();
        room.Vnum = "3000";
        room.Name = "The Busy Room";
        const auto node = [](ResetKind kind, std::string vnum, std::string a4) {
            auto n = std::make_unique<TResetNode>();
            n->Kind = kind;
            n->Args = {"0", vnum, "-1", a4, ""};
            return n;
        };
        for (int i = 0; i < 30; ++i) {
            // The last of each table, so that every lookup walks the whole table.
            room.Resets.push_back(node(ResetKind::Mobile, std::to_string(10000 + 511 - i), "3000"));
            room.Resets.push_back(node(ResetKind::Object, std::to_string(20000 + 511 - i), "3000"));
        }
        TResetNode& first = *room.Resets.front();
        for (int i = 0; i < 12; ++i)
            first.Equipment.push_back(node(ResetKind::Equipped, std::to_string(20000 + 400 + i), std::to_string(i)));
        for (int i = 0; i < 18; ++i)
            first.Contents.push_back(node(ResetKind::Given, std::to_string(20000 + 300 + i), ""));
        map.CurrentRoom = 1;
    }
};

void BM_ResetRefreshRoomList60(benchmark::State& state)
{
    BusyRoom b;
    TResetForm form(b.context);
    form.show();
    for (auto _ : state)
        form.RefreshRoomList();
    state.counters["lines"] = form.RList->count();
}
BENCHMARK(BM_ResetRefreshRoomList60)->Unit(benchmark::kMicrosecond);

void BM_ResetShowSelected60(benchmark::State& state)
{
    BusyRoom b;
    TResetForm form(b.context);
    form.show();
    form.RefreshRoomList();
    form.RListDblClick(0);
    for (auto _ : state)
        form.ShowSelected();
    state.counters["lines"] = form.Elist->count() + form.IList->count();
}
BENCHMARK(BM_ResetShowSelected60)->Unit(benchmark::kMicrosecond);

// The first mobile's first equipment line dragged below its last, and back: the lines of the area
// ordered anew, the order checked for a "P" before its container, the step kept, the lists shown.
void BM_ResetMoveEquipmentByDrag(benchmark::State& state)
{
    BusyRoom b;
    TResetForm form(b.context);
    form.show();
    TResetNode& first = *b.area.Rooms[1].Resets.front();
    for (auto& n : b.area.Rooms[1].Resets)
        PlaceResetLine(b.area, *n);
    form.RefreshRoomList();
    form.RListDblClick(0);
    int row = 0;
    for (auto _ : state) {
        form.ListMouseDown(ResetListKind::Equipment, row);
        form.DropRow = row == 0 ? -1 : 0;
        form.ListDrop(ResetListKind::Equipment);
        row = row == 0 ? static_cast<int>(first.Equipment.size()) - 1 : 0;
    }
    state.counters["lines"] = ResetCount(b.area);
}
BENCHMARK(BM_ResetMoveEquipmentByDrag)->Unit(benchmark::kMicrosecond);

// A limit typed into the field beneath the lists: one key, stored through the door.
void BM_ResetTypedLimitKey(benchmark::State& state)
{
    BusyRoom b;
    TResetForm form(b.context);
    form.show();
    form.RefreshRoomList();
    form.RListDblClick(0);
    form.Elist->setCurrentRow(0);
    const QString limits[] = {QStringLiteral("1"), QStringLiteral("12")};
    int k = 0;
    for (auto _ : state)
        form.ElimitChange(limits[k ^= 1]);
    if (b.area.Rooms[1].Resets.front()->Equipment.front()->Args[2] == "-1")
        state.SkipWithError("the limit was not stored");
}
BENCHMARK(BM_ResetTypedLimitKey)->Unit(benchmark::kMicrosecond);

}  // namespace
