#include "shell/windowset.h"

#include <QWidget>

namespace tirnel {

QWidget* EditorOf([[maybe_unused]] const WindowSet& windows, EditorWindow editor)
{
    // Each editor answers here with its window once it is part of the program.
    switch (editor) {
    case EditorWindow::Helps:
    case EditorWindow::Mobiles:
    case EditorWindow::Objects:
    case EditorWindow::Rooms:
    case EditorWindow::Specials:
    case EditorWindow::Triggers:
    case EditorWindow::Shops:
        break;
    }
    return nullptr;
}

}  // namespace tirnel
