#include "app/vnum_links.h"

#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "map/maped.h"
#include "mobobj/mobform.h"
#include "mobobj/objform.h"
#include "model/area_model.h"
#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/shown_record.h"
#include "platform/window_context.h"
#include "shell/mainform.h"
#include "shell/windowset.h"
#include "vnums/change.h"

namespace tirnel {

namespace {

// The number of the record at this address, 0 when the table no longer holds it.
int IndexOf(const AreaModel& area, VnumKind kind, const void* record)
{
    const auto find = [record](const auto& table) {
        for (int i = 1; i <= table.Count(); ++i)
            if (&table[i] == record)
                return i;
        return 0;
    };
    switch (kind) {
    case VnumKind::Mobile: return find(area.Mobs);
    case VnumKind::Object: return find(area.Objs);
    case VnumKind::Room: break;
    }
    return find(area.Rooms);
}

const void* RecordAt(const AreaModel& area, VnumKind kind, int i)
{
    switch (kind) {
    case VnumKind::Mobile: return &area.Mobs[i];
    case VnumKind::Object: return &area.Objs[i];
    case VnumKind::Room: break;
    }
    return &area.Rooms[i];
}

// One editor: the record it showed last and that record's vnum as shown, to see what a commit
// changed. The record is known by its address, which stays while it lives, whatever is deleted
// before it.
class VnumFollower {
public:
    VnumFollower(WindowContext& context, VnumKind kind, QWidget& window, RecordEditor& editor)
        : context_(context), kind_(kind), window_(window), editor_(editor)
    {
    }

    // After a commit: a changed vnum takes its references along, or is refused.
    void Check()
    {
        if (!record_ || busy_)
            return;
        AreaModel& area = context_.area;
        const int i = IndexOf(area, kind_, record_);
        if (i == 0 || RecordVnum(area, kind_, i) == vnum_) {
            record_ = i ? record_ : nullptr;
            return;
        }
        const VnumChange change = FollowVnumChange(area, kind_, i, vnum_);
        vnum_ = RecordVnum(area, kind_, i);
        if (change.refused) {
            // The editor may show the record again with the refused vnum in its field.
            busy_ = true;
            if (Shown() == i)
                editor_.Select(i);
            busy_ = false;
            context_.dialogs.Message(MessageKind::Error, FromModel(change.message));
        } else if (!change.message.empty()) {
            context_.dialogs.Message(MessageKind::Information, FromModel(change.message));
        }
    }

    // The record the editor shows now.
    void Renew()
    {
        const int i = Shown();
        record_ = i ? RecordAt(context_.area, kind_, i) : nullptr;
        vnum_ = i ? std::string(RecordVnum(context_.area, kind_, i)) : std::string();
    }

    void Selected()
    {
        Check();
        Renew();
    }

private:
    int Shown() const { return ShownRecord(context_, window_, kind_); }

    WindowContext& context_;
    VnumKind kind_;
    QWidget& window_;
    RecordEditor& editor_;
    const void* record_ = nullptr;
    std::string vnum_;
    bool busy_ = false;
};

}  // namespace

void ConnectVnumChanges(WindowId id, const WindowSet& windows, WindowContext& context)
{
    TMainForm* main = windows.MainForm;
    const std::pair<WindowId, VnumKind> editors[] = {
        {WindowId::Mobform, VnumKind::Mobile}, {WindowId::ObjForm, VnumKind::Object}, {WindowId::MapEd, VnumKind::Room}};
    for (const auto& [editorId, kind] : editors) {
        if (editorId != id)
            continue;
        QWidget* window = windows.Built(id);
        RecordEditor* editor = windows.BuiltRecordEditor(id);
        if (!window || !editor)
            continue;
        // Owned by the window, so that it lives as long as the editor it watches.
        auto* follower = new VnumFollower(context, kind, *window, *editor);
        QObject::connect(window, &QObject::destroyed, [follower] { delete follower; });
        // The editors tell of a selection before they commit: the check waits until the commit
        // and the new record's show are done.
        const auto selected = [follower] { follower->Selected(); };
        if (auto* mobs = qobject_cast<TMobform*>(window))
            QObject::connect(mobs, &TMobform::RecordSelected, mobs, selected, Qt::QueuedConnection);
        else if (auto* objs = qobject_cast<TObjForm*>(window))
            QObject::connect(objs, &TObjForm::RecordSelected, objs, selected, Qt::QueuedConnection);
        else if (auto* map = qobject_cast<TMapEd*>(window))
            QObject::connect(map, &TMapEd::RoomSelected, map, selected, Qt::QueuedConnection);
        // Save As and Check commit every editor and go on at once: the references follow first.
        if (main)
            QObject::connect(main, &TMainForm::RecordsCommitted, window, [follower] { follower->Check(); });
    }
}

}  // namespace tirnel
