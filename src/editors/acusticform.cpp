#include "editors/acusticform.h"

#include <QPlainTextEdit>
#include <QShowEvent>

#include "document/document.h"
#include "edit/trigger_ops.h"
#include "platform/placed_controls.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"

namespace tirnel {

using namespace placed;

TAcusticForm::TAcusticForm(WindowContext& context)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context)
{
    setObjectName(QStringLiteral("AcusticForm"));
    setWindowTitle(QStringLiteral("Acustics"));
    setFixedSize(431, 260);

    lbAct = Counter(this, "lbAct", 8, 10, 30, Qt::AlignRight);
    Label(this, QStringLiteral("von"), 42, 10, 26);
    lbMax = Counter(this, "lbMax", 70, 10, 30, Qt::AlignLeft);
    lbAct->setText(QStringLiteral("11"));
    lbMax->setText(QStringLiteral("32"));

    LabelTo(this, QStringLiteral("flag:"), 72, 38);
    Flag = Edit(this, "Flag", 76, 34, 90);
    LabelTo(this, QStringLiteral("keyword:"), 72, 66);
    keyword = Edit(this, "keyword", 76, 62, 265);
    LabelTo(this, QStringLiteral("effect:"), 72, 94);
    effect = new QPlainTextEdit(this);
    effect->setObjectName(QStringLiteral("effect"));
    effect->setGeometry(76, 90, 347, 132);
    effect->setLineWrapMode(QPlainTextEdit::NoWrap);

    BOk = Button(this, "BOk", QStringLiteral("&Ok"), 348, 6);
    BOk->setDefault(true);
    BAdd = Button(this, "BAdd", QStringLiteral("&Add"), 348, 34);
    hscroll = HorizontalBar(this, "hscroll", 8, 234, 415);
    hscroll->setRange(1, 1);

    fields_.Bind(LineEditField(*Flag), &TAcousticRec::Flag);
    fields_.Bind(LineEditField(*keyword), &TAcousticRec::Keyword);
    fields_.Bind(MemoField(*effect), &TAcousticRec::Effect);

    connect(hscroll, &QScrollBar::valueChanged, this, [this](int position) {
        if (!updating_)
            SelectAcoustic(position);
    });
    connect(BOk, &QPushButton::clicked, this, &TAcusticForm::BOkClick);
    connect(BAdd, &QPushButton::clicked, this, &TAcusticForm::BAddClick);
    CentreOnScreen(*this);
}

int TAcusticForm::Count() const { return trigger_ ? trigger_->Acoustics.Count() : 0; }

void TAcusticForm::ShowAcoustics(TTriggerRec& trigger)
{
    trigger_ = &trigger;
    index_ = 0;
    fields_.Forget();
    ShowModal(*this);
    trigger_ = nullptr;
}

void TAcusticForm::SelectAcoustic(int k)
{
    const bool was = updating_;
    updating_ = true;
    if (Shows()) {
        Change edit(context_.area, "acoustics of trigger " + trigger_->Vnum.str());
        edit.Touch(*trigger_);
        fields_.Store(trigger_->Acoustics[index_]);
    }
    index_ = k;
    const bool shows = Shows();
    if (shows) {
        hscroll->setValue(k);
        fields_.Show(trigger_->Acoustics[k]);
    } else {
        fields_.ShowNone();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Flag, keyword, effect})
        w->setEnabled(shows);
    lbAct->setNum(index_);
    lbMax->setNum(Count());
    updating_ = was;
}

void TAcusticForm::FormShow()
{
    if (Count() == 0) {
        SelectAcoustic(0);
        return;
    }
    updating_ = true;
    hscroll->setMaximum(Count());
    updating_ = false;
    SelectAcoustic(1);
}

void TAcusticForm::BAddClick()
{
    if (!trigger_)
        return;
    const int shown = AddAcoustic(context_.area, *trigger_);
    updating_ = true;
    hscroll->setMaximum(Count());
    updating_ = false;
    SelectAcoustic(shown);
}

void TAcusticForm::BOkClick()
{
    SelectAcoustic(0);
    accept();
}

void TAcusticForm::reject()
{
    // Closed by its close box or Escape: what was typed is kept all the same.
    SelectAcoustic(0);
    QDialog::reject();
}

void TAcusticForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

}  // namespace tirnel
