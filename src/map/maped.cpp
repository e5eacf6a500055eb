/*
 * Runs the map window: it turns mouse, wheel, key, menu and scroll bar input into changes of the
 * area and of a map state shared with the drawing view, then repaints. SelectRoom is the hub: it
 * stores the typed fields of the room being left, loads those of the new one and tells listeners.
 * The view's origin is kept in the area's bounds and mirrored by two scroll bars, so code that
 * moves the origin or the zoom must bring the bars into line before it repaints. A listener on the
 * area repaints after room changes, including undo and redo.
 */
#include "map/maped.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSaveFile>
#include <QToolTip>
#include <QStatusBar>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "areafile/automap.h"
#include "document/document.h"
#include "edit/room_ops.h"
#include "map/map_scrollbar.h"
#include "map/mapview.h"
#include "map/rdescform.h"
#include "map/roomform.h"
#include "map/roomfields.h"
#include "mapcore/geometry.h"
#include "mapcore/map_svg.h"
#include "mapcore/zoom.h"
#include "areafile/save_file.h"
#include "map/map_painter.h"
#include "platform/convert.h"
#include "model/area_model.h"
#include "model/table_files.h"
#include "model/text_ops.h"
#include "platform/dialogs.h"
#include "platform/flag_picker.h"
#include "platform/history_actions.h"
#include "platform/vnum_actions.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"
#include "vnums/change.h"

namespace tirnel {

namespace {

// Indexes 0 to 10 are accepted; SectorField selects no entry for a number outside them.
constexpr int SectorCount = 11;

// The window's client area: it draws the sunken frame around the drawing area.
class MapClient : public QWidget {
public:
    using QWidget::QWidget;
    // Set by TMapEd's constructor to the map view, a child of this widget; while it is null no
    // frame is painted.
    QWidget* framed = nullptr;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!framed)
            return;
        QPainter p(this);
        // The frame lies in the three pixels outside the view, because a child widget covers
        // whatever its parent paints beneath it. A view at 10,85 gets its outermost line at 7,82
        // and its innermost at 9,84.
        const QRect r = framed->geometry().adjusted(-3, -3, 3, 3);
        // Three lines a side: grey top and left, white bottom and right.
        for (int k = 0; k < 3; ++k) {
            const QRect f = r.adjusted(k, k, -k, -k);
            p.setPen(QColor(128, 128, 128));
            p.drawLine(f.topLeft(), f.topRight());
            p.drawLine(f.topLeft(), f.bottomLeft());
            // White comes second, so it takes the bottom left and top right corner pixels that
            // both colours reach.
            p.setPen(Qt::white);
            p.drawLine(f.bottomLeft(), f.bottomRight());
            p.drawLine(f.topRight(), f.bottomRight());
        }
    }
};

// The sector list: the entry whose index is the number in the field, "inside" for a text that is
// no number, none for a number outside the list. What an untouched list reads back is the same
// text it read after showing, so the binder keeps the field as it was.
FieldControl SectorField(QComboBox& combo)
{
    // The lambdas outlive this call, so they hold a pointer to the combo box, which must live as
    // long as the returned control.
    QComboBox* c = &combo;
    return {
        [c](std::string_view text) {
            // The text "3" selects index 3 and reads back as "3"; "42" selects nothing, and the
            // list then reads back "-1".
            const int n = IsNumber(text) ? ParseNumber(text) : 0;
            c->setCurrentIndex(n >= 0 && n < SectorCount ? n : -1);
        },
        [c] { return std::to_string(c->currentIndex()); },
        [c] { c->setCurrentIndex(-1); },
    };
}

}  // namespace

