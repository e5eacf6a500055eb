// The map window on a full room table: what a builder waits for while looking and dragging.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "document/document.h"
#include "edit/room_ops.h"
#include "map/maped.h"
#include "map/roomfields.h"
#include "map/mapview.h"
#include "map_fixture.h"
#include "map/map_painter.h"
#include "mapcore/geometry.h"
#include "mapcore/map_svg.h"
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
    const RoomBox box = Box(f.p.area, f.map->State(), 1);
    const QPoint centre((box[0][0] + box[2][0]) / 2, (box[0][1] + box[2][1]) / 2);
    SendMouse(pic, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    const std::int32_t x = f.p.area.Rooms[1].X;
    int step = 0;
    bool moved = false;
    for (auto _ : state) {
        // Back and forth by two squares, so that every move moves the room at any zoom.
        const QPoint to = centre + QPoint((step++ % 2) * (box[2][0] - box[0][0]) * 2, 0);
        SendMouse(pic, QEvent::MouseMove, to, Qt::LeftButton);
        pic.repaint();
        moved = moved || f.p.area.Rooms[1].X != x;
    }
    SendMouse(pic, QEvent::MouseButtonRelease, centre, Qt::NoButton);
    if (!moved && state.iterations() > 1)
        state.SkipWithError("the room did not move");
}
BENCHMARK(BM_MapDragStep)->Unit(benchmark::kMillisecond);

// The full room table on one level, every room named: all 512 squares with their vnums and
// names in view at zoom 300, the most the map ever has to paint.
struct FlatNamedMap {
    bench::Program p;
    TMapEd* map = nullptr;

    FlatNamedMap()
    {
        if (!p.started)
            return;
        bench::BuildFullMap(p.area);
        bench::FlattenAndName(p.area);
        map = p.windows->Set().Get<TMapEd>();
        map->resize(2040, 1240);
        map->show();
        map->ZoomTo(300, QPoint(0, 0));
        map->FitClick();
        map->ZoomTo(300, map->pic->rect().center());
        QCoreApplication::processEvents();
    }
    // Whether every square lies in the drawing area, its labels drawn.
    bool AllInView() const
    {
        for (int i = 1; i <= p.area.Rooms.Count(); ++i) {
            const RoomBox box = Box(p.area, map->State(), i);
            if (!map->pic->rect().contains(box[0][0], box[0][1]) || !map->pic->rect().contains(box[2][0], box[2][1]))
                return false;
        }
        return true;
    }
};

void BM_MapRepaint512Labelled(benchmark::State& state)
{
    FlatNamedMap f;
    if (!f.map) {
        state.SkipWithError("the table files are missing");
        return;
    }
    if (!f.AllInView()) {
        state.SkipWithError("not every room is in view");
        return;
    }
    for (auto _ : state)
        f.map->pic->repaint();
}
BENCHMARK(BM_MapRepaint512Labelled)->Unit(benchmark::kMillisecond);

// One step of Ctrl+wheel (in, then out the next time) with the repaint that shows it.
void BM_MapZoomStep(benchmark::State& state)
{
    FlatNamedMap f;
    if (!f.map) {
        state.SkipWithError("the table files are missing");
        return;
    }
    const QPoint at = f.map->pic->rect().center();
    int step = 0;
    for (auto _ : state) {
        if (step++ % 2 == 0)
            f.map->ZoomInClick();
        else
            f.map->ZoomOutClick();
        (void)at;
        f.map->pic->repaint();
    }
}
BENCHMARK(BM_MapZoomStep)->Unit(benchmark::kMillisecond);

