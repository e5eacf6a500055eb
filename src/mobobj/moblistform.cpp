/*
 * Supplies the base pick list with the mobile count, short descriptions and vnums through lambdas
 * that read the live area when called, so the area must outlive this window.
 */
#include "mobobj/moblistform.h"

#include "model/area_model.h"
#include "platform/window_context.h"

namespace tirnel {

TMobListForm::TMobListForm(WindowContext& context)
    : TPickListForm(
          context, 0, AreaPart::Mobs, [&area = context.area] { return static_cast<int>(area.Mobs.Count()); },
          [&area = context.area](int i) { return area.Mobs[i].ShortDesc.view(); },
          [&area = context.area](int i) { return area.Mobs[i].Vnum.view(); })
{
    setObjectName(QStringLiteral("MobListForm"));
    setWindowTitle(QStringLiteral("Mobs"));
    move(0, 0);
}

}  // namespace tirnel
