#pragma once

namespace tirnel {

struct WindowSet;

// Connects what one window asks of another (its signals) to the other window, in the order the
// program needs; the one place where windows of different folders meet.
void ConnectWindows(const WindowSet& windows);

}  // namespace tirnel
