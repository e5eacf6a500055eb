#include "app/connections.h"

#include "editors/acusticform.h"
#include "editors/helpform.h"
#include "editors/resetform.h"
#include "editors/shopform.h"
#include "editors/specialform.h"
#include "editors/triggerform.h"
#include "map/doorform.h"
#include "map/maped.h"
#include "map/previewform.h"
#include "map/rdescform.h"
#include "map/rextraform.h"
#include "mobobj/appliesform.h"
#include "mobobj/mobform.h"
#include "mobobj/moblistform.h"
#include "mobobj/objflagform.h"
#include "mobobj/objform.h"
#include "mobobj/objlistform.h"
#include "mobobj/oextraform.h"
#include "document/document.h"
#include "platform/record_editor.h"
#include "platform/window_ops.h"
#include "shell/mainform.h"
#include "shell/windowset.h"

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
        if (change.Touches(AreaPart::Mobs))
            if (auto* list = windows_.Get<TMobListForm>())
                list->MarkStale();
        if (change.Touches(AreaPart::Objs))
            if (auto* list = windows_.Get<TObjListForm>())
                list->MarkStale();
        const bool undoing = change.How != AreaChange::Cause::Edit;
        if (auto* resets = windows_.Get<TResetForm>(); resets && resets->isVisible() &&
                                                      (undoing || !resets->isActiveWindow()))
            resets->RefreshRoomList();
        if (!undoing || change.Notices.empty())
            return;
        const AreaNotice& first = change.Notices.front();
        QWidget* window = windows_.Of(WindowOfPart(first.Part));
        if (!window)
            return;
        ShowAndRaise(*window);
        if (first.Record > 0)
            if (RecordEditor* editor = windows_.RecordEditorOf(WindowOfPart(first.Part)))
                editor->Select(first.Record);
    }

    const WindowSet& windows_;
    Listening listening_;
};

// The mobile and object editors with their pick lists and the object editor's dialogs.
void ConnectMobilesAndObjects(const WindowSet& windows)
{
    auto* mobs = windows.Get<TMobform>();
    auto* objs = windows.Get<TObjForm>();
    if (auto* list = windows.Get<TMobListForm>(); mobs && list) {
        QObject::connect(mobs, &TMobform::RecordSelected, list, &TPickListForm::MarkStale);
        QObject::connect(list, &TPickListForm::RecordsWanted, mobs, &TMobform::CommitShown);
        // Shown first (a hidden editor then selects record 1), then on the entry.
        QObject::connect(list, &TPickListForm::OpenRecord, mobs, [mobs](int k) {
            ShowAndRaise(*mobs);
            mobs->SelectRecord(k);
        });
    }
    if (auto* list = windows.Get<TObjListForm>(); objs && list) {
        QObject::connect(objs, &TObjForm::RecordSelected, list, &TPickListForm::MarkStale);
        QObject::connect(list, &TPickListForm::RecordsWanted, objs, &TObjForm::CommitShown);
        QObject::connect(list, &TPickListForm::OpenRecord, objs, [objs](int k) {
            ShowAndRaise(*objs);
            objs->SelectRecord(k);
        });
    }
    if (auto* main = windows.Get<TMainForm>()) {
        for (TPickListForm* list : {static_cast<TPickListForm*>(windows.Get<TMobListForm>()),
                                    static_cast<TPickListForm*>(windows.Get<TObjListForm>())})
            if (list)
                QObject::connect(main, &TMainForm::AreaReplaced, list, &TPickListForm::AreaReplaced);
    }
    if (!objs)
        return;
    if (auto* applies = windows.Get<TAppliesForm>())
        QObject::connect(objs, &TObjForm::AppliesRequested, applies, [applies](TObjRec* obj) { applies->Open(*obj); });
    if (auto* affects = windows.Get<TObjFlagForm>())
        QObject::connect(objs, &TObjForm::AffectsRequested, affects, [affects](TObjRec* obj) { affects->Open(*obj); });
    if (auto* extras = windows.Get<TOExtraForm>())
        QObject::connect(objs, &TObjForm::ExtrasRequested, extras, [extras](TObjRec* obj) { extras->Open(*obj); });
}

}  // namespace

