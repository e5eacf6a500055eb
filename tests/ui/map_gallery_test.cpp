/*
 * Opens stock areas in the map window, sets the zoom or level view wanted and saves pictures of
 * the map and of the room dialogs to a folder. The checks cover only that each picture was made
 * and written; how it looks is left to the eye. Each shot gets its own set of windows, so no zoom
 * or option carries over to the next.
 */
#include <QDir>
#include <QPixmap>
#include <filesystem>
#include <gtest/gtest.h>

#include "areafile/reader.h"
#include "map/map_painter.h"
#include "map_support.h"
#include "mapcore/map_svg.h"

namespace tirnel {
namespace {

// The maps of three stock areas and the room's dialogs, as pictures to look at.
TEST(MapGallery, StockMapsAndTheRoomDialogs)
{
    if (!std::filesystem::exists(test::CorpusDir() / "midgaard.are"))
        GTEST_SKIP() << "no stock areas at " << test::CorpusDir();
    const QDir folder(QStringLiteral(TIRNEL_GALLERY_DIR));
    // Creates the folder with its missing parents, and also succeeds if it is already there.
    ASSERT_TRUE(folder.mkpath(QStringLiteral(".")));
    const auto save = [&](QWidget& window, const char* name) {
        const QPixmap picture = window.grab();
        EXPECT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(folder.filePath(QString::fromLatin1(name)))) << name;
    };

    // At the zoom an area opens with, zoomed in, fitted, and with the old look of every level
    // alike (z-sensitive off).
    enum class Look { Open, ZoomedIn, Fit, AllLevels };
    struct Shot {
        const char* area;
        const char* picture;
        QSize size;
        Look look;
    } shots[] = {
        {"midgaard.are", "map-midgaard.png", {1000, 760}, Look::Open},
        {"midgaard.are", "map-midgaard-400.png", {1000, 760}, Look::ZoomedIn},
        {"midgaard.are", "map-midgaard-fit.png", {1000, 760}, Look::Fit},
        {"haon.are", "map-haon.png", {760, 600}, Look::Open},
        {"school.are", "map-school.png", {760, 600}, Look::Open},
        {"school.are", "map-school-fit.png", {760, 600}, Look::Fit},
        {"school.are", "map-school-all-levels.png", {760, 600}, Look::AllLevels},
        {"newthalos.are", "map-newthalos.png", {1000, 760}, Look::Open},
        {"newthalos.are", "map-newthalos-fit.png", {1000, 760}, Look::Fit},
    };
    for (const Shot& s : shots) {
        test::MapWindows w;
        test::Recorder rec;
        ReadArea(w.area, (test::CorpusDir() / s.area).string(), rec, rec);
        // Sized before it is shown, so that the fit further down works with the final size.
        w.map->resize(s.size);
        w.map->show();
        switch (s.look) {
        case Look::Open: break;
        case Look::ZoomedIn:
            w.map->ZoomInClick();
            w.map->ZoomInClick();
            break;
        case Look::Fit: w.map->FitClick(); break;
        case Look::AllLevels: w.map->ShowzOnly->trigger(); break;
        }
        save(*w.map, s.picture);
        // The export does not depend on the zoom, so one of the school shots is enough to make it.
        if (s.look == Look::Fit && std::string(s.area) == "school.are") {
            // File > "Export all levels" as a PNG: the levels stacked, each under its caption.
            MapPictureOptions all;
            all.AllLevels = true;
            const QImage picture = MapPicture(w.area, w.state, all);
            EXPECT_TRUE(picture.save(folder.filePath(QStringLiteral("map-school-export-all-levels.png"))));
        }

        // The dialogs are taken in each midgaard shot under the same file names, so the pictures
        // of the last one, Look::Fit, remain.
        if (std::string(s.area) != "midgaard.are")
            continue;
        // A room with a door, one with extra descriptions, and its description.
        int door = 0, extras = 0;
        // Keeps the first match of each kind. Rooms are numbered from 1, which leaves 0 free to
        // mean that none was found.
        for (int i = 1; i <= w.area.Rooms.Count(); ++i) {
            for (const TExitRec& e : w.area.Rooms[i].Exits)
                if (door == 0 && e.Locks == "1" && e.DoorState != "0")
                    door = i;
            // More than one is needed, because the second description is selected below.
            if (extras == 0 && w.area.Rooms[i].Extras.Count() > 1)
                extras = i;
        }
        ASSERT_NE(door, 0);
        ASSERT_NE(extras, 0);
        w.map->SelectRoom(door);
        // Falls back to the first exit present if none is shown yet; the next loop then moves on
        // to an exit with a door.
        for (int d = 0; d < 6; ++d)
            if (w.area.Rooms[door].ExitPresent[d] && w.doors->ShownExit == 0)
                w.doors->ShowExit(d);
        for (const TExitRec& e : w.area.Rooms[door].Exits)
            if (e.DoorState != "0")
                w.doors->ShowExit(e.Direction);
        w.doors->show();
        save(*w.doors, "map-doors.png");
        // Closed before another room is selected, so the doors dialog is done with its room.
        w.doors->BOkClick();
        w.map->SelectRoom(extras);
        w.extras->SelectExtra(2);
        w.extras->show();
        save(*w.extras, "map-extras.png");
        w.extras->BOkClick();
        w.description->show();
        save(*w.description, "map-description.png");
        w.description->hide();
        // The room with the extra descriptions is still the selected one.
        save(*w.map, "map-midgaard-room.png");
    }
}

}  // namespace
}  // namespace tirnel
