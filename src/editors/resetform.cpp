#include "editors/resetform.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "edit/reset_lines.h"
#include "edit/reset_ops.h"
#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/drag.h"
#include "platform/window_context.h"

namespace tirnel {

namespace {

// One of the editor's lists: it takes drags of the drag state, starts drags of its lines with the
// first movement after a press (so that a click and a double click stay what they are), and
// deletes its selected line with the Delete key.
class ResetListBox : public QListWidget {
public:
    ResetListBox(QWidget* parent, const char* name, ResetListKind kind, TResetForm& form)
        : QListWidget(parent), kind_(kind), form_(form)
    {
        setObjectName(QLatin1String(name));
        setSelectionMode(QAbstractItemView::SingleSelection);
        setUniformItemSizes(true);
        setAcceptDrops(true);
        setDragEnabled(false);
    }

    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        QListWidget::mousePressEvent(event);
        armed_ = event->button() == Qt::LeftButton &&
                 form_.ListMouseDown(kind_, indexAt(event->position().toPoint()).row());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (armed_ && (event->buttons() & Qt::LeftButton)) {
            armed_ = false;
            StartDrag(*this);
            return;
        }
        QListWidget::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        armed_ = false;
        QListWidget::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && clicked)
            clicked();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Delete) {
            form_.ListDelete(kind_);
            return;
        }
        QListWidget::keyPressEvent(event);
    }
    void dragEnterEvent(QDragEnterEvent* event) override { Offer(*event); }
    void dragMoveEvent(QDragMoveEvent* event) override { Offer(*event); }
    void dropEvent(QDropEvent* event) override
    {
        if (!Takes(*event)) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        form_.DropRow = indexAt(event->position().toPoint()).row();
        // Once the drag has ended: the drop may refill the list the drag started from, and may
        // have a message to show.
        QTimer::singleShot(0, &form_, [form = &form_, kind = kind_] { form->ListDrop(kind); });
    }

private:
    bool Takes(const QDropEvent& event) const
    {
        return event.mimeData() && event.mimeData()->hasFormat(QLatin1String(DragMimeType)) && form_.ListAccepts(kind_);
    }
    void Offer(QDragMoveEvent& event)
    {
        if (Takes(event))
            event.acceptProposedAction();
        else
            event.ignore();
    }

    ResetListKind kind_;
    TResetForm& form_;
    bool armed_ = false;
};

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w)
{
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    // Up to the list below it, so that a larger font is not cut at the bottom.
    label->setGeometry(x, y, w, std::clamp(label->sizeHint().height(), 17, 20));
    return label;
}

// A heading that names a record, `head` `name` `tail`: where it is too wide for its label the
// name gives way ("...") rather than the vnum and the ")" at its end; the whole heading is then
// the label's tooltip.
void SetHeading(QLabel& label, const std::string& head, const std::string& name, const std::string& tail)
{
    const QString h = FromModel(head), n = FromModel(name), t = FromModel(tail);
    const QFontMetrics metrics(label.font());
    const QString whole = h + n + t;
    QString shown = whole;
    if (metrics.horizontalAdvance(whole) > label.width())
        shown = h + metrics.elidedText(n, Qt::ElideRight, std::max(0, label.width() - metrics.horizontalAdvance(h + t))) + t;
    label.setText(shown);
    label.setToolTip(shown == whole ? QString() : whole);
}

}  // namespace

TResetForm::TResetForm(WindowContext& context)
    : QWidget(nullptr), context_(context), state_(context.map ? *context.map : ownState_)
{
    setObjectName(QStringLiteral("ResetForm"));
    setWindowTitle(QStringLiteral("Resets"));
    resize(631, 449);

    LbReset = PlaceLabel(this, "LbReset", QStringLiteral("In room:"), 8, 6, 333);
    auto* room = new ResetListBox(this, "RList", ResetListKind::Room, *this);
    room->setGeometry(8, 26, 333, 329);
    room->clicked = [this] { RListClick(); };
    RList = room;
    connect(RList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { RListDblClick(RList->row(item)); });

    lbEquip = PlaceLabel(this, "lbEquip", QStringLiteral("Equipment:"), 352, 6, 275);
    Elist = new ResetListBox(this, "Elist", ResetListKind::Equipment, *this);
    Elist->setGeometry(352, 26, 269, 225);
    CList = new ResetListBox(this, "CList", ResetListKind::Contents, *this);
    CList->setGeometry(352, 26, 269, 225);
    lbInv = PlaceLabel(this, "lbInv", QStringLiteral("Inventory:"), 352, 258, 269);
    IList = new ResetListBox(this, "IList", ResetListKind::Inventory, *this);
    IList->setGeometry(352, 278, 269, 145);

    limits = new QGroupBox(QStringLiteral("limits"), this);
    limits->setObjectName(QStringLiteral("limits"));
    limits->setGeometry(8, 362, 333, 62);
    auto* global = new QLabel(QStringLiteral("global:"), limits);
    global->setGeometry(12, 28, global->sizeHint().width(), 20);
    Eglobal = new QLineEdit(limits);
    Eglobal->setObjectName(QStringLiteral("Eglobal"));
    Eglobal->setGeometry(global->x() + global->width() + 6, 26, 90, 24);
    auto* local = new QLabel(QStringLiteral("local:"), limits);
    local->setGeometry(176, 28, local->sizeHint().width(), 20);
    Elocal = new QLineEdit(limits);
    Elocal->setObjectName(QStringLiteral("Elocal"));
    Elocal->setGeometry(local->x() + local->width() + 6, 26, 90, 24);
    // Only what the user types is stored: showing a reset leaves its limits as they are.
    connect(Eglobal, &QLineEdit::textEdited, this, &TResetForm::EglobalChange);
    connect(Elocal, &QLineEdit::textEdited, this, &TResetForm::ElocalChange);

    // Below the inventory list, at the bottom right.
    BPreview = new QPushButton(QStringLiteral("Preview"), this);
    BPreview->setObjectName(QStringLiteral("BPreview"));
    BPreview->setGeometry(621 - std::max(75, BPreview->sizeHint().width()), 425, std::max(75, BPreview->sizeHint().width()), 22);
    connect(BPreview, &QPushButton::clicked, this, [this] {
        if (CurrentRoomRec())
            emit PreviewRequested();
    });

    Elist->hide();
    IList->hide();
    CList->hide();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().left(), 293);
}

