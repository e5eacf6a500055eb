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
#include <utility>

#include "edit/reset_lines.h"
#include "edit/reset_ops.h"
#include "model/text_ops.h"
#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/history_actions.h"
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

// A label's text cut with "..." where it is too wide, the whole text then its tooltip.
void SetFitted(QLabel& label, const QString& text)
{
    const QString shown = label.fontMetrics().elidedText(text, Qt::ElideRight, label.width());
    label.setText(shown);
    label.setToolTip(shown == text ? QString() : text);
}

// A limit or count as a server holds it: a whole number of 16 bits.
bool ServerNumber(std::string_view text)
{
    if (!IsNumber(text))
        return false;
    const std::int32_t n = ParseNumber(text);
    return n >= -32768 && n <= 32767;
}

QString NotANumber() { return QStringLiteral("a number from -32768 to 32767"); }

// The editor's own edits: it shows what they did itself, without waiting for the notice.
class OwnEdit {
public:
    explicit OwnEdit(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~OwnEdit() { flag_ = was_; }
    OwnEdit(const OwnEdit&) = delete;
    OwnEdit& operator=(const OwnEdit&) = delete;

private:
    bool& flag_;
    bool was_;
};

}  // namespace

TResetForm::TResetForm(WindowContext& context)
    : QWidget(nullptr), context_(context), state_(context.map ? *context.map : ownState_)
{
    setObjectName(QStringLiteral("ResetForm"));
    setWindowTitle(QStringLiteral("Resets"));
    // No menu bar: the keys alone, so that a drop or a delete here is taken back here.
    new HistoryActions(*this, context_);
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

    // Beneath the lists, beside "Preview": the limit (and a "P"'s count) of the object reset on the
    // current line of the right-hand lists, with what a server makes of them.
    objlimits = new QWidget(this);
    objlimits->setObjectName(QStringLiteral("objlimits"));
    objlimits->setGeometry(8, 425, BPreview->x() - 16, 22);
    lbLimit = new QLabel(QStringLiteral("limit:"), objlimits);
    lbLimit->setObjectName(QStringLiteral("lbLimit"));
    lbLimit->setGeometry(0, 1, lbLimit->sizeHint().width(), 20);
    const auto numberField = [this](const char* name, int x) {
        auto* field = new QLineEdit(objlimits);
        field->setObjectName(QLatin1String(name));
        field->setGeometry(x, 0, 56, 22);
        return field;
    };
    Elimit = numberField("Elimit", lbLimit->width() + 4);
    lbCount = new QLabel(QStringLiteral("count:"), objlimits);
    lbCount->setObjectName(QStringLiteral("lbCount"));
    lbCount->setGeometry(Elimit->x() + Elimit->width() + 10, 1, lbCount->sizeHint().width(), 20);
    Ecount = numberField("Ecount", lbCount->x() + lbCount->width() + 4);
    // "Preview" stands right of the object's limit and count: Tab reaches it after them.
    setTabOrder(Ecount, BPreview);
    lbLimitNote = new QLabel(objlimits);
    lbLimitNote->setObjectName(QStringLiteral("lbLimitNote"));
    // Stored as typed, once the text is a number a server reads (anything else would stop it at
    // boot); a field left holding something else shows the reset's value again.
    connect(Elimit, &QLineEdit::textEdited, this, &TResetForm::ElimitChange);
    connect(Ecount, &QLineEdit::textEdited, this, &TResetForm::EcountChange);
    for (QLineEdit* field : {Elimit, Ecount})
        connect(field, &QLineEdit::editingFinished, this, [this, field] {
            if (!ServerNumber(ToModel(field->text())))
                ShowLimitsLine();
        });
    objlimits->hide();
    for (const ResetListKind list : {ResetListKind::Equipment, ResetListKind::Inventory, ResetListKind::Contents})
        connect(ListOf(list), &QListWidget::currentRowChanged, this, [this, list](int row) { ShowObjectLimits(list, row); });

    // What others change (an undo, a record edited in its editor, the room's doors) shows here
    // once the event loop is free; the editor's own edits show at once.
    follow_ = new QTimer(this);
    follow_->setSingleShot(true);
    follow_->setInterval(0);
    connect(follow_, &QTimer::timeout, this, &TResetForm::FollowArea);
    listening_ = Listen(context_.area, [this](const AreaChange& change) {
        if (change.Everything()) {
            target_.SelectedReset = nullptr;
            limitNode_ = nullptr;
            vanished_ = {};
        }
        if (own_ || change.How == AreaChange::Cause::Saved || !isVisible())
            return;
        followUndo_ = followUndo_ || change.How == AreaChange::Cause::Undo;
        if (!follow_->isActive())
            follow_->start();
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
        lines << FromModel((list == ResetListKind::Equipment   ? EquipmentLine(area, *n)
                            : list == ResetListKind::Inventory ? InventoryLine(area, *n)
                                                               : ContainerLine(area, *n)) +
                           LimitsText(*n, list != ResetListKind::Contents));
    }
    box->clear();
    box->addItems(lines);
}

void TResetForm::HideRightSide()
{
    objlimits->hide();
    Elist->hide();
    IList->hide();
    lbEquip->hide();
    lbInv->hide();
}

void TResetForm::RefreshRoomList()
{
    limits->hide();
    objlimits->hide();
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
    objlimits->hide();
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
        vanished_ = {};
        target_.SelectedReset = node;
        ShowSelected();
    }
}

