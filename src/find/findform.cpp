/*
 * Searches the area for a text or for the places that name a record, and lists the hits. FindText
 * and ShowWhereUsed put the question into query_; Refresh runs it, and ShowItems fills items_ and
 * the tree together, each row carrying its index in items_. A change of the area marks the list
 * stale_, and Follow asks the same question again, through the timer when the window is visible or
 * at its next show. Opening a hit only emits RecordRequested; the editor is the receiver's
 * business.
 */
#include "find/findform.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/convert.h"
#include "platform/window_context.h"

namespace tirnel {

namespace {

// A list longer than this is cut: a search for "e" would otherwise list every line of the area.
constexpr std::size_t ShownLimit = 2000;

}  // namespace

TFindForm::TFindForm(WindowContext& context) : QWidget(nullptr, Qt::Window), context_(context)
{
    setObjectName(QStringLiteral("FindForm"));
    setWindowTitle(QStringLiteral("Find"));
    FindEdit = new QLineEdit(this);
    FindEdit->setObjectName(QStringLiteral("FindEdit"));
    FindEdit->setPlaceholderText(QStringLiteral("a vnum or a text"));
    BFind = new QPushButton(QStringLiteral("&Find"), this);
    BFind->setObjectName(QStringLiteral("BFind"));
    BFind->setDefault(true);
    Summary = new QLabel(this);
    Summary->setObjectName(QStringLiteral("Summary"));
    Results = new QTreeWidget(this);
    Results->setObjectName(QStringLiteral("Results"));
    Results->setRootIsDecorated(false);
    Results->setUniformRowHeights(true);
    Results->setWordWrap(false);
    Results->setHeaderLabels({QStringLiteral("Kind"), QStringLiteral("Vnum"), QStringLiteral("Field"), QStringLiteral("Line")});
    Results->header()->setStretchLastSection(true);
    connect(FindEdit, &QLineEdit::returnPressed, this, &TFindForm::FindClick);
    connect(BFind, &QPushButton::clicked, this, &TFindForm::FindClick);
    connect(Results, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { ResultsDoubleClick(item); });
    // Enter on a hit opens it, as a double click does.
    connect(Results, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        if (Results->hasFocus())
            ResultsDoubleClick(item);
    });

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Find:"), this));
    row->addWidget(FindEdit, 1);
    row->addWidget(BFind);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addLayout(row);
    layout->addWidget(Summary);
    layout->addWidget(Results, 1);
    resize(760, 420);
    // A hit names its record by its place in the table, which an edit elsewhere may give to
    // another record: the list is made again after every change, once the event loop is free (a
    // double click on a hit may commit an editor, and the list must not go under its own click).
    refresh_.setSingleShot(true);
    refresh_.setInterval(0);
    // The window may have been hidden since the timer was started. stale_ then stays set, and
    // showEvent catches up.
    connect(&refresh_, &QTimer::timeout, this, [this] {
        if (isVisible())
            Follow();
    });
    listening_ = Listen(context_.area, [this](const AreaChange& change) {
        if (change.How == AreaChange::Cause::Saved || change.How == AreaChange::Cause::Replaced)
            return;
        // A hidden window only takes note. In a visible one each further change restarts the
        // timer, so a run of changes ends in one new search.
        stale_ = true;
        if (isVisible())
            refresh_.start();
    });
}

void TFindForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (stale_)
        Follow();
}

void TFindForm::Follow()
{
    // The builder's place in the list stays where it was.
    const int row = Results->currentItem() ? Results->indexOfTopLevelItem(Results->currentItem()) : 0;
    const int scrolled = Results->verticalScrollBar()->value();
    Refresh();
    // If the list shrank from 10 rows to 4, row 9 becomes row 3. For an empty list the index is
    // -1, which gives no item, and nothing is selected.
    if (QTreeWidgetItem* item = Results->topLevelItem(std::min(row, Results->topLevelItemCount() - 1)))
        Results->setCurrentItem(item);
    // Comes last because setCurrentItem may itself scroll the list.
    Results->verticalScrollBar()->setValue(scrolled);
}

void TFindForm::FindClick() { FindText(FindEdit->text()); }

