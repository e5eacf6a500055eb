#pragma once

namespace tirnel {

struct WindowContext;
struct WindowSet;
enum class WindowId;

// A vnum changed in the mobile, object or map editor takes every reference to the old vnum with
// it once the editor commits the record, and the builder is told how many; a vnum that another
// record has is refused and the record keeps its own.
// Connected when the editor `id` (mobiles, objects, the map) is made.
void ConnectVnumChanges(WindowId id, const WindowSet& windows, WindowContext& context);

}  // namespace tirnel
