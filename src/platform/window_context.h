#pragma once

#include <functional>

namespace tirnel {

struct AreaModel;
struct TableFiles;
struct DragState;
struct MapState;
class Dialogs;
class FlagPicker;
class StatusDisplay;
class Settings;

// What every window is built with, the same for all of them: the open area, the loaded table
// files, the message boxes and file dialogs, the status window, the drag under way and the map
// state. A window keeps the reference and reads the members when it needs them, so that a test
// builds any one window alone on a context of its own.
//
// A window does not reach other windows through this: what one window asks of another is a
// signal, connected in src/app.
struct WindowContext {
    AreaModel& area;
    const TableFiles& tables;
    Dialogs& dialogs;
    StatusDisplay& status;
    DragState& drag;
    // Filled in once the flag picker and the map state exist; null before that (and in a test
    // that does not need them).
    FlagPicker* flags = nullptr;
    MapState* map = nullptr;
    // What the program keeps between runs (recent files, save options); null in a test that
    // keeps nothing.
    Settings* settings = nullptr;
    // Commits what every window holds typed (the main window sets it): an undo or a redo first
    // makes that a step of its own.
    std::function<void()> commitEdits = {};
};

}  // namespace tirnel
