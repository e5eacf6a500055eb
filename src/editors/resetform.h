#pragma once

#include <QWidget>
#include <vector>

#include "document/document.h"
#include "edit/drop_rules.h"
#include "mapcore/map_state.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace tirnel {

struct WindowContext;

// The reset editor: the resets of the map's current room, built by dragging mobiles and objects
// from the pick lists and the editors' vnum fields into the room, onto a mobile's equipment and
// inventory and into containers, and by dragging object resets between its lists. The drops
// themselves are the core's drop rules over the area's drag state.
class TResetForm : public QWidget {
    Q_OBJECT
public:
    explicit TResetForm(WindowContext& context);

    // The current room's top-level resets; the right-hand lists hidden.
    void RefreshRoomList();
    // The equipment and inventory of the selected mobile reset, or the contents of the selected
    // container.
    void ShowSelected();

    void RListClick();
    void RListDblClick(int row);
    // What the lists do with a drag of the drag state: whether they take it, and the drop.
    bool ListAccepts(ResetListKind list) const;
    void ListDrop(ResetListKind list);
    // A drag started on a line (-1 for none); false when the line cannot be dragged.
    bool ListMouseDown(ResetListKind list, int row);
    // The reset dragged from a list goes to the place of the line at `row` of the same list (the
    // end for none), its reset line with it; an order a server cannot run is refused with a
    // warning.
    void MoveInList(ResetListKind list, int row);
    void MoveInRoomList(int row) { MoveInList(ResetListKind::Room, row); }
    // The line a drop came down on, -1 below the last.
    int DropRow = -1;
    // The Delete key on the selected line of a list.
    void ListDelete(ResetListKind list);
    void EglobalChange(const QString& text);
    void ElocalChange(const QString& text);
    // The limit and count of the object reset on the current line of the equipment, inventory or
    // contents list (row -1: none), typed beneath the lists.
    void ShowObjectLimits(ResetListKind list, int row);
    void ElimitChange(const QString& text);
    void EcountChange(const QString& text);
    void StoreLimitField(const QString& text, void (*store)(AreaModel&, TResetNode&, std::string_view));
    // After a change of the area made elsewhere (an undo, another window): the lists again, with
    // the reset shown on the right and the current lines kept where they still are.
    void FollowArea();
    // The map made a room current: its lists afresh, or, when it is the room shown already (an
    // undo showing its record, the Resets button), the lists kept with what is selected in them.
    void FollowRoom();

    // The reset whose lists are shown, when it is one of the current room's.
    TResetNode* SelectedReset()
    {
        CurrentRoomRec();
        return SelectedIn(target_);
    }

    QLabel* LbReset;
    QListWidget* RList;
    QLabel* lbEquip;
    QListWidget* Elist;
    QListWidget* CList;
    QLabel* lbInv;
    QListWidget* IList;
    QGroupBox* limits;
    QLineEdit* Eglobal;
    QLineEdit* Elocal;
    QWidget* objlimits;
    QLabel* lbLimit;
    QLineEdit* Elimit;
    QLabel* lbCount;
    QLineEdit* Ecount;
    QLabel* lbLimitNote;
    QPushButton* BPreview;

signals:
    // The editor was hidden: the pick lists go with it.
    void ResetsHidden();
    // "Preview": the room as a player sees it after the first reset.
    void PreviewRequested();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    // The map's current room, or none; what the editor works on is always that room.
    TRoomRec* CurrentRoomRec();
    QListWidget* ListOf(ResetListKind list) const;
    std::vector<TResetNode*>& NodesOf(ResetListKind list);
    TResetNode* NodeAt(ResetListKind list, int row);
    void Fill(ResetListKind list, const ResetList& nodes);
    void HideRightSide();
    // The list of the tree whose lines a list shows, when there is one.
    ResetList* TreeList(ResetListKind list);
    // The object reset the typed limit and count go to, when it is still in the room.
    TResetNode* LimitNode();
    void ShowLimitNote();
    void ShowLimitsLine();
    // Makes `node` the current line of `list`, when the list shows it.
    void SetCurrentLine(ResetListKind list, const TResetNode* node);
    // After an undo: the room's line and the reset whose lists were shown when they went, current
    // and shown again once they are back. True when it showed the lists.
    bool ShowVanished();

    WindowContext& context_;
    MapState ownState_;  // used when the context has none
    MapState& state_;
    ResetTarget target_;
    // The node of each line, list by list.
    std::vector<TResetNode*> roomNodes_, equipNodes_, invNodes_, contNodes_;
    ResetListKind limitList_ = ResetListKind::Equipment;
    TResetNode* limitNode_ = nullptr;
    // Set while the editor's own edits run: it shows their outcome itself.
    bool own_ = false;
    // The room's line that was current and the reset whose lists were shown when a delete here or a
    // change elsewhere took them: an undo that brings them back shows them as before.
    struct Vanished {
        TResetNode* Shown = nullptr;
        const TResetNode* Line = nullptr;
    } vanished_;
    bool followUndo_ = false;
    QTimer* follow_;
    Listening listening_;
};

}  // namespace tirnel