QListWidget* TResetForm::ListOf(ResetListKind list) const
{
    switch (list) {
    case ResetListKind::Room: return RList;
    case ResetListKind::Equipment: return Elist;
    case ResetListKind::Inventory: return IList;
    case ResetListKind::Contents: return CList;
    }
    return RList;
}

std::vector<TResetNode*>& TResetForm::NodesOf(ResetListKind list)
{
    switch (list) {
    case ResetListKind::Room: return roomNodes_;
    case ResetListKind::Equipment: return equipNodes_;
    case ResetListKind::Inventory: return invNodes_;
    case ResetListKind::Contents: return contNodes_;
    }
    return roomNodes_;
}

TRoomRec* TResetForm::CurrentRoomRec()
{
    AreaModel& area = context_.area;
    const int current = state_.CurrentRoom;
    target_.Room = current >= 1 && current <= area.Rooms.Count() ? &area.Rooms[current] : nullptr;
    return target_.Room;
}

TResetNode* TResetForm::NodeAt(ResetListKind list, int row)
{
    const std::vector<TResetNode*>& nodes = NodesOf(list);
    if (row < 0 || row >= static_cast<int>(nodes.size()))
        return nullptr;
    // A line of a room that is no longer current, or of a reset that has gone, stands for nothing.
    TResetNode* node = nodes[static_cast<std::size_t>(row)];
    const TRoomRec* room = CurrentRoomRec();
    return room && RoomHoldsReset(*room, node) ? node : nullptr;
}

void TResetForm::Fill(ResetListKind list, const ResetList& nodes)
{
    QListWidget* box = ListOf(list);
    std::vector<TResetNode*>& rows = NodesOf(list);
    rows.clear();
    QStringList lines;
    for (const auto& n : nodes) {
        rows.push_back(n.get());
        const AreaModel& area = context_.area;
        lines << FromModel(list == ResetListKind::Equipment   ? EquipmentLine(area, *n)
                           : list == ResetListKind::Inventory ? InventoryLine(area, *n)
                                                              : ContainerLine(area, *n));
    }
    box->clear();
    box->addItems(lines);
}

void TResetForm::HideRightSide()
{
    Elist->hide();
    IList->hide();
    lbEquip->hide();
    lbInv->hide();
}

void TResetForm::RefreshRoomList()
{
    limits->hide();
    RList->clear();
    roomNodes_.clear();
    AreaModel& area = context_.area;
    if (!CurrentRoomRec())
        return;
    TRoomRec& room = *target_.Room;
    SetHeading(*LbReset, "", room.Name.str(), " (" + room.Vnum.str() + ")");
    roomNodes_ = RoomListNodes(room);
    QStringList lines;
    lines.reserve(static_cast<int>(roomNodes_.size()));
    for (const TResetNode* n : roomNodes_)
        lines << FromModel(RoomListLine(area, *n) + LimitsText(*n));
    // The door resets of the room follow its mobiles and objects; their lines stand for no reset
    // of the tree, so a click, a drag or the Delete key there does nothing.
    for (const std::string& door : DoorResetLines(area, state_.CurrentRoom))
        lines << FromModel(door);
    RList->addItems(lines);

    lbEquip->hide();
    lbInv->hide();
    Elist->clear();
    IList->clear();
    equipNodes_.clear();
    invNodes_.clear();
    Elist->hide();
    IList->hide();
    CList->hide();
}

