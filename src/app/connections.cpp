#include "app/connections.h"

#include <algorithm>

#include "app/find_links.h"
#include "app/vnum_links.h"
#include "document/document.h"
#include "editors/acusticform.h"
#include "editors/resetform.h"
#include "editors/triggerform.h"
#include "find/findform.h"
#include "map/doorform.h"
#include "map/maped.h"
#include "map/previewform.h"
#include "map/rdescform.h"
#include "map/rextraform.h"
#include "map/roomform.h"
#include "mobobj/appliesform.h"
#include "mobobj/mobform.h"
#include "mobobj/moblistform.h"
#include "mobobj/objflagform.h"
#include "mobobj/objform.h"
#include "mobobj/objlistform.h"
#include "mobobj/oextraform.h"
#include "platform/record_editor.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"
#include "shell/mainform.h"

namespace tirnel {

namespace {

// The window that edits a part of the area.
WindowId WindowOfPart(AreaPart part)
{
    switch (part) {
    case AreaPart::Helps: return WindowId::HelpForm;
    case AreaPart::Mobs: return WindowId::Mobform;
    case AreaPart::Objs: return WindowId::ObjForm;
    case AreaPart::Rooms: return WindowId::MapEd;
    case AreaPart::RoomResets: return WindowId::MapEd;
    case AreaPart::Shops: return WindowId::ShopForm;
    case AreaPart::Specials: return WindowId::SpecialForm;
    case AreaPart::Triggers: return WindowId::TriggerForm;
    case AreaPart::ResetLines:
    case AreaPart::Header: break;
    }
    return WindowId::MainForm;
}

// What follows every change of the area across windows: the pick lists and the reset editor
// show it, and an undo or a redo brings the window of the change to the front with its record.
class ChangeFollower : public QObject {
public:
    ChangeFollower(const WindowSet& windows, AreaModel& area) : QObject(windows.MainForm), windows_(windows)
    {
        listening_ = Listen(area, [this](const AreaChange& change) { Follow(change); });
    }

private:
    void Follow(const AreaChange& change)
    {
        if (change.How == AreaChange::Cause::Saved || change.Everything())
            return;
        const bool undoing = change.How != AreaChange::Cause::Edit;
        if (!undoing || change.Notices.empty())
            return;
        // A change of the header is the main window's (a renumber moves every record with it); a
        // change of a room's resets is the reset editor's, whatever else it touched (the mobile's
        // count of resets, the places of the lines).
        const auto having = [&change](auto test) { return std::find_if(change.Notices.begin(), change.Notices.end(), test); };
        auto chosen = having([](const AreaNotice& n) { return n.Part == AreaPart::Header; });
        if (chosen == change.Notices.end())
            chosen = having([](const AreaNotice& n) { return n.Part == AreaPart::RoomResets && n.Record > 0; });
        const AreaNotice& first = chosen != change.Notices.end() ? *chosen : change.Notices.front();
        QWidget* window = windows_.Of(WindowOfPart(first.Part));
        if (!window)
            return;
        ShowAndRaise(*window);
        if (first.Record > 0)
            if (RecordEditor* editor = windows_.RecordEditorOf(WindowOfPart(first.Part)))
                editor->Select(first.Record);
        // The reset editor follows the map's room; it stays in front, where the builder undoes or
        // redoes again.
        if (first.Part == AreaPart::RoomResets)
            if (QWidget* resets = windows_.Built(WindowId::ResetForm); resets && resets->isVisible())
                ShowAndRaise(*resets);
    }