// Works on the context's map state when there is one, otherwise on the window's own. The order
// below matters: the view and the bars exist before the menus, and the menus before the status
// bar, whose button shows the Fit action.
TMapEd::TMapEd(WindowContext& context)
    : QMainWindow(nullptr), context_(context), area_(context.area), state_(context.map ? *context.map : ownState_)
{
    setObjectName(QStringLiteral("MapEd"));
    setWindowTitle(QStringLiteral("MapEd"));
    // The squares and lines are painted from the rooms as they stand, whoever changed them; an
    // undo or a redo also puts the room's fields back as the room holds them.
    listening_ = Listen(area_, [this](const AreaChange& change) {
        // Changes that touch neither rooms nor their resets cannot alter the picture. A change of
        // everything is passed over as well; AreaReplaced resets the fields and the current room
        // for a new area.
        if (change.Everything() || !(change.Touches(AreaPart::Rooms) || change.Touches(AreaPart::RoomResets)))
            return;
        // Deleting rooms, or undoing their creation, can leave these indexes past the end of the
        // list, so each is checked before anything uses it.
        if (!ValidRoom(state_.SelectedRoom))
            state_.SelectedRoom = 0;
        if (!ValidRoom(state_.CurrentRoom)) {
            state_.CurrentRoom = 0;
            // With the current room gone, the text left in the fields must not be stored into
            // another one.
            fields_.Forget();
            EnableRoomFields(false);
        } else if (change.How != AreaChange::Cause::Edit) {
            // An ordinary edit leaves the fields alone, since they may hold typed text that has
            // not been stored yet.
            ShowRoomFields();
        }
        Repaint();
    });
    auto* client = new MapClient(this);
    client->setObjectName(QStringLiteral("MapClient"));
    setCentralWidget(client);

    Fields = new TRoomFields(client);
    Fields->move(0, 0);
    pic = new TMapView(area_, state_, client);
    pic->setFocusPolicy(Qt::ClickFocus);
    client->framed = pic;
    Hscroll = new TMapScrollBar(Qt::Horizontal, client);
    Hscroll->setObjectName(QStringLiteral("Hscroll"));
    Vscroll = new TMapScrollBar(Qt::Vertical, client);
    Vscroll->setObjectName(QStringLiteral("Vscroll"));
    // These signals also come when code moves the bars; scrollGuard_ tells the handlers to ignore
    // those.
    connect(Hscroll, &QScrollBar::valueChanged, this, &TMapEd::HscrollChange);
    connect(Vscroll, &QScrollBar::valueChanged, this, &TMapEd::VscrollChange);

    // The view only reports the mouse; what a press, a drag or a click means is decided in the
    // handlers here.
    pic->MouseDown = [this](int x, int y) { picMouseDown(x, y); };
    pic->MouseMove = [this](int x, int y) { picMouseMove(x, y); };
    pic->MouseUp = [this](int x, int y) { picMouseUp(x, y); };
    pic->Click = [this] { picClick(); };
    pic->Wheel = [this](QPoint at, QPoint turn, Qt::KeyboardModifiers m) { PicWheel(at, turn, m); };

    BuildMenus();
    BuildFields();
    BuildStatusBar();

    // The state's start values, whatever a previous window left. Other levels start faded, so
    // that stacked levels do not hide each other.
    state_.ZSensitive = true;
    state_.ShadeOther = true;
    state_.ConnectMode = false;
    state_.LongConnects = true;
    state_.ShowLabels = true;
    // setChecked does not emit triggered, so the menu handlers, which flip the state, do not run
    // here.
    ShowzOnly->setChecked(true);
    shadeother1->setChecked(true);

    // Leaves 576 by 376 for the client area, from which LayOut gives the view 539 by 262.
    resize(576, 376 + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    CentreOnScreen(*this);
    // Filtering at the application lets the window see keys before the focused child widget does,
    // which the exit and raise keys rely on.
    qApp->installEventFilter(this);
}

TMapEd::~TMapEd()
{
    // Taken off while the object is still whole, so that no event reaches eventFilter during the
    // teardown.
    qApp->removeEventFilter(this);
}

void TMapEd::BuildMenus()
{
    const auto item = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    Edit1 = menuBar()->addMenu(QStringLiteral("&Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    NewRoom1 = item(Edit1, "NewRoom1", QStringLiteral("&New room"));
    NewRoom1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    Edit1->addSeparator();
    Close1 = item(Edit1, "Close1", QStringLiteral("&Close"));
    {
        auto* history = new HistoryActions(*this, context_);
        history->AddTo(*Edit1);
    }
    // The conditions are lambdas, so they are judged by the rooms at the time of asking;
    // SelectRoom calls Update after each switch.
    vnums_ = new VnumActions(*this, context_.area, [this] { return area_.Rooms.Count() > 0; },
                             [this] { return ValidRoom(state_.CurrentRoom); });
    vnums_->AddTo(*Edit1);

    Display1 = menuBar()->addMenu(QStringLiteral("&Display"));
    Display1->setObjectName(QStringLiteral("Display1"));
    ShowzOnly = item(Display1, "ShowzOnly", QStringLiteral("z-sensitive"));
    shadeother1 = item(Display1, "shadeother1", QStringLiteral("shade other"));
    Display1->addSeparator();
    longconnects = item(Display1, "longconnects", QStringLiteral("long connects"));
    labels1 = item(Display1, "labels1", QStringLiteral("labels"));
    for (QAction* a : {ShowzOnly, shadeother1, longconnects, labels1})
        a->setCheckable(true);
    longconnects->setChecked(true);
    labels1->setChecked(true);
    Display1->addSeparator();
    ZoomIn1 = item(Display1, "ZoomIn1", QStringLiteral("Zoom &in"));
    // On many keyboards plus is Shift and the equals key, so Ctrl with the bare key zooms in as
    // well.
    ZoomIn1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ZoomOut1 = item(Display1, "ZoomOut1", QStringLiteral("Zoom &out"));
    ZoomOut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    Fit1 = item(Display1, "Fit1", QStringLiteral("&Fit"));
    Fit1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(ZoomIn1, &QAction::triggered, this, &TMapEd::ZoomInClick);
    connect(ZoomOut1, &QAction::triggered, this, &TMapEd::ZoomOutClick);
    connect(Fit1, &QAction::triggered, this, &TMapEd::FitClick);
    // Qt has already flipped the check mark when triggered arrives. The state is flipped on its
    // own and the mark set from it, so the state decides if the two ever differed. The other
    // display items work the same way.
    connect(labels1, &QAction::triggered, this, [this] {
        state_.ShowLabels = !state_.ShowLabels;
        labels1->setChecked(state_.ShowLabels);
        Repaint();
    });

    Room1 = menuBar()->addMenu(QStringLiteral("&Room"));
    Room1->setObjectName(QStringLiteral("Room1"));
    Raise1 = item(Room1, "Raise1", QStringLiteral("&Raise (Pg Up)"));
    Lower1 = item(Room1, "Lower1", QStringLiteral("&Lower (Pg Down)"));
    Room1->addSeparator();
    Delete1 = item(Room1, "Delete1", QStringLiteral("&Delete"));
    Room1->addSeparator();
    connectto1 = item(Room1, "connectto1", QStringLiteral("connect to..."));
    // eventFilter decides whether this key reaches the menu or stays with a text field as copy.
    connectto1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Room1->addSeparator();
    Preview1 = item(Room1, "Preview1", QStringLiteral("&Preview"));
    SetRoomMenu(false);

    connect(NewRoom1, &QAction::triggered, this, &TMapEd::NewRoom);
    // Closing only hides the window; hideEvent then stores the typed fields and deselects the
    // room.
    connect(Close1, &QAction::triggered, this, &QWidget::hide);
    connect(ShowzOnly, &QAction::triggered, this, [this] {
        state_.ZSensitive = !state_.ZSensitive;
        ShowzOnly->setChecked(state_.ZSensitive);
        Repaint();
    });
    connect(shadeother1, &QAction::triggered, this, [this] {
        state_.ShadeOther = !state_.ShadeOther;
        // Shading needs z-sensitive, so turning it on turns that on too. Turning it off leaves
        // z-sensitive as it stands.
        if (state_.ShadeOther)
            state_.ZSensitive = true;
        shadeother1->setChecked(state_.ShadeOther);
        ShowzOnly->setChecked(state_.ZSensitive);
        Repaint();
    });
    connect(longconnects, &QAction::triggered, this, [this] {
        state_.LongConnects = !state_.LongConnects;
        longconnects->setChecked(state_.LongConnects);
        Repaint();
    });
    connect(Raise1, &QAction::triggered, this, &TMapEd::RaiseRoom);
    connect(Lower1, &QAction::triggered, this, &TMapEd::LowerRoom);
    connect(Delete1, &QAction::triggered, this, &TMapEd::DeleteRoom);
    connect(connectto1, &QAction::triggered, this, &TMapEd::ConnectTo);
    connect(Preview1, &QAction::triggered, this, [this] {
        if (ValidRoom(state_.CurrentRoom))
            emit PreviewRequested();
    });
}

void TMapEd::BuildFields()
{
    // Each binding ties a control to one member of the room record. Showing, storing and the check
    // for unsaved edits go through fields_, so a control that is not bound takes no part in them.
    fields_.Bind(LineEditField(*Fields->vnum), &TRoomRec::Vnum);
    fields_.Bind(LineEditField(*Fields->Header), &TRoomRec::Name);
    fields_.Bind(SectorField(*Fields->Sector), &TRoomRec::Sector);
    fields_.Bind(LineEditField(*Fields->Mana), &TRoomRec::Mana);
    fields_.Bind(LineEditField(*Fields->Heal), &TRoomRec::Heal);

    // An exit target that is no valid room index leaves no room current, as SelectRoom takes such
    // an index for none.
    connect(Fields, &TRoomFields::DirectionClicked, this, [this](int d) {
        if (ValidRoom(state_.CurrentRoom))
            ShowRoom(area_.Rooms[state_.CurrentRoom].ExitTarget[d]);
    });
    connect(Fields->Flags, &QPushButton::clicked, this, &TMapEd::FlagsClick);
    connect(Fields->BDoors, &QPushButton::clicked, this, &TMapEd::BDoorsClick);
    connect(Fields->BExtras, &QPushButton::clicked, this, [this] {
        if (ValidRoom(state_.CurrentRoom))
            emit ExtrasRequested();
    });
    connect(Fields->BDescription, &QPushButton::clicked, this, [this] {
        if (description_)
            ShowAndRaise(*description_);
    });
    connect(Fields->BMore, &QPushButton::clicked, this, [this] {
        if (ValidRoom(state_.CurrentRoom))
            emit RoomWindowRequested();
    });
    // The room is announced after the first signal has been handled, so that a window opened by it
    // learns the current room, or 0 for none.
    connect(Fields->BResets, &QPushButton::clicked, this, [this] {
        emit ResetsRequested();
        emit RoomSelected(state_.CurrentRoom);
    });
}

void TMapEd::AttachDescription(TRDescriptionForm& form)
{
    // The form is not owned. The pointer is used up to the last hide of this window, so the form
    // has to live that long.
    description_ = &form;
    // The accessor is generic so that it works on a constant room when showing and on a writable
    // one when storing.
    fields_.BindWith(form.DescriptionField(), [](auto& room) -> auto& { return room.Description; });
    // A form attached while no room is current has to start out read-only.
    EnableRoomFields(ValidRoom(state_.CurrentRoom));
}

void TMapEd::AttachRoomWindow(TRoomForm& form)
{
    roomWindow_ = &form;
    // The form adds its own controls to the same binder, so its fields are stored and shown
    // together with those of this window.
    form.BindFields(fields_);
    EnableRoomFields(ValidRoom(state_.CurrentRoom));
}

void TMapEd::EnableRoomFields(bool enabled)
{
    // The texts of the last room stay in view (after Save As, for one), but typing there would
    // reach no room and be lost without a question.
    Fields->EnableRoomFields(enabled);
    // Read-only rather than disabled, so the text can still be scrolled, selected and copied.
    if (description_)
        description_->Description->setReadOnly(!enabled);
    if (roomWindow_)
        roomWindow_->EnableFields(enabled);
}

// Rooms count from 1 and 0 stands for none. With 5 rooms, 1 to 5 are valid, and an index left over
// from a longer list is not.
bool TMapEd::ValidRoom(int i) const { return i >= 1 && i <= area_.Rooms.Count(); }

int TMapEd::RecordCount() const { return area_.Rooms.Count(); }

int TMapEd::Shown() const { return ValidRoom(state_.CurrentRoom) ? state_.CurrentRoom : 0; }

// True while the fields show something other than the record, that is, typed text StoreRoomFields
// has not yet written.
bool TMapEd::HoldsEdits() const
{
    return ValidRoom(state_.CurrentRoom) && fields_.Differs(area_.Rooms[state_.CurrentRoom]);
}

void TMapEd::SetRoomMenu(bool enabled)
{
    // The actions are switched along with the menu, because a disabled action does not answer its
    // shortcut either.
    Room1->setEnabled(enabled);
    for (QAction* a : Room1->actions())
        a->setEnabled(enabled);
}

void TMapEd::Repaint()
{
    // The level list is brought up to date first, since the rooms or the current level may have
    // changed. The view's update only schedules a paint, so several calls while handling one event
    // cost a single drawing.
    RefreshLevels();
    pic->update();
}

void TMapEd::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(true);
    auto* level = new QLabel(QStringLiteral("Level"), bar);
    LevelBox = new QComboBox(bar);
    LevelBox->setObjectName(QStringLiteral("LevelBox"));
    LevelBox->setToolTip(QStringLiteral("The level drawn in full; the others are faded"));
    LevelBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    LevelBox->setMinimumContentsLength(15);
    // The list never takes the keyboard focus, so picking a level does not move it away from the
    // map or a field.
    LevelBox->setFocusPolicy(Qt::NoFocus);
    ZoomLabel = new QLabel(bar);
    ZoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    // Room for the widest text, so that the label does not change width while zooming.
    ZoomLabel->setMinimumWidth(ZoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("800 %")) + 8);
    ZoomLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FitButton = new QToolButton(bar);
    FitButton->setObjectName(QStringLiteral("FitButton"));
    // The button takes its text and its enabled state from the menu's action, so BuildMenus must
    // have run.
    FitButton->setDefaultAction(Fit1);
    FitButton->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(level);
    bar->addWidget(LevelBox);
    bar->addPermanentWidget(ZoomLabel);
    bar->addPermanentWidget(FitButton);
    // activated comes from the user's choice and not from setCurrentIndex, so RefreshLevels does
    // not switch levels by itself.
    connect(LevelBox, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            ShowLevel(LevelBox->itemData(index).toInt());
    });
}