void TResetForm::RListDblClick(int row)
{
    TResetNode* node = NodeAt(ResetListKind::Room, row);
    if (!node)
        return;
    vanished_ = {};
    target_.SelectedReset = node;
    ShowSelected();
}

bool TResetForm::ListAccepts(ResetListKind list) const { return AcceptsDrop(context_.area.Drag, list); }

void TResetForm::ListDrop(ResetListKind list)
{
    AreaModel& area = context_.area;
    const OwnEdit own(own_);
    CurrentRoomRec();
    const int source = area.Drag.DragSource;
    // A line dropped on the list it came from moves there: a server runs a room's resets in
    // their order.
    const bool same = (list == ResetListKind::Room && source == 0) || (list == ResetListKind::Equipment && source == 2) ||
                      (list == ResetListKind::Inventory && source == 3) || (list == ResetListKind::Contents && source == 4);
    if (same && area.Drag.DragKind != 3) {
        MoveInList(list, DropRow);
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

ResetList* TResetForm::TreeList(ResetListKind list)
{
    if (!CurrentRoomRec())
        return nullptr;
    if (list == ResetListKind::Room)
        return &target_.Room->Resets;
    TResetNode* selected = SelectedIn(target_);
    if (!selected)
        return nullptr;
    return list == ResetListKind::Equipment ? &selected->Equipment : &selected->Contents;
}

void TResetForm::MoveInList(ResetListKind list, int row)
{
    AreaModel& area = context_.area;
    const OwnEdit own(own_);
    TResetNode* moved = area.Drag.DragReset;
    area.Drag.DragKind = 3;
    ResetList* nodes = TreeList(list);
    if (!nodes || !moved)
        return;
    const auto place = [&](const TResetNode* n) {
        for (std::size_t k = 0; k < nodes->size(); ++k)
            if ((*nodes)[k].get() == n)
                return static_cast<int>(k);
        return -1;
    };
    const int from = place(moved);
    // Onto a line: to its place; below the last line (or onto a door line): to the end.
    TResetNode* onto = NodeAt(list, row);
    const int to = onto ? place(onto) : static_cast<int>(nodes->size()) - 1;
    if (from < 0 || to < 0 || from == to)
        return;
    const MoveOutcome outcome = MoveReset(area, state_.CurrentRoom, *nodes, from, to);
    if (outcome.What == MoveOutcome::Result::PutBeforeContainer) {
        context_.dialogs.Message(MessageKind::Warning, FromModel(MoveMessage(area, outcome)));
        return;
    }
    if (list == ResetListKind::Room)
        RefreshRoomList();
    else
        ShowSelected();
    const std::vector<TResetNode*>& rows = NodesOf(list);
    ListOf(list)->setCurrentRow(static_cast<int>(std::find(rows.begin(), rows.end(), moved) - rows.begin()));
}

void TResetForm::ListDelete(ResetListKind list)
{
    const OwnEdit own(own_);
    const QList<QListWidgetItem*> chosen = ListOf(list)->selectedItems();
    if (chosen.isEmpty())
        return;
    TResetNode* node = NodeAt(list, ListOf(list)->row(chosen.first()));
    TResetNode* shown = !Elist->isHidden() || !CList->isHidden() ? SelectedIn(target_) : nullptr;
    if (!DeleteReset(context_.area, target_, list, node))
        return;
    if (list == ResetListKind::Room)
        vanished_ = {shown, node};
    if (list == ResetListKind::Room)
        RefreshRoomList();
    else
        ShowSelected();
}

void TResetForm::EglobalChange(const QString& text)
{
    const OwnEdit own(own_);
    CurrentRoomRec();
    StoreGlobalLimit(context_.area, target_, ToModel(text));
}

void TResetForm::ElocalChange(const QString& text)
{
    const OwnEdit own(own_);
    CurrentRoomRec();
    StoreLocalLimit(context_.area, target_, ToModel(text));
}

TResetNode* TResetForm::LimitNode()
{
    const TRoomRec* room = CurrentRoomRec();
    if (!room || !limitNode_ || !SelectedIn(target_) || !RoomHoldsReset(*room, limitNode_))
        return nullptr;
    return limitNode_;
}

void TResetForm::ShowObjectLimits(ResetListKind list, int row)
{
    TResetNode* node = NodeAt(list, row);
    const bool object = node && (node->Kind == ResetKind::Given || node->Kind == ResetKind::Equipped ||
                                 node->Kind == ResetKind::Put);
    if (!object) {
        // Another list losing its current line leaves the fields to the line they show.
        if (list == limitList_ || row >= 0) {
            limitNode_ = nullptr;
            objlimits->hide();
        }
        return;
    }
    limitList_ = list;
    limitNode_ = node;
    ShowLimitsLine();
    objlimits->show();
}

void TResetForm::ShowLimitsLine()
{
    const TResetNode* node = LimitNode();
    if (!node)
        return;
    Elimit->setText(FromModel(node->Args[2].view()));
    const bool put = node->Kind == ResetKind::Put;
    Ecount->setText(put ? FromModel(node->Args[4].view()) : QString());
    lbCount->setVisible(put);
    Ecount->setVisible(put);
    // The note right after the last field shown.
    const int noteAt = (put ? Ecount : Elimit)->geometry().right() + 11;
    lbLimitNote->setGeometry(noteAt, 1, objlimits->width() - noteAt, 20);
    ShowLimitNote();
}

void TResetForm::ShowLimitNote()
{
    const TResetNode* node = LimitNode();
    if (!node)
        return;
    const TResetNode* mobile = SelectedIn(target_);
    const bool keeper = mobile && mobile->Kind == ResetKind::Mobile && KeepsShop(context_.area, mobile->Args[1].view());
    SetFitted(*lbLimitNote, FromModel(LimitNote(*node, keeper)));
    // The line in its list shows the limits as they now are.
    const std::vector<TResetNode*>& rows = NodesOf(limitList_);
    const auto at = std::find(rows.begin(), rows.end(), node);
    if (at == rows.end())
        return;
    const AreaModel& area = context_.area;
    const std::string line = limitList_ == ResetListKind::Equipment   ? EquipmentLine(area, *node)
                             : limitList_ == ResetListKind::Inventory ? InventoryLine(area, *node)
                                                                      : ContainerLine(area, *node);
    if (QListWidgetItem* item = ListOf(limitList_)->item(static_cast<int>(at - rows.begin())))
        item->setText(FromModel(line + LimitsText(*node, limitList_ != ResetListKind::Contents)));
}

void TResetForm::ElimitChange(const QString& text) { StoreLimitField(text, SetResetLimit); }

void TResetForm::EcountChange(const QString& text) { StoreLimitField(text, SetPutCount); }

// A typed limit or count is stored once it is a number a server reads; until then the note says so.
void TResetForm::StoreLimitField(const QString& text, void (*store)(AreaModel&, TResetNode&, std::string_view))
{
    const OwnEdit own(own_);
    TResetNode* node = LimitNode();
    if (!node)
        return;
    if (!ServerNumber(ToModel(text))) {
        SetFitted(*lbLimitNote, NotANumber());
        return;
    }
    store(context_.area, *node, ToModel(text));
    ShowLimitNote();
}

void TResetForm::SetCurrentLine(ResetListKind list, const TResetNode* node)
{
    const std::vector<TResetNode*>& rows = NodesOf(list);
    if (const auto at = std::find(rows.begin(), rows.end(), node); node && at != rows.end())
        ListOf(list)->setCurrentRow(static_cast<int>(at - rows.begin()));
}

bool TResetForm::ShowVanished()
{
    const TRoomRec* room = CurrentRoomRec();
    if (!room)
        return false;
    const bool line = vanished_.Line && RoomHoldsReset(*room, vanished_.Line);
    const bool shown = vanished_.Shown && RoomHoldsReset(*room, vanished_.Shown);
    // An undo of a later step brings neither back: they wait for the undo that does.
    if (!line && !shown)
        return false;
    if (shown) {
        target_.SelectedReset = vanished_.Shown;
        ShowSelected();
    }
    SetCurrentLine(ResetListKind::Room, line ? vanished_.Line : vanished_.Shown);
    vanished_ = {};
    return shown;
}

void TResetForm::FollowArea()
{
    const bool undone = std::exchange(followUndo_, false);
    if (!isVisible())
        return;
    const auto current = [this](ResetListKind list) { return NodeAt(list, ListOf(list)->currentRow()); };
    // The line current before the change, which may have gone with it.
    const int row = RList->currentRow();
    const TResetNode* line =
        row >= 0 && row < static_cast<int>(roomNodes_.size()) ? roomNodes_[static_cast<std::size_t>(row)] : nullptr;
    TResetNode* shown = target_.SelectedReset;
    TResetNode* room = current(ResetListKind::Room);
    TResetNode* equipment = current(ResetListKind::Equipment);
    TResetNode* inventory = current(ResetListKind::Inventory);
    TResetNode* contents = current(ResetListKind::Contents);
    const bool right = Elist->isVisible() || CList->isVisible();
    const bool typed = objlimits->isVisible();
    const ResetListKind typedList = limitList_;
    TResetNode* typedNode = limitNode_;

    RefreshRoomList();
    SetCurrentLine(ResetListKind::Room, room);
    const bool shownGone = right && shown && !SelectedIn(target_);
    if (shownGone || (line && !room))
        vanished_ = {shownGone ? shown : nullptr, line};
    if (undone && ShowVanished())
        return;
    if (!right || !SelectedIn(target_))
        return;
    ShowSelected();
    SetCurrentLine(ResetListKind::Equipment, equipment);
    SetCurrentLine(ResetListKind::Inventory, inventory);
    SetCurrentLine(ResetListKind::Contents, contents);
    // The fields beneath stay with the line they showed, or stay hidden.
    const std::vector<TResetNode*>& rows = NodesOf(typedList);
    const auto at = std::find(rows.begin(), rows.end(), typedNode);
    if (typed && typedNode && at != rows.end()) {
        ShowObjectLimits(typedList, static_cast<int>(at - rows.begin()));
    } else {
        limitNode_ = nullptr;
        objlimits->hide();
    }
}

void TResetForm::FollowRoom()
{
    const TRoomRec* shown = target_.Room;
    if (shown && isVisible() && CurrentRoomRec() == shown)
        FollowArea();
    else
        RefreshRoomList();
}

void TResetForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        emit ResetsHidden();
}

}  // namespace tirnel
