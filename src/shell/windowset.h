#pragma once

class QWidget;

namespace tirnel {

class TMainForm;
class Tiostatus;
class TFlagForm;
class TIntro;
class TAboutForm;
class TToolBar;

// The windows as the others reach them, filled in while they are created (main window first);
// a window that has not been created is null.
struct WindowSet {
    TMainForm* MainForm = nullptr;
    Tiostatus* iostatus = nullptr;
    TFlagForm* FlagForm = nullptr;
    TIntro* Intro = nullptr;
    TAboutForm* AboutForm = nullptr;
    TToolBar* ToolBar = nullptr;
};

// The section editors that the Edit menu and the toolbar bring to the front.
enum class EditorWindow { Helps, Mobiles, Objects, Rooms, Specials, Triggers, Shops };

// The editor's window, or null while the program has none.
QWidget* EditorOf(const WindowSet& windows, EditorWindow editor);

}  // namespace tirnel
