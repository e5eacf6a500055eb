#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "shell/windowset.h"

namespace tirnel {

// The top-left corner of a window's frame at its start-up place, on a screen whose free area is
// `screen`, with the window manager's frame `margins` around a window of `size`. On a screen too
// small for the arrangement the windows overlap, but none leaves the screen.
QPoint StartPlaceOf(StartPlace place, const QRect& screen, const QMargins& margins, const QSize& size);

}  // namespace tirnel
