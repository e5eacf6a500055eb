#include "app/connections.h"

#include "shell/windowset.h"

namespace tirnel {

void ConnectWindows([[maybe_unused]] const WindowSet& windows)
{
    // Each connection names both windows through the set, for example
    //   if (auto* map = windows.Get<TMapEd>(); map && windows.Get<TResetForm>())
    //       QObject::connect(map, &TMapEd::RoomSelected, windows.Get<TResetForm>(), &TResetForm::RefreshLists);
    // Where one signal has several receivers, they are connected in the order they are to run.
}

}  // namespace tirnel