void ConnectWindows([[maybe_unused]] const WindowSet& windows)
{
    // The section editors that New or Open leave visible drop the record of the old area.
    if (TMainForm* main = windows.Get<TMainForm>()) {
        if (auto* helps = windows.Get<THelpForm>())
            QObject::connect(main, &TMainForm::AreaReplaced, helps, &THelpForm::AreaReplaced);
        if (auto* triggers = windows.Get<TTriggerForm>())
            QObject::connect(main, &TMainForm::AreaReplaced, triggers, &TTriggerForm::AreaReplaced);
        if (auto* specials = windows.Get<TSpecialForm>())
            QObject::connect(main, &TMainForm::AreaReplaced, specials, &TSpecialForm::AreaReplaced);
        if (auto* shops = windows.Get<TShopForm>())
            QObject::connect(main, &TMainForm::AreaReplaced, shops, &TShopForm::AreaReplaced);
    }
    // "Acustic" in the trigger editor shows the acoustics dialog on the trigger shown.
    if (auto* triggers = windows.Get<TTriggerForm>(); triggers && windows.Get<TAcusticForm>())
        QObject::connect(triggers, &TTriggerForm::AcousticsRequested, windows.Get<TAcusticForm>(),
                         [acoustics = windows.Get<TAcusticForm>()](TTriggerRec* trigger) {
                             acoustics->ShowAcoustics(*trigger);
                         });
    ConnectMobilesAndObjects(windows);
    if (windows.MainForm)
        new ChangeFollower(windows, windows.MainForm->Area());

    if (auto* map = windows.Get<TMapEd>()) {
        auto* description = windows.Get<TRDescriptionForm>();
        auto* doors = windows.Get<TDoorForm>();
        auto* extras = windows.Get<TRExtraForm>();
        if (description && doors && extras)
            ConnectRoomWindows(*map, *description, *doors, *extras);
        if (auto* main = windows.Get<TMainForm>())
            QObject::connect(main, &TMainForm::ExportMapRequested, map, &TMapEd::ExportMap);
    }
    if (auto* resets = windows.Get<TResetForm>())
        ConnectResetWindows(*resets, windows.Get<TMapEd>(), windows.Get<TMobListForm>(), windows.Get<TObjListForm>());
    if (auto* preview = windows.Get<TPreviewForm>())
        ConnectPreview(*preview, windows.Get<TMapEd>(), windows.Get<TResetForm>());
    // Each connection names both windows through the set, for example
    //   if (auto* map = windows.Get<TMapEd>(); map && windows.Get<TResetForm>())
    //       QObject::connect(map, &TMapEd::RoomSelected, windows.Get<TResetForm>(), &TResetForm::RefreshLists);
    // Where one signal has several receivers, they are connected in the order they are to run.
}

void ConnectPreview(TPreviewForm& preview, TMapEd* map, TResetForm* resets)
{
    // Asked for, it shows the map's room; it follows the area's changes by itself.
    const auto show = [&preview, map] {
        ShowAndRaise(preview);
        if (map && map->State().CurrentRoom != preview.Room())
            preview.ShowRoom(map->State().CurrentRoom);
    };
    if (map) {
        QObject::connect(map, &TMapEd::PreviewRequested, &preview, show);
        // Walking makes the room current on the map; a room made current there is followed.
        QObject::connect(&preview, &TPreviewForm::RoomChosen, map, &TMapEd::SelectRoom);
        QObject::connect(map, &TMapEd::RoomSelected, &preview, &TPreviewForm::FollowMap);
    }
    if (resets)
        QObject::connect(resets, &TResetForm::PreviewRequested, &preview, show);
}

void ConnectResetWindows(TResetForm& resets, TMapEd* map, TMobListForm* mobs, TObjListForm* objs)
{
    if (map) {
        // "Resets": the editor, the mobile list and the object list, in this order; the room's
        // resets follow with the room the map makes current.
        QObject::connect(map, &TMapEd::ResetsRequested, &resets, [&resets, mobs, objs] {
            ShowAndRaise(resets);
            if (mobs)
                ShowAndRaise(*mobs);
            if (objs)
                ShowAndRaise(*objs);
        });
        QObject::connect(map, &TMapEd::RoomSelected, &resets, [&resets](int) { resets.RefreshRoomList(); });
        QObject::connect(map, &TMapEd::MapHidden, &resets, &QWidget::hide);
    }
    for (QWidget* list : {static_cast<QWidget*>(mobs), static_cast<QWidget*>(objs)})
        if (list)
            QObject::connect(&resets, &TResetForm::ResetsHidden, list, &QWidget::hide);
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
