/*
 * Edits the area's specials through two fields, the vnum and the function name. Every move to
 * another line goes through SelectSpecial, which lets protocol_ commit the old line and show the
 * new one, then refreshes the counters and the vnum actions. The protocol calls back into the
 * constructor's lambdas: showing splits the line into shown_, committing joins shown_ with the two
 * typed words. shown_ is therefore both the base for spotting edits and the keeper of the words
 * that have no field.
 */
#include "editors/specialform.h"

#include <QMenuBar>

#include <QComboBox>

#include "platform/convert.h"
#include "platform/placed_controls.h"
#include "platform/history_actions.h"
#include "platform/vnum_actions.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"

namespace tirnel {

using namespace placed;

TSpecialForm::TSpecialForm(WindowContext& context)
    : QMainWindow(nullptr), context_(context), protocol_(context.area, context.area.Specials)
{
    setObjectName(QStringLiteral("SpecialForm"));
    // This comes before AddTo below, which needs the Edit1 menu set here.
    client_ = EditorClient(*this, context_, Edit1);
    QWidget* c = client_;
    // Where used lists the places of the line's mobile.
    vnums_ = new VnumActions(*this, context_.area, [this] { return RecordCount() > 0; },
                             [this] { return ShownSpecial() > 0; });
    vnums_->AddTo(*Edit1);
    setWindowTitle(QStringLiteral("Specials"));
    resize(437, 189 + menuBar()->sizeHint().height());

    lbact = Counter(c, "lbact", 8, 12, 40, Qt::AlignRight);
    Label(c, QStringLiteral("of"), 54, 12, 16);
    lbmax = Counter(c, "lbmax", 72, 12, 40, Qt::AlignLeft);

    LabelTo(c, QStringLiteral("vnum:"), 76, 48);
    vnum = Edit(c, "vnum", 80, 44, 121);
    LabelTo(c, QStringLiteral("special:"), 76, 82);
    sfun = new QComboBox(c);
    sfun->setObjectName(QStringLiteral("sfun"));
    sfun->setGeometry(80, 78, 225, 25);
    sfun->setEditable(true);
    sfun->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string_view name : SpecialFunctionNames())
        sfun->addItem(FromModel(name));

    BOk = Button(c, "BOk", QStringLiteral("&Ok"), 346, 12);
    BAdd = Button(c, "BAdd", QStringLiteral("&Add"), 346, 44);
    BDelete = Button(c, "BDelete", QStringLiteral("&Delete"), 346, 78);
    HScroll = HorizontalBar(c, "HScroll", 8, 150, 421);

    protocol_.AttachScrollBar(*HScroll, [this](int position) { SelectSpecial(position); });
    protocol_.OnShow = [this](int i) {
        shown_ = SplitSpecial(context_.area.Specials[i].Line);
        vnum->setText(FromModel(shown_.Vnum));
        // Index -1 empties an editable box, so the function's text has to be set after it. A name
        // missing from the list is shown all the same.
        sfun->setCurrentIndex(-1);
        sfun->setEditText(FromModel(shown_.Function));
        for (QWidget* w : std::initializer_list<QWidget*>{vnum, sfun, BDelete})
            w->setEnabled(true);
    };
    protocol_.OnShowNone = [this](int) {
        shown_ = {};
        vnum->clear();
        sfun->setCurrentIndex(-1);
        sfun->clearEditText();
        for (QWidget* w : std::initializer_list<QWidget*>{vnum, sfun, BDelete})
            w->setEnabled(false);
    };
    protocol_.OnCommit = [this](TSpecialRec& special) {
        // The line is copied before the store, so that only a line whose text really differs is
        // reported as changed.
        const std::string before = special.Line.str();
        StoreSpecial(special, shown_, TypedVnum(), TypedFunction());
        return special.Line != before;
    };
    protocol_.OnHoldsEdits = [this](const TSpecialRec&) {
        return TypedVnum() != shown_.Vnum || TypedFunction() != shown_.Function;
    };

    connect(BOk, &QPushButton::clicked, this, &TSpecialForm::BOkClick);
    connect(BAdd, &QPushButton::clicked, this, &TSpecialForm::BAddClick);
    connect(BDelete, &QPushButton::clicked, this, &TSpecialForm::BDeleteClick);

    SelectSpecial(0);
    CentreOnScreen(*this);
}

int TSpecialForm::RecordCount() const { return context_.area.Specials.Count(); }

std::string TSpecialForm::TypedVnum() const { return ToModel(vnum->text()); }
std::string TSpecialForm::TypedFunction() const { return ToModel(sfun->currentText()); }

void TSpecialForm::SelectSpecial(int i)
{
    protocol_.Select(i);
    lbact->setNum(ShownSpecial());
    lbmax->setNum(RecordCount());
    if (vnums_)
        vnums_->Update();
}

void TSpecialForm::FormShow()
{
    // With no specials the range is still 1 to 1, never 1 to 0.
    protocol_.SetScrollRange(1, std::max(1, RecordCount()));
    SelectSpecial(RecordCount() > 0 ? 1 : 0);
}

void TSpecialForm::BAddClick()
{
    const int added = AddSpecial(context_.area);
    if (added > 0) {
        protocol_.ShowNew(added);
        vnum->setFocus();
    }
    lbact->setNum(ShownSpecial());
    lbmax->setNum(RecordCount());
}

void TSpecialForm::BDeleteClick()
{
    if (!protocol_.ShowsRecord())
        return;
    const int shown = protocol_.Shown();
    protocol_.Forget();
    const int next = DeleteSpecial(context_.area, shown);
    SelectSpecial(next);
    if (RecordCount() > 0)
        protocol_.SetScrollRange(1, RecordCount());
}

void TSpecialForm::BOkClick() { hide(); }

void TSpecialForm::AreaReplaced()
{
    recordWindow_.AreaReplaced();
}

}  // namespace tirnel
