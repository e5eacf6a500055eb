#pragma once

namespace tirnel {

struct WindowContext;
struct WindowSet;

// A vnum changed in the mobile, object or map editor takes every reference to the old vnum with
// it once the editor commits the record, and the builder is told how many; a vnum that another
// record has is refused and the record keeps its own.
void ConnectVnumChanges(const WindowSet& windows, WindowContext& context);

}  // namespace tirnel
