#pragma once

namespace tirnel {

struct WindowContext;
struct WindowSet;

// The main window's Find, Go to vnum and Where used, and the Find window's hits opened in their
// editors.
void ConnectFind(const WindowSet& windows, WindowContext& context);

}  // namespace tirnel
