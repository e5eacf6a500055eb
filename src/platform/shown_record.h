#pragma once

#include "vnums/refs.h"

class QWidget;

namespace tirnel {

class RecordEditor;
struct WindowContext;

// Commits what the mobile, object or map editor `window` shows and shows it again; its record
// number, 0 when it shows none. The map's record is its current room; the others' the record of
// the vnum in their "vnum" field once committed, so that a vnum just typed counts.
int CommitShownRecord(const WindowContext& context, QWidget& window, RecordEditor& editor, VnumKind kind);

}  // namespace tirnel
