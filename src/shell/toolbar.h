#pragma once

#include <QWidget>
#include <vector>

#include "shell/windowset.h"

class QToolButton;

namespace tirnel {

// A row of picture buttons, one for each of the program's main windows; it stays on top. It is as
// wide as its buttons: one for each entry of `buttons` (the registry's), in their order.
class TToolBar : public QWidget {
    Q_OBJECT
public:
    explicit TToolBar(const WindowSet& windows,
                      std::vector<const WindowEntry*> buttons = RegistryInOrder(&WindowEntry::ButtonPlace));

    // Enables the buttons whose window the program has; the main window calls it after the first
    // New or Open (a toolbar made after that enables them itself).
    void EnableButtons();

    QToolButton* BUnit1;
    QToolButton* BHelps;
    QToolButton* BMobs;
    QToolButton* BObjects;
    QToolButton* BRooms;
    QToolButton* BSpecials;
    QToolButton* BTriggers;
    QToolButton* BShops;

private:
    void ButtonClick(WindowId id);
    // The window's frame into the top right corner of the screen.
    void PlaceInCorner();

    const WindowSet& windows_;
    std::vector<const WindowEntry*> buttons_;
};

}  // namespace tirnel
