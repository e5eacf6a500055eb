#include "app/connections.h"

#include "editors/acusticform.h"
#include "editors/helpform.h"
#include "editors/shopform.h"
#include "editors/specialform.h"
#include "editors/triggerform.h"
#include "shell/mainform.h"
#include "shell/windowset.h"

namespace tirnel {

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
    // Each connection names both windows through the set, for example
    //   if (auto* map = windows.Get<TMapEd>(); map && windows.Get<TResetForm>())
    //       QObject::connect(map, &TMapEd::RoomSelected, windows.Get<TResetForm>(), &TResetForm::RefreshLists);
    // Where one signal has several receivers, they are connected in the order they are to run.
}

}  // namespace tirnel
