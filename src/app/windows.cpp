#include "app/windows.h"

#include "app/connections.h"
#include "app/find_links.h"
#include "app/vnum_links.h"
#include "app/layout.h"
#include "mobobj/flagform.h"
#include "model/area_model.h"
#include "platform/flag_picker.h"
#include "platform/tilde_guard.h"
#include "shell/aboutform.h"
#include "shell/intro.h"
#include "shell/iostatus.h"
#include "shell/mainform.h"
#include "shell/toolbar.h"

namespace tirnel {

void Windows::StatusWindow::ShowStatus(std::string_view text)
{
    if (window)
        window->ShowStatus(text);
}

void Windows::StatusWindow::SetStatusStep(std::string_view text)
{
    if (window)
        window->SetStatusStep(text);
}

void Windows::StatusWindow::HideStatus()
{
    if (window)
        window->HideStatus();
}

Windows::Windows(AreaModel& area, const TableFiles& tables, Dialogs& dialogs, Settings* settings)
    : settings_(settings ? *settings : ownSettings_), places_(std::make_unique<WindowPlaces>(settings_)),
      context_{area, tables, dialogs, status_, area.Drag, nullptr, &map_}
{
    // The registry's order is the program's; a window created later may rely on the ones before it.
    for (const WindowEntry& entry : WindowRegistry()) {
        if (!entry.Create)
            continue;
        std::unique_ptr<QWidget> window = entry.Create(context_, set_);
        set_.Window[static_cast<std::size_t>(entry.Id)] = window.get();
        if (entry.Id == WindowId::FlagForm)
            context_.flags = dynamic_cast<FlagPicker*>(window.get());
        if (entry.Id == WindowId::iostatus)
            status_.window = dynamic_cast<StatusDisplay*>(window.get());
        // No text of any window takes a "~", which would end it in the file.
        GuardTildesIn(*window);
        if (entry.Place != StartPlace::Own) {
            const StartPlace place = entry.Place;
            places_->Manage(*window, [place](const QRect& screen, const QMargins& margins, const QSize& size) {
                return StartPlaceOf(place, screen, margins, size);
            });
        }
        windows_.push_back(std::move(window));
        set_.MainForm = set_.Get<TMainForm>();
        set_.iostatus = set_.Get<Tiostatus>();
        set_.FlagForm = set_.Get<TFlagForm>();
        set_.Intro = set_.Get<TIntro>();
        set_.AboutForm = set_.Get<TAboutForm>();
        set_.ToolBar = set_.Get<TToolBar>();
    }
    ConnectWindows(set_);
    ConnectFind(set_, context_);
    ConnectVnumChanges(set_, context_);
    // The program ends at once, its windows still shown: each keeps its place for the next run.
    QObject::connect(set_.MainForm, &TMainForm::Terminated, places_.get(), [this] { places_->SaveAll(); });
}

Windows::~Windows()
{
    places_.reset();
    while (!windows_.empty())
        windows_.pop_back();
}

}  // namespace tirnel
