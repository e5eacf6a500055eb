#include "platform/shown_record.h"

#include <QLabel>
#include <QWidget>

#include "mapcore/map_state.h"
#include "model/area_model.h"
#include "platform/record_editor.h"
#include "platform/window_context.h"

namespace tirnel {

int ShownRecord(const WindowContext& context, const QWidget& window, VnumKind kind)
{
    int i = 0;
    if (kind == VnumKind::Room) {
        i = context.map ? context.map->CurrentRoom : 0;
    } else {
        // The mobile and object editors count the record they show ("0" for none).
        const auto* counter = window.findChild<const QLabel*>(QStringLiteral("actnum"));
        i = counter ? counter->text().toInt() : 0;
    }
    return i >= 1 && i <= RecordCount(context.area, kind) ? i : 0;
}

int CommitShownRecord(const WindowContext& context, QWidget& window, RecordEditor& editor, VnumKind kind)
{
    const int i = ShownRecord(context, window, kind);
    // Selecting the record it shows commits it and shows it again.
    if (i > 0)
        editor.Select(i);
    return i;
}

}  // namespace tirnel
