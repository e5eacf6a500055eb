#include "mobobj/picklist.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "mobobj/drag_source.h"
#include "model/drag_state.h"
#include "platform/convert.h"
#include "platform/window_context.h"

namespace tirnel {

TPickListForm::TPickListForm(WindowContext& context, int kind, std::function<int()> count,
                             std::function<std::string_view(int)> text, std::function<std::string_view(int)> vnum)
    : QWidget(nullptr, Qt::Tool), context_(context), kind_(kind), count_(std::move(count)), text_(std::move(text)),
      vnum_(std::move(vnum))
{
    resize(238, 280);
    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("List"));
    List->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(List);

    connect(List, &QListWidget::itemClicked, this, [this] { ListClick(); });
    connect(List, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { ListDblClick(List->row(item)); });
    new DragSource(*List->viewport(), [this](const QMouseEvent& press) {
        // The entry under the pointer is the one pressed, selected or not yet.
        return ListMouseDown(List->indexAt(press.position().toPoint()).row());
    });
}

void TPickListForm::Refill()
{
    QStringList texts;
    const int count = count_();
    texts.reserve(count);
    // Builders think in vnums: each entry leads with its record's, as the reset editor's lists do.
    for (int i = 1; i <= count; ++i) {
        const std::string_view vnum = vnum_(i);
        texts << (vnum.empty() ? FromModel(text_(i)) : FromModel(vnum) + QStringLiteral(": ") + FromModel(text_(i)));
    }
    List->setUpdatesEnabled(false);
    List->clear();
    List->addItems(texts);
    List->setUpdatesEnabled(true);
    Stale = false;
}

void TPickListForm::AreaReplaced()
{
    if (isVisible())
        Refill();
    else
        Stale = true;
}

void TPickListForm::ListClick()
{
    emit RecordsWanted();
    if (Stale)
        Refill();
}

bool TPickListForm::ListMouseDown(int k)
{
    // The texts typed in the editor go with the drag and into the list.
    emit RecordsWanted();
    if (Stale)
        Refill();
    // The list may be stale: the record must still be there.
    if (k < 0 || k + 1 > count_())
        return false;
    DragState& drag = context_.drag;
    drag.DragKind = kind_;
    drag.DragSource = 1;
    drag.DragVnum = vnum_(k + 1);
    return true;
}

void TPickListForm::ListDblClick(int k)
{
    if (k >= 0)
        emit OpenRecord(k + 1);
}

void TPickListForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) {
        emit RecordsWanted();
        Refill();
    }
}

void TPickListForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Back from the editor: what was typed there shows here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        emit RecordsWanted();
        if (Stale)
            Refill();
    }
}

}  // namespace tirnel
