/*
 * Edits the objects of the area, one at a time. protocol_ moves text between the bound fields and
 * the current record; its callbacks add what binding cannot cover: the long-range check box, the
 * counters, the kept lines and the button states. Changes of position go through SelectRecord,
 * whether they come from the scroll bar, New, Delete or the closing of the window. Flags are
 * written directly by the picker, while applies, affects and extras are requested by signal. An
 * event filter shows help for the field under the pointer or in focus.
 */
#include "mobobj/objform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "document/document.h"
#include "edit/obj_ops.h"
#include "mobobj/drag_source.h"
#include "edit/room_values.h"
#include "mobobj/table_editor.h"
#include "model/area_model.h"
#include "model/table_files.h"
#include "platform/convert.h"
#include "platform/flag_picker.h"
#include "platform/history_actions.h"
#include "platform/vnum_actions.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"

namespace tirnel {

namespace {

// Keeps the order of the table's entries, so the combo box lists names as the table has them.
QStringList ListOf(const NameList& names)
{
    QStringList list;
    for (const auto& name : names.Entries)
        list << FromModel(name);
    return list;
}

}  // namespace

// The order matters: BuildControls creates the widgets, BindFields dereferences them, and the
// callbacks must be in place before the first SelectRecord, or the first object would appear
// without its counters, check box state and kept lines.
TObjForm::TObjForm(WindowContext& context) : context_(context), protocol_(context.area, context.area.Objs)
{
    setObjectName(QStringLiteral("ObjForm"));
    setWindowTitle(QStringLiteral("Objects"));
    BuildControls();
    BindFields();

    protocol_.AttachScrollBar(*Hscroll, [this](int position) { SelectRecord(position); });
    protocol_.OnShow = [this](int) { ShowRecordExtras(); };
    protocol_.OnShowNone = [this](int) {
        table_editor::KeptLinesBox::Show(*lbKept, *KeptLines, {});
        EnableRecordButtons(false);
        lbAverage->hide();
        // No counter of a record that is gone (after New, "1 of 12" of the old area).
        actnum->setNum(0);
        maxnum->setNum(RecordCount());
    };
    // The long-range line follows the check box; the six values are bound fields of their own.
    // As with those, only a box the builder changed since the object was shown is stored, so
    // that an undo of the line is not written again when the undo shows the object.
    protocol_.OnCommit = [this](TObjRec& obj) {
        if (LR->isChecked() == shownLine_)
            return false;
        // Read before SetLongRangeLine, which may change it. The result tells the caller whether
        // the object gained or lost its line: ticking the box on an object without one gives false
        // before and true after, hence true.
        const bool had = obj.HasLine;
        SetLongRangeLine(context_.area, obj, LR->isChecked());
        shownLine_ = LR->isChecked();
        return had != obj.HasLine;
    };
    // The check box is not a bound field, so a pending click on it has to be reported here.
    protocol_.OnHoldsEdits = [this](const TObjRec&) { return LR->isChecked() != shownLine_; };

    Helptxt->clear();
    protocol_.SetScrollRange(0, 0);
    EnableRecordButtons(false);
    if (RecordCount() > 0) {
        // Positions run from 1 to the number of objects; the range is widened before position 1 is
        // selected. With no objects it stays at 0 to 0 and the record buttons stay off.
        protocol_.SetScrollRange(1, RecordCount());
        SelectRecord(1);
    }
}

int TObjForm::RecordCount() const { return context_.area.Objs.Count(); }

void TObjForm::BuildControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);

    const auto label = [central](const char* text) { return table_editor::FieldLabel(central, text); };
    const auto edit = [central](const QString& name) { return table_editor::NamedEdit(central, name); };
    const auto combo = [central](const char* name, const QStringList& items) {
        return table_editor::NamedCombo(central, name, items, true);
    };

    Vnum = edit(QStringLiteral("Vnum"));
    Name = edit(QStringLiteral("Name"));
    Short = edit(QStringLiteral("Short"));
    Long = edit(QStringLiteral("Long"));
    Material = combo("Material", ListOf(context_.tables.Materials));
    Typ = combo("Typ", ListOf(context_.tables.ObjectTypes));
    for (int v = 0; v < 7; ++v)
        V[static_cast<std::size_t>(v)] = edit(QStringLiteral("V%1").arg(v));
    Level = edit(QStringLiteral("Level"));
    Weight = edit(QStringLiteral("Weight"));
    Cost = edit(QStringLiteral("Cost"));
    Timer = edit(QStringLiteral("Timer"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setColumnStretch(1, 1);
    grid->addWidget(label("VNum:"), 0, 0);
    grid->addLayout(table_editor::VnumRow(central, Vnum, actnum, "actnum", maxnum, "maxnum"), 0, 1);
    grid->addWidget(label("Name:"), 1, 0);
    grid->addWidget(Name, 1, 1);
    grid->addWidget(label("Short:"), 2, 0);
    grid->addWidget(Short, 2, 1);
    grid->addWidget(label("Long:"), 3, 0);
    grid->addWidget(Long, 3, 1);

    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(Material, 1);
    kindRow->addWidget(label("Type:"));
    kindRow->addWidget(Typ, 1);
    lbAverage = new QLabel(QStringLiteral("Average:"), central);
    lbAverage->setObjectName(QStringLiteral("lbAverage"));
    lbAverage->setMinimumWidth(110);
    lbAverage->hide();
    kindRow->addWidget(lbAverage);
    grid->addWidget(label("Material:"), 4, 0);
    grid->addLayout(kindRow, 4, 1);

    auto* values = new QGridLayout;
    values->setHorizontalSpacing(4);
    for (int v = 0; v < 7; ++v) {
        // Five slots to a row: V4 lands in row 0, column 4, V5 in row 1, column 0 and V6 in row 1,
        // column 1.
        values->addWidget(V[static_cast<std::size_t>(v)], v / 5, v % 5);
        values->setColumnStretch(v % 5, 1);
    }
    QLabel* valuesLabel = label("V0-6:");
    grid->addWidget(valuesLabel, 5, 0);
    grid->addLayout(values, 5, 1);

    auto* numbers = new QHBoxLayout;
    numbers->setSpacing(4);
    numbers->addWidget(Level, 1);
    for (const auto& [text, e] : {std::pair{"Weight:", Weight}, {"Cost:", Cost}, {"Timer:", Timer}}) {
        QLabel* l = label(text);
        l->setBuddy(e);
        numbers->addWidget(l);
        numbers->addWidget(e, 1);
    }
    grid->addWidget(label("Level:"), 6, 0);
    grid->addLayout(numbers, 6, 1);

    // The long-range line, shown while "LR" is checked.
    LR = new QCheckBox(QStringLiteral("LR"), central);
    LR->setObjectName(QStringLiteral("LR"));
    connect(LR, &QCheckBox::toggled, this, &TObjForm::LRClick);
    // The average depends on the item type, V1 and V2, so a change to one of these three
    // recomputes it while the builder is still typing.
    connect(Typ, &QComboBox::currentTextChanged, this, &TObjForm::ShowAverage);
    connect(V[1], &QLineEdit::textChanged, this, &TObjForm::ShowAverage);
    connect(V[2], &QLineEdit::textChanged, this, &TObjForm::ShowAverage);
    LRTyp = combo("LRTyp", {QStringLiteral("ammunition"), QStringLiteral("crossbow"), QStringLiteral("longbow"),
                            QStringLiteral("shortbow"), QStringLiteral("sling"), QStringLiteral("throwing")});
    LRd1 = edit(QStringLiteral("LRd1"));
    LRd2 = edit(QStringLiteral("LRd2"));
    LRrange = edit(QStringLiteral("LRrange"));
    lrextra = edit(QStringLiteral("lrextra"));
    lrflags = edit(QStringLiteral("lrflags"));
    QLabel* diceLabel = label("dice:");
    QLabel* rangeLabel = label("range:");
    QLabel* ammoLabel = label("ammo/");
    QLabel* flagsLabel = label("flags:");
    for (QLineEdit* e : {LRd1, LRd2, LRrange})
        e->setMaximumWidth(60);
    auto* lrRow = new QHBoxLayout;
    lrRow->setSpacing(4);
    lrRow->addWidget(LR);
    lrRow->addWidget(LRTyp, 1);
    lrRow->addWidget(diceLabel);
    lrRow->addWidget(LRd1);
    lrRow->addWidget(LRd2);
    lrRow->addWidget(rangeLabel);
    lrRow->addWidget(LRrange);
    auto* lrLabels = new QVBoxLayout;
    lrLabels->setSpacing(2);
    lrLabels->addWidget(ammoLabel);
    lrLabels->addWidget(flagsLabel);
    auto* lrFields = new QVBoxLayout;
    lrFields->setSpacing(2);
    lrFields->addWidget(lrextra);
    lrFields->addWidget(lrflags);
    lrRow->addLayout(lrLabels);
    lrRow->addLayout(lrFields, 1);
    // Labels are hidden together with their fields. LR itself is not in the list, since it must
    // stay visible to bring the others back.
    lrControls_ = {LRTyp, LRd1, LRd2, LRrange, lrextra, lrflags, diceLabel, rangeLabel, ammoLabel, flagsLabel};

    const auto button = [central](const char* name, const char* caption) {
        auto* b = new QPushButton(QLatin1String(caption), central);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    BXtra = button("BXtra", "extra");
    BWear = button("BWear", "wear");
    BApplies = button("BApplies", "applies");
    BFlags = button("BFlags", "flags");
    BExtras = button("BExtras", "extras");
    BOk = button("BOk", "&Ok");
    connect(BXtra, &QPushButton::clicked, this, &TObjForm::BXtraClick);
    connect(BWear, &QPushButton::clicked, this, &TObjForm::BWearClick);
    connect(BApplies, &QPushButton::clicked, this, &TObjForm::BAppliesClick);
    connect(BFlags, &QPushButton::clicked, this, &TObjForm::BFlagsClick);
    connect(BExtras, &QPushButton::clicked, this, &TObjForm::BExtrasClick);
    connect(BOk, &QPushButton::clicked, this, &TObjForm::OkClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Flags:"), central));
    buttons->addWidget(BXtra);
    buttons->addWidget(BWear);
    buttons->addSpacing(12);
    buttons->addWidget(BApplies);
    buttons->addWidget(BFlags);
    buttons->addWidget(BExtras);
    buttons->addStretch(1);
    buttons->addWidget(BOk);

    Hscroll = new QScrollBar(Qt::Horizontal, central);
    Hscroll->setObjectName(QStringLiteral("Hscroll"));

    Helptxt = table_editor::HelpBox(central, 80);
    Helptxt->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* all = new QVBoxLayout(central);
    all->setContentsMargins(8, 6, 8, 8);
    all->setSpacing(6);
    all->addLayout(grid);
    all->addLayout(lrRow);
    all->addLayout(buttons);
    {
        const table_editor::KeptLinesBox kept(central, *all);
        lbKept = kept.caption;
        KeptLines = kept.lines;
    }
    all->addWidget(Hscroll);
    all->addWidget(Helptxt, 1);

    Edit1 = menuBar()->addMenu(QStringLiteral("&Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    New1 = Edit1->addAction(QStringLiteral("&New"));
    New1->setObjectName(QStringLiteral("New1"));
    connect(New1, &QAction::triggered, this, &TObjForm::New1Click);
    Delete1 = Edit1->addAction(QStringLiteral("&Delete"));
    Delete1->setObjectName(QStringLiteral("Delete1"));
    connect(Delete1, &QAction::triggered, this, &TObjForm::Delete1Click);
    Edit1->addSeparator();
    Quit = Edit1->addAction(QStringLiteral("&Close"));
    Quit->setObjectName(QStringLiteral("Quit"));
    connect(Quit, &QAction::triggered, this, &TObjForm::OkClick);
    {
        auto* history = new HistoryActions(*this, context_);
        history->AddTo(*Edit1);
    }
    // The two functions are asked anew whenever the actions update: whether the area has objects,
    // and whether one is shown.
    vnums_ = new VnumActions(*this, context_.area, [this] { return context_.area.Objs.Count() > 0; },
                             [this] { return protocol_.ShowsRecord(); });
    vnums_->AddTo(*Edit1);

    // Screen help on pointer movement and focus: the eight fields by number, the value slots (0) by
    // item type.
    const auto watch = [this](QWidget* w, int index) {
        help_[w] = index;
        // Without tracking, Qt sends move events only while a mouse button is down, and help would
        // not follow the plain pointer.
        w->setMouseTracking(true);
        w->installEventFilter(this);
    };
    QWidget* const numbered[] = {Vnum, Name, Short, Long, Level, Weight, Cost, Timer};
    // The array order fixes the help numbers: Vnum gets 34, Name 35, and so on to Timer with 41.
    // Reordering the array would attach the wrong texts.
    for (int tag = 0; tag < 8; ++tag)
        watch(numbered[tag], tag + 34);
    for (QLineEdit* v : V)
        watch(v, 0);
    // An unchecked box has emitted no toggled signal yet, so the long-range controls are hidden by
    // hand.
    LRClick();

    new DragSource(*Vnum, [this](const QMouseEvent&) { return VnumPress(); });
}

// Ties each editable text to its place in the record. BindWith serves members that lie deeper, in
// the Values array or in Line; its lambdas take auto& so that one accessor works on const and
// non-const records alike. The LR box is missing here because OnCommit handles it.
void TObjForm::BindFields()
{
    FieldBinder<TObjRec>& f = protocol_.Fields();
    f.Bind(LineEditField(*Vnum), &TObjRec::Vnum);
    f.Bind(LineEditField(*Name), &TObjRec::Keywords);
    f.Bind(LineEditField(*Short), &TObjRec::ShortDesc);
    f.Bind(LineEditField(*Long), &TObjRec::LongDesc);
    f.Bind(ComboTextField(*Material), &TObjRec::Material);
    f.Bind(ComboTextField(*Typ), &TObjRec::ItemType);
    // Slot v is captured by value, so each accessor keeps its own index after the loop has moved
    // on.
    for (std::size_t v = 0; v < 7; ++v)
        f.BindWith(LineEditField(*V[v]), [v](auto& o) -> auto& { return o.Values[v]; }, EmptyText::Zero);
    f.Bind(LineEditField(*Level), &TObjRec::Level, EmptyText::Zero);
    f.Bind(LineEditField(*Weight), &TObjRec::Weight, EmptyText::Zero);
    f.Bind(LineEditField(*Cost), &TObjRec::Cost, EmptyText::Zero);
    // The box called Timer edits the record's Condition, and unlike the three numbers above it is
    // bound without EmptyText::Zero.
    f.Bind(LineEditField(*Timer), &TObjRec::Condition);
    f.BindWith(ComboTextField(*LRTyp), [](auto& o) -> auto& { return o.Line.Type; });
    f.BindWith(LineEditField(*LRd1), [](auto& o) -> auto& { return o.Line.Dice1; });
    f.BindWith(LineEditField(*LRd2), [](auto& o) -> auto& { return o.Line.Dice2; });
    f.BindWith(LineEditField(*LRrange), [](auto& o) -> auto& { return o.Line.Range; });
    f.BindWith(LineEditField(*lrextra), [](auto& o) -> auto& { return o.Line.Ammo; });
    f.BindWith(LineEditField(*lrflags), [](auto& o) -> auto& { return o.Line.Flags; });
}

// Runs as protocol_'s OnShow, so a record is shown and ShownRecord can be dereferenced without a
// test.
void TObjForm::ShowRecordExtras()
{
    const TObjRec& obj = *protocol_.ShownRecord();
    actnum->setNum(protocol_.Shown());
    maxnum->setNum(RecordCount());
    ShowAverage();
    // Set together with the box, so that a freshly shown object does not count as edited: OnCommit
    // and OnHoldsEdits both compare the box with this value.
    shownLine_ = obj.HasLine;
    LR->setChecked(obj.HasLine);
    // setChecked emits toggled only when the state changes. Between two objects that both have a
    // line, or both lack one, nothing would fire, so the visibility is set here in any case.
    LRClick();
    table_editor::KeptLinesBox::Show(*lbKept, *KeptLines, KeptLinesText(obj));
    EnableRecordButtons(true);
}

// Works from the widgets, not the stored record, through a scratch record that carries just the
// type, V1 and V2. WeaponAverageText may return nothing for them, and the label is then hidden.
void TObjForm::ShowAverage()
{
    if (!protocol_.ShowsRecord()) {
        lbAverage->hide();
        return;
    }
    // What the fields hold now, typed or not yet committed.
    TObjRec typed;
    typed.ItemType = ToModel(Typ->currentText());
    typed.Values[1] = ToModel(V[1]->text());
    typed.Values[2] = ToModel(V[2]->text());
    if (const auto average = WeaponAverageText(typed)) {
        lbAverage->setText(FromModel(*average));
        lbAverage->show();
    } else {
        lbAverage->hide();
    }
}

void TObjForm::EnableRecordButtons(bool enabled)
{
    // With the buttons go the fields: with no object shown, typing there would reach none.
    EnableFields(*centralWidget(), enabled, Helptxt);
    // These five act on the shown object and are useless without one; BOk closes the window and
    // needs none.
    for (QPushButton* b : {BXtra, BWear, BApplies, BFlags, BExtras})
        b->setEnabled(enabled);
}

void TObjForm::FormShow()
{
    // Held until the method returns, so it covers both the step to no object and the showing of
    // the first one.
    const RecordProtocol<TObjRec>::Guard busy(protocol_);
    lbAverage->hide();
    // No numbered help counts as shown any more, so the next numbered field the pointer or focus
    // reaches loads its text again.
    lastHelp_ = 0;
    protocol_.SetScrollRange(0, 0);
    SelectRecord(0);
    table_editor::ShowFirstRecord(protocol_, [this](int i) { SelectRecord(i); });
}

void TObjForm::CommitShown()
{
    // The signal goes out only when Commit reports true, so listeners are not called for a commit
    // that did nothing.
    if (protocol_.Commit())
        emit RecordSelected();
}

// The way to change position: 0 means no object, 1 to RecordCount() an object. RecordSelected is
// emitted on each call, even when i is the position already shown.
void TObjForm::SelectRecord(int i)
{
    emit RecordSelected();
    protocol_.Select(i);
    if (vnums_)
        vnums_->Update();
}

void TObjForm::New1Click()
{
    // The shared helper runs the sequence; this form adds whether the list is full at the moment
    // of the click, how to select, and NewObject, which can explain a failure through problem.
    table_editor::NewRecord(
        protocol_, context_.area.Objs.Full(), context_.dialogs, [this](int i) { SelectRecord(i); },
        [this](std::string* problem) { return NewObject(context_.area, problem); }, *Name);
}

void TObjForm::Delete1Click()
{
    // The change text below dereferences ShownRecord(), so the method must leave early when no
    // object is shown.
    if (!protocol_.ShowsRecord())
        return;
    table_editor::DeleteShownWithReferences(
        protocol_, context_.dialogs, context_.area, VnumKind::Object, "delete object " + protocol_.ShownRecord()->Vnum.str(),
        QStringLiteral("Do you really want to delete this object ?"), [this](int n) { DeleteObject(context_.area, n); },
        [this](int i) { SelectRecord(i); }, *actnum, *maxnum);
}

// Changes visibility alone. The record gains or loses its line at the next commit, so unticking
// and ticking again before that leaves it as it was.
void TObjForm::LRClick()
{
    const bool on = LR->isChecked();
    for (QWidget* w : lrControls_)
        w->setVisible(on);
}

// Shared by the extra and wear buttons: field says which member is edited, wear which table and
// title go with it. The two arguments must agree, or the flags would be read against the wrong
// table.
void TObjForm::PickFlags(BoundedText<32> TObjRec::*field, bool wear)
{
    TObjRec* obj = protocol_.ShownRecord();
    if (!obj || !context_.flags)
        return;
    const FlagTable& table = wear ? context_.tables.WearFlags : context_.tables.ExtraFlags;
    BoundedText<32>& flags = obj->*field;
    const std::string picked = context_.flags->PickFlags(table, table.Count(), flags.view(),
                                                         wear ? QStringLiteral("Wear Flags") : QStringLiteral("Extra Flags"));
    // Opened once the picker has returned, so the change covers just the write. Touch names the
    // object before its flags are replaced.
    Change edit(context_.area, "flags of object " + obj->Vnum.str());
    edit.Touch(*obj);
    flags = picked;
}

void TObjForm::BXtraClick() { PickFlags(&TObjRec::ExtraFlags, false); }

void TObjForm::BWearClick() { PickFlags(&TObjRec::WearFlags, true); }

void TObjForm::BAppliesClick()
{
    // The signal carries a pointer to the live record, not a copy, and is not sent when no object
    // is shown. The two handlers below work the same way.
    if (TObjRec* obj = protocol_.ShownRecord())
        emit AppliesRequested(obj);
}

void TObjForm::BFlagsClick()
{
    if (TObjRec* obj = protocol_.ShownRecord())
        emit AffectsRequested(obj);
}

void TObjForm::BExtrasClick()
{
    if (TObjRec* obj = protocol_.ShownRecord())
        emit ExtrasRequested(obj);
}

void TObjForm::OkClick()
{
    // Selecting 0 leaves the current object through the protocol before the window disappears; the
    // Close menu entry takes this path too.
    SelectRecord(0);
    hide();
}

bool TObjForm::VnumPress()
{
    // The drag takes the vnum and the texts as typed.
    CommitShown();
    return table_editor::PressVnum(context_.drag, 1, protocol_.ShownRecord());
}

// Help by pointer or focus. Moving onto Vnum finds 34, loads that text and sets lastHelp_ to 34;
// further moves there change nothing. Moving on to V2 finds 0 while lastHelp_ is 34, so the slot
// help is loaded and lastHelp_ becomes 0, and moving from V2 to V3 then does no work.
bool TObjForm::eventFilter(QObject* watched, QEvent* event)
{
    const bool move = event->type() == QEvent::MouseMove;
    if (move || event->type() == QEvent::FocusIn) {
        const auto found = help_.find(watched);
        if (found != help_.end()) {
            if (found->second != 0) {
                if (found->second != lastHelp_) {
                    Helptxt->setPlainText(MemoFromModel(context_.tables.ScreenHelp.Text(found->second)));
                    lastHelp_ = found->second;
                }
            } else if (lastHelp_ != 0 || !move) {
                // The value slots' meaning for this item type: by pointer once on the way in from
                // another field; by focus each time, the type may have changed on the way.
                lastHelp_ = 0;
                // Find gives null for a type without slot help; the box then keeps the text it
                // had.
                if (const LongText* text = context_.tables.ValueSlotHelp.Find(ToModel(Typ->currentText()))) {
                    const QString help = MemoFromModel(text->view());
                    // setPlainText would put the cursor and scroll position back to the start, so
                    // an unchanged text is left alone.
                    if (Helptxt->toPlainText() != help)
                        Helptxt->setPlainText(help);
                }
            }
        }
    }
    // The filter just observes: the event goes on to the base class, and the fields still receive
    // their moves and focus.
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tirnel