    const WindowSet& windows_;
    Listening listening_;
};

// Shows the preview on the map's current room; it follows the area's changes by itself.
void ShowPreview(const WindowSet& windows, const WindowContext& context)
{
    TPreviewForm* preview = windows.Get<TPreviewForm>();
    if (!preview)
        return;
    ShowAndRaise(*preview);
    if (context.map && context.map->CurrentRoom != preview->Room())
        preview->ShowRoom(context.map->CurrentRoom);
}

void ConnectMainForm(TMainForm& main, const WindowSet& windows, WindowContext& context)
{
    QObject::connect(&main, &TMainForm::ExportMapRequested, &main, [&windows](bool allLevels) {
        if (TMapEd* map = windows.Get<TMapEd>())
            map->ExportMap(allLevels);
    });
    new ChangeFollower(windows, main.Area());
    ConnectFind(windows, context);
}

// A pick list with its editor: the editor commits before the list is used, and a double click
// shows the record there.
void ConnectPickList(TPickListForm& list, WindowId editorId, const WindowSet& windows)
{
    QObject::connect(&list, &TPickListForm::RecordsWanted, &list, [&windows, editorId] {
        if (RecordEditor* editor = windows.BuiltRecordEditor(editorId))
            editor->CommitShown();
    });
    // Shown first (a hidden editor then selects record 1), then on the entry.
    QObject::connect(&list, &TPickListForm::OpenRecord, &list, [&windows, editorId](int k) {
        QWidget* window = windows.Of(editorId);
        RecordEditor* editor = windows.RecordEditorOf(editorId);
        if (!window || !editor)
            return;
        ShowAndRaise(*window);
        editor->Select(k);
    });
}

void ConnectObjForm(TObjForm& objs, const WindowSet& windows)
{
    QObject::connect(&objs, &TObjForm::AppliesRequested, &objs, [&windows](TObjRec* obj) {
        if (auto* applies = windows.Get<TAppliesForm>())
            applies->Open(*obj);
    });
    QObject::connect(&objs, &TObjForm::AffectsRequested, &objs, [&windows](TObjRec* obj) {
        if (auto* affects = windows.Get<TObjFlagForm>())
            affects->Open(*obj);
    });
    QObject::connect(&objs, &TObjForm::ExtrasRequested, &objs, [&windows](TObjRec* obj) {
        if (auto* extras = windows.Get<TOExtraForm>())
            extras->Open(*obj);
    });
}

void ConnectMapEd(TMapEd& map, const WindowSet& windows, const WindowContext& context)
{
    // The description memo belongs to the map from the start; the dialogs come with it.
    auto* description = windows.Get<TRDescriptionForm>();
    auto* doors = windows.Get<TDoorForm>();
    auto* extras = windows.Get<TRExtraForm>();
    if (description && doors && extras)
        ConnectRoomWindows(map, *description, *doors, *extras);
    // The room window's fields are the room's: it comes with the map, as the description does.
    if (auto* room = windows.Get<TRoomForm>())
        ConnectRoomForm(map, *room);
    // "Resets": the editor, the mobile list and the object list, in this order; the room's
    // resets follow with the room the map makes current.
    QObject::connect(&map, &TMapEd::ResetsRequested, &map, [&windows] {
        for (const WindowId id : {WindowId::ResetForm, WindowId::MobListForm, WindowId::ObjListForm})
            if (QWidget* window = windows.Of(id))
                ShowAndRaise(*window);
    });
    QObject::connect(&map, &TMapEd::RoomSelected, &map, [&windows](int) {
        if (auto* resets = windows.GetBuilt<TResetForm>())
            resets->FollowRoom();
    });
    QObject::connect(&map, &TMapEd::MapHidden, &map, [&windows] {
        if (QWidget* resets = windows.Built(WindowId::ResetForm))
            resets->hide();
    });
    QObject::connect(&map, &TMapEd::PreviewRequested, &map, [&windows, &context] { ShowPreview(windows, context); });
    // A room made current on the map is followed by the preview.
    QObject::connect(&map, &TMapEd::RoomSelected, &map, [&windows](int room) {
        if (auto* preview = windows.GetBuilt<TPreviewForm>())
            preview->FollowMap(room);
    });
}

void ConnectResetForm(TResetForm& resets, const WindowSet& windows, const WindowContext& context)
{
    // Made after the map made a room current: the lists start with that room's resets.
    resets.RefreshRoomList();
    // Hiding it hides the pick lists.
    QObject::connect(&resets, &TResetForm::ResetsHidden, &resets, [&windows] {
        for (const WindowId id : {WindowId::MobListForm, WindowId::ObjListForm})
            if (QWidget* list = windows.Built(id))
                list->hide();
    });
    QObject::connect(&resets, &TResetForm::PreviewRequested, &resets,
                     [&windows, &context] { ShowPreview(windows, context); });
}

}  // namespace

void ConnectWindow(WindowId id, const WindowSet& windows, WindowContext& context)
{
    QWidget* window = windows.Built(id);
    if (!window)
        return;
    ConnectEditorFind(id, windows, context);
    switch (id) {
    case WindowId::MainForm:
        if (auto* main = qobject_cast<TMainForm*>(window))
            ConnectMainForm(*main, windows, context);
        break;
    case WindowId::Mobform:
        ConnectVnumChanges(id, windows, context);
        break;
    case WindowId::ObjForm:
        if (auto* objs = qobject_cast<TObjForm*>(window))
            ConnectObjForm(*objs, windows);
        ConnectVnumChanges(id, windows, context);
        break;
    case WindowId::MapEd:
        if (auto* map = qobject_cast<TMapEd*>(window))
            ConnectMapEd(*map, windows, context);
        ConnectVnumChanges(id, windows, context);
        break;
    case WindowId::MobListForm:
        if (auto* list = qobject_cast<TPickListForm*>(window))
            ConnectPickList(*list, WindowId::Mobform, windows);
        break;
    case WindowId::ObjListForm:
        if (auto* list = qobject_cast<TPickListForm*>(window))
            ConnectPickList(*list, WindowId::ObjForm, windows);
        break;
    case WindowId::ResetForm:
        if (auto* resets = qobject_cast<TResetForm*>(window))
            ConnectResetForm(*resets, windows, context);
        break;
    case WindowId::TriggerForm:
        // "Acustic" shows the acoustics dialog on the trigger shown.
        if (auto* triggers = qobject_cast<TTriggerForm*>(window))
            QObject::connect(triggers, &TTriggerForm::AcousticsRequested, triggers, [&windows](TTriggerRec* trigger) {
                if (auto* acoustics = windows.Get<TAcusticForm>())
                    acoustics->ShowAcoustics(*trigger);
            });
        break;
    case WindowId::PreviewForm:
        // Walking makes the room current on the map.
        if (auto* preview = qobject_cast<TPreviewForm*>(window))
            QObject::connect(preview, &TPreviewForm::RoomChosen, preview, [&windows](int room) {
                if (TMapEd* map = windows.Get<TMapEd>())
                    map->ShowRoom(room);
            });
        break;
    case WindowId::FindForm:
        if (auto* find = qobject_cast<TFindForm*>(window))
            ConnectFindForm(*find, windows);
        break;
    default: break;
    }
}

void ConnectRoomForm(TMapEd& map, TRoomForm& room)
{
    map.AttachRoomWindow(room);
    QObject::connect(&map, &TMapEd::RoomWindowRequested, &room, [&map, &room] {
        ShowAndRaise(room);
        room.ShowRoom(map.State().CurrentRoom);
    });
    QObject::connect(&map, &TMapEd::RoomSelected, &room, &TRoomForm::ShowRoom);
    QObject::connect(&map, &TMapEd::MapHidden, &room, &QWidget::hide);
}

void ConnectRoomWindows(TMapEd& map, TRDescriptionForm& description, TDoorForm& doors, TRExtraForm& extras)
{
    map.AttachDescription(description);
    QObject::connect(&map, &TMapEd::ExitsRequested, &doors, [&doors] {
        doors.ShowExit(0);
        ShowModal(doors);
    });
    QObject::connect(&map, &TMapEd::ExtrasRequested, &extras, [&extras] {
        extras.SelectExtra(1);
        ShowModal(extras);
    });
}

}  // namespace tirnel
