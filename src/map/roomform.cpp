/*
 * Shows and edits what a room holds beyond the fields above the map: area number, clan, place,
 * randomised exits and X lines, with the kept lines for reading only. Area number, clan and X
 * lines go through a FieldBinder handed in by the caller, while the place and the randomised exits
 * are written to the area as soon as a spin box reports a value. ShowRoom fills the unbound
 * controls, and the area listener calls it again after changes to rooms or reset lines. While it
 * fills them, guard_ keeps the spin box handlers from storing the values back.
 */
#include "map/roomform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "edit/reset_ops.h"
#include "edit/room_values.h"
#include "model/area_model.h"
#include "platform/convert.h"
#include "platform/dialogs.h"
#include "mapcore/map_state.h"
#include "platform/history_actions.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"

namespace tirnel {

namespace {

// Far enough for any area a builder lays out, near enough that the map's arithmetic stays exact.
constexpr int PositionLimit = 1000000;

// A new QSpinBox accepts only 0 to 99 and clamps the rest, so the range has to be widened before a
// room's position is put in.
QSpinBox* Number(QWidget* parent, const char* name, int step)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(-PositionLimit, PositionLimit);
    box->setSingleStep(step);
    // A number counts once it is typed whole (Enter or leaving the field) or stepped.
    box->setKeyboardTracking(false);
    box->setMinimumWidth(90);
    return box;
}

// The height is fixed at the given number of text rows plus 12 pixels for frame and margins: with
// a line spacing of 16, four lines make 76. Longer text scrolls, and without wrapping each row on
// screen is one line of the text.
QPlainTextEdit* Memo(QWidget* parent, const char* name, int lines)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * lines + 12);
    return memo;
}

// The three functions fill, read and clear the memo. They hold a bare pointer to it, so the memo
// must outlive the binder that uses them.
FieldControl XLinesField(QPlainTextEdit& memo)
{
    QPlainTextEdit* m = &memo;
    return {
        [m](std::string_view text) { m->setPlainText(MemoFromModel(text)); },
        [m] { return MemoToModel(m->toPlainText()); },
        [m] { m->clear(); },
    };
}

}  // namespace

