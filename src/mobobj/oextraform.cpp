#include "mobobj/oextraform.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "document/document.h"
#include "edit/obj_ops.h"
#include "platform/dialogs.h"
#include "platform/window_context.h"

namespace tirnel {

TOExtraForm::TOExtraForm(WindowContext& context)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context)
{
    setObjectName(QStringLiteral("OExtraForm"));
    setWindowTitle(QStringLiteral("Extra descriptions"));

    keyword = new QLineEdit(this);
    keyword->setObjectName(QStringLiteral("keyword"));
    extratext = new QPlainTextEdit(this);
    extratext->setObjectName(QStringLiteral("extratext"));
    extratext->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    extratext->setLineWrapMode(QPlainTextEdit::NoWrap);
    extratext->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    extratext->setTabChangesFocus(true);
    Hscroll = new QScrollBar(Qt::Horizontal, this);
    Hscroll->setObjectName(QStringLiteral("Hscroll"));
    LBactextra = new QLabel(QStringLiteral("0"), this);
    LBactextra->setObjectName(QStringLiteral("LBactextra"));
    LBactextra->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LBactextra->setMinimumWidth(24);
    maxextra = new QLabel(QStringLiteral("0"), this);
    maxextra->setObjectName(QStringLiteral("maxextra"));
    maxextra->setMinimumWidth(24);
    BAdd = new QPushButton(QStringLiteral("&Add"), this);
    BAdd->setObjectName(QStringLiteral("BAdd"));
    BAdd->setAutoDefault(false);
    BDelete = new QPushButton(QStringLiteral("&Delete"), this);
    BDelete->setObjectName(QStringLiteral("BDelete"));
    BDelete->setAutoDefault(false);
    BOk = new QPushButton(QStringLiteral("&Ok"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setDefault(true);
    connect(BAdd, &QPushButton::clicked, this, &TOExtraForm::BAddClick);
    connect(BDelete, &QPushButton::clicked, this, &TOExtraForm::BDeleteClick);
    connect(BOk, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout;
    auto* keywordLabel = new QLabel(QStringLiteral("keyword:"), this);
    keywordLabel->setBuddy(keyword);
    auto* textLabel = new QLabel(QStringLiteral("text:"), this);
    textLabel->setBuddy(extratext);
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(keywordLabel, 0, 0);
    grid->addWidget(keyword, 0, 1);
    grid->addWidget(textLabel, 1, 0);
    grid->addWidget(extratext, 1, 1);
    auto* position = new QHBoxLayout;
    position->addWidget(Hscroll, 1);
    position->addWidget(LBactextra);
    position->addWidget(new QLabel(QStringLiteral("of"), this));
    position->addWidget(maxextra);
    grid->addLayout(position, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BAdd);
    buttons->addWidget(BDelete);
    buttons->addStretch(1);
    buttons->addWidget(BOk);

    auto* all = new QHBoxLayout(this);
    all->addLayout(grid, 1);
    all->addLayout(buttons);
    resize(520, 300);

    fields_.Bind(LineEditField(*keyword), &TExtraDesc::Keywords);
    fields_.Bind(MemoField(*extratext), &TExtraDesc::Text);

    busy_ = true;
    extratext->clear();
    current_ = 0;
    Hscroll->setPageStep(5);
    Hscroll->setMinimum(1);
    busy_ = false;
    connect(Hscroll, &QScrollBar::valueChanged, this, [this](int position) {
        if (!busy_)
            ShowExtra(position);
    });
}

void TOExtraForm::SetObject(TObjRec& obj)
{
    obj_ = &obj;
    current_ = 0;
    fields_.Forget();
}

void TOExtraForm::Open(TObjRec& obj)
{
    SetObject(obj);
    ShowExtra(1);
    exec();
}

void TOExtraForm::ShowExtra(int k)
{
    if (!obj_)
        return;
    busy_ = true;
    const int count = obj_->Extras.Count();
    Hscroll->setMaximum(count > 0 ? count : 1);
    Hscroll->setValue(k);
    // A changed entry is stored; an untouched one keeps its texts exactly.
    if (current_ > 0 && current_ <= count) {
        Change edit(context_.area, "extra description of object " + obj_->Vnum.str());
        edit.Touch(*obj_);
        fields_.Store(obj_->Extras[current_]);
    }
    current_ = k >= 1 && k <= count ? k : 0;
    const bool shown = current_ > 0;
    if (shown)
        fields_.Show(obj_->Extras[current_]);
    else
        fields_.ShowNone();
    keyword->setEnabled(shown);
    extratext->setEnabled(shown);
    BDelete->setEnabled(shown);
    LBactextra->setNum(current_);
    maxextra->setNum(count);
    busy_ = false;
}

void TOExtraForm::BAddClick()
{
    if (!obj_ || obj_->Extras.Full())
        return;
    ShowExtra(AddObjectExtra(context_.area, *obj_));
}

void TOExtraForm::BDeleteClick()
{
    if (!obj_ || current_ < 1)
        return;
    if (!context_.dialogs.Ask(Question::YesNo, QStringLiteral("Do you really want to delete this extra description ?")))
        return;
    const int k = current_;
    current_ = 0;
    fields_.Forget();
    DeleteObjectExtra(context_.area, *obj_, k);
    ShowExtra(std::min<int>(k, obj_->Extras.Count()));
}

void TOExtraForm::done(int result)
{
    if (obj_) {
        ShowExtra(1);
        current_ = 0;
        fields_.Forget();
        obj_ = nullptr;
    }
    QDialog::done(result);
}

}  // namespace tirnel
