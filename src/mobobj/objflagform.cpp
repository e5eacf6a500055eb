/*
 * Edits the affect lines of one object in a modal dialog, one line at a time. Open hands the
 * object to protocol_ and blocks in exec; protocol_ then moves between lines for the scroll bar,
 * add and delete, and calls back here to show a line, show none or commit. Location and modifier
 * are bound fields, the where letter goes through the radio buttons and shownWhere_, and the bits
 * are written as soon as the flag picker returns. done closes protocol_ before the dialog ends, so
 * the last line shown is stored.
 */
#include "mobobj/objflagform.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "edit/affects.h"
#include "document/document.h"
#include "model/table_files.h"
#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/flag_picker.h"
#include "platform/window_context.h"

namespace tirnel {

// The context is kept by reference and must outlive the dialog. protocol_ gets the member pointer
// to the list it steps through and a function that names the object in its change text. The
// widgets must exist before the binding further down, which dereferences them.
TObjFlagForm::TObjFlagForm(WindowContext& context)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context),
      protocol_(context.area, &TObjRec::Affects,
                [](const TObjRec& obj) { return "affect line of object " + obj.Vnum.str(); })
{
    setObjectName(QStringLiteral("ObjFlagForm"));
    setWindowTitle(QStringLiteral("Flags"));

    auto* type = new QGroupBox(QStringLiteral("flag type"), this);
    const auto radio = [type](const char* name, const char* caption) {
        auto* r = new QRadioButton(QLatin1String(caption), type);
        r->setObjectName(QLatin1String(name));
        return r;
    };
    affect = radio("affect", "affect");
    immune = radio("immune", "immune");
    resistant = radio("resistant", "resistant");
    vulnerable = radio("vulnerable", "vulnerable");
    auto* typeLayout = new QVBoxLayout(type);
    for (QRadioButton* r : {affect, immune, resistant, vulnerable})
        typeLayout->addWidget(r);

    auto* flag = new QGroupBox(QStringLiteral("flag"), this);
    BAffects = new QPushButton(QStringLiteral("affects"), flag);
    BAffects->setObjectName(QStringLiteral("BAffects"));
    BAffects->setAutoDefault(false);
    bits = new QLabel(flag);
    bits->setObjectName(QStringLiteral("bits"));
    bits->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bits->setMinimumWidth(120);
    bits->setTextInteractionFlags(Qt::TextSelectableByMouse);
    location = new QLineEdit(flag);
    location->setObjectName(QStringLiteral("location"));
    location->setMaximumWidth(80);
    modifier = new QLineEdit(flag);
    modifier->setObjectName(QStringLiteral("modifier"));
    modifier->setMaximumWidth(80);
    auto* flagLayout = new QGridLayout(flag);
    flagLayout->addWidget(BAffects, 0, 0);
    flagLayout->addWidget(bits, 0, 1);
    auto* locationLabel = new QLabel(QStringLiteral("location:"), flag);
    locationLabel->setBuddy(location);
    auto* modifierLabel = new QLabel(QStringLiteral("modifier:"), flag);
    modifierLabel->setBuddy(modifier);
    flagLayout->addWidget(locationLabel, 1, 0, Qt::AlignRight);
    flagLayout->addWidget(location, 1, 1);
    flagLayout->addWidget(modifierLabel, 2, 0, Qt::AlignRight);
    flagLayout->addWidget(modifier, 2, 1);

    BOk = new QPushButton(QStringLiteral("&Ok"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    // Return in a field presses Ok. The other buttons have autoDefault off, otherwise one of them
    // would take over as default while it has the focus.
    BOk->setDefault(true);
    BAdd = new QPushButton(QStringLiteral("add"), this);
    BAdd->setObjectName(QStringLiteral("BAdd"));
    BAdd->setAutoDefault(false);
    BDelete = new QPushButton(QStringLiteral("delete"), this);
    BDelete->setObjectName(QStringLiteral("BDelete"));
    BDelete->setAutoDefault(false);
    connect(BOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BAdd, &QPushButton::clicked, this, &TObjFlagForm::addClick);
    connect(BDelete, &QPushButton::clicked, this, &TObjFlagForm::deleteClick);
    connect(BAffects, &QPushButton::clicked, this, &TObjFlagForm::affectsClick);

    Hscroll = new QScrollBar(Qt::Horizontal, this);
    Hscroll->setObjectName(QStringLiteral("Hscroll"));
    // From line 1: the bar never stands on "no line" while there are lines.
    Hscroll->setMinimum(1);
    LBactflag = new QLabel(QStringLiteral("0"), this);
    LBactflag->setObjectName(QStringLiteral("LBactflag"));
    LBactflag->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LBactflag->setMinimumWidth(24);
    maxflag = new QLabel(QStringLiteral("0"), this);
    maxflag->setObjectName(QStringLiteral("maxflag"));
    maxflag->setMinimumWidth(24);

    auto* groups = new QHBoxLayout;
    groups->addWidget(type);
    groups->addWidget(flag, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BOk);
    buttons->addWidget(BAdd);
    buttons->addWidget(BDelete);
    buttons->addStretch(1);
    groups->addLayout(buttons);
    auto* position = new QHBoxLayout;
    position->addWidget(Hscroll, 1);
    position->addWidget(LBactflag);
    position->addWidget(new QLabel(QStringLiteral("of"), this));
    position->addWidget(maxflag);
    auto* all = new QVBoxLayout(this);
    all->addLayout(groups);
    all->addLayout(position);

    protocol_.Fields().Bind(LineEditField(*location), &TAffectRec::Location);
    protocol_.Fields().Bind(LineEditField(*modifier), &TAffectRec::Modifier);
    // BAdd is left out because an object without lines must still be able to get its first one;
    // the two callbacks below set it instead.
    protocol_.EnableWhileShown({affect, immune, resistant, vulnerable, location, modifier, BAffects, BDelete});
    protocol_.AttachCounter(*LBactflag, *maxflag);
    protocol_.AttachScrollBar(*Hscroll, [this](int position) { SelectEntry(position); });
    protocol_.OnShow = [this](int k) {
        const TAffectRec& line = protocol_.Owned()->Affects[k];
        ShowWhere(AffectWhereLetter(line.Where));
        bits->setText(FromModel(line.Bits));
        // A full list takes no more lines, so add is switched off until one is deleted.
        BAdd->setEnabled(!protocol_.Owned()->Affects.Full());
    };
    protocol_.OnShowNone = [this](int) {
        ShowWhere(0);
        bits->clear();
        // IsOpen is tested first because Owned() is dereferenced after it. An open object with no
        // lines gets add enabled; with no object open it stays off.
        BAdd->setEnabled(protocol_.IsOpen() && !protocol_.Owned()->Affects.Full());
    };
    // The where is written only when the builder chose another button, so that a line shown and
    // left keeps its letter as it was (a lower-case one included).
    protocol_.OnCommit = [this](TObjRec&, TAffectRec* line) {
        const char where = CheckedWhere();
        if (line && where != 0 && where != shownWhere_) {
            line->Where = std::string(1, where);
            shownWhere_ = where;
        }
    };
    all->setSizeConstraint(QLayout::SetFixedSize);
}

// The result 0 means no button is checked: the commit then leaves the where alone, and
// affectsClick falls back on the letter stored in the line.
char TObjFlagForm::CheckedWhere() const
{
    if (affect->isChecked())
        return 'A';
    if (immune->isChecked())
        return 'I';
    if (resistant->isChecked())
        return 'R';
    if (vulnerable->isChecked())
        return 'V';
    return 0;
}

void TObjFlagForm::ShowWhere(char letter)
{
    // No button for a where that is none of the four letters.
    for (QRadioButton* r : {affect, immune, resistant, vulnerable})
        r->setAutoExclusive(false);
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is off while
    // these four are set; a letter such as 0 then clears them all.
    affect->setChecked(letter == 'A');
    immune->setChecked(letter == 'I');
    resistant->setChecked(letter == 'R');
    vulnerable->setChecked(letter == 'V');
    for (QRadioButton* r : {affect, immune, resistant, vulnerable})
        r->setAutoExclusive(true);
    // The baseline for the commit: a later difference from this letter counts as the builder's
    // choice.
    shownWhere_ = letter;
}

void TObjFlagForm::SelectEntry(int k) { protocol_.Select(k); }

void TObjFlagForm::FormShow(TObjRec& obj)
{
    protocol_.Open(obj);
    // Lines count from 1 and 0 stands for none, so an object without affect lines opens on the
    // empty state.
    SelectEntry(obj.Affects.Count() > 0 ? 1 : 0);
}

void TObjFlagForm::Open(TObjRec& obj)
{
    // The object has to be loaded before exec, which returns after done has run. obj is held by
    // protocol_ meanwhile and must stay alive.
    FormShow(obj);
    exec();
}

void TObjFlagForm::affectsClick()
{
    TAffectRec* line = protocol_.ShownEntry();
    if (!line || !context_.flags)
        return;
    TObjRec& obj = *protocol_.Owned();
    // The bits are affect flags or immunity/resistance/vulnerability flags, as the where says.
    const char chosen = CheckedWhere();
    // The button checked now wins over the stored where, even before a commit: a line stored as A
    // with immune just chosen is offered the table for I.
    const std::string where = chosen ? std::string(1, chosen) : line->Where.str();
    const FlagTable& table = AffectBitsTable(context_.tables, where);
    const std::string picked =
        context_.flags->PickFlags(table, table.Count(), line->Bits.view(), QLatin1String(AffectBitsCaption(where)));
    {
        // The change is opened after the picker has returned, so it does not span the time the
        // picker is up. Touch comes before the write to the line, which belongs to obj.
        Change edit(context_.area, "affect line of object " + obj.Vnum.str());
        edit.Touch(obj);
        line->Bits = picked;
    }
    bits->setText(FromModel(line->Bits));
}

void TObjFlagForm::addClick() { protocol_.Add(AddAffectLine); }

void TObjFlagForm::deleteClick()
{
    protocol_.DeleteShown(context_.dialogs, QStringLiteral("Do you really want to delete this affect line ?"),
                          DeleteAffectLine);
}

void TObjFlagForm::done(int result)
{
    // Every way out stores the line shown, once.
    protocol_.Close();
    // Last, because this hides the dialog and lets exec return to the caller of Open.
    QDialog::done(result);
}

}  // namespace tirnel
