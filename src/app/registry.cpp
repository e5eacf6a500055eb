// The window registry: every window of the program, with its places in the Edit menu, the
// toolbar, the Save As commit and the hiding on New and Open, and where it first stands on the
// screen. The main window is made at start; each other window the first time it is needed
// (src/app/windows.cpp). The entries' order is the order in which windows are destroyed, the
// other way round, and in which the main window walks them. The main window, the toolbar, the
// start-up, the gallery and the tests all loop over it.
//
// How to add an editor:
//  1. Write the window as one class in its folder (src/map, src/mobobj, src/editors), built from
//     a WindowContext alone: `explicit TShopForm(WindowContext& context)`. Give the window the
//     objectName of its instance ("ShopForm").
//  2. A record editor also derives from RecordEditor (platform/record_editor.h) and runs its
//     SelectRecord through a RecordProtocol (platform/record_protocol.h), its fields bound with
//     the protocol's FieldBinder; a RecordWindow (platform/record_window.h) shows its records
//     when the window is shown and commits when it is hidden. Its structural changes (new,
//     delete ...) are core operations in src/edit.
//  3. Put `Make<TShopForm>` into its entry below (the entries are already here, in the order of
//     creation) and include its header. Nothing else: the Edit menu item and the toolbar button
//     enable themselves, Save As commits it, New and Open hide it, and the registry tests and the
//     gallery pick it up.
//  4. A record editor's AreaReplaced drops a record of the old area (the main window calls it on
//     every record editor made, after New and Open).
//  5. What it asks of another window (a room selected refreshes the reset editor's lists ...) is
//     a signal of its own, connected in src/app/connections.cpp when the window is made; the
//     receiver is looked up when the signal comes, made only when it is to be shown.

#include <array>

#include "editors/acusticform.h"
#include "editors/helpform.h"
#include "editors/resetform.h"
#include "editors/shopform.h"
#include "editors/specialform.h"
#include "editors/townform.h"
#include "editors/triggerform.h"
#include "find/findform.h"
#include "map/doorform.h"
#include "map/maped.h"
#include "map/previewform.h"
#include "map/rdescform.h"
#include "map/rextraform.h"
#include "map/roomform.h"
#include "mobobj/appliesform.h"
#include "mobobj/flagform.h"
#include "mobobj/mobform.h"
#include "mobobj/moblistform.h"
#include "mobobj/objflagform.h"
#include "mobobj/objform.h"
#include "mobobj/objlistform.h"
#include "mobobj/oextraform.h"
#include "platform/window_context.h"
#include "shell/aboutform.h"
#include "shell/intro.h"
#include "shell/iostatus.h"
#include "shell/mainform.h"
#include "shell/toolbar.h"
#include "shell/windowset.h"

