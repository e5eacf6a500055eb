#include "platform/shown_record.h"

#include <QLineEdit>
#include <QWidget>

#include "mapcore/map_state.h"
#include "model/area_model.h"
#include "platform/convert.h"
#include "platform/record_editor.h"
#include "platform/window_context.h"

namespace tirnel {

int CommitShownRecord(const WindowContext& context, QWidget& window, RecordEditor& editor, VnumKind kind)
{
    int i = 0;
    if (kind == VnumKind::Room) {
        i = context.map ? context.map->CurrentRoom : 0;
        if (i < 1 || i > context.area.Rooms.Count())
            return 0;
    } else {
        const auto* field = window.findChild<const QLineEdit*>(QStringLiteral("vnum"));
        // A field that takes no input shows no record.
        if (!field || !field->isEnabled() || field->text().isEmpty())
            return 0;
        const std::string vnum = ToModel(field->text());
        editor.Select(-1);
        i = FindRecord(context.area, kind, vnum);
        if (i == 0)
            return 0;
    }
    editor.Select(i);
    return i;
}

}  // namespace tirnel
