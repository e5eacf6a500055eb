/*
 * Edits the exits of the current room in a modal dialog, one direction at a time. Choosing a
 * direction leads to ShowExit, which first stores the fields into the exit shown until then and
 * only afterwards loads the next one. ShownExit ties the fields to an exit slot, 0 or -1 meaning
 * none, and ExitGuard keeps the signals raised by loading from acting like the user's clicks.
 * Storing, adding and deleting share one session key, so their changes merge until CloseMerge runs
 * at Ok or at the next showing.
 */
#include "map/doorform.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <initializer_list>

#include "edit/exit_ops.h"
#include "document/document.h"
#include "mapcore/map_state.h"
#include "model/area_model.h"
#include "model/text_ops.h"
#include "platform/placed_controls.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"

namespace tirnel {

namespace {

constexpr int DoorKinds = 5;
// What one showing of the dialog changes merges into one step: one Undo takes back one Ok.
constexpr const char* SessionKey = "doors";
// Below the "room to vnum:" field (112 to 136).
constexpr int MemoTop = 142;

// The door kind list: the entry whose index is the number in Locks, "open" for a text that is no
// number, none for a number outside the list.
FieldControl DoorKindField(QComboBox& combo)
{
    QComboBox* c = &combo;
    return {
        [c](std::string_view text) {
            // The number is the index itself: "3" shows nopass, while "5" is past the last entry
            // and gives -1, an empty choice.
            const int n = IsNumber(text) ? ParseNumber(text) : 0;
            c->setCurrentIndex(n >= 0 && n < DoorKinds ? n : -1);
        },
        [c] { return std::to_string(c->currentIndex()); },
        [c] { c->setCurrentIndex(0); },
    };
}

// The reset buttons: "0" none, "1" closed, "2" locked. Another value leaves the buttons as they
// were; untouched, they store nothing, so the value stays.
FieldControl DoorResetField(QRadioButton& none, QRadioButton& closed, QRadioButton& locked)
{
    // The array index equals the stored number, so "2" checks locked. The lambdas copy the array
    // of pointers, as the local one is gone once this function returns.
    QRadioButton* b[3] = {&none, &closed, &locked};
    return {
        [b](std::string_view text) {
            if (text == "0" || text == "1" || text == "2")
                b[text[0] - '0']->setChecked(true);
        },
        [b] { return std::string(b[2]->isChecked() ? "2" : b[1]->isChecked() ? "1" : "0"); },
        [b] { b[0]->setChecked(true); },
    };
}

QLabel* Label(QWidget* parent, const char* text, int x, int y, int w = 95)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setGeometry(x, y, w, 24);
    return l;
}

QComboBox* Combo(QWidget* parent, const char* name, int x, int y, int w, std::initializer_list<const char*> items)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setGeometry(x, y, w, 24);
    for (const char* item : items)
        combo->addItem(QString::fromLatin1(item));
    return combo;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int x, int y)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, 80, 25);
    // A push button in a QDialog is an auto default one unless told otherwise; switched off here,
    // Enter goes to Ok instead of Add or Delete.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TDoorForm::TDoorForm(WindowContext& context) : QDialog(nullptr), context_(context), area_(context.area)
{
    setObjectName(QStringLiteral("DoorForm"));
    setWindowTitle(QStringLiteral("Doors"));
    setModal(true);

    Label(this, "direction:", 10, 10, 70);
    direction = Combo(this, "direction", 85, 10, 110, {"north", "east", "south", "west", "up", "down"});
    BAdd = Button(this, "BAdd", "Add", 215, 10);
    BDelete = Button(this, "BDelete", "Delete", 305, 10);
    BOk = Button(this, "BOk", "&Ok", 430, 10);
    BOk->setDefault(true);
    BOk->setAutoDefault(true);

    GroupProperties = new QGroupBox(QStringLiteral("Properties"), this);
    GroupProperties->setObjectName(QStringLiteral("GroupProperties"));
    GroupProperties->setGeometry(10, 45, 481, 210);
    QWidget* g = GroupProperties;
    Label(g, "keyphrase:", 10, 22);
    keyphrase = placed::Edit(g, "keyphrase", 110, 22, 351);
    Label(g, "doorstate:", 10, 52);
    // The order of the entries is the number stored in Locks, and their count must agree with
    // DoorKinds.
    doorstate = Combo(g, "doorstate", 110, 52, 150, {"open", "closed", "pickproof", "nopass", "no pass and pick"});
    Label(g, "key vnum:", 10, 82);
    keyVnum = placed::Edit(g, "keyVnum", 110, 82, 100);
    Label(g, "room to vnum:", 10, 112);
    roomToVnum = placed::Edit(g, "roomToVnum", 110, 112, 100);
    Label(g, "description:", 10, MemoTop);
    description = new QPlainTextEdit(g);
    description->setObjectName(QStringLiteral("description"));
    description->setLineWrapMode(QPlainTextEdit::NoWrap);
    description->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    description->setGeometry(110, MemoTop, 351, 60);

    GroupReset = new QGroupBox(QStringLiteral("reset"), g);
    GroupReset->setObjectName(QStringLiteral("GroupReset"));
    GroupReset->setGeometry(290, 48, 171, 78);
    rNone = new QRadioButton(QStringLiteral("none"), GroupReset);
    rClosed = new QRadioButton(QStringLiteral("closed"), GroupReset);
    rLocked = new QRadioButton(QStringLiteral("locked"), GroupReset);
    int y = 17;
    for (auto [b, name] : {std::pair{rNone, "rNone"}, {rClosed, "rClosed"}, {rLocked, "rLocked"}}) {
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(10, y, 150, 19);
        y += 19;
    }

    // Tab goes as the fields stand: the door's reset beside its kind, before the key and the memo.
    for (auto [from, to] : {std::pair<QWidget*, QWidget*>{doorstate, rNone}, {rNone, rClosed}, {rClosed, rLocked},
                            {rLocked, keyVnum}, {keyVnum, roomToVnum}, {roomToVnum, description}})
        setTabOrder(from, to);

    fields_.Bind(LineEditField(*keyphrase), &TExitRec::Keywords);
    // The names cross here: the doorstate list is bound to Locks, and the reset buttons further
    // down to DoorState.
    fields_.Bind(DoorKindField(*doorstate), &TExitRec::Locks);
    fields_.Bind(LineEditField(*keyVnum), &TExitRec::KeyVnum);
    fields_.Bind(LineEditField(*roomToVnum), &TExitRec::ToVnum);
    fields_.Bind(MemoField(*description), &TExitRec::Description);
    fields_.Bind(DoorResetField(*rNone, *rClosed, *rLocked), &TExitRec::DoorState);

    // The signal also comes when code sets the index, as ShowExit does; without the guard it would
    // enter ShowExit a second time.
    connect(direction, &QComboBox::currentIndexChanged, this, [this](int d) {
        if (!ExitGuard)
            ShowExit(d);
    });
    // Choosing "open" by hand takes the reset back to none. During loading the guard skips this,
    // or an exit's own reset could be overwritten by the order in which its fields arrive.
    connect(doorstate, &QComboBox::currentIndexChanged, this, [this] {
        if (!ExitGuard && doorstate->currentIndex() == 0)
            rNone->setChecked(true);
        FollowDoorKind();
    });
    connect(BAdd, &QPushButton::clicked, this, &TDoorForm::BAddClick);
    connect(BDelete, &QPushButton::clicked, this, &TDoorForm::BDeleteClick);
    connect(BOk, &QPushButton::clicked, this, &TDoorForm::BOkClick);

    resize(523, 283);
    CentreOnScreen(*this);
    description->clear();
    ShowExit(0);
}

