#include "map/rextraform.h"

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "edit/exit_ops.h"
#include "document/document.h"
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

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int x)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, 8, 80, 25);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TRExtraForm::TRExtraForm(WindowContext& context) : QDialog(nullptr), context_(context), area_(context.area)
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

    fields_.Bind(LineEditField(*keyword), &TExtraDesc::Keywords);
    fields_.Bind(MemoField(*extratext), &TExtraDesc::Text);

    connect(Hscroll, &QScrollBar::valueChanged, this, &TRExtraForm::HscrollChange);
    connect(BAdd, &QPushButton::clicked, this, &TRExtraForm::BAddClick);
    connect(BDelete, &QPushButton::clicked, this, &TRExtraForm::BDeleteClick);
    connect(BOk, &QPushButton::clicked, this, &TRExtraForm::BOkClick);

    extratext->clear();
    ShownExtra = 0;
    BDelete->setEnabled(false);
    ExtraGuard = true;
    Hscroll->setPageStep(5);
    Hscroll->setMinimum(1);
    ExtraGuard = false;
    resize(504, 284);
    CentreOnScreen(*this);
}

int TRExtraForm::Room() const
{
    const int i = context_.map ? context_.map->CurrentRoom : 0;
    return i >= 1 && i <= area_.Rooms.Count() ? i : 0;
}

TExtraDesc* TRExtraForm::Shown()
{
    if (ShownExtra < 1 || shownRoom_ < 1 || shownRoom_ > area_.Rooms.Count())
        return nullptr;
    TRoomRec& room = area_.Rooms[shownRoom_];
    return ShownExtra <= room.Extras.Count() ? &room.Extras[ShownExtra] : nullptr;
}

void TRExtraForm::SelectExtra(int k)
{
    ExtraGuard = true;
    const int room = Room();
    const int count = room != 0 ? area_.Rooms[room].Extras.Count() : 0;
    Hscroll->setMaximum(std::max(1, count));
    Hscroll->setValue(k);
    if (TExtraDesc* shown = Shown()) {
        TRoomRec& owner = area_.Rooms[shownRoom_];
        Change edit(area_, "extra description of room " + owner.Vnum.str());
        edit.Touch(owner);
        fields_.Store(*shown);
    }
    fields_.Forget();
    ShownExtra = k <= count ? k : 0;
    shownRoom_ = room;
    if (ShownExtra <= 0) {
        keyword->clear();
        extratext->clear();
        keyword->setEnabled(false);
        extratext->setEnabled(false);
        BDelete->setEnabled(false);
    } else {
        keyword->setEnabled(true);
        extratext->setEnabled(true);
        BDelete->setEnabled(true);
        fields_.Show(area_.Rooms[room].Extras[ShownExtra]);
    }
    LBactextra->setText(QString::number(ShownExtra));
    maxextra->setText(QString::number(count));
    ExtraGuard = false;
}

void TRExtraForm::HscrollChange(int position)
{
    if (!ExtraGuard)
        SelectExtra(position);
}

void TRExtraForm::BAddClick()
{
    const int room = Room();
    if (room == 0)
        return;
    const int k = AddRoomExtra(area_, room);
    if (k != 0)
        SelectExtra(k);
}

void TRExtraForm::BDeleteClick()
{
    const int room = Room();
    if (room == 0 || room != shownRoom_ || ShownExtra < 1 ||
        !context_.dialogs.Ask(Question::YesNo, QStringLiteral("Do you really want to delete this extra description ?")))
        return;
    const int k = ShownExtra;
    fields_.Forget();
    ShownExtra = 0;
    DeleteRoomExtra(area_, room, k);
    SelectExtra(std::min<int>(k, area_.Rooms[room].Extras.Count()));
}

void TRExtraForm::BOkClick()
{
    SelectExtra(1);
    ShownExtra = 0;
    fields_.Forget();
    accept();
}

void TRExtraForm::reject()
{
    // The close box commits the shown entry into its room, as Ok does.
    if (TExtraDesc* shown = Shown()) {
        TRoomRec& owner = area_.Rooms[shownRoom_];
        Change edit(area_, "extra description of room " + owner.Vnum.str());
        edit.Touch(owner);
        fields_.Store(*shown);
    }
    ShownExtra = 0;
    fields_.Forget();
    accept();
}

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