void TMapEd::RefreshLevels()
{
    std::vector<std::int32_t> levels;
    for (const auto& room : area_.Rooms)
        levels.push_back(room->Z);
    // The current level is listed even when it has no rooms, so that the list can show it as
    // chosen.
    if (std::find(levels.begin(), levels.end(), state_.CurrentZ) == levels.end())
        levels.push_back(state_.CurrentZ);
    // Highest level first, each once: rooms at 0, 2 and 0 with current level -1 give 2, 0, -1.
    std::sort(levels.begin(), levels.end(), std::greater<>());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    bool same = LevelBox->count() == static_cast<int>(levels.size());
    for (int k = 0; same && k < LevelBox->count(); ++k)
        same = LevelBox->itemData(k).toInt() == levels[static_cast<std::size_t>(k)];
    const QSignalBlocker block(LevelBox);
    if (!same) {
        LevelBox->clear();
        for (const std::int32_t z : levels) {
            int rooms = 0;
            for (const auto& room : area_.Rooms)
                rooms += room->Z == z;
            LevelBox->addItem(QStringLiteral("%1 (%2 rooms)").arg(z).arg(rooms), z);
        }
    }
    LevelBox->setCurrentIndex(LevelBox->findData(state_.CurrentZ));
    ZoomLabel->setText(QStringLiteral("%1 %").arg(state_.Zoom));
}

