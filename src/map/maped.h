#pragma once

#include <QMainWindow>

#include "document/document.h"
#include "mapcore/map_state.h"
#include "platform/field_binder.h"
#include "platform/record_editor.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QScrollBar;
class QToolButton;

namespace tirnel {

class VnumActions;

struct AreaModel;
struct TRoomRec;
struct TRoomData;
struct WindowContext;
class TMapView;
class TRoomFields;
class TRDescriptionForm;
class TRoomForm;

// The map editor: every room of the area as a square, every exit as a line, the fields of the
// current room above them. Rooms are selected, created, connected, dragged, raised, lowered and
// deleted here; SelectRoom is the window's select of one record.
class TMapEd : public QMainWindow, public RecordEditor {
    Q_OBJECT
public:
    explicit TMapEd(WindowContext& context);
    ~TMapEd() override;

    // The description window whose memo holds the current room's description.
    void AttachDescription(TRDescriptionForm& form);
    // The room window, whose area number, clan and X lines are fields of the current room.
    void AttachRoomWindow(TRoomForm& form);

    // Commits the shown room, then makes room i current (highlighted, selected, its level
    // current), or none outside 1..count.
    void SelectRoom(int i);
    // SelectRoom, and the room put in the middle of the view when its square is not wholly in it:
    // a room chosen away from the map (Find, Go to vnum, an undo, an exit, the preview) is seen.
    void ShowRoom(int i);
    // The Display menu's check marks from the map state, and the map drawn with them (after the
    // options were taken from the settings, or put back to their defaults).
    void ShowDisplayOptions();
    void ShowRoomFields();
    void StoreRoomFields();

    void Select(int i) override { ShowRoom(i); }
    void CommitShown() override { StoreRoomFields(); }
    // What follows a vnum changed in the room's vnum field, within the commit's step.
    void FollowVnums(VnumCommitted hook) { vnumCommitted_ = std::move(hook); }
    int RecordCount() const override;
    // The current room.
    int Shown() const override;
    bool HoldsEdits() const override;
    void AreaReplaced() override;

    void NewRoom();
    void DeleteRoom();
    void RaiseRoom();
    void LowerRoom();
    void ConnectTo();
    // Goes through the current room's exit in direction d: a key that finds no exit does nothing.
    void GoThroughExit(int d);

    void picMouseDown(int x, int y);
    void picMouseMove(int x, int y);
    void picMouseUp(int x, int y);
    void picClick();
    void HscrollChange(int position);
    void VscrollChange(int position);

    // Zoom to a value around a point of the drawing area; one step in or out around the pointer
    // (the middle of the area when the pointer is elsewhere); the whole current level in view.
    void ZoomTo(int zoom, QPoint around);
    void ZoomInClick();
    void ZoomOutClick();
    void FitClick();
    // Makes level z current and brings its rooms into view when none of them is.
    void ShowLevel(std::int32_t z);
    // File > "Export map": the current level (or every level, stacked) as an SVG or a PNG picture,
    // by the name's ending. A PNG too large for its zoom is drawn smaller, and the builder told.
    void ExportMap(bool allLevels = false);

    MapState& State() { return state_; }

    TRoomFields* Fields;
    TMapView* pic;
    QScrollBar* Hscroll;
    QScrollBar* Vscroll;
    QMenu* Edit1;
    QAction* NewRoom1;
    QAction* Close1;
    QMenu* Display1;
    QAction* ShowzOnly;
    QAction* shadeother1;
    QAction* longconnects;
    QAction* labels1;
    QAction* ZoomIn1;
    QAction* ZoomOut1;
    QAction* Fit1;
    // The bar under the map: the level chooser, the zoom, Fit.
    QComboBox* LevelBox;
    QLabel* ZoomLabel;
    QToolButton* FitButton;
    QMenu* Room1;
    QAction* Raise1;
    QAction* Lower1;
    QAction* Delete1;
    QAction* connectto1;
    QAction* Preview1;

signals:
    // A room became current (or none, 0): the reset editor shows its resets.
    void RoomSelected(int room);
    // "Doors" and "Extras": the dialogs on the current room, shown modally; back here once closed.
    void ExitsRequested();
    void ExtrasRequested();
    // "More": the room window on the current room.
    void RoomWindowRequested();
    // "Resets": the reset editor and the two pick lists.
    void ResetsRequested();
    // Room > "Preview": the room as a player sees it after the first reset.
    void PreviewRequested();
    // The window was hidden: the reset editor goes too.
    void MapHidden();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // At each showing: the first room current, the map's top left (or that room) in view.
    void FormShow();
    void BuildMenus();
    void BuildFields();
    void LayOut();
    void SetupScrollBars();
    // The bars at the origin's position; where a bar cannot go there the origin follows the bar.
    void PlaceScrollBars();
    void PicWheel(QPoint at, QPoint turn, Qt::KeyboardModifiers modifiers);
    void RefreshLevels();
    void BuildStatusBar();
    void SetRoomMenu(bool enabled);
    // The room fields and the description memo take typing only while a room is current.
    void EnableRoomFields(bool enabled);
    void Repaint();
    bool KeyPressed(int key, bool ctrl);
    void FlagsClick();
    void BDoorsClick();
    bool ValidRoom(int i) const;

    WindowContext& context_;
    AreaModel& area_;
    MapState ownState_;  // used when the context has none
    MapState& state_;
    FieldBinder<TRoomData> fields_;
    VnumCommitted vnumCommitted_;
    Listening listening_;
    TRDescriptionForm* description_ = nullptr;
    VnumActions* vnums_ = nullptr;
    TRoomForm* roomWindow_ = nullptr;
    bool scrollGuard_ = false;
    bool clickAfterDrag_ = false;
    int wheelTurn_ = 0;  // a touch pad's turns with Ctrl, until they make a step
};

}  // namespace tirnel