int TDoorForm::Room() const
{
    // Rooms count from 1, so 0 is free to mean "no room"; callers test for it before they index
    // Rooms.
    const int i = context_.map ? context_.map->CurrentRoom : 0;
    return i >= 1 && i <= area_.Rooms.Count() ? i : 0;
}

void TDoorForm::FollowDoorKind()
{
    const int kind = doorstate->currentIndex();
    GroupReset->setEnabled(kind >= 1 && kind < DoorKinds);
}

void TDoorForm::StoreExit()
{
    // The tests run left to right: the room is known to be valid before its exit count is read.
    const int room = Room();
    if (ShownExit < 1 || room == 0 || ShownExit > area_.Rooms[room].ExitCount())
        return;
    // The change lives until the function returns, so the relinking below falls into the same step
    // as the fields.
    Change edit(area_, StepLabel(room), SessionKey);
    edit.Touch(area_.Rooms[room]);
    TExitRec& exit = area_.Rooms[room].Exit(ShownExit);
    fields_.Store(exit);
    if (exit.Direction >= 0 && exit.Direction < 6)
        RelinkDirection(area_, room, exit.Direction);
}

void TDoorForm::ShowExit(int d)
{
    if (d < 0 || d >= 6)
        d = 0;
    ExitGuard = true;
    // Must come before ShownExit moves on: the fields still hold the previous exit and would
    // otherwise be written into the new one.
    StoreExit();
    direction->setCurrentIndex(d);
    const int room = Room();
    int found = 0;
    if (room != 0)
        for (int slot = 1; slot <= area_.Rooms[room].ExitCount(); ++slot)
            if (area_.Rooms[room].Exit(slot).Direction == d)
                found = slot;
    if (found != 0) {
        BAdd->hide();
        BDelete->show();
        GroupProperties->show();
        ShownExit = found;
        fields_.Show(area_.Rooms[room].Exit(found));
    } else {
        BAdd->show();
        BDelete->hide();
        GroupProperties->hide();
        // From here StoreExit returns at once, so the emptied controls below cannot reach any
        // exit.
        ShownExit = 0;
        fields_.Forget();
        rNone->setChecked(true);
        keyphrase->clear();
        keyVnum->clear();
        roomToVnum->clear();
        description->clear();
        doorstate->setCurrentIndex(0);
    }
    // Called outright, because the list sends no signal when the new exit has the same kind as the
    // last.
    FollowDoorKind();
    ExitGuard = false;
}

