#pragma once

#include <memory>
#include <vector>

#include "areafile/reporting.h"
#include "mapcore/map_state.h"
#include "platform/flag_picker.h"
#include "platform/settings.h"
#include "platform/window_context.h"
#include "platform/window_places.h"
#include "shell/windowset.h"

namespace tirnel {

struct AreaModel;
struct TableFiles;
class Dialogs;

// Every window of the program on one context. The main window is made at once; every other
// window the first time it is needed, with its connections to the others, and all are destroyed
// together, in the registry's order turned round. All but the main window start hidden. Each
// window stands where the builder left it in an earlier run, kept in `settings` (in memory when
// none is given), or at its start-up place of the registry.
class Windows : public WindowBuilder {
public:
    Windows(AreaModel& area, const TableFiles& tables, Dialogs& dialogs, Settings* settings = nullptr);
    ~Windows() override;
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    const WindowSet& Set() const { return set_; }
    WindowContext& Context() { return context_; }
    WindowPlaces& Places() { return *places_; }

    QWidget* Build(WindowId id) override;

private:
    // The status window and the flag picker as the context hands them out: each is made when it
    // is first shown.
    class StatusWindow : public StatusDisplay {
    public:
        explicit StatusWindow(const WindowSet& set) : set_(set) {}
        void ShowStatus(std::string_view text) override;
        void SetStatusStep(std::string_view text) override;
        void HideStatus() override;

    private:
        const WindowSet& set_;
    };
    class FlagWindow : public FlagPicker {
    public:
        explicit FlagWindow(const WindowSet& set) : set_(set) {}
        std::string PickFlags(const FlagTable& table, int count, std::string_view current, const QString& caption) override;

    private:
        const WindowSet& set_;
    };

    WindowSet set_;
    StatusWindow status_{set_};
    FlagWindow flags_{set_};
    MemorySettings ownSettings_;
    Settings& settings_;
    // Made before the windows; gone before them, so that no window's last hide reaches it.
    std::unique_ptr<WindowPlaces> places_;
    MapState map_;
    WindowContext context_;
    // By registry id; destroyed from the last to the first, before the context.
    std::array<std::unique_ptr<QWidget>, WindowCount> windows_;
    std::array<bool, WindowCount> building_{};
};

}  // namespace tirnel
