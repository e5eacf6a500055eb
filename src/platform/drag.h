#pragma once

class QWidget;

namespace tirnel {

// The MIME type of every drag towards the reset editor. It carries no data of its own: what is
// dragged is in the area's drag state, filled when the drag starts.
inline constexpr const char* DragMimeType = "application/x-tirnel-drag";

// Runs a drag from `source` until the user drops or gives up.
void StartDrag(QWidget& source);

}  // namespace tirnel
