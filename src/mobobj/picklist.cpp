#include "mobobj/picklist.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "mobobj/drag_source.h"
#include "model/drag_state.h"
#include "platform/convert.h"
#include "platform/window_context.h"

namespace tirnel {

TPickListForm::TPickListForm(WindowContext& context, int kind, AreaPart part, std::function<int()> count,
                             std::function<std::string_view(int)> text, std::function<std::string_view(int)> vnum)
    : QWidget(nullptr, Qt::Tool), context_(context), kind_(kind), part_(part), count_(std::move(count)),
      text_(std::move(text)), vnum_(std::move(vnum))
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
    listening_ = Listen(context.area, [this](const AreaChange& change) { Follow(change); });
}

QString TPickListForm::EntryText(int i) const
{
    // Builders think in vnums: each entry leads with its record's, as the reset editor's lists do.
    const std::string_view vnum = vnum_(i);
    return vnum.empty() ? FromModel(text_(i)) : FromModel(vnum) + QStringLiteral(": ") + FromModel(text_(i));
}

void TPickListForm::Refill()
{
    QStringList texts;
    const int count = count_();
    texts.reserve(count);
    for (int i = 1; i <= count; ++i)
        texts << EntryText(i);
    const int row = List->currentRow();
    const int scrolled = List->verticalScrollBar()->value();
    List->setUpdatesEnabled(false);
    List->clear();
    List->addItems(texts);
    if (row >= 0 && count > 0)
        List->setCurrentRow(std::min(row, count - 1), QItemSelectionModel::NoUpdate);
    List->verticalScrollBar()->setValue(scrolled);
    List->setUpdatesEnabled(true);
}

void TPickListForm::Follow(const AreaChange& change)
{
    // A hidden list is filled when it is shown.
    if (change.How == AreaChange::Cause::Saved || !isVisible() || !change.Touches(part_))
        return;
    if (change.Structural(part_) || List->count() != count_()) {
        Refill();
        return;
    }
    // Fields of some records: only their entries change, and the list stays where it was.
    for (const AreaNotice& n : change.Notices)
        if (n.Part == part_ && n.Record >= 1 && n.Record <= List->count())
            if (QListWidgetItem* item = List->item(n.Record - 1); item->text() != EntryText(n.Record))
                item->setText(EntryText(n.Record));
}

void TPickListForm::ListClick() { emit RecordsWanted(); }

bool TPickListForm::ListMouseDown(int k)
{
    // The texts typed in the editor go with the drag and into the list.
    emit RecordsWanted();
    // The entry pressed may name a record that the commit took away.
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
    // Back from the editor: what was typed there is committed, and its notice shows it here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        emit RecordsWanted();
}

}  // namespace tirnel
