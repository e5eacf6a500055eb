#pragma once

#include <memory>

#include "shell/windowset.h"

namespace tirnel {

struct AreaModel;
class Dialogs;

// Every window of the program, created once in the program's order (the main window first) and
// destroyed together. All but the main window start hidden.
class Windows {
public:
    Windows(AreaModel& area, Dialogs& dialogs);
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    const WindowSet& Set() const { return set_; }

private:
    WindowSet set_;
    // In the order of creation, so they are destroyed the other way round.
    std::unique_ptr<TMainForm> mainForm_;
    std::unique_ptr<Tiostatus> iostatus_;
    std::unique_ptr<TFlagForm> flagForm_;
    std::unique_ptr<TIntro> intro_;
    std::unique_ptr<TAboutForm> aboutForm_;
    std::unique_ptr<TToolBar> toolBar_;
};

}  // namespace tirnel