namespace tirnel {

namespace {

// A window built from the context alone: every section editor.
template <class W>
std::unique_ptr<QWidget> FromContext(WindowContext& context, const WindowSet&)
{
    return std::make_unique<W>(context);
}

std::unique_ptr<QWidget> MakeMainForm(WindowContext& context, const WindowSet& windows)
{
    return std::make_unique<TMainForm>(context, windows);
}
std::unique_ptr<QWidget> MakeIostatus(WindowContext&, const WindowSet&) { return std::make_unique<Tiostatus>(); }
std::unique_ptr<QWidget> MakeFlagForm(WindowContext& context, const WindowSet&)
{
    return std::make_unique<TFlagForm>(context.area);
}
std::unique_ptr<QWidget> MakeIntro(WindowContext&, const WindowSet&) { return std::make_unique<TIntro>(); }
std::unique_ptr<QWidget> MakeAboutForm(WindowContext&, const WindowSet&) { return std::make_unique<TAboutForm>(); }
std::unique_ptr<QWidget> MakeToolBar(WindowContext&, const WindowSet& windows)
{
    return std::make_unique<TToolBar>(windows);
}

// The maker of a window of class W: from the context alone, unless another factory is given.
template <class W, WindowFactory F = FromContext<W>>
constexpr WindowMaker Make{F, &W::staticMetaObject};

using W = WindowId;
using Ed = EditorWindow;

constexpr std::array<WindowEntry, WindowCount> Registry = {{
    {.Id = W::MainForm, .Create = Make<TMainForm, MakeMainForm>,
     .Button = "BUnit1", .ButtonTip = "Main form", .ButtonIcon = "mainform", .ButtonPlace = 1,
     .Place = StartPlace::MainRow},
    {.Id = W::Mobform, .Create = Make<TMobform>,
     .Editor = Ed::Mobiles, .MenuItem = "Mobiles1", .MenuCaption = "&Mobiles", .MenuPlace = 2,
     .Button = "BMobs", .ButtonTip = "Mobiles", .ButtonIcon = "mobiles", .ButtonPlace = 3,
     .SaveAsPlace = 1, .NewHidePlace = 2, .OpenHidePlace = 2},
    {.Id = W::iostatus, .Create = Make<Tiostatus, MakeIostatus>, .Place = StartPlace::Own},
    {.Id = W::ObjForm, .Create = Make<TObjForm>,
     .Editor = Ed::Objects, .MenuItem = "Objects1", .MenuCaption = "&Objects", .MenuPlace = 3,
     .Button = "BObjects", .ButtonTip = "Objects", .ButtonIcon = "objects", .ButtonPlace = 4,
     .SaveAsPlace = 2, .NewHidePlace = 3, .OpenHidePlace = 3},
    {.Id = W::FlagForm, .Create = Make<TFlagForm, MakeFlagForm>},
    {.Id = W::MapEd, .Create = Make<TMapEd>,
     .Editor = Ed::Rooms, .MenuItem = "Rooms1", .MenuCaption = "&Rooms", .MenuPlace = 4,
     .Button = "BRooms", .ButtonTip = "Map Editor", .ButtonIcon = "map", .ButtonPlace = 5,
     .SaveAsPlace = 5, .NewHidePlace = 6, .OpenHidePlace = 4, .Place = StartPlace::BesideResets},
    {.Id = W::RoomForm, .Create = Make<TRoomForm>},
    {.Id = W::Intro, .Create = Make<TIntro, MakeIntro>, .Place = StartPlace::Own},
    {.Id = W::DoorForm, .Create = Make<TDoorForm>},
    {.Id = W::RExtraForm, .Create = Make<TRExtraForm>},
    {.Id = W::RDescriptionForm, .Create = Make<TRDescriptionForm>, .Place = StartPlace::BottomRight},
    {.Id = W::TriggerForm, .Create = Make<TTriggerForm>,
     .Editor = Ed::Triggers, .MenuItem = "Triggers1", .MenuCaption = "&Triggers", .MenuPlace = 7,
     .Button = "BTriggers", .ButtonTip = "Triggers", .ButtonIcon = "triggers", .ButtonPlace = 7,
     .SaveAsPlace = 3, .NewHidePlace = 4},
    {.Id = W::AcusticForm, .Create = Make<TAcusticForm>},
    {.Id = W::AboutForm, .Create = Make<TAboutForm, MakeAboutForm>},
    {.Id = W::SpecialForm, .Create = Make<TSpecialForm>,
     .Editor = Ed::Specials, .MenuItem = "Specials1", .MenuCaption = "S&pecials", .MenuPlace = 5,
     .Button = "BSpecials", .ButtonTip = "Specials", .ButtonIcon = "specials", .ButtonPlace = 6,
     .SaveAsPlace = 7, .NewHidePlace = 5},
    {.Id = W::OExtraForm, .Create = Make<TOExtraForm>},
    {.Id = W::AppliesForm, .Create = Make<TAppliesForm>},
    {.Id = W::HelpForm, .Create = Make<THelpForm>,
     .Editor = Ed::Helps, .MenuItem = "Helps1", .MenuCaption = "&Helps", .MenuPlace = 1,
     .Button = "BHelps", .ButtonTip = "Helps", .ButtonIcon = "helps", .ButtonPlace = 2,
     .SaveAsPlace = 4, .NewHidePlace = 1, .OpenHidePlace = 1},
    {.Id = W::ToolBar, .Create = Make<TToolBar, MakeToolBar>, .Place = StartPlace::TopRightCorner},
    {.Id = W::ResetForm, .Create = Make<TResetForm>, .Place = StartPlace::BelowPickLists},
    {.Id = W::MobListForm, .Create = Make<TMobListForm>, .Place = StartPlace::MobList},
    {.Id = W::ObjListForm, .Create = Make<TObjListForm>, .Place = StartPlace::ObjList},
    {.Id = W::ShopForm, .Create = Make<TShopForm>,
     .Editor = Ed::Shops, .MenuItem = "Shops1", .MenuCaption = "&Shops", .MenuPlace = 6,
     .Button = "BShops", .ButtonTip = "Shops", .ButtonIcon = "shops", .ButtonPlace = 8,
     .SaveAsPlace = 6},
    {.Id = W::ObjFlagForm, .Create = Make<TObjFlagForm>},
    {.Id = W::FindForm, .Create = Make<TFindForm>},
    {.Id = W::PreviewForm, .Create = Make<TPreviewForm>, .NewHidePlace = 7, .OpenHidePlace = 5},
    {.Id = W::TownForm, .Create = Make<TTownForm>,
     .Editor = Ed::Town, .MenuItem = "Town1", .MenuCaption = "Tow&n", .MenuPlace = 8,
     .SaveAsPlace = 8, .NewHidePlace = 8, .OpenHidePlace = 6},
}};

}  // namespace

std::span<const WindowEntry> WindowRegistry() { return Registry; }

}  // namespace tirnel
