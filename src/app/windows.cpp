#include "app/windows.h"

#include "app/connections.h"
#include "app/layout.h"
#include "mobobj/flagform.h"
#include "model/area_model.h"
#include "platform/tilde_guard.h"
#include "shell/iostatus.h"
#include "shell/mainform.h"

namespace tirnel {

void Windows::StatusWindow::ShowStatus(std::string_view text)
{
    if (Tiostatus* window = set_.iostatus())
        window->ShowStatus(text);
}

void Windows::StatusWindow::SetStatusStep(std::string_view text)
{
    if (Tiostatus* window = set_.iostatus())
        window->SetStatusStep(text);
}

void Windows::StatusWindow::HideStatus()
{
    // Never shown, it has nothing to hide.
    if (auto* window = set_.GetBuilt<Tiostatus>())
        window->HideStatus();
}

std::string Windows::FlagWindow::PickFlags(const FlagTable& table, int count, std::string_view current,
                                           const QString& caption)
{
    if (TFlagForm* picker = set_.FlagForm())
        return picker->PickFlags(table, count, current, caption);
    return std::string(current);
}

Windows::Windows(AreaModel& area, const TableFiles& tables, Dialogs& dialogs, Settings* settings)
    : settings_(settings ? *settings : ownSettings_), places_(std::make_unique<WindowPlaces>(settings_)),
      context_{area, tables, dialogs, status_, area.Drag, &flags_, &map_}
{
    set_.Builder = this;
    // The main window is the one shown at start; the others wait until they are needed.
    Build(WindowId::MainForm);
    // The program ends at once, its windows still shown: each keeps its place for the next run.
    QObject::connect(set_.MainForm, &TMainForm::Terminated, places_.get(), [this] { places_->SaveAll(); });
}

QWidget* Windows::Build(WindowId id)
{
    const auto n = static_cast<std::size_t>(id);
    if (QWidget* made = set_.Window[n])
        return made;
    const WindowEntry& entry = WindowRegistry()[n];
    // A window that asks for itself while it is being made gets nothing.
    if (!entry.Create || building_[n])
        return nullptr;
    building_[n] = true;
    std::unique_ptr<QWidget> window = entry.Create.Make(context_, set_);
    building_[n] = false;
    QWidget& made = *window;
    windows_[n] = std::move(window);
    set_.Window[n] = &made;
    if (id == WindowId::MainForm)
        set_.MainForm = qobject_cast<TMainForm*>(&made);
    // No text of any window takes a "~", which would end it in the file.
    GuardTildesIn(made);
    if (entry.Place != StartPlace::Own) {
        const StartPlace place = entry.Place;
        places_->Manage(made, [place](const QRect& screen, const QMargins& margins, const QSize& size) {
            return StartPlaceOf(place, screen, margins, size);
        });
    }
    ConnectWindow(id, set_, context_);
    return &made;
}

Windows::~Windows()
{
    // Nothing is made any more while the windows go.
    set_.Builder = nullptr;
    places_.reset();
    for (std::size_t n = windows_.size(); n-- > 0;) {
        windows_[n].reset();
        set_.Window[n] = nullptr;
    }
}

}  // namespace tirnel
