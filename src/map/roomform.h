#pragma once

#include <QWidget>

#include "document/document.h"
#include "platform/field_binder.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace tirnel {

struct TRoomData;
struct WindowContext;

// The room window: what a room holds besides the fields above the map, for the map's current
// room. The area number, the clan and the X lines are room fields like the others: the map binds
// them and commits them with the room. The place on the map and the randomised exits act at once,
// as a drag or a reset change does, and follow the map: a room dragged there shows its new numbers.
// The lines kept from another server are shown read-only.
class TRoomForm : public QWidget {
    Q_OBJECT
public:
    explicit TRoomForm(WindowContext& context);

    // The fields the map binds to the room.
    void BindFields(FieldBinder<TRoomData>& fields);
    // Whether the bound fields take typing (a room is current).
    void EnableFields(bool enabled);
    // The current room's place, randomised exits and kept lines into the window (0: none).
    void ShowRoom(int room);

    QLabel* lbRoom;
    QLineEdit* AreaNumber;
    QLineEdit* Clan;
    QSpinBox* PosX;
    QSpinBox* PosY;
    QSpinBox* PosZ;
    QLabel* lbCell;
    QSpinBox* Shuffle;
    QLabel* lbShuffle;  // what a server makes of a stored count it does not take
    QPlainTextEdit* XLines;
    QLabel* lbXLines;  // says when more lines are typed than a room holds
    QPlainTextEdit* KeptLines;
    QPushButton* BOk;

signals:
    // The builder asked for another room: the map makes it current.
    void RoomChosen(int room);

private:
    void PositionTyped();
    void ShuffleTyped(int count);
    void ShowShuffle(int count);

    WindowContext& context_;
    int room_ = 0;
    bool guard_ = false;  // set while the window puts values into its own controls
    Listening listening_;
};

}  // namespace tirnel