// The floor Qt sets for the step above: a plain window of the same size whose drawing area is
// filled white, with Qt's own scroll bars in the map's places, their range and page changed as a
// zoom step changes them, and the drawing area repainted.
void BM_MapZoomStepPeer(benchmark::State& state)
{
    QWidget window;
    window.resize(2040, 1240);
    struct White : QWidget {
        using QWidget::QWidget;
        void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::white); }
    };
    auto* pic = new White(&window);
    pic->setAttribute(Qt::WA_OpaquePaintEvent);
    pic->setGeometry(10, 85, 2003, 1078);
    auto* h = new QScrollBar(Qt::Horizontal, &window);
    h->setGeometry(10, 1196, 2003, 16);
    auto* v = new QScrollBar(Qt::Vertical, &window);
    v->setGeometry(2018, 85, 16, 1078);
    window.show();
    QCoreApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        // The ranges and positions of the map's bars at its two zooms.
        const bool in = step++ % 2 == 0;
        h->setRange(in ? -25 : -73, in ? 502 : -20);
        v->setRange(in ? -25 : -90, in ? 147 : -20);
        h->setValue(in ? 237 : -73);
        v->setValue(in ? 60 : -90);
        h->setPageStep(2003);
        v->setPageStep(1078);
        pic->repaint();
    }
}
BENCHMARK(BM_MapZoomStepPeer)->Unit(benchmark::kMillisecond);

// The same step in the window the other benchmarks use (1000 by 760, the 512 rooms on three
// levels, the other two faded): what a builder's screen shows more often than the wall above.
void BM_MapZoomStepWindow(benchmark::State& state)
{
    FullMap f;
    if (!f.map) {
        state.SkipWithError("the table files are missing");
        return;
    }
    f.map->ZoomTo(300, f.map->pic->rect().center());
    int step = 0;
    for (auto _ : state) {
        if (step++ % 2 == 0)
            f.map->ZoomInClick();
        else
            f.map->ZoomOutClick();
        f.map->pic->repaint();
    }
}
BENCHMARK(BM_MapZoomStepWindow)->Unit(benchmark::kMillisecond);

// A room's name typed and committed in the map's own fields, through the document (the step, its
// notice to every listener), and the map painted again with all 512 labelled rooms in view.
void BM_MapRepaintAfterCommit(benchmark::State& state)
{
    FlatNamedMap f;
    if (!f.map) {
        state.SkipWithError("the table files are missing");
        return;
    }
    const std::size_t steps = HistorySteps(f.p.area);
    int n = 0;
    for (auto _ : state) {
        f.map->Fields->Header->setText(QStringLiteral("The Street of the Dyers %1").arg(n++));
        f.map->StoreRoomFields();
        f.map->pic->repaint();
    }
    if (HistorySteps(f.p.area) == steps)
        state.SkipWithError("nothing was committed");
}
BENCHMARK(BM_MapRepaintAfterCommit)->Unit(benchmark::kMillisecond);

// One undo, then one redo, of a room moved on the map, each with the repaint that shows it.
void BM_MapRepaintAfterUndo(benchmark::State& state)
{
    FlatNamedMap f;
    if (!f.map) {
        state.SkipWithError("the table files are missing");
        return;
    }
    f.map->State().SelectedRoom = 100;
    const RoomBox box = Box(f.p.area, f.map->State(), 100);
    DragRoom(f.p.area, f.map->State(), box[0][0] + 100, box[0][1] + 5);
    EndRoomDrag(f.p.area, f.map->State());
    int step = 0;
    for (auto _ : state) {
        if (step++ % 2 == 0)
            Undo(f.p.area);
        else
            Redo(f.p.area);
        f.map->pic->repaint();
    }
}
BENCHMARK(BM_MapRepaintAfterUndo)->Unit(benchmark::kMillisecond);

// File > Export map as PNG of the 512 rooms, without the file: the picture painted.
void BM_MapPicturePng512(benchmark::State& state)
{
    FlatNamedMap f;
    if (!f.map) {
        state.SkipWithError("the table files are missing");
        return;
    }
    MapPictureOptions options;
    for (auto _ : state) {
        const QImage image = MapPicture(f.p.area, f.map->State(), options);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_MapPicturePng512)->Unit(benchmark::kMillisecond);

}  // namespace
