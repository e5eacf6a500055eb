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

TObjFlagForm::TObjFlagForm(WindowContext& context)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context)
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
    connect(Hscroll, &QScrollBar::valueChanged, this, [this](int position) {
        if (!busy_)
            SelectEntry(position);
    });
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

    fields_.Bind(LineEditField(*location), &TAffectRec::Location);
    fields_.Bind(LineEditField(*modifier), &TAffectRec::Modifier);
    all->setSizeConstraint(QLayout::SetFixedSize);
}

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
    affect->setChecked(letter == 'A');
    immune->setChecked(letter == 'I');
    resistant->setChecked(letter == 'R');
    vulnerable->setChecked(letter == 'V');
    for (QRadioButton* r : {affect, immune, resistant, vulnerable})
        r->setAutoExclusive(true);
    shownWhere_ = letter;
}

void TObjFlagForm::Store()
{
    if (!obj_ || current_ < 1 || current_ > obj_->Affects.Count())
        return;
    Change edit(context_.area, "affect line of object " + obj_->Vnum.str());
    edit.Touch(*obj_);
    TAffectRec& line = obj_->Affects[current_];
    fields_.Store(line);
    // The where is written only when the builder chose another button, so that a line shown and
    // left keeps its letter as it was (a lower-case one included).
    const char where = CheckedWhere();
    if (where != 0 && where != shownWhere_) {
        line.Where = std::string(1, where);
        shownWhere_ = where;
    }
}

void TObjFlagForm::ShowCount()
{
    const int count = obj_ ? obj_->Affects.Count() : 0;
    busy_ = true;
    Hscroll->setMaximum(count > 0 ? count : 1);
    Hscroll->setValue(current_ > 0 ? current_ : 1);
    busy_ = false;
    LBactflag->setNum(current_ > 0 ? current_ : 0);
    maxflag->setNum(count);
}

void TObjFlagForm::SelectEntry(int k)
{
    Store();
    const int count = obj_ ? obj_->Affects.Count() : 0;
    current_ = k;
    const bool shown = k >= 1 && k <= count;
    if (shown) {
        const TAffectRec& line = obj_->Affects[k];
        fields_.Show(line);
        ShowWhere(AffectWhereLetter(line.Where));
        bits->setText(FromModel(line.Bits));
    } else {
        fields_.ShowNone();
        ShowWhere(0);
        bits->clear();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{affect, immune, resistant, vulnerable, location, modifier,
                                                      BAffects, BDelete})
        w->setEnabled(shown);
    BAdd->setEnabled(obj_ && !obj_->Affects.Full());
    ShowCount();
}

void TObjFlagForm::FormShow(TObjRec& obj)
{
    obj_ = &obj;
    current_ = -1;
    fields_.Forget();
    busy_ = true;
    Hscroll->setMaximum(obj.Affects.Count() > 0 ? obj.Affects.Count() : 1);
    busy_ = false;
    SelectEntry(obj.Affects.Count() > 0 ? 1 : 0);
}

void TObjFlagForm::Open(TObjRec& obj)
{
    FormShow(obj);
    exec();
}

void TObjFlagForm::affectsClick()
{
    if (!obj_ || current_ < 1 || current_ > obj_->Affects.Count() || !context_.flags)
        return;
    // The bits are affect flags or immunity/resistance/vulnerability flags, as the where says.
    const char chosen = CheckedWhere();
    TAffectRec& line = obj_->Affects[current_];
    const std::string where = chosen ? std::string(1, chosen) : line.Where.str();
    const FlagTable& table = AffectBitsTable(context_.tables, where);
    const std::string picked =
        context_.flags->PickFlags(table, table.Count(), line.Bits.view(), QLatin1String(AffectBitsCaption(where)));
    {
        Change edit(context_.area, "affect line of object " + obj_->Vnum.str());
        edit.Touch(*obj_);
        line.Bits = picked;
    }
    bits->setText(FromModel(line.Bits));
}

void TObjFlagForm::addClick()
{
    if (!obj_)
        return;
    Store();
    const int k = AddAffectLine(context_.area, *obj_);
    if (k == 0)
        return;
    fields_.Forget();
    current_ = 0;
    SelectEntry(k);
}

void TObjFlagForm::deleteClick()
{
    if (!obj_ || current_ < 1 || current_ > obj_->Affects.Count())
        return;
    if (!context_.dialogs.Ask(Question::YesNo, QStringLiteral("Do you really want to delete this affect line ?")))
        return;
    const int k = current_;
    fields_.Forget();
    current_ = 0;
    DeleteAffectLine(context_.area, *obj_, k);
    SelectEntry(std::min<int>(k, obj_->Affects.Count()));
}

void TObjFlagForm::done(int result)
{
    Store();
    fields_.Forget();
    current_ = -1;
    obj_ = nullptr;
    QDialog::done(result);
}

}  // namespace tirnel