void TMapEd::ShowLevel(std::int32_t z)
{
    state_.CurrentZ = z;
    // The view stays put if at least one room of the level lies wholly inside it, judged by two
    // opposite corners of its square. Otherwise it is centred on the level's extent with the zoom
    // unchanged. The current room is not changed.
    bool inView = false;
    const QRect view = pic->rect();
    for (int i = 1; i <= area_.Rooms.Count(); ++i) {
        const RoomBox b = Box(area_, state_, i);
        if (area_.Rooms[i].Z == z && view.contains(b[0][0], b[0][1]) && view.contains(b[2][0], b[2][1]))
            inView = true;
    }
    if (!inView) {
        CentreOnExtent(area_, state_, ExtentOfRooms(area_, &z), pic->width(), pic->height());
        PlaceScrollBars();
    }
    Repaint();
}

void TMapEd::ExportMap(bool allLevels)
{
    // The map may never have been shown for this area, in which case its rooms have no places yet.
    PlaceRooms(area_);
    const QString path = context_.dialogs.SaveFileName(
        allLevels ? QStringLiteral("Export all levels") : QStringLiteral("Export map"),
        QStringLiteral("SVG pictures (*.svg)|*.svg|PNG pictures (*.png)|*.png"));
    // An empty path means that no file was chosen.
    if (path.isEmpty())
        return;
    MapPictureOptions options;
    // The level in view, or the first room's when the map was not opened on this area yet.
    options.Level = isVisible() ? state_.CurrentZ : FirstLevel(area_);
    options.AllLevels = allLevels;
    // At least the zoom at which every square has its name; more when the builder zoomed in.
    options.Zoom = std::max(options.Zoom, isVisible() ? state_.Zoom : 0);
    options.Labels = true;
    std::string reason;
    // Starts at the requested zoom; only MapPicture can lower it, so the note about a smaller
    // picture cannot follow an SVG export.
    int drawn = options.Zoom;
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) {
        const QImage image = MapPicture(area_, state_, options, &drawn);
        if (image.isNull())
            reason = "the picture would be too large";
        else {
            // QSaveFile writes to a temporary file and replaces the target on commit, so a failed
            // export leaves an existing picture as it was.
            QSaveFile file(path);
            if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
                reason = file.errorString().toStdString();
        }
    } else {
        // A path that does not end in .png, whatever its ending, is written as SVG.
        reason = SaveFile(PathToModel(path), MapSvg(area_, options));
    }
    if (!reason.empty())
        context_.dialogs.Message(MessageKind::Error,
                                 QStringLiteral("Cannot write %1: %2.").arg(path, QString::fromStdString(reason)));
    else if (drawn != options.Zoom)
        context_.dialogs.Message(MessageKind::Information,
                                 QString::fromStdString(SmallerPictureNote(path.toStdString(), drawn)));
}

