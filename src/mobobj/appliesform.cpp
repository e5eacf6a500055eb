/*
 * A modal dialog with one edit for each apply field of an object. FormShow opens the edit
 * protocol, fills the edits from ShowApplies and keeps that result in shown_. Closing goes through
 * done(), where the protocol's commit hook runs StoreFields, which passes shown_ and the edited
 * texts to StoreApplies. The number of refused values travels back to done() in refused_.
 */
#include "mobobj/appliesform.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/records.h"
#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/window_context.h"

namespace tirnel {

namespace {

// The order is the field number less one, the same index that Edits and the shown fields use, so
// the three must change together.
constexpr const char* FieldLabels[ApplyFieldCount] = {
    "strength:",  "dexterity:",  "intelligence:", "wisdom:",  "constitution:",  "sex:",
    "charisma:",  "mana:",       "hitpoints:",    "movement:", "armor class:",  "hitroll:",
    "damroll:",   "paralysis:",  "rods:",         "petrifiaction:", "breath:",  "spell:",
    "class:",     "all saves:",  "all stats:",    "paralyzation:",
};

}  // namespace

TAppliesForm::TAppliesForm(WindowContext& context)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      context_(context),
      protocol_(context.area, &TObjRec::Applies,
                [](const TObjRec& obj) { return "applies of object " + obj.Vnum.str(); })
{
    setObjectName(QStringLiteral("AppliesForm"));
    setWindowTitle(QStringLiteral("Applies"));

    // Four columns: fields 1 to 6, 7 to 12, 13 to 18 and 19 to 22.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    for (int n = 1; n <= ApplyFieldCount; ++n) {
        // Field 8 lands in column 1, row 1; field 19 starts the last column at row 0. Each of
        // these columns takes two grid columns, label and edit.
        const int column = n <= 18 ? (n - 1) / 6 : 3;
        const int row = n <= 18 ? (n - 1) % 6 : n - 19;
        auto* label = new QLabel(QLatin1String(FieldLabels[n - 1]), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit%1").arg(n));
        edit->setFixedWidth(56);
        label->setBuddy(edit);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(edit, row, column * 2 + 1);
        if (column > 0)
            grid->setColumnMinimumWidth(column * 2, 0);
        Edits[static_cast<std::size_t>(n - 1)] = edit;
    }
    for (int c = 1; c < 4; ++c)
        grid->setColumnStretch(c * 2 - 1, 0);

    BOk = new QPushButton(QStringLiteral("&Ok"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setDefault(true);
    connect(BOk, &QPushButton::clicked, this, &QDialog::accept);
    // The Ok button stands where field 23 would, below the last column.
    grid->addWidget(BOk, 5, 6, 1, 2, Qt::AlignRight | Qt::AlignBottom);

    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(10, 10, 10, 10);
    all->addLayout(grid);
    // As large as the fields and labels need at the font in use, and no larger.
    all->setSizeConstraint(QLayout::SetFixedSize);

    // The hook reads the edits, so it is set once they exist. It captures this and lives in a
    // member, so it does not outlast the form.
    protocol_.OnCommit = [this](TObjRec& obj, TApplyRec*) { StoreFields(obj); };
}

void TAppliesForm::FormShow(TObjRec& obj)
{
    protocol_.Open(obj);
    shown_ = ShowApplies(obj);
    for (int n = 1; n <= ApplyFieldCount; ++n)
        Edits[static_cast<std::size_t>(n - 1)]->setText(FromModel(shown_.Fields[static_cast<std::size_t>(n - 1)]));
    // What no field can show stays with the object; the builder is told about each one.
    for (const int i : shown_.Invalid)
        context_.dialogs.Message(MessageKind::Information,
                                 QStringLiteral("Invalid location:") + FromModel(obj.Applies[i].Location));
}

void TAppliesForm::Open(TObjRec& obj)
{
    // The fields are filled, and messages about invalid locations shown, before exec() blocks
    // until the dialog is closed.
    FormShow(obj);
    exec();
}

void TAppliesForm::StoreFields(TObjRec& obj)
{
    ApplyFieldTexts fields;
    for (std::size_t f = 0; f < fields.size(); ++f)
        fields[f] = ToModel(Edits[f]->text());
    // The hook returns nothing to done(), so the count is left in a member.
    refused_ = StoreApplies(context_.area, obj, shown_, fields);
}

// Qt leads Ok, Escape and the window's close button here through accept() or reject(), so leaving
// without Ok stores the fields too.
void TAppliesForm::done(int result)
{
    // Every way out stores the fields, once.
    refused_ = 0;
    protocol_.Close();
    // The count is reset before the commit, so a figure from an earlier showing is not reported
    // again. The warning comes before QDialog::done, which hides the form and ends exec().
    if (refused_ > 0)
        context_.dialogs.Message(MessageKind::Warning,
                                 QStringLiteral("The object has 32 applies; %1 new value(s) could not be stored.").arg(refused_));
    QDialog::done(result);
}

}  // namespace tirnel
