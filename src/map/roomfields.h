#pragma once

#include <QWidget>
#include <array>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tirnel {

struct TRoomRec;

// The fields of the current room above the map, with the buttons that open the room's dialogs and
// the six direction buttons in their compass. Positions are the window's.
class TRoomFields : public QWidget {
    Q_OBJECT
public:
    explicit TRoomFields(QWidget* parent);

    // The direction buttons after the exits of `room` (null: hidden and disabled): visible for an
    // exit, enabled for one that leads to a room of the area.
    void ShowDirections(const TRoomRec* room);
    // The four buttons that act on a room: "Flags", "Doors", "Extras", "Description".
    void EnableRoomButtons(bool enabled);
    // The fields of the room themselves: while no room is current they are disabled, so that
    // nothing is typed where no room would receive it.
    void EnableRoomFields(bool enabled);
    // The Header field reaches to `right`, where the map ends.
    void SetHeaderRight(int right);

    QLineEdit* vnum;
    QLineEdit* Header;
    QComboBox* Sector;
    QLineEdit* Mana;
    QLineEdit* Heal;
    QPushButton* Flags;
    QPushButton* BDoors;
    QPushButton* BExtras;
    QPushButton* BDescription;
    QPushButton* BResets;
    // The room window: what the room holds besides these fields.
    QPushButton* BMore;
    QFrame* Panel1;
    QToolButton* BNorth;
    QToolButton* BEast;
    QToolButton* BSouth;
    QToolButton* BWest;
    QToolButton* BUp;
    QToolButton* BDown;
    // In direction order: north, east, south, west, up, down.
    std::array<QToolButton*, 6> DirectionButtons{};

signals:
    void DirectionClicked(int direction);
};

}  // namespace tirnel
