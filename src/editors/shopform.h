#pragma once

#include <QMainWindow>

#include "edit/shop_ops.h"
#include "platform/record_editor.h"
#include "platform/record_protocol.h"
#include "platform/record_window.h"

class QLabel;
class QMenu;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace tirnel {

class VnumActions;

struct WindowContext;

// The shop editor: one shop of the area at a time, its keeper, profits, hours and up to five
// traded item types picked from a list by double click.
class TShopForm : public QMainWindow, public RecordEditor {
    Q_OBJECT
public:
    explicit TShopForm(WindowContext& context);

    // Commits the shown shop, then shows shop n, or none when n is outside 1 to the count.
    void SelectShop(int n);
    int ShopIndex() const { return protocol_.Shown(); }
    // The traded type numbers of the shown shop as edited here.
    const TradedTypes& Traded() const { return traded_; }

    void Select(int i) override { SelectShop(i); }
    int RecordCount() const override;
    int Shown() const override { return protocol_.ShownOrNone(); }
    bool HoldsEdits() const override { return protocol_.HoldsEdits(); }
    void CommitShown() override { protocol_.Commit(); }
    // The area was replaced under the editor: the shop it showed is gone, nothing is committed.
    void AreaReplaced() override;

    void B_OkClick();
    void BNewClick();
    void BDeleteClick();
    void ListItemsDblClick();
    void ListTradedKeyDown();
    void FormShow();

    QLineEdit* vnum;
    QLineEdit* buy;
    QLineEdit* sell;
    QLineEdit* EOpen;
    QLineEdit* EClose;
    QLabel* actnum;
    QLabel* maxnum;
    QListWidget* ListTraded;
    QListWidget* ListItems;
    QScrollBar* Hscroll;
    QPushButton* B_Ok;
    QPushButton* BNew;
    QPushButton* BDelete;
    // Says what a save makes of a shop whose keeper reads as the end of the shops.
    QLabel* lbNote;

    // Undo, Redo, Go to vnum and Where used.
    QMenu* Edit1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillTraded();
    void ShowNote();
    void SetFieldsEnabled(bool enabled);

    WindowContext& context_;
    QWidget* client_ = nullptr;
    VnumActions* vnums_ = nullptr;
    RecordProtocol<TShopRec> protocol_;
    TradedTypes traded_{};
    // The traded types as the shop was shown or last committed.
    TradedTypes shownTraded_{};
    RecordWindow<TShopRec> recordWindow_{*this, protocol_, [this] { FormShow(); }, [this](int i) { SelectShop(i); }};
};

}  // namespace tirnel