void TDoorForm::BAddClick()
{
    const int room = Room();
    if (room == 0)
        return;
    // Declared outside the block so that the change is finished before the new exit is shown. A
    // slot of 0 means nothing was added, and the dialog stays as it is.
    int slot = 0;
    {
        Change edit(area_, StepLabel(room), SessionKey);
        slot = AddExit(area_, room, direction->currentIndex());
    }
    if (slot == 0)
        return;
    ExitGuard = true;
    GroupProperties->show();
    BAdd->hide();
    ShownExit = slot;
    fields_.Show(area_.Rooms[room].Exit(slot));
    FollowDoorKind();
    ExitGuard = false;
}

void TDoorForm::BDeleteClick()
{
    const int room = Room();
    if (ShownExit < 1 || ShownExit > 6 || room == 0)
        return;
    // The slot is kept aside because ShownExit is given up before the deletion. ShowExit below
    // begins with StoreExit, which would otherwise write the deleted exit's fields into whatever
    // stands in that slot afterwards.
    const int slot = ShownExit;
    ShownExit = -1;  // the dialog's fields go nowhere
    fields_.Forget();
    {
        Change edit(area_, StepLabel(room), SessionKey);
        DeleteExit(area_, room, slot);
    }
    ShowExit(0);
}

void TDoorForm::BOkClick()
{
    // Stores first, while ShownExit still names the exit, and closes the merge last, so that this
    // final change belongs to the step being closed.
    StoreExit();
    ShownExit = 0;
    fields_.Forget();
    CloseMerge(area_);
    accept();
}

// QDialog comes here for Escape and for the window's close button. The dialog still ends through
// accept, so its result is Accepted in these cases too.
void TDoorForm::reject()
{
    // Closing the dialog any other way keeps what it shows, as Ok does.
    BOkClick();
}

std::string TDoorForm::StepLabel(int room) const { return "doors of room " + area_.Rooms[room].Vnum.str(); }

void TDoorForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A new showing starts a step of its own, whatever the last one was.
    CloseMerge(area_);
}

void TDoorForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The arrangement is given for the window's outer size: the client area and a usual frame.
    const int w = width() + 8, h = height() + 27;
    // At the first size, 523 by 283, w is 531 and h is 310, which gives the group 481 by 210 and
    // the memo 351 by 60, just as the constructor placed them. Below the limits a size is left
    // alone, so none turns negative.
    if (w > 200)
        GroupProperties->resize(w - 50, GroupProperties->height());
    if (h > 150)
        GroupProperties->resize(GroupProperties->width(), h - 100);
    const int mw = GroupProperties->width() - 130, mh = GroupProperties->height() - MemoTop - 8;
    if (mw > 10)
        description->resize(mw, description->height());
    if (mh > 10)
        description->resize(description->width(), mh);
}

}  // namespace tirnel