void TFindForm::FindText(const QString& text)
{
    // The editors' typed texts are part of the area the builder searches.
    if (context_.commitEdits)
        context_.commitEdits();
    FindEdit->setText(text);
    // The field keeps the text as typed while the query is trimmed, so blanks alone count as an
    // empty query.
    query_ = {Query::Kind::Text, ToModel(text.trimmed()), {}};
    Refresh();
}

void TFindForm::ShowWhereUsed(VnumKind kind, const QString& vnum)
{
    // The question replaces the last text search, but FindEdit keeps its text, so a click on Find
    // returns to it.
    query_ = {Query::Kind::WhereUsed, ToModel(vnum), kind};
    Refresh();
}

void TFindForm::Refresh()
{
    // Cleared here because the list is about to be made anew: the commit in FindText may just have
    // started the timer, and a second run would find nothing different.
    stale_ = false;
    refresh_.stop();
    const std::string& query = query_.text;
    switch (query_.kind) {
    case Query::Kind::None:
        return;
    case Query::Kind::Text:
        setWindowTitle(QStringLiteral("Find"));
        // ShowItems writes its own count into Summary, so the messages for an empty query or no
        // hits must be set after it.
        ShowItems(FindInArea(context_.area, query));
        if (query.empty())
            Summary->setText(QStringLiteral("Type a vnum or a text to find."));
        else if (items_.empty())
            Summary->setText(QStringLiteral("\"%1\" is nowhere in the area.").arg(FromModel(query)));
        return;
    case Query::Kind::WhereUsed: {
        const QString what = FromModel(std::string(KindName(query_.record, false))) + u' ' + FromModel(query);
        setWindowTitle(QStringLiteral("Where used: ") + what);
        ShowItems(WhereUsed(context_.area, query_.record, query));
        if (items_.empty())
            Summary->setText(QStringLiteral("Nothing in the area names %1.").arg(what));
        else
            Summary->setText(items_.size() == 1 ? QStringLiteral("1 place names %1:").arg(what)
                                                : QStringLiteral("%1 places name %2:").arg(items_.size()).arg(what));
        return;
    }
    }
}

void TFindForm::AreaReplaced()
{
    // The hits point at records of the old area, so they go together with the query; a later
    // change then finds nothing to repeat.
    query_ = {};
    stale_ = false;
    refresh_.stop();
    items_.clear();
    Results->clear();
    Summary->clear();
    setWindowTitle(QStringLiteral("Find"));
}

void TFindForm::ShowItems(std::vector<FoundItem> items)
{
    // Counted before the cut, so the summary stays true: 2500 hits list 2000 rows and say that
    // 2500 were found.
    const std::size_t found = items.size();
    if (items.size() > ShownLimit)
        items.resize(ShownLimit);
    items_ = std::move(items);
    Results->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(items_.size()));
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const FoundItem& f = items_[i];
        auto* row = new QTreeWidgetItem({FromModel(std::string(FoundKindName(f.kind))), FromModel(f.vnum),
                                         FromModel(f.field), FromModel(f.line).trimmed()});
        // The row carries its index, which leads ResultsDoubleClick back to the item; items_ and
        // the rows must therefore always be replaced together.
        row->setData(0, Qt::UserRole, static_cast<int>(i));
        row->setToolTip(3, FromModel(f.line));
        rows << row;
    }
    Results->addTopLevelItems(rows);
    // The fourth column is left out, as it stretches over the width that remains.
    for (int column = 0; column < 3; ++column)
        Results->resizeColumnToContents(column);
    if (found > ShownLimit)
        Summary->setText(QStringLiteral("%1 found; the first %2 are listed.").arg(found).arg(ShownLimit));
    else
        Summary->setText(found == 1 ? QStringLiteral("1 found.") : QStringLiteral("%1 found.").arg(found));
    if (!rows.isEmpty())
        Results->setCurrentItem(rows.front());
}

void TFindForm::ResultsDoubleClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const int i = item->data(0, Qt::UserRole).toInt();
    // An index outside the present list opens nothing.
    if (i < 0 || i >= static_cast<int>(items_.size()))
        return;
    const FoundItem& f = items_[static_cast<std::size_t>(i)];
    // A reset line that no room holds has no editor.
    if (f.kind != FoundKind::ResetLine)
        emit RecordRequested(f.kind, f.record);
}

}  // namespace tirnel
