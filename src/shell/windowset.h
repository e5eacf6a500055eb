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

// The 27 windows of the program, in the order they are created.
enum class WindowId {
    MainForm, Mobform, iostatus, ObjForm, FlagForm, MapEd, RoomForm, Intro, DoorForm, RExtraForm,
    RDescriptionForm, TriggerForm, AcusticForm, AboutForm, SpecialForm, OExtraForm, AppliesForm, HelpForm,
    ToolBar, ResetForm, MobListForm, ObjListForm, ShopForm, ObjFlagForm, FindForm, PreviewForm, TownForm,
};
constexpr int WindowCount = 27;

// The section editors that the Edit menu and the toolbar bring to the front.
enum class EditorWindow { Helps, Mobiles, Objects, Rooms, Specials, Triggers, Shops, Town, None };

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

// How a window of the registry is made, and its class, by which WindowSet::Get finds its entry.
struct WindowMaker {
    WindowFactory Make = nullptr;
    const QMetaObject* Class = nullptr;
    constexpr explicit operator bool() const { return Make != nullptr; }
};

// One line of the window registry (src/app/registry.cpp). A place is a position in its list
// counted from 1; 0 means the window is not in that list.
struct WindowEntry {
    WindowId Id;
    // Empty while the program does not have the window yet.
    WindowMaker Create = {};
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

// Makes the windows of a set when they are first needed (src/app/windows.cpp).
class WindowBuilder {
public:
    virtual ~WindowBuilder() = default;
    // The window, made now if it was not there; null when the program does not have it.
    virtual QWidget* Build(WindowId id) = 0;
};

// The windows as the others reach them. Only the main window is made at start; every other window
// is made the first time something needs it (shown, asked to show a record, a signal of its own),
// so that the program starts as fast as one window. A window never made has nothing to commit,
// hide or ask about: such questions use Built, which makes nothing.
struct WindowSet {
    TMainForm* MainForm = nullptr;

    // Every window made so far, by its registry id.
    std::array<QWidget*, WindowCount> Window{};
    // Makes the others on demand; without one (a test's own set) only the windows put in are there.
    WindowBuilder* Builder = nullptr;

    // The window, made now if it is needed for the first time; null when the program has none.
    QWidget* Of(WindowId id) const;
    // The window if it has been made, null otherwise; makes nothing.
    QWidget* Built(WindowId id) const { return Window[static_cast<std::size_t>(id)]; }
    // The program has the window, made or not.
    bool Has(WindowId id) const;
    // The window as a record editor (made if needed), or null when it is none.
    RecordEditor* RecordEditorOf(WindowId id) const;
    // The same for a window that has been made; makes nothing.
    RecordEditor* BuiltRecordEditor(WindowId id) const;

    // The one window of class W, made if needed.
    template <class W>
    W* Get() const
    {
        return qobject_cast<W*>(Of(IdOfClass(W::staticMetaObject)));
    }
    // The window of class W if it has been made.
    template <class W>
    W* GetBuilt() const
    {
        return qobject_cast<W*>(Built(IdOfClass(W::staticMetaObject)));
    }

    // The shell's own windows, made if needed.
    TToolBar* ToolBar() const;
    TIntro* Intro() const;
    TAboutForm* AboutForm() const;
    TFlagForm* FlagForm() const;
    Tiostatus* iostatus() const;

private:
    // The registry's entry made of that class (or one derived from it); the main window when none is.
    static WindowId IdOfClass(const QMetaObject& meta);
};

// The editor's window (made if needed), or null when the program has none.
QWidget* EditorOf(const WindowSet& windows, EditorWindow editor);

}  // namespace tirnel
