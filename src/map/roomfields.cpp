#include "map/roomfields.h"

#include <QComboBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <initializer_list>

#include "model/records.h"
#include "platform/placed_controls.h"

namespace tirnel {

namespace {

const char* const SectorNames[] = {"inside", "city",       "field", "forest", "hills", "mountain",
                                   "water",  "deep water", "air",   "desert", "ice"};
const char* const DirectionNames[] = {"north", "east", "south", "west", "up", "down"};

// An arrow pointing up with its tip at `tip`, its head `half` wide on each side down to `neck`,
// and its shaft `shaft` wide on each side from there down to 8.
void Arrow(QPainter& p, qreal tip, qreal neck, qreal half, qreal shaft)
{
    QPainterPath arrow;
    arrow.moveTo(0, tip);
    for (const QPointF& corner : {QPointF(half, neck), QPointF(shaft, neck), QPointF(shaft, 8), QPointF(-shaft, 8),
                                  QPointF(-shaft, neck), QPointF(-half, neck)})
        arrow.lineTo(corner);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

// The glyph of direction d: an arrow for the four points of the compass; for up and down an arrow
// onto a bar, as a stair would show it.
QPixmap Glyph(int d, const QColor& colour)
{
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.translate(9, 9);
    if (d < 4) {
        p.rotate(90.0 * d);  // drawn pointing north
        Arrow(p, -8, 0, 7, 2.5);
    } else {
        if (d == 5)
            p.rotate(180);
        p.drawRect(QRectF(-7, -8, 14, 2.5));
        Arrow(p, -4, 2, 6, 2);
    }
    return pixmap;
}

QIcon DirectionIcon(int d)
{
    QIcon icon;
    icon.addPixmap(Glyph(d, QColor(0, 0, 128)), QIcon::Normal);
    icon.addPixmap(Glyph(d, QColor(160, 160, 160)), QIcon::Disabled);
    return icon;
}

// A label that ends just left of its field.
void LabelFor(QWidget* parent, const char* text, const QWidget& field, int width)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(field.x() - width - 4, field.y(), width, field.height());
    l->setBuddy(const_cast<QWidget*>(&field));
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int x, int w)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, 60, w, 21);
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TRoomFields::TRoomFields(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RoomFields"));
    vnum = placed::CaretField(this, "vnum", 157, 1, 76, 24);
    Header = placed::CaretField(this, "Header", 157, 32, 304, 24);
    Sector = new QComboBox(this);
    Sector->setObjectName(QStringLiteral("Sector"));
    Sector->setGeometry(240, 1, 117, 24);
    for (const char* name : SectorNames)
        Sector->addItem(QString::fromLatin1(name));
    Mana = placed::CaretField(this, "Mana", 408, 1, 49, 24);
    Heal = placed::CaretField(this, "Heal", 500, 1, 49, 24);
    LabelFor(this, "Vnum:", *vnum, 48);
    LabelFor(this, "Header:", *Header, 48);
    LabelFor(this, "Mana:", *Mana, 46);
    LabelFor(this, "Heal:", *Heal, 38);

    Flags = Button(this, "Flags", "Flags", 156, 65);
    BDoors = Button(this, "BDoors", "Doors", 228, 65);
    BExtras = Button(this, "BExtras", "Extras", 300, 65);
    BDescription = Button(this, "BDescription", "Description", 372, 89);
    BResets = Button(this, "BResets", "Resets", 464, 69);
    // Under the labels, left of the row of buttons that act on the room.
    BMore = Button(this, "BMore", "More", 104, 48);
    BMore->setToolTip(QStringLiteral("Area number, clan, place on the map, randomised exits, X lines"));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(10, 0, 89, 77);
    const char* names[] = {"BNorth", "BEast", "BSouth", "BWest", "BUp", "BDown"};
    // The compass in three columns that fit inside the panel's frame.
    const QPoint places[] = {{31, 2}, {58, 26}, {31, 50}, {4, 26}, {58, 2}, {4, 50}};
    for (int d = 0; d < 6; ++d) {
        auto* b = new QToolButton(Panel1);
        b->setObjectName(QString::fromLatin1(names[d]));
        b->setGeometry(places[d].x(), places[d].y(), 27, 25);
        b->setIcon(DirectionIcon(d));
        b->setIconSize(QSize(18, 18));
        b->setToolTip(QString::fromLatin1(DirectionNames[d]));
        b->setAutoRaise(false);
        connect(b, &QToolButton::clicked, this, [this, d] { emit DirectionClicked(d); });
        DirectionButtons[static_cast<std::size_t>(d)] = b;
    }
    BNorth = DirectionButtons[0];
    BEast = DirectionButtons[1];
    BSouth = DirectionButtons[2];
    BWest = DirectionButtons[3];
    BUp = DirectionButtons[4];
    BDown = DirectionButtons[5];
    // Tab goes as the controls stand, left to right and top to bottom: the compass at the left, row
    // by row, then the row of vnum, sector, mana and heal, the header, and the row of buttons.
    const QWidget* const order[] = {BNorth, BUp, BWest,  BEast,   BDown,  BSouth,       vnum,   Sector, Mana,
                                    Heal,   Header, BMore, Flags, BDoors, BExtras, BDescription, BResets};
    for (std::size_t k = 1; k < std::size(order); ++k)
        setTabOrder(const_cast<QWidget*>(order[k - 1]), const_cast<QWidget*>(order[k]));
    ShowDirections(nullptr);
    EnableRoomButtons(false);
    EnableRoomFields(false);
    resize(560, 85);
}

void TRoomFields::ShowDirections(const TRoomRec* room)
{
    for (int d = 0; d < 6; ++d) {
        QToolButton* b = DirectionButtons[static_cast<std::size_t>(d)];
        b->setVisible(room && room->ExitPresent[d]);
        b->setEnabled(room && room->ExitLinked[d]);
    }
}

void TRoomFields::EnableRoomButtons(bool enabled)
{
    for (QPushButton* b : {Flags, BDoors, BExtras, BDescription, BMore})
        b->setEnabled(enabled);
}

void TRoomFields::EnableRoomFields(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{vnum, Header, Sector, Mana, Heal})
        w->setEnabled(enabled);
}

void TRoomFields::SetHeaderRight(int right)
{
    Header->resize(std::max(40, right - Header->x()), Header->height());
    resize(std::max(right, 560), height());
}

}  // namespace tirnel
