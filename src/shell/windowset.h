#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <span>
#include <vector>

namespace tirnel {

class TMainForm;
class Tiostatus;
class TFlagForm;
class TIntro;
class TAboutForm;
class TToolBar;
class RecordEditor;
struct WindowContext;
struct WindowSet;

// The 26 windows of the program, in the order they are created.
enum class WindowId {
    MainForm, Mobform, iostatus, ObjForm, FlagForm, MapEd, RoomForm, Intro, DoorForm, RExtraForm,
    RDescriptionForm, TriggerForm, AcusticForm, AboutForm, SpecialForm, OExtraForm, AppliesForm, HelpForm,
    ToolBar, ResetForm, MobListForm, ObjListForm, ShopForm, ObjFlagForm, FindForm, PreviewForm,
};
constexpr int WindowCount = 26;

// The section editors that the Edit menu and the toolbar bring to the front.
enum class EditorWindow { Helps, Mobiles, Objects, Rooms, Specials, Triggers, Shops, None };

// Where a window first stands on the screen when nothing is remembered of it (src/app/layout.cpp
// works the places out): the windows that work together stand beside each other on a 1280 by 1024
// screen, the pick lists and the reset editor at the left, the map beside them, the room's
// description below it.
enum class StartPlace {
    Own,             // where the window puts itself; not remembered (the status window, the intro box)
    Centre,          // the middle of the screen
    MainRow,         // at the top, right of the pick lists
    TopRightCorner,  // the toolbar
    MobList,         // the top-left corner
    ObjList,         // beside the mobile list
    BelowPickLists,  // the left edge, below the pick lists: the reset editor
    BesideResets,    // right of the reset editor, at its height: the map editor
    BottomRight,     // the bottom-right corner: the room's description
};

// Makes a window. Section editors use only the context; the main window and the toolbar, which
// loop over the other windows, also get the set.
using WindowFactory = std::unique_ptr<QWidget> (*)(WindowContext& context, const WindowSet& windows);

// One line of the window registry (src/app/registry.cpp). A place is a position in its list
// counted from 1; 0 means the window is not in that list.
struct WindowEntry {
    WindowId Id;
    // Null while the program does not have the window yet.
    WindowFactory Create = nullptr;
    // The Edit menu: item name and caption.
    EditorWindow Editor = EditorWindow::None;
    const char* MenuItem = nullptr;
    const char* MenuCaption = nullptr;
    int MenuPlace = 0;
    // The toolbar: button name, tooltip, icon (shell/icons/NAME.png).
    const char* Button = nullptr;
    const char* ButtonTip = nullptr;
    const char* ButtonIcon = nullptr;
    int ButtonPlace = 0;
    // Save As commits the record it shows (Select(-1)), in this order.
    int SaveAsPlace = 0;
    // New and Open hide it, in this order (hiding commits the shown record).
    int NewHidePlace = 0;
    int OpenHidePlace = 0;
    StartPlace Place = StartPlace::Centre;
};

// The registry's entries, in the order of creation.
std::span<const WindowEntry> WindowRegistry();

// The entries that have a place in one list (e.g. &WindowEntry::MenuPlace), in that list's order.
std::vector<const WindowEntry*> RegistryInOrder(int WindowEntry::*place);

// The windows as the others reach them, filled in while they are created (main window first);
// a window that has not been created is null.
struct WindowSet {
    TMainForm* MainForm = nullptr;
    Tiostatus* iostatus = nullptr;
    TFlagForm* FlagForm = nullptr;
    TIntro* Intro = nullptr;
    TAboutForm* AboutForm = nullptr;
    TToolBar* ToolBar = nullptr;

    // Every window by its registry id.
    std::array<QWidget*, WindowCount> Window{};

    QWidget* Of(WindowId id) const { return Window[static_cast<std::size_t>(id)]; }
    // The window as a record editor, or null when it is none (or not there).
    RecordEditor* RecordEditorOf(WindowId id) const;
    // The one window of class W, for tests and the connections in src/app.
    template <class W>
    W* Get() const
    {
        for (QWidget* window : Window)
            if (W* w = qobject_cast<W*>(window))
                return w;
        return nullptr;
    }
};

// The editor's window, or null while the program has none.
QWidget* EditorOf(const WindowSet& windows, EditorWindow editor);

}  // namespace tirnel
