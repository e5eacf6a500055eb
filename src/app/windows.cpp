#include "app/windows.h"

#include "app/connections.h"
#include "app/layout.h"
#include "map/maped.h"
#include "mapcore/map_state.h"
#include "mobobj/flagform.h"
#include "model/area_model.h"
#include "platform/convert.h"
#include "platform/tilde_guard.h"
#include "shell/iostatus.h"
#include "shell/mainform.h"

namespace tirnel {

namespace {

// The map's display options as the map window starts with them.
void DefaultMapOptions(MapState& map)
{
    map.ZSensitive = true;
    map.ShadeOther = true;
    map.LongConnects = true;
    map.ShowLabels = true;
}

void LoadMapOptions(const Settings& settings, MapState& map)
{
    map.ZSensitive = BoolValue(settings, QStringLiteral("map/zsensitive"), map.ZSensitive);
    map.ShadeOther = BoolValue(settings, QStringLiteral("map/shadeother"), map.ShadeOther);
    map.LongConnects = BoolValue(settings, QStringLiteral("map/longconnects"), map.LongConnects);
    map.ShowLabels = BoolValue(settings, QStringLiteral("map/labels"), map.ShowLabels);
    // The other levels are only shaded where the map shows one level.
    if (map.ShadeOther)
        map.ZSensitive = true;
    const QVariantMap zooms = settings.Value(QStringLiteral("map/zooms")).toMap();
    for (auto i = zooms.begin(); i != zooms.end(); ++i) {
        bool ok = false;
        const int zoom = i.value().toInt(&ok);
        if (ok)
            map.AreaZooms[PathToModel(i.key())] = zoom;
    }
}

// The zoom of each recent file is kept with the options; the other areas' zooms are forgotten.
void StoreMapOptions(Settings& settings, const MapState& map)
{
    settings.SetValue(QStringLiteral("map/zsensitive"), map.ZSensitive);
    settings.SetValue(QStringLiteral("map/shadeother"), map.ShadeOther);
    settings.SetValue(QStringLiteral("map/longconnects"), map.LongConnects);
    settings.SetValue(QStringLiteral("map/labels"), map.ShowLabels);
    QVariantMap zooms;
    for (const QString& file : settings.Value(QStringLiteral("recent/files")).toStringList())
        if (const auto found = map.AreaZooms.find(PathToModel(file)); found != map.AreaZooms.end())
            zooms.insert(file, found->second);
    settings.SetValue(QStringLiteral("map/zooms"), zooms);
}

}  // namespace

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
    context_.settings = &settings_;
    // The map's display options as the builder left them, kept even when the map is not opened.
    DefaultMapOptions(map_);
    LoadMapOptions(settings_, map_);
    set_.Builder = this;
    // The main window is the one shown at start; the others wait until they are needed.
    Build(WindowId::MainForm);
    // The program ends at once, its windows still shown: each keeps its place for the next run.
    QObject::connect(set_.MainForm, &TMainForm::Terminated, places_.get(), [this] {
        places_->SaveAll();
        StoreMapOptions(settings_, map_);
        settings_.Sync();
    });
    QObject::connect(set_.MainForm, &TMainForm::DefaultsRestored, places_.get(), [this] {
        places_->Forget();
        DefaultMapOptions(map_);
        if (auto* map = set_.GetBuilt<TMapEd>())
            map->ShowDisplayOptions();
    });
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
    // The map window starts with the defaults; the builder's own come after.
    if (auto* map = qobject_cast<TMapEd*>(&made)) {
        LoadMapOptions(settings_, map_);
        map->ShowDisplayOptions();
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