void TMapEd::ZoomTo(int zoom, QPoint around)
{
    QToolTip::hideText();  // it would point at where a room was before the zoom
    ZoomAround(area_, state_, zoom, around.x(), around.y());
    // The new zoom changes the ranges, and a bar clamps its value to its range, so the ranges have
    // to be set before the positions.
    SetupScrollBars();
    PlaceScrollBars();
    Repaint();
}

// For callers that changed the display options in the state directly: the check marks follow the
// state, never the other way round.
void TMapEd::ShowDisplayOptions()
{
    ShowzOnly->setChecked(state_.ZSensitive);
    shadeother1->setChecked(state_.ShadeOther);
    longconnects->setChecked(state_.LongConnects);
    labels1->setChecked(state_.ShowLabels);
    Repaint();
}

void TMapEd::ZoomInClick() { ZoomTo(ZoomIn(state_.Zoom), pic->PointerOrCentre()); }

void TMapEd::ZoomOutClick() { ZoomTo(ZoomOut(state_.Zoom), pic->PointerOrCentre()); }

void TMapEd::FitClick()
{
    const std::int32_t z = state_.CurrentZ;
    // The extent covers the current level alone. Without rooms there is nothing to fit and the
    // zoom stays.
    const MapExtent extent = ExtentOfRooms(area_, &z);
    if (!extent.Valid)
        return;
    state_.Zoom = FitZoom(extent, pic->width(), pic->height());
    // Remembered under the area's path, so that FormShow can bring the zoom back when the area is
    // shown again.
    state_.AreaZooms[std::string(area_.AreaPath.view())] = state_.Zoom;
    CentreOnExtent(area_, state_, extent, pic->width(), pic->height());
    SetupScrollBars();
    PlaceScrollBars();
    Repaint();
}

void TMapEd::PicWheel(QPoint at, QPoint turn, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::ControlModifier) {
        // The remainder is kept between events: two turns of 70 make 140, which zooms one step and
        // leaves 20. A turn without a vertical part counts by its horizontal one.
        wheelTurn_ += turn.y() != 0 ? turn.y() : turn.x();
        // A notch (120) is one step; a touch pad's small turns add up to one.
        while (wheelTurn_ >= 120)
            wheelTurn_ -= 120, ZoomTo(ZoomIn(state_.Zoom), at);
        while (wheelTurn_ <= -120)
            wheelTurn_ += 120, ZoomTo(ZoomOut(state_.Zoom), at);
        return;
    }
    // Three small steps a notch, as text views scroll; Shift turns the wheel sideways.
    QPoint pixels = turn * 3 * 20 / 120;
    // One notch of 120 has become 120 * 3 * 20 / 120 = 60 pixels.
    if (modifiers & Qt::ShiftModifier)
        pixels = QPoint(pixels.y(), pixels.x());
    // Turning up or left is positive and lowers the bar's value. Moving the bar is enough: it
    // clamps at its ends, and its change signal moves the origin and repaints.
    if (pixels.x() != 0)
        Hscroll->setValue(Hscroll->value() - pixels.x());
    if (pixels.y() != 0)
        Vscroll->setValue(Vscroll->value() - pixels.y());
}

// Makes room i current, or none when i is no valid index. Calling it with the current room is the
// way to store the typed fields and load them afresh, as NewRoom and BDoorsClick do.
void TMapEd::SelectRoom(int i)
{
    if (area_.Terminating)
        return;
    // What was typed belongs to the room being left, so it is stored before the current index
    // changes.
    if (ValidRoom(state_.CurrentRoom))
        StoreRoomFields();
    // From here until the new room is shown the fields belong to no room, so nothing can be stored
    // into the wrong one.
    fields_.Forget();
    state_.CurrentRoom = 0;
    if (ValidRoom(i)) {
        PlaceRooms(area_);
        Fields->EnableRoomButtons(true);
        EnableRoomFields(true);
        state_.CurrentRoom = static_cast<std::int16_t>(i);
        ShowRoomFields();
        state_.SelectedRoom = i;
        SetRoomMenu(true);
        // The level drawn in full follows the room, so a room reached through an exit up or down
        // is not shown faded.
        state_.CurrentZ = area_.Rooms[i].Z;
    } else {
        Fields->EnableRoomButtons(false);
        EnableRoomFields(false);
        Fields->ShowDirections(nullptr);
        SetRoomMenu(false);
        state_.SelectedRoom = 0;
        // An area without rooms (after New) shows none of the last area's.
        if (area_.Rooms.Count() == 0)
            fields_.ShowNone();
    }
    Repaint();
    if (vnums_)
        vnums_->Update();
    // Sent last, when fields, menu and level already agree with the new room. It is sent for 0 and
    // for an unchanged room too.
    emit RoomSelected(state_.CurrentRoom);
}

