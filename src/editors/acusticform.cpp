/*
 * Runs a modal dialog over one trigger's acoustic entries, with a ListProtocol moving data between
 * the widgets and the entry shown. ShowAcoustics opens the trigger first, and the show event then
 * selects the first entry. The scroll bar, Add and Delete go through the same protocol, so they
 * share its notion of the shown entry. Ok and reject both deselect, then reach done, which closes
 * the protocol before the dialog ends.
 */
#include "editors/acusticform.h"

#include <QPlainTextEdit>
#include <QShowEvent>

#include "edit/trigger_ops.h"
#include "platform/placed_controls.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"

namespace tirnel {

using namespace placed;

TAcusticForm::TAcusticForm(WindowContext& context)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context),
      protocol_(context.area, &TTriggerRec::Acoustics,
                [](const TTriggerRec& trigger) { return "acoustics of trigger " + trigger.Vnum.str(); })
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
    // Enter in a one-line field presses Ok; in the memo it starts a new line.
    BOk->setDefault(true);
    BAdd = Button(this, "BAdd", QStringLiteral("&Add"), 348, 34);
    BDelete = Button(this, "BDelete", QStringLiteral("&Delete"), 348, 62);
    hscroll = HorizontalBar(this, "hscroll", 8, 234, 415);
    hscroll->setRange(1, 1);

    // Binding ties each widget to a member of TAcousticRec, not to one entry, so the same three
    // bindings serve whichever entry is selected.
    protocol_.Fields().Bind(LineEditField(*Flag), &TAcousticRec::Flag);
    protocol_.Fields().Bind(LineEditField(*keyword), &TAcousticRec::Keyword);
    protocol_.Fields().Bind(MemoField(*effect), &TAcousticRec::Effect);
    protocol_.EnableWhileShown({Flag, keyword, effect, BDelete});
    protocol_.AttachCounter(*lbAct, *lbMax);
    protocol_.AttachScrollBar(*hscroll, [this](int position) { SelectAcoustic(position); });

    connect(BOk, &QPushButton::clicked, this, &TAcusticForm::BOkClick);
    connect(BAdd, &QPushButton::clicked, this, &TAcusticForm::BAddClick);
    connect(BDelete, &QPushButton::clicked, this, &TAcusticForm::BDeleteClick);
    CentreOnScreen(*this);
}

void TAcusticForm::SetTrigger(TTriggerRec& trigger) { protocol_.Open(trigger); }

void TAcusticForm::ShowAcoustics(TTriggerRec& trigger)
{
    // Has to come before ShowModal: showing the dialog runs FormShow, which reads the count of the
    // trigger opened here.
    SetTrigger(trigger);
    ShowModal(*this);
}

void TAcusticForm::SelectAcoustic(int k) { protocol_.Select(k); }

// With 3 entries this selects 1; with none, 0 leaves no entry shown.
void TAcusticForm::FormShow() { SelectAcoustic(protocol_.Count() == 0 ? 0 : 1); }

void TAcusticForm::BAddClick() { protocol_.Add(AddAcoustic); }

void TAcusticForm::BDeleteClick()
{
    protocol_.DeleteShown(context_.dialogs, QStringLiteral("Do you really want to delete this acoustic entry ?"),
                          DeleteAcoustic);
}

void TAcusticForm::BOkClick()
{
    // 0 lies outside 1 to the count, so this commits the entry and shows none.
    SelectAcoustic(0);
    accept();
}

void TAcusticForm::reject()
{
    // Closed by its close box or Escape: what was typed is kept all the same.
    SelectAcoustic(0);
    QDialog::reject();
}

void TAcusticForm::done(int result)
{
    // Every way out commits the entry shown, once, and lets go of the trigger.
    protocol_.Close();
    QDialog::done(result);
}

void TAcusticForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window;
    // reacting to it would jump back to entry 1.
    if (!event->spontaneous())
        FormShow();
}

}  // namespace tirnel
