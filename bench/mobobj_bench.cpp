// What a builder waits for in the mobile and object windows: the next record on the scroll bar
// (commit plus show) and the refill of a pick list, on full tables.

#include <benchmark/benchmark.h>

#include <QScrollBar>
#include <filesystem>

#include "app/startup.h"
#include "areafile/reader.h"
#include "mobobj/mobform.h"
#include "mobobj/moblistform.h"
#include "mobobj/objform.h"
#include "model/area_model.h"
#include "model/table_files.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_context.h"

using namespace tirnel;

namespace {

// The stock mobiles and objects of the largest area, repeated until both tables are full.
struct FullTables {
    AreaModel area;
    TableFiles tables;
    ScriptedDialogs dialogs;
    NoStatus status;
    WindowContext context{area, tables, dialogs, status, area.Drag};
    bool ok = false;

    FullTables()
    {
        StartAreaModel(area, tables, dialogs, {std::string(TIRNEL_SOURCE_DIR) + "/data"});
        const std::string path = std::string(TIRNEL_CORPUS_DIR) + "/midgaard.are";
        if (!std::filesystem::exists(path))
            return;
        AreaModel stock;
        NoStatus quiet;
        ReadArea(stock, path, quiet, dialogs);
        if (stock.Mobs.Empty() || stock.Objs.Empty())
            return;
        for (int i = 0; !area.Mobs.Full(); ++i)
            area.Mobs.Append(std::make_unique<TMobRec>(stock.Mobs[i % stock.Mobs.Count() + 1]));
        for (int i = 0; !area.Objs.Full(); ++i)
            area.Objs.Append(std::make_unique<TObjRec>(stock.Objs[i % stock.Objs.Count() + 1]));
        ok = true;
    }
};

template <class Editor>
void NextRecord(benchmark::State& state)
{
    FullTables t;
    if (!t.ok) {
        state.SkipWithError("no corpus");
        return;
    }
    Editor editor(t.context);
    editor.show();
    int i = 1;
    for (auto _ : state) {
        i = i % editor.RecordCount() + 1;
        editor.Hscroll->setValue(i);
    }
}

void BM_MobformNextRecord(benchmark::State& state) { NextRecord<TMobform>(state); }
BENCHMARK(BM_MobformNextRecord)->Unit(benchmark::kMicrosecond);

void BM_ObjFormNextRecord(benchmark::State& state) { NextRecord<TObjForm>(state); }
BENCHMARK(BM_ObjFormNextRecord)->Unit(benchmark::kMicrosecond);

void BM_PickListRefill512(benchmark::State& state)
{
    FullTables t;
    if (!t.ok) {
        state.SkipWithError("no corpus");
        return;
    }
    TMobListForm list(t.context);
    list.show();
    for (auto _ : state)
        list.Refill();
}
BENCHMARK(BM_PickListRefill512)->Unit(benchmark::kMicrosecond);

}  // namespace
