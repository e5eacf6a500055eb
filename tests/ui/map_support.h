#pragma once

#include <QImage>
#include <memory>

#include "app/connections.h"
#include "app/startup.h"
#include "map/doorform.h"
#include "map/maped.h"
#include "map/mapview.h"
#include "map/rdescform.h"
#include "map/rextraform.h"
#include "map/roomform.h"
#include "mapcore/map_state.h"
#include "model/area_model.h"
#include "model/table_files.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"
#include "ui_support.h"

namespace tirnel::test {

// The map editor with its description window and dialogs on a fresh model, wired as the program
// wires them; the dialogs are shown modally from the room fields' buttons.
struct MapWindows {
    AreaModel area;
    TableFiles tables;
    ScriptedDialogs dialogs;
    Recorder status;
    MapState state;
    WindowContext context{area, tables, dialogs, status, area.Drag, nullptr, &state};
    std::unique_ptr<TMapEd> map;
    std::unique_ptr<TRDescriptionForm> description;
    std::unique_ptr<TDoorForm> doors;
    std::unique_ptr<TRExtraForm> extras;
    std::unique_ptr<TRoomForm> room;

    MapWindows()
    {
        EXPECT_TRUE(StartAreaModel(area, tables, dialogs, DataFolders()));
        map = std::make_unique<TMapEd>(context);
        description = std::make_unique<TRDescriptionForm>(context);
        doors = std::make_unique<TDoorForm>(context);
        extras = std::make_unique<TRExtraForm>(context);
        ConnectRoomWindows(*map, *description, *doors, *extras);
        room = std::make_unique<TRoomForm>(context);
        ConnectRoomForm(*map, *room);
    }
    ~MapWindows()
    {
        ExpectAnswersUsed();
        EXPECT_EQ(dialogs.Unanswered, 0) << dialogs.Log.join(u'\n').toStdString();
    }

    // Reads a text as the area (through the reader, with its layout).
    void Load(std::string_view text)
    {
        Recorder rec;
        ReadAreaText(area, text, "test.are", rec, rec);
    }

    // The map as it is painted now.
    QImage Picture() const { return map->pic->grab().toImage(); }
};

}  // namespace tirnel::test
