/*
 * Lets the builder edit the area's town text in one memo. ShowTown fills the memo and then reads
 * it back into shown_; HoldsEdits and StoreTown compare the memo with that reading, not with the
 * area, so a conversion that alters the text does not count as an edit. Showing the window reloads
 * an unedited memo, hiding it stores an edited one, and a listener reloads it when the header
 * changes in other ways. ShowNote follows the typing and warns of text that a save would alter or
 * drop.
 */
#include "editors/townform.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "edit/town_ops.h"
#include "platform/convert.h"
#include "platform/history_actions.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"

namespace tirnel {

TTownForm::TTownForm(WindowContext& context) : QWidget(nullptr, Qt::Window), context_(context)
{
    setObjectName(QStringLiteral("TownForm"));
    setWindowTitle(QStringLiteral("Town"));
    new HistoryActions(*this, context_);
    resize(548, 273);

    text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("text"));
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    lbNote = new QLabel(this);
    lbNote->setObjectName(QStringLiteral("lbNote"));
    lbNote->setWordWrap(true);
    QPalette red = lbNote->palette();
    red.setColor(QPalette::WindowText, Qt::darkRed);
    lbNote->setPalette(red);
    BOk = new QPushButton(QStringLiteral("&Ok"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setAutoDefault(false);

    auto* side = new QVBoxLayout;
    side->addWidget(BOk);
    side->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(text, 1);
    row->addLayout(side);
    auto* all = new QVBoxLayout(this);
    all->addLayout(row, 1);
    all->addWidget(lbNote);

    connect(BOk, &QPushButton::clicked, this, &TTownForm::BOkClick);
    connect(text, &QPlainTextEdit::textChanged, this, &TTownForm::ShowNote);
    // An undo, a redo or another area puts the memo back as the area holds the town.
    listening_ = Listen(context_.area, [this](const AreaChange& change) {
        // Plain edits and saves are passed over because ShowTown replaces the whole memo: typing
        // not yet stored would be lost.
        if (change.How != AreaChange::Cause::Edit && change.How != AreaChange::Cause::Saved &&
            change.Touches(AreaPart::Header))
            ShowTown();
    });
    ShowTown();
    CentreOnScreen(*this);
}

void TTownForm::ShowTown()
{
    const AreaModel& area = context_.area;
    // An absent town shows as an empty memo. shown_ then matches that empty memo, so closing the
    // window untouched creates no town.
    shown_ = area.TownPresent ? area.TownText.str() : std::string();
    text->setPlainText(MemoFromModel(shown_));
    // What the memo gives back for the text shown: the model's text, or its own reading of it.
    shown_ = MemoToModel(text->toPlainText());
    ShowNote();
}

bool TTownForm::HoldsEdits() const { return MemoToModel(text->toPlainText()) != shown_; }

void TTownForm::StoreTown()
{
    std::string typed = MemoToModel(text->toPlainText());
    if (typed == shown_)
        return;
    SetTownText(context_.area, typed);
    // The stored text is the new base: HoldsEdits turns false and a second call returns early.
    shown_ = std::move(typed);
}

void TTownForm::ShowNote()
{
    bool ends = false;
    const QStringList lines = text->toPlainText().split(QLatin1Char('\n'));
    // Only the ends of a line count: "* Inn" and "Inn *" bring up the note, "an * inn" does not.
    for (const QString& line : lines)
        ends = ends || line.startsWith(QLatin1Char('*')) || line.endsWith(QLatin1Char('*'));
    QStringList notes;
    if (ends)
        notes << QStringLiteral("A line that begins or ends with \"*\" would end the town there: "
                                "a blank is put before or after that \"*\".");
    // A stock server has no town: the Rom 2.4 form writes none.
    if (context_.area.SaveRom24 && !text->toPlainText().isEmpty())
        notes << QStringLiteral("Saved to Rom 2.4 (File menu), the area has no town: only a plain save keeps it.");
    lbNote->setText(notes.join(QLatin1Char('\n')));
}

void TTownForm::BOkClick() { hide(); }

void TTownForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored, and
    // does not reload the memo.
    if (!event->spontaneous() && !HoldsEdits())
        ShowTown();
    // SaveRom24 may have changed while the window was hidden, and no textChanged signal tells of
    // that.
    ShowNote();
}

void TTownForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous() && !context_.area.Terminating)
        StoreTown();
}

}  // namespace tirnel
