#pragma once

namespace tirnel {

struct WindowSet;
class TMapEd;
class TRDescriptionForm;
class TDoorForm;
class TRExtraForm;
class TResetForm;
class TMobListForm;
class TObjListForm;
class TPreviewForm;
class TMainForm;

// Connects what one window asks of another (its signals) to the other window, in the order the
// program needs; the one place where windows of different folders meet.
void ConnectWindows(const WindowSet& windows);

// The map editor and the room's windows: the description memo holds the current room's text;
// "Doors" and "Extras" show their dialogs modally on the current room.
void ConnectRoomWindows(TMapEd& map, TRDescriptionForm& description, TDoorForm& doors, TRExtraForm& extras);

// The reset editor: shown with the pick lists by the map's "Resets", refilled whenever the map
// makes another room current, hidden with the map; hiding it hides the pick lists. Any window but
// the editor may be missing.
void ConnectResetWindows(TResetForm& resets, TMapEd* map, TMobListForm* mobs, TObjListForm* objs);

// The preview: shown on the map's current room by the map's Room menu and the reset editor's
// button; walking in it makes the room current on the map, and it follows the map; a new area
// runs its first reset again.
void ConnectPreview(TPreviewForm& preview, TMapEd* map, TResetForm* resets);

}  // namespace tirnel
