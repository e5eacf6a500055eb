/*
 * Fits the shared pick list to the object table: drag kind 1, and three callbacks that read the
 * live area, so the area must outlive this window.
 */
#include "mobobj/objlistform.h"

#include "model/area_model.h"
#include "platform/window_context.h"

namespace tirnel {

TObjListForm::TObjListForm(WindowContext& context)
    : TPickListForm(
          context, 1, AreaPart::Objs, [&area = context.area] { return static_cast<int>(area.Objs.Count()); },
          [&area = context.area](int i) { return area.Objs[i].ShortDesc.view(); },
          [&area = context.area](int i) { return area.Objs[i].Vnum.view(); })
{
    setObjectName(QStringLiteral("ObjListForm"));
    setWindowTitle(QStringLiteral("Objects"));
    // Beside the mobile list.
    move(246, 0);
}

}  // namespace tirnel