void TMapEd::ShowRoom(int i)
{
    SelectRoom(i);
    // A hidden window needs no scrolling, because FormShow places the view when it is shown.
    if (!ValidRoom(state_.CurrentRoom) || !isVisible())
        return;
    const RoomBox b = Box(area_, state_, state_.CurrentRoom);
    // A square that is wholly in view leaves the map where it is, so stepping through nearby rooms
    // does not make it jump.
    if (pic->rect().contains(QRect(QPoint(b[0][0], b[0][1]), QPoint(b[2][0], b[2][1]))))
        return;
    CentreOnRoom(area_, state_, state_.CurrentRoom, pic->width(), pic->height());
    PlaceScrollBars();
    Repaint();
}

void TMapEd::ShowRoomFields()
{
    if (!ValidRoom(state_.CurrentRoom))
        return;
    const TRoomRec& room = area_.Rooms[state_.CurrentRoom];
    fields_.Show(room);
    Fields->ShowDirections(&room);
}

void TMapEd::StoreRoomFields()
{
    if (!ValidRoom(state_.CurrentRoom))
        return;
    TRoomRec& room = area_.Rooms[state_.CurrentRoom];
    bool refused = false;
    {
        // The inner block ends the change before the fields are loaded again below. Its label uses
        // the vnum from before the edit, and the room is touched before it is written.
        Change edit(area_, "edit room " + room.Vnum.str());
        edit.Touch(room);
        // A copy, since Store overwrites the vnum it is compared with.
        const std::string old = room.Vnum.str();
        fields_.Store(room);
        // The callback is optional and is asked only when the vnum really changed; false means the
        // new one was refused.
        if (vnumCommitted_ && room.Vnum.view() != old)
            refused = !vnumCommitted_(state_.CurrentRoom, old);
    }
    // The field shows the room's own vnum again.
    if (refused) {
        fields_.Forget();
        ShowRoomFields();
    }
}

void TMapEd::NewRoom()
{
    if (area_.Rooms.Full())
        return;
    // Stores the text typed for the current room first, so that it becomes a step of its own ahead
    // of the new room.
    SelectRoom(state_.CurrentRoom);
    std::string problem;
    // The qualifier picks the free function; the plain name would find this method. If it yields
    // no valid index, the next line leaves no room current.
    const int i = tirnel::NewRoom(area_, state_, &problem);
    SelectRoom(i);
    if (!problem.empty())
        context_.dialogs.ShowMessage(MessageKind::Warning, problem);
}

void TMapEd::DeleteRoom()
{
    // The selection is dropped even when the question is answered with no; the current room then
    // stays.
    state_.SelectedRoom = 0;
    if (!ValidRoom(state_.CurrentRoom)) {
        Repaint();
        return;
    }
    const int i = state_.CurrentRoom;
    // A room other records name is asked about with them, and they go with it in one step.
    const std::string named = DeleteQuestion(area_, VnumKind::Room, i);
    const QString question =
        named.empty() ? QStringLiteral("Do you really want to delete this room ?") : QString::fromStdString(named);
    if (context_.dialogs.Ask(Question::YesNo, question)) {
        fields_.Forget();  // the room goes; nothing of it is committed
        {
            // One change spans both calls. The references go first, while index i still means the
            // room being deleted.
            Change edit(area_, "delete room " + area_.Rooms[i].Vnum.str());
            if (!named.empty())
                RemoveReferences(area_, VnumKind::Room, i);
            tirnel::DeleteRoom(area_, state_, i, context_.status);
        }
        // The first room becomes current, or none if the last one was deleted. As the fields were
        // forgotten, this call cannot store the old text into a room that now stands at the
        // deleted one's index.
        SelectRoom(1);
    }
    Repaint();
}

void TMapEd::RaiseRoom()
{
    if (tirnel::RaiseRoom(area_, state_))
        Repaint();
}

void TMapEd::LowerRoom()
{
    if (tirnel::LowerRoom(area_, state_))
        Repaint();
}

void TMapEd::ConnectTo()
{
    if (state_.SelectedRoom == 0)
        return;
    state_.ConnectMode = true;
    // The source is kept apart from the selection, because the press on the target room clears
    // SelectedRoom before picClick runs.
    state_.ConnectSource = state_.SelectedRoom;
    pic->setCursor(Qt::CrossCursor);
}

void TMapEd::GoThroughExit(int d)
{
    if (!ValidRoom(state_.CurrentRoom))
        return;
    const TRoomRec& room = area_.Rooms[state_.CurrentRoom];
    // Without an exit nothing happens. An exit that is not linked to a room passes 0, which stores
    // the fields and leaves no room current.
    if (room.ExitPresent[d])
        ShowRoom(room.ExitLinked[d] ? room.ExitTarget[d] : 0);
}

void TMapEd::FlagsClick()
{
    if (!ValidRoom(state_.CurrentRoom) || !context_.flags)
        return;
    TRoomRec& room = area_.Rooms[state_.CurrentRoom];
    const std::string result = context_.flags->PickFlags(context_.tables.RoomFlags, context_.tables.RoomFlags.Count(),
                                                         room.RoomFlags.view(), QStringLiteral("Room Flags"));
    // Put into the room's own bounded type before comparing, so that both sides obey the same
    // length limit. Equal flags open no change.
    const BoundedText<20> flags(result);
    if (!(flags == room.RoomFlags)) {
        Change edit(area_, "flags of room " + room.Vnum.str());
        edit.Touch(room);
        room.RoomFlags = flags;
    }
}

