#pragma once

#include "vnums/refs.h"

class QWidget;

namespace tirnel {

class RecordEditor;
struct WindowContext;

// The record that the mobile, object or map editor `window` shows, 0 when it shows none: the
// map's current room, the record the others count in their "actnum" box.
int ShownRecord(const WindowContext& context, const QWidget& window, VnumKind kind);

// Commits what such an editor shows and shows it again, so that a field just typed counts; the
// record's number, 0 when it shows none.
int CommitShownRecord(const WindowContext& context, QWidget& window, RecordEditor& editor, VnumKind kind);

}  // namespace tirnel
