/*
 * Builds the modal dialog for one object's extra descriptions and leaves the handling of entries
 * to the list protocol. The constructor binds the two edit fields to an entry's members and hands
 * over the counter and the scroll bar. Open then sets the object, shows entry 1 and runs the
 * dialog until done closes the protocol. Scrolling, adding and deleting all pass through that same
 * protocol, which holds the entry on show.
 */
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

#include "edit/obj_ops.h"
#include "platform/dialogs.h"
#include "platform/window_context.h"

namespace tirnel {

// The lambda builds an entry's label from its object: vnum 3001 gives "extra description of object
// 3001".
TOExtraForm::TOExtraForm(WindowContext& context)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context),
      protocol_(context.area, &TObjRec::Extras,
                [](const TObjRec& obj) { return "extra description of object " + obj.Vnum.str(); })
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
    // Tab leaves the text for the next control instead of putting a tab character into the
    // description.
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
    // Buttons in a QDialog are auto-default unless told otherwise, so with the focus on Add, Enter
    // would press it. Turned off here and for Delete, Enter stays with Ok.
    BAdd->setAutoDefault(false);
    BDelete = new QPushButton(QStringLiteral("&Delete"), this);
    BDelete->setObjectName(QStringLiteral("BDelete"));
    BDelete->setAutoDefault(false);
    BOk = new QPushButton(QStringLiteral("&Ok"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setDefault(true);
    connect(BAdd, &QPushButton::clicked, this, &TOExtraForm::BAddClick);
    connect(BDelete, &QPushButton::clicked, this, &TOExtraForm::BDeleteClick);
    // accept ends in done, as does reject for Escape and the close button, so storing the entry
    // needs no code here.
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

    protocol_.Fields().Bind(LineEditField(*keyword), &TExtraDesc::Keywords);
    protocol_.Fields().Bind(MemoField(*extratext), &TExtraDesc::Text);
    // Add is left out of this list, so that an object without extra descriptions can still be
    // given its first one.
    protocol_.EnableWhileShown({keyword, extratext, BDelete});
    protocol_.AttachCounter(*LBactextra, *maxextra);
    protocol_.AttachScrollBar(*Hscroll, [this](int position) { ShowExtra(position); });

    extratext->clear();
    Hscroll->setPageStep(5);
    // Entries are numbered from 1, so the bar's position is the entry number itself.
    Hscroll->setMinimum(1);
}

void TOExtraForm::SetObject(TObjRec& obj) { protocol_.Open(obj); }

void TOExtraForm::Open(TObjRec& obj)
{
    SetObject(obj);
    ShowExtra(1);
    // exec returns only after done has run, so obj must stay valid until then.
    exec();
}

void TOExtraForm::ShowExtra(int k) { protocol_.Select(k); }

void TOExtraForm::BAddClick() { protocol_.Add(AddObjectExtra); }

void TOExtraForm::BDeleteClick()
{
    protocol_.DeleteShown(context_.dialogs, QStringLiteral("Do you really want to delete this extra description ?"),
                          DeleteObjectExtra);
}

void TOExtraForm::done(int result)
{
    // Every way out stores the entry shown, once.
    protocol_.Close();
    // Comes last because it hides the dialog and lets exec return to a caller that may read the
    // object at once.
    QDialog::done(result);
}

}  // namespace tirnel
