/*
 * Edits the extra descriptions of the map's current room one at a time, with a ListProtocol tying
 * the keyword and text fields to the entry shown. The map can make another room current while the
 * protocol still owns the earlier one, so the handlers compare Room() with Owned() before they
 * act. Scrolling ends in SelectExtra, while adding and deleting hand the protocol a function that
 * changes the area by room number. Ok and the close box both close the protocol before the dialog
 * ends.
 */
#include "map/rextraform.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "edit/exit_ops.h"
#include "mapcore/map_state.h"
#include "model/area_model.h"
#include "platform/dialogs.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"

namespace tirnel {

namespace {

QLabel* Label(QWidget* parent, const QString& text, int x, int y, int w)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 24);
    return l;
}

// QDialog makes its push buttons auto-default, so Enter would press whichever of them has the
// focus. That is turned off here, and the constructor turns it on again for Ok alone.
QPushButton* Button(QWidget* parent, const char* name, const char* caption, int x)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, 8, 80, 25);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TRExtraForm::TRExtraForm(WindowContext& context)
    : QDialog(nullptr), context_(context), area_(context.area),
      protocol_(context.area, &TRoomRec::Extras,
                [](const TRoomRec& room) { return "extra description of room " + room.Vnum.str(); })
{
    setObjectName(QStringLiteral("RExtraForm"));
    setWindowTitle(QStringLiteral("Extra descriptions"));
    setModal(true);

    LBactextra = Label(this, QStringLiteral("0"), 10, 8, 30);
    LBactextra->setObjectName(QStringLiteral("LBactextra"));
    LBactextra->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label(this, QStringLiteral("of"), 46, 8, 20);
    maxextra = Label(this, QStringLiteral("0"), 70, 8, 30);
    maxextra->setObjectName(QStringLiteral("maxextra"));
    BDelete = Button(this, "BDelete", "&Delete", 232);
    BAdd = Button(this, "BAdd", "&Add", 318);
    BOk = Button(this, "BOk", "&Ok", 412);
    BOk->setDefault(true);
    BOk->setAutoDefault(true);

    Label(this, QStringLiteral("keyword:"), 10, 40, 65);
    keyword = new QLineEdit(this);
    keyword->setObjectName(QStringLiteral("keyword"));
    keyword->setGeometry(80, 40, 402, 24);
    Label(this, QStringLiteral("text:"), 10, 72, 65);
    extratext = new QPlainTextEdit(this);
    extratext->setObjectName(QStringLiteral("extratext"));
    extratext->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    extratext->setLineWrapMode(QPlainTextEdit::NoWrap);
    extratext->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    extratext->setGeometry(80, 72, 402, 157);
    Hscroll = new QScrollBar(Qt::Horizontal, this);
    Hscroll->setObjectName(QStringLiteral("Hscroll"));
    Hscroll->setGeometry(80, 255, 402, 17);

    protocol_.Fields().Bind(LineEditField(*keyword), &TExtraDesc::Keywords);
    protocol_.Fields().Bind(MemoField(*extratext), &TExtraDesc::Text);
    protocol_.EnableWhileShown({keyword, extratext, BDelete});
    protocol_.AttachCounter(*LBactextra, *maxextra);
    // The bar's moves come back through HscrollChange to SelectExtra, so scrolling also takes care
    // of a changed current room.
    protocol_.AttachScrollBar(*Hscroll, [this](int position) { HscrollChange(position); });

    connect(BAdd, &QPushButton::clicked, this, &TRExtraForm::BAddClick);
    connect(BDelete, &QPushButton::clicked, this, &TRExtraForm::BDeleteClick);
    connect(BOk, &QPushButton::clicked, this, &TRExtraForm::BOkClick);

    extratext->clear();
    BDelete->setEnabled(false);
    Hscroll->setPageStep(5);
    // Entries count from 1; 0 means that none is shown and is no place on the bar.
    Hscroll->setMinimum(1);
    resize(504, 284);
    CentreOnScreen(*this);
}

// Rooms are numbered from 1, so 0, a number past the table's end and a missing map all give null.
// The handlers ask anew each time instead of keeping the pointer.
TRoomRec* TRExtraForm::Room() const
{
    const int i = context_.map ? context_.map->CurrentRoom : 0;
    return i >= 1 && i <= area_.Rooms.Count() ? &area_.Rooms[i] : nullptr;
}

void TRExtraForm::SelectExtra(int k)
{
    // The shown entry goes into the room it belongs to, also when another room is current now.
    TRoomRec* room = Room();
    // Opening happens only when the owner differs; scrolling within one room goes straight to
    // Select.
    if (room != protocol_.Owned()) {
        if (room)
            protocol_.Open(*room);
        else
            protocol_.Close();
    }
    protocol_.Select(k);
}

void TRExtraForm::HscrollChange(int position) { SelectExtra(position); }

void TRExtraForm::BAddClick()
{
    TRoomRec* room = Room();
    if (!room)
        return;
    // Add belongs to the room that is current now, so a dialog still holding another room switches
    // over first.
    if (room != protocol_.Owned())
        protocol_.Open(*room);
    // Room() was not null, which proves that context_.map is set. The number is captured because
    // AddRoomExtra finds the room by its place in the table.
    const int i = context_.map->CurrentRoom;
    protocol_.Add([i](AreaModel& area, TRoomRec&) { return AddRoomExtra(area, i); });
}

void TRExtraForm::BDeleteClick()
{
    TRoomRec* room = Room();
    // Unlike Add, this does not switch rooms: the entry on view would belong to another room than
    // the one deleted from.
    if (!room || room != protocol_.Owned())
        return;
    const int i = context_.map->CurrentRoom;
    protocol_.DeleteShown(context_.dialogs, QStringLiteral("Do you really want to delete this extra description ?"),
                          [i](AreaModel& area, TRoomRec&, int k) { DeleteRoomExtra(area, i, k); });
}

void TRExtraForm::BOkClick()
{
    protocol_.Close();
    accept();
}

void TRExtraForm::reject()
{
    // The close box commits the shown entry into its room, as Ok does.
    protocol_.Close();
    // Escape arrives here too, and the dialog's result is Accepted in either case.
    accept();
}

// The offsets reproduce the constructor's layout at its own size. For 504 by 284, w is 512 and h
// is 311: the fields become 402 wide, Ok stands at 412, the text is 157 high and the bar lies at
// 255.
void TRExtraForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The arrangement is given for the window's outer size: the client area and a usual frame.
    const int w = width() + 8, h = height() + 27;
    if (w > 200) {
        for (QWidget* c : std::initializer_list<QWidget*>{keyword, extratext, Hscroll})
            c->resize(w - 110, c->height());
        BOk->move(w - 100, BOk->y());
    }
    if (h > 150) {
        extratext->resize(extratext->width(), h - 154);
        Hscroll->move(Hscroll->x(), h - 56);
    }
}

}  // namespace tirnel