void TResetForm::ShowSelected()
{
    CurrentRoomRec();
    TResetNode* selected = SelectedIn(target_);
    if (!selected)
        return;
    limits->hide();
    const AreaModel& area = context_.area;
    if (selected->Kind == ResetKind::Mobile) {
        limits->show();
        const int m = FindMob(area, selected->Args[1].view());
        const std::string vnum = selected->Args[1].str();
        SetHeading(*lbEquip, "Equipment of ", m ? area.Mobs[m].ShortDesc.str() : std::string(),
                   (m ? " (" : "(") + vnum + ")");
        const ShownLimits shown = LimitsOf(*selected);
        Eglobal->setText(FromModel(shown.Global));
        Elocal->setText(FromModel(shown.Local));
        lbEquip->show();
        Elist->show();
        CList->hide();
        Fill(ResetListKind::Equipment, selected->Equipment);
        lbInv->show();
        IList->show();
        Fill(ResetListKind::Inventory, selected->Contents);
    } else if (selected->Kind == ResetKind::Object || selected->Kind == ResetKind::Put) {
        IList->hide();
        lbInv->hide();
        CList->hide();
        Elist->hide();
        lbEquip->hide();
        limits->hide();
        const int o = FindObj(area, selected->Args[1].view());
        if (o && area.Objs[o].ItemType == "container") {
            const TObjRec& obj = area.Objs[o];
            CList->show();
            lbEquip->show();
            SetHeading(*lbEquip, "contained by ", obj.ShortDesc.str(), " (" + obj.Vnum.str() + ") :");
            Fill(ResetListKind::Contents, selected->Contents);
        }
    }
}

void TResetForm::RListClick()
{
    const QList<QListWidgetItem*> chosen = RList->selectedItems();
    if (chosen.isEmpty()) {
        HideRightSide();
        return;
    }
    TResetNode* node = NodeAt(ResetListKind::Room, RList->row(chosen.first()));
    if (node && node->Kind == ResetKind::Mobile) {
        target_.SelectedReset = node;
        ShowSelected();
    }
}

void TResetForm::RListDblClick(int row)
{
    TResetNode* node = NodeAt(ResetListKind::Room, row);
    if (!node)
        return;
    target_.SelectedReset = node;
    ShowSelected();
}

bool TResetForm::ListAccepts(ResetListKind list) const { return AcceptsDrop(context_.area.Drag, list); }

void TResetForm::ListDrop(ResetListKind list)
{
    AreaModel& area = context_.area;
    CurrentRoomRec();
    const int source = area.Drag.DragSource;
    // A line of the room list dropped on the room list moves there: a server runs a room's
    // resets in their order.
    if (list == ResetListKind::Room && source == 0 && area.Drag.DragKind != 3) {
        MoveInRoomList(DropRow);
        return;
    }
    const DropResult result = DropOnList(area, target_, list);
    if (result != DropResult::Done) {
        if (const std::string_view message = DropMessage(result); !message.empty())
            context_.dialogs.Message(MessageKind::Warning, FromModel(message));
        return;
    }
    // The room list changes with a drop on it and with every reset taken from it.
    if (list == ResetListKind::Room || source == 0)
        RefreshRoomList();
    ShowSelected();
}

bool TResetForm::ListMouseDown(ResetListKind list, int row)
{
    TResetNode* node = NodeAt(list, row);
    // A mobile line only moves within the room list: its drag is one no other list takes.
    if (list == ResetListKind::Room && node && node->Kind == ResetKind::Mobile && target_.Room) {
        context_.area.Drag = {0, 0, node->Args[1].view(), node};
        return true;
    }
    return StartResetDrag(context_.area, target_, list, node);
}

void TResetForm::MoveInRoomList(int row)
{
    AreaModel& area = context_.area;
    TResetNode* moved = area.Drag.DragReset;
    area.Drag.DragKind = 3;
    if (!target_.Room || !moved)
        return;
    ResetList& top = target_.Room->Resets;
    const auto place = [&](const TResetNode* n) {
        for (std::size_t k = 0; k < top.size(); ++k)
            if (top[k].get() == n)
                return static_cast<int>(k);
        return -1;
    };
    const int from = place(moved);
    // Onto a line: to its place; below the last line (or onto a door line): to the end.
    TResetNode* onto = NodeAt(ResetListKind::Room, row);
    const int to = onto ? place(onto) : static_cast<int>(top.size()) - 1;
    if (from < 0 || to < 0 || from == to)
        return;
    MoveReset(area, state_.CurrentRoom, top, from, to);
    RefreshRoomList();
    RList->setCurrentRow(static_cast<int>(std::find(roomNodes_.begin(), roomNodes_.end(), moved) - roomNodes_.begin()));
}

void TResetForm::ListDelete(ResetListKind list)
{
    const QList<QListWidgetItem*> chosen = ListOf(list)->selectedItems();
    if (chosen.isEmpty())
        return;
    TResetNode* node = NodeAt(list, ListOf(list)->row(chosen.first()));
    if (!DeleteReset(context_.area, target_, list, node))
        return;
    if (list == ResetListKind::Room)
        RefreshRoomList();
    else
        ShowSelected();
}

void TResetForm::EglobalChange(const QString& text)
{
    CurrentRoomRec();
    StoreGlobalLimit(context_.area, target_, ToModel(text));
}

void TResetForm::ElocalChange(const QString& text)
{
    CurrentRoomRec();
    StoreLocalLimit(context_.area, target_, ToModel(text));
}

void TResetForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        emit ResetsHidden();
}

}  // namespace tirnel
