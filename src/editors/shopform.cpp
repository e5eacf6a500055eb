/*
 * Shows one shop of the area at a time and carries the edits made in the window back to it. The
 * constructor builds the controls and ties them to protocol_: bound line edits for the single
 * values, callbacks for the list of traded types. Moves to another shop go mostly through
 * SelectShop, which commits the shown shop before showing the next. The list handlers change only
 * the working copy traded_, and its difference from shownTraded_ tells whether there is anything
 * to store. Adding and deleting change the number of shops, so the counter and scroll range have
 * to follow.
 */
#include "editors/shopform.h"

#include <QMenuBar>

#include <QKeyEvent>
#include <QListWidget>

#include "areafile/writer.h"
#include "platform/convert.h"
#include "platform/placed_controls.h"
#include "platform/history_actions.h"
#include "platform/vnum_actions.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"

namespace tirnel {

using namespace placed;

// The controls, field bindings and callbacks must all be in place before the closing
// SelectShop(0), which already uses the note, the counters and protocol_.
TShopForm::TShopForm(WindowContext& context)
    : QMainWindow(nullptr), context_(context), protocol_(context.area, context.area.Shops)
{
    setObjectName(QStringLiteral("ShopForm"));
    client_ = EditorClient(*this, context_, Edit1);
    QWidget* c = client_;
    // Where used lists the places of the shop's keeper.
    vnums_ = new VnumActions(*this, context_.area, [this] { return RecordCount() > 0; },
                             [this] { return protocol_.ShowsRecord(); });
    vnums_->AddTo(*Edit1);
    setWindowTitle(QStringLiteral("Shops"));
    // The menu bar takes its height from the window, so it is added to leave the controls their
    // 341 pixels.
    setFixedSize(490, 341 + menuBar()->sizeHint().height());

    LabelTo(c, QStringLiteral("Shopkeeper:"), 92, 16);
    vnum = Edit(c, "vnum", 96, 12, 100);
    LabelTo(c, QStringLiteral("Buy:"), 92, 48);
    buy = Edit(c, "buy", 96, 44, 60);
    LabelTo(c, QStringLiteral("Sell:"), 92, 80);
    sell = Edit(c, "sell", 96, 76, 60);
    LabelTo(c, QStringLiteral("Open:"), 92, 112);
    EOpen = Edit(c, "EOpen", 96, 108, 60);
    LabelTo(c, QStringLiteral("Close:"), 92, 144);
    EClose = Edit(c, "EClose", 96, 140, 60);

    actnum = Counter(c, "actnum", 48, 184, 40, Qt::AlignRight);
    Label(c, QStringLiteral("of"), 94, 184, 16);
    maxnum = Counter(c, "maxnum", 112, 184, 40, Qt::AlignLeft);
    actnum->setNum(0);
    maxnum->setNum(0);

    Label(c, QStringLiteral("Traded:"), 212, 12);
    ListTraded = new QListWidget(c);
    ListTraded->setObjectName(QStringLiteral("ListTraded"));
    ListTraded->setGeometry(212, 30, 126, 104);
    // Delete pressed in this list arrives in eventFilter.
    ListTraded->installEventFilter(this);

    Label(c, QStringLiteral("Items:"), 352, 12);
    ListItems = new QListWidget(c);
    ListItems->setObjectName(QStringLiteral("ListItems"));
    ListItems->setGeometry(352, 30, 130, 252);
    // Type p stands on row p - 1, and ListItemsDblClick relies on this when it turns a row back
    // into a type.
    for (int p = 1; p <= 25; ++p)
        ListItems->addItem(FromModel(ShopItemTypes()[static_cast<std::size_t>(p)].Name));

    B_Ok = Button(c, "B_Ok", QStringLiteral("&Ok"), 8, 250);
    BNew = Button(c, "BNew", QStringLiteral("&New"), 90, 250);
    BDelete = Button(c, "BDelete", QStringLiteral("&Delete"), 172, 250);

    lbNote = new QLabel(c);
    lbNote->setObjectName(QStringLiteral("lbNote"));
    lbNote->setGeometry(8, 294, 474, 17);
    QPalette red = lbNote->palette();
    red.setColor(QPalette::WindowText, Qt::darkRed);
    lbNote->setPalette(red);

    // Inside the window's margin, as in the other editors: flush with its edges it would read as a
    // scroll bar of the window's own, with something beyond its right edge.
    Hscroll = HorizontalBar(c, "Hscroll", 8, 316, 474);

    FieldBinder<TShopRec>& fields = protocol_.Fields();
    fields.Bind(LineEditField(*vnum), &TShopRec::Keeper);
    fields.Bind(LineEditField(*buy), &TShopRec::ProfitBuy);
    fields.Bind(LineEditField(*sell), &TShopRec::ProfitSell);
    fields.Bind(LineEditField(*EOpen), &TShopRec::OpenHour);
    fields.Bind(LineEditField(*EClose), &TShopRec::CloseHour);
    // Bar positions are shop numbers, counted from 1 while there are shops.
    protocol_.AttachScrollBar(*Hscroll, [this](int position) { SelectShop(position); });
    // Both copies start out equal, so a shop that was only looked at does not count as edited.
    protocol_.OnShow = [this](int n) {
        traded_ = shownTraded_ = TradedOf(context_.area.Shops[n]);
        FillTraded();
        actnum->setNum(n);
        SetFieldsEnabled(true);
    };
    // Clearing both copies leaves no difference that could pass for an edit while no shop is
    // shown.
    protocol_.OnShowNone = [this](int) {
        traded_ = shownTraded_ = {};
        ListTraded->clear();
        actnum->clear();
        SetFieldsEnabled(false);
    };
    // As with the bound fields, only a list the builder changed since it was shown is stored:
    // an undo that takes the change back finds the window still holding it, and must not write
    // it again when it shows the shop.
    protocol_.OnCommit = [this](TShopRec& shop) {
        if (traded_ == shownTraded_)
            return false;
        // The result tells whether the stored types really changed, which a differing working copy
        // alone does not prove.
        const auto before = shop.BuyTypes;
        StoreTraded(shop, traded_);
        shownTraded_ = traded_;
        return shop.BuyTypes != before;
    };
    protocol_.OnHoldsEdits = [this](const TShopRec&) { return traded_ != shownTraded_; };

    connect(B_Ok, &QPushButton::clicked, this, &TShopForm::B_OkClick);
    connect(BNew, &QPushButton::clicked, this, &TShopForm::BNewClick);
    connect(BDelete, &QPushButton::clicked, this, &TShopForm::BDeleteClick);
    connect(ListItems, &QListWidget::itemDoubleClicked, this, &TShopForm::ListItemsDblClick);
    // textChanged also fires when the text is set by code, so the note follows typing and a newly
    // shown keeper alike.
    connect(vnum, &QLineEdit::textChanged, this, &TShopForm::ShowNote);

    SelectShop(0);
    CentreOnScreen(*this);
}

int TShopForm::RecordCount() const { return context_.area.Shops.Count(); }

void TShopForm::SetFieldsEnabled(bool enabled)
{
    // The buttons are left out, so New still works in an area without shops.
    for (QWidget* w : std::initializer_list<QWidget*>{vnum, buy, sell, EOpen, EClose, ListTraded, ListItems})
        w->setEnabled(enabled);
}

void TShopForm::SelectShop(int n)
{
    // Comes first because the note below reads the record that is shown after the move.
    protocol_.Select(n);
    maxnum->setNum(RecordCount());
    ShowNote();
    if (vnums_)
        vnums_->Update();
}

void TShopForm::FillTraded()
{
    ListTraded->clear();
    for (const std::int32_t type : traded_)
        ListTraded->addItem(FromModel(ShopTypeName(type)));
}

void TShopForm::ShowNote()
{
    // The writer's own answer for the shop as it would be committed now.
    bool ends = false;
    if (const TShopRec* shop = protocol_.ShownRecord()) {
        // A scratch record takes the typed keeper, so the note can change with each keystroke
        // while the stored shop stays untouched.
        TShopRec typed;
        typed.Keeper = ToModel(vnum->text());
        typed.BuyTypes = shop->BuyTypes;
        ends = ShopSaveForm(typed, protocol_.Shown()).LeftOut;
    }
    lbNote->setText(ends ? QStringLiteral("A shopkeeper of 0 or none ends the shops: a save leaves this shop out.")
                         : QString());
}

// Without shops the range collapses to 0, and shop 1 is then outside the count, so the window
// shows none.
void TShopForm::FormShow()
{
    if (RecordCount() == 0)
        protocol_.SetScrollRange(0, 0);
    else
        protocol_.SetScrollRange(1, RecordCount());
    SelectShop(1);
}

void TShopForm::ListItemsDblClick()
{
    const int row = ListItems->currentRow();
    if (row < 0 || !protocol_.ShowsRecord())
        return;
    // Rows count from 0 and types from 1: row 0 adds type 1, row 24 adds type 25. A false result
    // means the type was not added.
    if (!AddTradedType(context_.area, traded_, row + 1))
        context_.dialogs.Message(MessageKind::Warning, QStringLiteral("There is no place for this itemtype !"));
    FillTraded();
}

void TShopForm::ListTradedKeyDown()
{
    const int row = ListTraded->currentRow();
    if (row < 0 || !protocol_.ShowsRecord())
        return;
    // Here row + 1 is a place in the traded list, not a type number: the first line is place 1
    // whatever type it holds.
    RemoveTradedType(context_.area, traded_, row + 1);
    FillTraded();
    // Refilling the list lost the current line; setting it again lets Delete be pressed
    // repeatedly.
    ListTraded->setCurrentRow(row);
}

void TShopForm::BNewClick()
{
    // The shown shop is committed before the new one is shown, so that its edits are kept.
    const int added = NewShop(context_.area);
    // Only a positive result is the number of a new shop; otherwise the shown shop stays as it is.
    if (added > 0) {
        protocol_.ShowNew(added);
        vnum->setFocus();
    }
    maxnum->setNum(RecordCount());
}

void TShopForm::BDeleteClick()
{
    if (!protocol_.ShowsRecord())
        return;
    const int shown = protocol_.Shown();
    // The number is read first, then the record is let go before it is deleted. Otherwise the
    // commit at the start of SelectShop would still hold the deleted shop's fields and number.
    protocol_.Forget();
    const int next = DeleteShop(context_.area, shown);
    if (RecordCount() > 0)
        protocol_.SetScrollRange(1, RecordCount());
    else
        protocol_.SetScrollRange(0, 0);
    SelectShop(next);
}

void TShopForm::B_OkClick()
{
    // Minus one is no shop's number, so this commits the edits and leaves none shown before the
    // window hides.
    SelectShop(-1);
    hide();
}

void TShopForm::AreaReplaced()
{
    // SelectShop would not do here, as it begins with a commit.
    recordWindow_.AreaReplaced();
}

bool TShopForm::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps Delete from the list's own handling; other keys and events pass on to
    // the base class.
    if (watched == ListTraded && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        ListTradedKeyDown();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tirnel