void TMapEd::BDoorsClick()
{
    if (!ValidRoom(state_.CurrentRoom))
        return;
    emit ExitsRequested();
    // The exits may have been edited meanwhile, so the room is selected again to refresh the
    // direction buttons.
    SelectRoom(state_.CurrentRoom);
}

// --- the drawing area ---

void TMapEd::picMouseDown(int x, int y)
{
    state_.ButtonDown = true;
    // Click brings no position, so picClick works from the place of the press.
    state_.PressX = x;
    state_.PressY = y;
    clickAfterDrag_ = false;
    // A press inside the selected room keeps it selected, ready to be dragged. A press elsewhere
    // clears the selection, and picMouseMove then does nothing until the next press.
    if (state_.SelectedRoom == 0 || PressInSelected(area_, state_, x, y))
        return;
    state_.SelectedRoom = 0;
    Repaint();
}

void TMapEd::picMouseMove(int x, int y)
{
    if (!state_.ButtonDown || state_.SelectedRoom == 0)
        return;
    if (DragRoom(area_, state_, x, y))
        Repaint();
}

void TMapEd::picMouseUp(int, int)
{
    state_.ButtonDown = false;
    if (!state_.Dragged)
        return;
    if (state_.SelectedRoom != 0) {
        EndRoomDrag(area_, state_);
        // A dropped room may have changed the map's extent, and the bars' ranges with it.
        SetupScrollBars();
        // The view stays where the bars are instead of jumping back to the top left.
        area_.Bounds.OriginX = -Hscroll->value();
        area_.Bounds.OriginY = -Vscroll->value();
    }
    Repaint();
    state_.Dragged = false;
    // The click that follows the release belongs to the drag: the room stays selected.
    clickAfterDrag_ = true;
}

void TMapEd::picClick()
{
    // Ends the cross cursor of ConnectTo whatever was clicked: each path below also leaves connect
    // mode.
    pic->unsetCursor();
    if (clickAfterDrag_) {
        clickAfterDrag_ = false;
        state_.ConnectMode = false;
        return;
    }
    const int h = ClickHit(area_, state_, state_.PressX, state_.PressY);
    // A click beside the rooms clears the selection and moves the cursor, but the current room and
    // its fields stay.
    if (h == 0) {
        state_.ConnectMode = false;
        SetRoomMenu(false);
        state_.SelectedRoom = 0;
        SnapCursor(area_, state_, state_.PressX, state_.PressY);
        Repaint();
        return;
    }
    // In connect mode the click joins the remembered source to the clicked room, which then
    // becomes the current one.
    if (state_.ConnectMode) {
        state_.ConnectMode = false;
        ConnectRooms(area_, state_.ConnectSource, h);
    }
    state_.SelectedRoom = h;
    SelectRoom(h);
    SetRoomMenu(true);
}

void TMapEd::HscrollChange(int position)
{
    if (scrollGuard_)
        return;
    // The origin is the bar's position negated: a bar at 120 puts the map's origin at -120.
    area_.Bounds.OriginX = -position;
    Repaint();
}

void TMapEd::VscrollChange(int position)
{
    if (scrollGuard_)
        return;
    area_.Bounds.OriginY = -position;
    Repaint();
}

// Computes the bars' ranges for the present map, zoom and view size. It does not write the origin,
// so callers follow it with PlaceScrollBars or, after a drag, take the origin from the bars.
void TMapEd::SetupScrollBars()
{
    ScrollBarRange h{Hscroll->minimum(), Hscroll->maximum(), Hscroll->value(), Hscroll->pageStep(),
                     Hscroll->singleStep()};
    ScrollBarRange v{Vscroll->minimum(), Vscroll->maximum(), Vscroll->value(), Vscroll->pageStep(),
                     Vscroll->singleStep()};
    MapBounds& b = area_.Bounds;
    b.MapWidth = b.MapMaxX - b.MapMinX;
    b.MapHeight = b.MapMaxY - b.MapMinY;
    SetupZoomedScrollRanges(area_, state_, pic->width(), pic->height(), h, v);
    // Setting ranges and values makes the bars emit valueChanged, which would overwrite the origin
    // and repaint halfway through.
    scrollGuard_ = true;
    for (const auto& [bar, r] : {std::pair{Hscroll, h}, {Vscroll, v}}) {
        // The range goes first because setValue clamps to it.
        bar->setRange(r.Minimum, r.Maximum);
        bar->setValue(r.Position);
        bar->setPageStep(r.LargeChange);
        bar->setSingleStep(r.SmallChange);
    }
    scrollGuard_ = false;
}

void TMapEd::PlaceScrollBars()
{
    scrollGuard_ = true;
    Hscroll->setValue(-area_.Bounds.OriginX);
    Vscroll->setValue(-area_.Bounds.OriginY);
    scrollGuard_ = false;
    // The bars may have clamped the values, and the origin takes over what they accepted. With a
    // range that starts at 0, an origin of 30 asks for -30, gets 0 and becomes 0.
    area_.Bounds.OriginX = -Hscroll->value();
    area_.Bounds.OriginY = -Vscroll->value();
}

// --- the window ---

