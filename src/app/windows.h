#pragma once

#include <memory>
#include <vector>

#include "areafile/reporting.h"
#include "mapcore/map_state.h"
#include "platform/settings.h"
#include "platform/window_context.h"
#include "platform/window_places.h"
#include "shell/windowset.h"

namespace tirnel {

struct AreaModel;
struct TableFiles;
class Dialogs;

// Every window of the program, created once in the registry's order (the main window first) on
// one context, and destroyed together. All but the main window start hidden. Each window stands
// where the builder left it in an earlier run, kept in `settings` (in memory when none is given),
// or at its start-up place of the registry.
class Windows {
public:
    Windows(AreaModel& area, const TableFiles& tables, Dialogs& dialogs, Settings* settings = nullptr);
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    const WindowSet& Set() const { return set_; }
    WindowContext& Context() { return context_; }
    WindowPlaces& Places() { return *places_; }

private:
    // The status window as the context hands it out before it exists: the main window is made
    // before it.
    class StatusWindow : public StatusDisplay {
    public:
        StatusDisplay* window = nullptr;
        void ShowStatus(std::string_view text) override;
        void SetStatusStep(std::string_view text) override;
        void HideStatus() override;
    };

    StatusWindow status_;
    MemorySettings ownSettings_;
    Settings& settings_;
    // Made before the windows; gone before them, so that no window's last hide reaches it.
    std::unique_ptr<WindowPlaces> places_;
    MapState map_;
    WindowContext context_;
    WindowSet set_;
    // In the order of creation; destroyed the other way round, before the context.
    std::vector<std::unique_ptr<QWidget>> windows_;
};

}  // namespace tirnel