TRoomForm::TRoomForm(WindowContext& context) : QWidget(nullptr, Qt::Window), context_(context)
{
    setObjectName(QStringLiteral("RoomForm"));
    setWindowTitle(QStringLiteral("Room"));
    new HistoryActions(*this, context_);

    lbRoom = new QLabel(this);
    lbRoom->setObjectName(QStringLiteral("lbRoom"));
    AreaNumber = new QLineEdit(this);
    AreaNumber->setObjectName(QStringLiteral("AreaNumber"));
    AreaNumber->setToolTip(QStringLiteral("The first value of the room line; a stock server reads and ignores it"));
    Clan = new QLineEdit(this);
    Clan->setObjectName(QStringLiteral("Clan"));
    Clan->setToolTip(QStringLiteral("Only members of the clan may enter; a stock Rom 2.4 server knows the clans "
                                    "loner and rom"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Area number:"), this), 0, 0);
    fields->addWidget(AreaNumber, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Clan:"), this), 1, 0);
    fields->addWidget(Clan, 1, 1);

    auto* place = new QGroupBox(QStringLiteral("Place on the map"), this);
    PosX = Number(place, "PosX", 10);
    PosY = Number(place, "PosY", 10);
    PosZ = Number(place, "PosZ", 20);
    PosY->setToolTip(QStringLiteral("Grows to the south"));
    PosZ->setToolTip(QStringLiteral("Grows upwards; the map raises and lowers a room by 20"));
    lbCell = new QLabel(place);
    lbCell->setObjectName(QStringLiteral("lbCell"));
    lbCell->setWordWrap(true);
    auto* numbers = new QHBoxLayout;
    // The first element spells out std::pair so that the list's type can be deduced; the other two
    // braces convert to it.
    for (const auto& [label, box] : {std::pair{"X:", PosX}, {"Y:", PosY}, {"Level:", PosZ}}) {
        auto* l = new QLabel(QLatin1String(label), place);
        l->setBuddy(box);
        numbers->addWidget(l);
        numbers->addWidget(box);
    }
    numbers->addStretch(1);
    auto* placeLayout = new QVBoxLayout(place);
    placeLayout->addLayout(numbers);
    placeLayout->addWidget(lbCell);

    Shuffle = new QSpinBox(this);
    Shuffle->setObjectName(QStringLiteral("Shuffle"));
    Shuffle->setRange(0, DirectionCount);
    // Qt shows this text in place of the minimum, so 0 reads as "none" as long as the range starts
    // there.
    Shuffle->setSpecialValueText(QStringLiteral("none"));
    Shuffle->setKeyboardTracking(false);
    Shuffle->setToolTip(QStringLiteral("The room's first exits (north, east, south, west, up, down) that change "
                                       "places at each reset: the reset line R"));
    auto* shuffleRow = new QHBoxLayout;
    shuffleRow->addWidget(new QLabel(QStringLiteral("Randomised exits:"), this));
    shuffleRow->addWidget(Shuffle);
    shuffleRow->addStretch(1);
    lbShuffle = new QLabel(this);
    lbShuffle->setObjectName(QStringLiteral("lbShuffle"));
    lbShuffle->setWordWrap(true);
    lbShuffle->hide();

    XLines = Memo(this, "XLines", 4);
    XLines->setToolTip(QStringLiteral("One X line a line: its text and five values"));
    lbXLines = new QLabel(this);
    lbXLines->setObjectName(QStringLiteral("lbXLines"));
    // Parsing here serves only the count of lines beyond the limit; the parsed lines are dropped.
    // The signal also comes when the binder fills the memo, so the warning follows the room shown
    // as well as the typing.
    connect(XLines, &QPlainTextEdit::textChanged, this, [this] {
        int beyond = 0;
        XLinesFrom(MemoToModel(XLines->toPlainText()), &beyond);
        lbXLines->setText(beyond == 0 ? QString()
                                      : QStringLiteral("A room holds %1 X lines: the lines after them are not kept.")
                                            .arg(MaxListEntries));
        lbXLines->setVisible(beyond > 0);
    });
    KeptLines = Memo(this, "KeptLines", 3);
    KeptLines->setReadOnly(true);
    KeptLines->setToolTip(QStringLiteral("Written back as they are; the Rom 2.4 form leaves them out"));

    BOk = new QPushButton(QStringLiteral("&Ok"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setAutoDefault(false);
    // Ok only hides the window. The object and its listener stay, so the window keeps following
    // the area while out of sight.
    connect(BOk, &QPushButton::clicked, this, &QWidget::hide);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BOk);

    auto* all = new QVBoxLayout(this);
    all->addWidget(lbRoom);
    all->addLayout(fields);
    all->addWidget(place);
    all->addLayout(shuffleRow);
    all->addWidget(lbShuffle);
    all->addWidget(new QLabel(QStringLiteral("X lines:"), this));
    all->addWidget(XLines);
    all->addWidget(lbXLines);
    all->addWidget(new QLabel(QStringLiteral("Lines of another server, kept as they are:"), this));
    all->addWidget(KeptLines);
    all->addLayout(buttons);
    resize(440, sizeHint().height());

    // The three boxes share one handler, as a position is stored whole.
    for (QSpinBox* box : {PosX, PosY, PosZ})
        connect(box, &QSpinBox::valueChanged, this, [this] { PositionTyped(); });
    connect(Shuffle, &QSpinBox::valueChanged, this, &TRoomForm::ShuffleTyped);
    // The place and the randomised exits follow the room, whoever moved it (a drag on the map, an
    // undo); the bound fields are the map's to show.
    listening_ = Listen(context_.area, [this](const AreaChange& change) {
        // A save changes none of the values shown here.
        if (change.How == AreaChange::Cause::Saved)
            return;
        // Reset lines count too, because the randomised exits are kept in the reset table. Without
        // a map the room shown last is shown again, and ShowRoom checks its number against the
        // table as it is now.
        if (change.Everything() || change.Touches(AreaPart::Rooms) || change.Touches(AreaPart::ResetLines))
            ShowRoom(context_.map ? context_.map->CurrentRoom : room_);
    });
    lbXLines->hide();
    ShowRoom(0);
    CentreOnScreen(*this);
}

// Only the fields bound here are read and written by the binder; the spin boxes and KeptLines stay
// with ShowRoom.
void TRoomForm::BindFields(FieldBinder<TRoomData>& fields)
{
    fields.Bind(LineEditField(*AreaNumber), &TRoomData::AreaNumber);
    fields.Bind(LineEditField(*Clan), &TRoomData::Clan);
    fields.BindAs(
        XLinesField(*XLines), [](auto& room) -> auto& { return room.XLines; },
        [](const auto& lines) {
            // XLinesText takes a whole room, so the lines travel in a temporary one that holds
            // nothing else of interest.
            TRoomData room;
            room.XLines = lines;
            return XLinesText(room);
        },
        [](const std::string& text) { return XLinesFrom(text); });
}

// Read-only instead of disabled, so the text can still be selected and copied. The spin boxes are
// switched in ShowRoom.
void TRoomForm::EnableFields(bool enabled)
{
    for (QLineEdit* field : {AreaNumber, Clan})
        field->setReadOnly(!enabled);
    XLines->setReadOnly(!enabled);
}

void TRoomForm::ShowRoom(int room)
{
    const AreaModel& area = context_.area;
    // A number outside 1 to the room count becomes 0, no room: in an area of 40 rooms, 41 shows
    // none. The handlers rely on room_ being 0 or a valid place in the table.
    room_ = room >= 1 && room <= area.Rooms.Count() ? room : 0;
    // setValue emits valueChanged. Going from a room at 10, 20 to one at 50, 60, the boxes hold
    // 50, 20 once X is set, and without the guard PositionTyped would store that mixture into the
    // new room.
    guard_ = true;
    const bool shown = room_ > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{PosX, PosY, PosZ, Shuffle})
        w->setEnabled(shown);
    if (!shown) {
        ShowShuffle(0);
        lbRoom->setText(QStringLiteral("No room"));
        lbCell->clear();
        KeptLines->clear();
        // The early return has to release the guard as well, or later typing would be ignored.
        guard_ = false;
        return;
    }
    const TRoomRec& r = area.Rooms[room_];
    lbRoom->setText(QStringLiteral("#") + FromModel(r.Vnum) + QStringLiteral("  ") + FromModel(r.Name));
    PosX->setValue(r.X);
    PosY->setValue(r.Y);
    PosZ->setValue(r.Z);
    ShowShuffle(RoomShuffle(area, room_));
    QStringList others;
    // Rooms 3001 and 3005 on the same cell give "On this cell too: #3001, #3005", followed by the
    // remark about the map.
    for (const int k : RoomsOnCell(area, room_))
        others << QStringLiteral("#") + FromModel(area.Rooms[k].Vnum);
    lbCell->setText(others.isEmpty() ? QString()
                                     : QStringLiteral("On this cell too: ") + others.join(QStringLiteral(", ")) +
                                           QStringLiteral(" (the map draws one over the other)"));
    const QString kept = MemoFromModel(KeptLinesText(r));
    // Setting the same text again would lose the selection and the scroll position, and this runs
    // after many changes of the area.
    if (KeptLines->toPlainText() != kept)
        KeptLines->setPlainText(kept);
    guard_ = false;
}

// Call it with guard_ set, since both the new range and the new value can emit valueChanged. The
// range comes first, because setValue clamps to it: a stored -2 needs a range that starts at -2.
void TRoomForm::ShowShuffle(int count)
{
    // A stored count a server does not take shows as it is, so that a look changes nothing; a
    // step or a typed number from there stores one it takes.
    Shuffle->setRange(std::min(0, count), std::max(DirectionCount, count));
    // With a minimum below 0 the special text would hide that negative number behind "none", so it
    // is taken away.
    Shuffle->setSpecialValueText(Shuffle->minimum() == 0 ? QStringLiteral("none") : QString());
    Shuffle->setValue(count);
    const QString note = FromModel(ShuffleNote(count));
    lbShuffle->setText(note);
    lbShuffle->setVisible(!note.isEmpty());
}

// Reads all three boxes whichever one changed; the other two still hold the room's stored values
// from ShowRoom.
void TRoomForm::PositionTyped()
{
    if (guard_ || room_ == 0)
        return;
    SetRoomPosition(context_.area, room_, PosX->value(), PosY->value(), PosZ->value());
}

void TRoomForm::ShuffleTyped(int count)
{
    if (guard_ || room_ == 0)
        return;
    // The box's range may have been widened for an odd stored count. Stepping down from 9 gives 8,
    // which is stored as DirectionCount.
    count = std::clamp(count, 0, DirectionCount);
    if (!SetRoomShuffle(context_.area, room_, count)) {
        context_.dialogs.ShowMessage(MessageKind::Warning,
                                     "The reset table is full: room " + context_.area.Rooms[room_].Vnum.str() +
                                         " cannot have randomised exits.");
        // The box already shows the refused number; showing the room again brings back the stored
        // count.
        ShowRoom(room_);
    }
}

}  // namespace tirnel
