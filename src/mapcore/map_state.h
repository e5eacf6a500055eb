#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace tirnel {

// The map view's state, one for the program. The bounds of the room positions and the screen
// origin are the area's `Bounds`: the automatic layout sets them after a read, the view widens
// them and moves the origin.
struct MapState {
    std::int16_t CurrentRoom = 0;   // the room whose fields are shown; 0 = none
    std::int32_t SelectedRoom = 0;  // the room selected on the map: 0 or CurrentRoom
    std::int32_t CursorX = 0;       // map position of the cursor cross, where a new room goes
    std::int32_t CursorY = 0;
    std::int32_t CurrentZ = 0;  // the current level
    bool ZSensitive = false;    // only the current level is drawn and can be clicked
    bool ShadeOther = false;    // other levels are drawn grey
    bool LongConnects = true;   // linked exits are drawn up to the target room
    bool ShowLabels = true;     // vnums (and names where they fit) on the squares
    bool ConnectMode = false;   // "connect to..." waits for the second room
    std::int32_t ConnectSource = 0;
    std::int32_t PressX = 0;  // drawing-area position of the last mouse press
    std::int32_t PressY = 0;
    bool ButtonDown = false;
    bool Dragged = false;  // the selected room moved since the button went down

    // Zoom in percent: at 100 a square is 10 pixels, as the map was first drawn. Each area keeps
    // the zoom it was last looked at with (by its path) while the program runs; an area not seen
    // before opens at NewAreaZoom.
    int Zoom = 100;
    int NewAreaZoom = 200;
    std::map<std::string, int> AreaZooms;
};

// A scroll bar's values as the map sets them up; the window copies them into its bars.
struct ScrollBarRange {
    std::int32_t Minimum = 0;
    std::int32_t Maximum = 100;
    std::int32_t Position = 0;
    std::int32_t LargeChange = 1;
    std::int32_t SmallChange = 1;
};

}  // namespace tirnel