void TMapEd::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A spontaneous event comes from the window system, as when a minimised window is restored;
    // the room and the scroll position are then kept.
    if (!event->spontaneous())
        FormShow();
}

void TMapEd::AreaReplaced()
{
    // The fields held a room of the old area: nothing of them is committed.
    fields_.Forget();
    // Cleared before SelectRoom runs, as the old index may be valid in the new area too and the
    // fields would be stored there.
    state_.CurrentRoom = 0;
    if (isVisible())
        FormShow();
    else
        SelectRoom(0);
}

void TMapEd::FormShow()
{
    // An area opened without the map has its rooms laid out when the map first shows them.
    PlaceRooms(area_);
    state_.CursorX = 0;
    state_.CursorY = 0;
    // The zoom must be known before the room's square and the origin are worked out from it.
    state_.Zoom = ZoomOfArea(state_, std::string(area_.AreaPath.view()));
    // Selects the first room, or none in an empty area, and with it the level to show.
    SelectRoom(1);
    // The map's top left in view, unless the current room would be out of it: then the room in
    // the middle of the view.
    HomeOrigin(area_, state_);
    if (ValidRoom(state_.CurrentRoom)) {
        const RoomBox b = Box(area_, state_, state_.CurrentRoom);
        if (!pic->rect().contains(QRect(QPoint(b[0][0], b[0][1]), QPoint(b[2][0], b[2][1]))))
            CentreOnRoom(area_, state_, state_.CurrentRoom, pic->width(), pic->height());
    }
    SetupScrollBars();
    PlaceScrollBars();
    Repaint();
}

void TMapEd::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    // Minimising the window also hides it, but must not deselect the room or hide the description.
    if (event->spontaneous())
        return;
    // Selecting no room stores what was typed, so nothing is lost when the window is closed. An
    // area that is terminating is left alone.
    if (!area_.Terminating)
        SelectRoom(0);
    if (description_)
        description_->hide();
    emit MapHidden();
}

void TMapEd::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    LayOut();
}

void TMapEd::LayOut()
{
    const QWidget* client = centralWidget();
    const int w = client->width(), h = client->height();
    // Taken before the view gets its new size, for the shift worked out below.
    const QPoint middle = pic->rect().center();
    // The margins leave room for the frame and the bars. A client of 576 by 376 gives a view of
    // 539 by 262 that ends at x 549, with the vertical bar starting at 554. A very small window
    // still gets 20 pixels a side.
    pic->setGeometry(10, 85, std::max(20, w - 37), std::max(20, h - 114));
    if (isVisible()) {
        // What stood in the middle of the map stays there: a window made larger or smaller, or
        // placed by the window manager after it was shown, keeps the room the builder looked at.
        const QPoint moved = pic->rect().center() - middle;
        // A view widened from 539 to 639 pixels has its centre 50 further right, so the origin
        // moves 50 with it.
        area_.Bounds.OriginX += moved.x();
        area_.Bounds.OriginY += moved.y();
    }
    Hscroll->setGeometry(10, h - 24, pic->width(), 16);
    Vscroll->setGeometry(w - 22, 85, 16, pic->height());
    Fields->SetHeaderRight(pic->x() + pic->width());
    // The frame is painted by the client outside the view, so it has to be redrawn when the view
    // changes size.
    centralWidget()->update();
    // The bars' pages are the view: a new size gives them new ranges.
    if (isVisible()) {
        SetupScrollBars();
        PlaceScrollBars();
    }
}

bool TMapEd::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // The filter sees the events of the whole application, so all but key events for widgets in
    // this window are passed on. isWidgetType is tested before the cast that depends on it.
    if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != this)
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if (type == QEvent::ShortcutOverride) {
        // In a text field Ctrl+A and Ctrl+C select and copy, as everywhere; elsewhere in the
        // window they are the menu's new room and connect.
        const bool textField = qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched) ||
                               qobject_cast<QAbstractSpinBox*>(watched);
        // Returning true stops the focused widget from claiming the key, so that the menu's
        // shortcut gets it.
        return !textField && ctrl && (key->key() == Qt::Key_A || key->key() == Qt::Key_C);
    }
    // A key handled here does not reach the focused widget, and that holds for text fields too:
    // Page Up with a room selected raises the room, and Ctrl+Left takes an exit instead of moving
    // by a word.
    return KeyPressed(key->key(), ctrl);
}

bool TMapEd::KeyPressed(int key, bool ctrl)
{
    int direction = -1;
    switch (key) {
    case Qt::Key_PageUp:
        if (!ctrl) {
            // With nothing selected the key goes on to the focused widget.
            if (state_.SelectedRoom == 0)
                return false;
            RaiseRoom();
            return true;
        }
        // The numbers index the room's exit arrays: 0 to 3 for the arrows clockwise from up, 4 and
        // 5 for Page Up and Page Down.
        direction = 4;
        break;
    case Qt::Key_PageDown:
        if (!ctrl) {
            if (state_.SelectedRoom == 0)
                return false;
            LowerRoom();
            return true;
        }
        direction = 5;
        break;
    case Qt::Key_Up: direction = 0; break;
    case Qt::Key_Right: direction = 1; break;
    case Qt::Key_Down: direction = 2; break;
    case Qt::Key_Left: direction = 3; break;
    default: return false;
    }
    // Arrow keys without Ctrl stay with the focused widget, for moving in a text or a list.
    if (!ctrl)
        return false;
    GoThroughExit(direction);
    // The key counts as used even if there is no current room or no exit that way.
    return true;
}

}  // namespace tirnel
