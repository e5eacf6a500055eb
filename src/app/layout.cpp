#include "app/layout.h"

#include <algorithm>

#include "platform/window_places.h"

namespace tirnel {

namespace {

// The designed sizes of the windows that others stand beside: the pick lists, 238 by 280, the
// object list 246 to the right of the mobile list; the reset editor 631 wide.
constexpr int PickListHeight = 280;
constexpr int ObjListLeft = 246;
constexpr int MainRowLeft = 2 * ObjListLeft;
constexpr int ResetWidth = 631;
// The reset editor's place below the lists when they have no frame.
constexpr int ResetTop = 293;
constexpr int Gap = 6;

int ResetTopOf(const QRect& screen, const QMargins& margins)
{
    return screen.top() + std::max(ResetTop, PickListHeight + margins.top() + margins.bottom() + 1);
}

QPoint Unclamped(StartPlace place, const QRect& screen, const QMargins& margins, const QSize& frame)
{
    switch (place) {
    case StartPlace::MobList: return screen.topLeft();
    case StartPlace::ObjList: return {screen.left() + ObjListLeft, screen.top()};
    case StartPlace::MainRow: return {screen.left() + MainRowLeft, screen.top()};
    case StartPlace::TopRightCorner: return {screen.right() + 1 - frame.width(), screen.top()};
    case StartPlace::BelowPickLists: return {screen.left(), ResetTopOf(screen, margins)};
    case StartPlace::BesideResets: {
        const int left = screen.left() + ResetWidth + margins.left() + margins.right() + Gap;
        // Where the screen is too narrow for both, the map keeps its right edge on it.
        return {std::min(left, screen.right() + 1 - frame.width()), ResetTopOf(screen, margins)};
    }
    case StartPlace::BottomRight: return {screen.right() + 1 - frame.width(), screen.bottom() + 1 - frame.height()};
    case StartPlace::Own:
    case StartPlace::Centre: break;
    }
    return {screen.left() + (screen.width() - frame.width()) / 2, screen.top() + (screen.height() - frame.height()) / 2};
}

}  // namespace

QPoint StartPlaceOf(StartPlace place, const QRect& screen, const QMargins& margins, const QSize& size)
{
    const QSize frame = size.grownBy(margins);
    return WindowPlaces::KeepOnScreen(QRect(Unclamped(place, screen, margins, frame), frame), screen).topLeft();
}

}  // namespace tirnel
