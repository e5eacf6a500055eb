#pragma once

#include "shell/windowset.h"

namespace tirnel {

struct WindowContext;
class TMapEd;
class TRDescriptionForm;
class TDoorForm;
class TRExtraForm;
class TRoomForm;

// Connects what a window just made asks of the others (its signals), in the order the program
// needs; the one place where windows of different folders meet. The receiver is looked up when
// the signal comes: a window that is to be shown is made then, one that only follows a change is
// left unmade (made later, it starts from the area as it is).
void ConnectWindow(WindowId id, const WindowSet& windows, WindowContext& context);

// The map editor and the room's windows: the description memo holds the current room's text;
// "Doors" and "Extras" show their dialogs modally on the current room.
void ConnectRoomWindows(TMapEd& map, TRDescriptionForm& description, TDoorForm& doors, TRExtraForm& extras);
// The room window follows the map's current room; its fields are the room's.
void ConnectRoomForm(TMapEd& map, TRoomForm& room);

}  // namespace tirnel
