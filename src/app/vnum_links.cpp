#include "app/vnum_links.h"

#include <QObject>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "map/maped.h"
#include "mobobj/mobform.h"
#include "mobobj/objform.h"
#include "model/area_model.h"
#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/window_context.h"
#include "shell/mainform.h"
#include "shell/windowset.h"
#include "vnums/change.h"

namespace tirnel {

namespace {

// One editor's vnum field: a committed vnum takes its references along in the commit's own step
// (or is refused there), and the builder is told once the step is done.
class VnumFollower {
public:
    VnumFollower(WindowContext& context, VnumKind kind, QWidget& window) : context_(context), kind_(kind), window_(window)
    {
    }

    bool Committed(int i, const std::string& old)
    {
        const VnumChange change = FollowVnumChange(context_.area, kind_, i, old);
        if (!change.message.empty()) {
            // A message box inside the commit would run while the editor is halfway through a
            // select: it comes when the commit is done (Save As asks for it at once).
            if (pending_.empty())
                QTimer::singleShot(0, &window_, [this] { Tell(); });
            pending_.push_back({change.refused, change.message});
        }
        return !change.refused;
    }

    void Tell()
    {
        for (const auto& [refused, message] : std::exchange(pending_, {}))
            context_.dialogs.Message(refused ? MessageKind::Error : MessageKind::Information, FromModel(message));
    }

private:
    WindowContext& context_;
    VnumKind kind_;
    QWidget& window_;
    std::vector<std::pair<bool, std::string>> pending_;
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
        auto* follower = new VnumFollower(context, kind, *window);
        QObject::connect(window, &QObject::destroyed, [follower] { delete follower; });
        const VnumCommitted committed = [follower](int i, const std::string& old) { return follower->Committed(i, old); };
        if (auto* mobs = qobject_cast<TMobform*>(window))
            mobs->FollowVnums(committed);
        else if (auto* objs = qobject_cast<TObjForm*>(window))
            objs->FollowVnums(committed);
        else if (auto* map = qobject_cast<TMapEd*>(window))
            map->FollowVnums(committed);
        // Save As and Check commit every editor and go on at once: the builder hears first.
        if (main)
            QObject::connect(main, &TMainForm::RecordsCommitted, window, [follower] { follower->Tell(); });
    }
}

}  // namespace tirnel
