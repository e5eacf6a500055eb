// The map window on a full room table: what a builder waits for while looking and dragging.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>

#include "map/maped.h"
#include "map/mapview.h"
#include "map_fixture.h"
#include "mapcore/geometry.h"
#include "ui_bench_support.h"

using namespace tirnel;

namespace {

// The map editor shown on 512 rooms with six exits each, the first room selected.
struct FullMap {
    bench::Program p;
    TMapEd* map = nullptr;

    FullMap()
    {
        if (!p.started)
            return;
        bench::BuildFullMap(p.area);
        map = p.windows->Set().Get<TMapEd>();
        map->resize(1000, 760);
        map->show();
        QCoreApplication::processEvents();
    }
};

void SendMouse(QWidget& w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &e);
}

void BM_MapFullRepaint(benchmark::State& state)
{
    FullMap f;
    if (!f.map) {
        state.SkipWithError("the table files are missing");
        return;
    }
    for (auto _ : state)
        f.map->pic->repaint();
}
BENCHMARK(BM_MapFullRepaint)->Unit(benchmark::kMillisecond);

// One mouse move of a dragged room to the frame painted after it.
void BM_MapDragStep(benchmark::State& state)
{
    FullMap f;
    if (!f.map) {
        state.SkipWithError("the table files are missing");
        return;
    }
    TMapView& pic = *f.map->pic;
    const auto& box = f.p.area.Rooms[1].Box;
    const QPoint centre(box[0][0] + 5, box[0][1] + 5);
    SendMouse(pic, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    const std::int32_t x = f.p.area.Rooms[1].X;
    int step = 0;
    bool moved = false;
    for (auto _ : state) {
        // Back and forth by 20 pixels, so that every move moves the room.
        const QPoint to = centre + QPoint((step++ % 2) * 20, 0);
        SendMouse(pic, QEvent::MouseMove, to, Qt::LeftButton);
        pic.repaint();
        moved = moved || f.p.area.Rooms[1].X != x;
    }
    SendMouse(pic, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    if (!moved && state.iterations() > 1)
        state.SkipWithError("the room did not move");
}
BENCHMARK(BM_MapDragStep)->Unit(benchmark::kMillisecond);

}  // namespace
