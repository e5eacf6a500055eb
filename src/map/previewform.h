#pragma once

#include <QWidget>

#include "document/document.h"
#include "spawn/first_reset.h"
#include "spawn/room_view.h"

class QLabel;
class QListWidget;
class QTextBrowser;
class QTimer;
class QUrl;

namespace tirnel {

struct AreaModel;
struct MapState;
struct WindowContext;

// The map's current room as a player standing in it sees it after the area's first reset: name,
// description, exits, the objects on the floor and the mobiles. A click on a mobile or a container
// lists what it wears, carries or holds; a click on an exit, or a direction key, walks through it.
class TPreviewForm : public QWidget {
    Q_OBJECT
public:
    explicit TPreviewForm(WindowContext& context);

    // Shows the room with table number `room` (the map's current room); 0 shows none.
    void ShowRoom(int room);
    // The first reset runs again for the next room shown. The window hears every change of the
    // area itself; this is for a caller that knows of one the area's notices do not carry.
    void Invalidate();
    // The map made a room current; none (the map closed) leaves the room shown as it is.
    void FollowMap(int room);
    // Moves through the current room's exit that way, as a player walks: the room behind it
    // becomes current here and on the map. False where there is no way.
    bool Walk(int direction);
    // A link of the text: "exit:D", "mob:I" or "obj:I".
    void LinkClicked(const QUrl& link);

    int Room() const { return room_; }
    const spawn::RoomView& View() const { return view_; }
    // How many times the first reset has run (each change of the area runs it once more).
    int Runs() const { return runs_; }

    QTextBrowser* Text;
    QLabel* lbHeld;
    QListWidget* Held;

signals:
    // Walking made another room current; the map follows.
    void RoomChosen(int room);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // After a change of the area: the room again, from a first reset run anew, with what was
    // opened of it still open.
    void Rerun();
    void ShowHeld(bool mobile, int index);
    void Render();
    bool DirectionKey(int key);

    AreaModel& area_;
    MapState* map_;
    spawn::Spawn spawn_;
    spawn::RoomView view_;
    bool stale_ = true;
    int room_ = 0;
    int runs_ = 0;
    // What the held list shows: a mobile or an object, by its place among the room's lines.
    enum class HeldKind { None, Mobile, Object } held_ = HeldKind::None;
    std::size_t heldLine_ = 0;
    QTimer* again_;
    Listening listening_;
};

}  // namespace tirnel
