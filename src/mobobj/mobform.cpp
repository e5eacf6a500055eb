/*
 * Runs the mobile editor window, which shows one mobile record at a time and moves its fields to
 * and from the area's Mobs table through protocol_. The constructor builds the controls, binds
 * them to record fields, installs the show callbacks and only then shows the first record.
 * Scrolling, New, Delete and closing change the shown record through SelectRecord, so that
 * listeners and the vnum menu follow. Flag texts have no bound control: their buttons open the
 * shared picker and write the record directly. Pointer and focus events arrive in eventFilter,
 * which looks up the help number for the control.
 */
#include "mobobj/mobform.h"

#include <QComboBox>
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
#include <memory>

#include "edit/mob_ops.h"
#include "document/document.h"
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

// Describes one flag button. The two pointers to members name a table in TableFiles and a field in
// TMobRec, so that a single click handler serves each button with whatever tables and record are
// current.
struct FlagButtonSpec {
    const char* Name;
    const char* Caption;
    const char* PickerCaption;
    FlagTable TableFiles::*Table;
    BoundedText<32> TMobRec::*Field;
    int Help;  // screen help number, 0 for none
};

// The order matters: a row's index is also the index into FlagButtons and the argument of
// FlagButtonClick, and BuildControls assigns the named button pointers by the same positions.
// Immune, resistance and Vulnerable pick from one table, ResistFlags, but store into three
// different fields.
constexpr FlagButtonSpec FlagButtonSpecs[10] = {
    {"Action", "Act", "Action Flags", &TableFiles::ActFlags, &TMobRec::ActFlags, 25},
    {"actmore", "ion", "Action more Flags", &TableFiles::ActMoreFlags, &TMobRec::ActMoreFlags, 26},
    {"affekt", "Affekt", "Affect Flags", &TableFiles::AffectFlags, &TMobRec::AffectFlags, 27},
    {"Offensive", "Offensive", "Offensive Flags", &TableFiles::OffFlags, &TMobRec::OffFlags, 28},
    {"aggimm", "Agg imm", "Agg Imm Flags", &TableFiles::AggImmFlags, &TMobRec::AggImmFlags, 0},
    {"Immune", "Immune", "Immunity Flags", &TableFiles::ResistFlags, &TMobRec::ImmFlags, 29},
    {"resistance", "Resistance", "Resistance Flags", &TableFiles::ResistFlags, &TMobRec::ResFlags, 30},
    {"Vulnerable", "Vulnerable", "Vulnerability Flags", &TableFiles::ResistFlags, &TMobRec::VulnFlags, 31},
    {"Form", "Form", "Form Flags", &TableFiles::FormFlags, &TMobRec::FormFlags, 32},
    {"Part", "Part", "Part Flags", &TableFiles::PartFlags, &TMobRec::PartFlags, 33},
};

template <std::size_t N>
QStringList ListOf(const std::array<std::string_view, N>& items)
{
    QStringList list;
    for (std::string_view item : items)
        list << FromModel(item);
    return list;
}

// The home town list: entry k stands for the letter with code 64 + k, "none" for no letter. A
// letter the list lacks shows no entry and reads back as it was, so that choosing "none" for it
// is a change.
FieldControl HometownField(QComboBox& combo)
{
    QComboBox* c = &combo;
    // The three functions outlive this call and share this text, so it is held by a shared pointer
    // that each of them copies. It keeps the text last loaded for the case where the list has no
    // entry to show for it.
    auto written = std::make_shared<std::string>();
    return {
        [c, written](std::string_view text) {
            *written = text;
            c->setCurrentIndex(HometownEntry(text));
        },
        [c, written] { return c->currentIndex() < 0 ? *written : HometownLetter(c->currentIndex()); },
        [c, written] {
            // Without this, a cleared list at index -1 would read back the letter of the record
            // loaded before.
            written->clear();
            c->setCurrentIndex(-1);
        },
    };
}

}  // namespace

// The order of the steps is fixed: BindFields dereferences the controls BuildControls creates, and
// the callbacks must be in place before FormShow makes the first selection, or the counter and the
// enabled state would not follow it.
TMobform::TMobform(WindowContext& context) : context_(context), protocol_(context.area, context.area.Mobs)
{
    setObjectName(QStringLiteral("Mobform"));
    setWindowTitle(QStringLiteral("Mobiles"));
    BuildControls();
    BindFields();

    // Scrolling goes through SelectRecord and not straight to the protocol, so that RecordSelected
    // is emitted and the vnum actions are updated here too.
    protocol_.AttachScrollBar(*Hscroll, [this](int position) { SelectRecord(position); });
    protocol_.OnShow = [this](int i) {
        actnum->setNum(i);
        MaxNum->setNum(RecordCount());
        Delete1->setEnabled(true);
        EnableRecordFields(true);
        table_editor::KeptLinesBox::Show(*lbKept, *KeptLines, KeptLinesText(*protocol_.ShownRecord()));
    };
    protocol_.OnShowNone = [this](int) {
        // No counter of a record that is gone (after New, "1 of 12" of the old area).
        actnum->setNum(0);
        MaxNum->setNum(RecordCount());
        Delete1->setEnabled(false);
        EnableRecordFields(false);
        table_editor::KeptLinesBox::Show(*lbKept, *KeptLines, {});
    };
    EnableRecordFields(false);

    // Creation shows what Show shows for an empty table.
    FormShow();
}

// Used by both show callbacks, so that the fields and the flag buttons change state together
// whenever a record appears or goes.
void TMobform::EnableRecordFields(bool enabled)
{
    EnableFields(*centralWidget(), enabled, Helptxt);
    for (QPushButton* b : FlagButtons)
        b->setEnabled(enabled);
}

int TMobform::RecordCount() const { return context_.area.Mobs.Count(); }

void TMobform::BuildControls()
{
    auto* central = new QWidget(this);
    setCentralWidget(central);

    const auto label = [central](const char* text) { return table_editor::FieldLabel(central, text); };
    const auto edit = [central](const char* name) { return table_editor::NamedEdit(central, QLatin1String(name)); };
    const auto memo = [central](const char* name) {
        auto* m = new QPlainTextEdit(central);
        m->setObjectName(QLatin1String(name));
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Tab moves on to the next control instead of putting a tab character into the text.
        m->setTabChangesFocus(true);
        return m;
    };
    const auto combo = [central](const char* name, const QStringList& items, bool editable) {
        return table_editor::NamedCombo(central, name, items, editable);
    };

    vnum = edit("vnum");
    mname = edit("mname");
    QFont bold = mname->font();
    bold.setBold(true);
    mname->setFont(bold);
    Sdesc = edit("Sdesc");
    Ldesc = memo("Ldesc");
    Look = memo("Look");
    // Race, DamType and MobSize are editable lists, so a text outside the list can be typed. The
    // hometown list is not editable, which is why it needs HometownField to keep a letter it
    // cannot show.
    race = combo("race", ListOf(MobRaces), true);
    Align = edit("Align");
    Group = edit("Group");
    Level = edit("Level");
    ToHit = edit("ToHit");
    HitDice = edit("HitDice");
    Mana = edit("Mana");
    Damage = edit("Damage");
    DamType = combo("DamType", ListOf(MobDamageTypes), true);
    AcPierce = edit("AcPierce");
    AcBash = edit("AcBash");
    AcSlash = edit("AcSlash");
    AcMagic = edit("AcMagic");
    StartPos = edit("StartPos");
    DefaultPos = edit("DefaultPos");
    sex = edit("sex");
    treasure = edit("treasure");
    MobSize = combo("MobSize", ListOf(MobSizes), true);
    Material = edit("Material");
    hometown = combo("hometown", ListOf(MobHometowns), false);
    Ethos = edit("Ethos");

    auto* top = new QGridLayout;
    top->setColumnStretch(1, 1);
    top->addWidget(label("VNum:"), 0, 0);
    top->addLayout(table_editor::VnumRow(central, vnum, actnum, "actnum", MaxNum, "MaxNum"), 0, 1);
    top->addWidget(label("Name:"), 1, 0);
    top->addWidget(mname, 1, 1);
    top->addWidget(label("Short:"), 2, 0);
    top->addWidget(Sdesc, 2, 1);
    QLabel* longLabel = label("Long:");
    longLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    top->addWidget(longLabel, 3, 0);
    Ldesc->setFixedHeight(46);
    top->addWidget(Ldesc, 3, 1);
    QLabel* lookLabel = label("Look:");
    lookLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    top->addWidget(lookLabel, 4, 0);
    Look->setFixedHeight(80);
    top->addWidget(Look, 4, 1);

    // The short fields, four to a row.
    DtypeLabel = label("Dtype:");
    DtypeLabel->setObjectName(QStringLiteral("DtypeLabel"));
    // The position in this array decides the place in the grid. The 21 pairs fill five rows of
    // four and leave Ethos alone on the sixth.
    const std::pair<QLabel*, QWidget*> small[] = {
        {label("Race:"), race},        {label("Align:"), Align},       {label("Group:"), Group},
        {label("Level:"), Level},      {label("+hit:"), ToHit},        {label("hit:"), HitDice},
        {label("mana:"), Mana},        {label("damage:"), Damage},     {DtypeLabel, DamType},
        {label("pierce:"), AcPierce},  {label("bash:"), AcBash},       {label("slash:"), AcSlash},
        {label("magic:"), AcMagic},    {label("Start:"), StartPos},    {label("default:"), DefaultPos},
        {label("sex:"), sex},          {label("treasure:"), treasure}, {label("Size:"), MobSize},
        {label("Material:"), Material}, {label("Hometown:"), hometown}, {label("Ethos:"), Ethos},
    };
    auto* fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    int n = 0;
    for (const auto& [l, control] : small) {
        // Each pair takes two grid columns, the label and then its control. Pierce is n = 9, so it
        // goes to row 2, with the label in column 2 and the edit in column 3. Only the control
        // columns stretch.
        const int row = n / 4;
        const int column = (n % 4) * 2;
        l->setBuddy(control);
        fields->addWidget(l, row, column);
        fields->addWidget(control, row, column + 1);
        control->setMinimumWidth(100);
        fields->setColumnStretch(column + 1, 1);
        ++n;
    }

    auto* flags = new QHBoxLayout;
    flags->setSpacing(4);
    // The first two buttons get a layout of their own without spacing, so that their captions
    // "Act" and "ion" read as one word across both.
    auto* actionPair = new QHBoxLayout;
    actionPair->setSpacing(0);
    for (int b = 0; b < 10; ++b) {
        const FlagButtonSpec& spec = FlagButtonSpecs[b];
        auto* button = new QPushButton(QLatin1String(spec.Caption), central);
        button->setObjectName(QLatin1String(spec.Name));
        button->setAutoDefault(false);
        // The button takes focus by Tab but not by a click, so clicking it leaves the keyboard
        // focus in the field being edited.
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QPushButton::clicked, this, [this, b] { FlagButtonClick(b); });
        FlagButtons[static_cast<std::size_t>(b)] = button;
        if (b < 2)
            actionPair->addWidget(button);
        else
            flags->addWidget(button);
    }
    flags->insertLayout(0, actionPair);
    // These are second names for the buttons just made, not further widgets. The positions must
    // match the rows of FlagButtonSpecs, or a name would stand for another flag button.
    Action = FlagButtons[0];
    actmore = FlagButtons[1];
    affekt = FlagButtons[2];
    Offensive = FlagButtons[3];
    aggimm = FlagButtons[4];
    Immune = FlagButtons[5];
    resistance = FlagButtons[6];
    Vulnerable = FlagButtons[7];
    Form = FlagButtons[8];
    Part = FlagButtons[9];

    Button1 = new QPushButton(QStringLiteral("&Ok"), central);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, &TMobform::Button1Click);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch(1);
    okRow->addWidget(Button1);

    Hscroll = new QScrollBar(Qt::Horizontal, central);
    Hscroll->setObjectName(QStringLiteral("Hscroll"));

    Helptxt = table_editor::HelpBox(central, 60);

    auto* all = new QVBoxLayout(central);
    all->setContentsMargins(8, 6, 8, 8);
    all->setSpacing(6);
    all->addLayout(top);
    all->addLayout(fields);
    all->addLayout(flags);
    all->addLayout(okRow);
    {
        // The helper object ends with this block; the window keeps just the pointers to its
        // caption and its lines, which the show callbacks fill or empty.
        const table_editor::KeptLinesBox kept(central, *all);
        lbKept = kept.caption;
        KeptLines = kept.lines;
    }
    all->addWidget(Hscroll);
    // This is the one item added with a stretch factor, so the help box takes the spare height
    // when the window grows.
    all->addWidget(Helptxt, 1);

    Edit1 = menuBar()->addMenu(QStringLiteral("&Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    const auto item = [this](const char* name, const char* caption, void (TMobform::*handler)()) {
        QAction* a = Edit1->addAction(QLatin1String(caption));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    New1 = item("New1", "&New", &TMobform::New1Click);
    Delete1 = item("Delete1", "&Delete", &TMobform::Delete1Click);
    Edit1->addSeparator();
    Fittolevel1 = item("Fittolevel1", "Fit to level", &TMobform::Fittolevel1Click);
    Edit1->addSeparator();
    // Close runs the same handler as the Ok button, so both ways leave the record in the same
    // manner.
    Quit1 = item("Quit1", "&Close", &TMobform::Button1Click);
    {
        auto* history = new HistoryActions(*this, context_);
        history->AddTo(*Edit1);
    }
    // The two functions are asked afresh at each call: the first tells whether the area has a
    // mobile at all, the second whether one is shown here.
    vnums_ = new VnumActions(*this, context_.area, [this] { return context_.area.Mobs.Count() > 0; },
                             [this] { return protocol_.ShowsRecord(); });
    vnums_->AddTo(*Edit1);

    // Screen help: edits and memos on pointer movement and focus, the combo boxes on focus only,
    // the flag buttons on pointer movement.
    const std::pair<QWidget*, int> helped[] = {
        {vnum, 1},      {mname, 2},      {Sdesc, 3},     {Ldesc, 4},       {Look, 5},        {race, 6},
        {Align, 7},     {Group, 8},      {Level, 9},     {ToHit, 10},      {HitDice, 11},    {Mana, 12},
        {Damage, 13},   {DamType, 14},   {AcPierce, 15}, {AcBash, 16},     {AcSlash, 17},    {AcMagic, 18},
        {StartPos, 19}, {DefaultPos, 20}, {sex, 21},     {treasure, 22},   {MobSize, 23},    {Material, 24},
    };
    // Registers a widget with its help number and the events that show it. Mouse tracking is
    // needed because Qt otherwise sends move events only while a button is held.
    const auto watch = [this](QWidget* w, HelpTag tag) {
        help_[w] = tag;
        w->setMouseTracking(true);
        w->installEventFilter(this);
    };
    for (const auto& [w, index] : helped) {
        const bool isCombo = qobject_cast<QComboBox*>(w) != nullptr;
        watch(w, {index, !isCombo, true});
        // A text memo receives pointer movement on its viewport but focus on itself, so both are
        // watched with the same number. The viewport answers to movement only.
        if (auto* m = qobject_cast<QPlainTextEdit*>(w))
            watch(m->viewport(), {index, true, false});
    }
    // The damage type list reacts to focus only, so its label offers the same help, number 14, to
    // the pointer.
    watch(DtypeLabel, {14, true, false});
    // A row with help number 0, here aggimm, is not watched, so pointing at it leaves the previous
    // help standing.
    for (int b = 0; b < 10; ++b)
        if (FlagButtonSpecs[b].Help)
            watch(FlagButtons[static_cast<std::size_t>(b)], {FlagButtonSpecs[b].Help, true, false});

    // The filter belongs to vnum, its parent, and needs no pointer here. A press on vnum calls
    // VnumPress, whose result decides whether the next movement may start a drag.
    new DragSource(*vnum, [this](const QMouseEvent&) { return VnumPress(); });
}

// Ties each control to the record field it loads from and stores to. Some names differ between the
// two sides: mname holds Keywords, ToHit holds HitRoll, treasure holds Wealth and AcMagic holds
// AcExotic. The flag fields are left out because FlagButtonClick writes them itself.
void TMobform::BindFields()
{
    FieldBinder<TMobRec>& f = protocol_.Fields();
    f.Bind(LineEditField(*vnum), &TMobRec::Vnum);
    f.Bind(LineEditField(*mname), &TMobRec::Keywords);
    f.Bind(LineEditField(*Sdesc), &TMobRec::ShortDesc);
    f.Bind(MemoField(*Ldesc), &TMobRec::LongDesc);
    f.Bind(MemoField(*Look), &TMobRec::Description);
    f.Bind(ComboTextField(*race), &TMobRec::Race);
    f.Bind(LineEditField(*Align), &TMobRec::Alignment);
    f.Bind(LineEditField(*Group), &TMobRec::Group);
    f.Bind(LineEditField(*Level), &TMobRec::Level);
    f.Bind(LineEditField(*ToHit), &TMobRec::HitRoll);
    f.Bind(LineEditField(*HitDice), &TMobRec::HitDice);
    f.Bind(LineEditField(*Mana), &TMobRec::ManaDice);
    f.Bind(LineEditField(*Damage), &TMobRec::DamageDice);
    f.Bind(ComboTextField(*DamType), &TMobRec::DamageType);
    f.Bind(LineEditField(*AcPierce), &TMobRec::AcPierce);
    f.Bind(LineEditField(*AcBash), &TMobRec::AcBash);
    f.Bind(LineEditField(*AcSlash), &TMobRec::AcSlash);
    f.Bind(LineEditField(*AcMagic), &TMobRec::AcExotic);
    f.Bind(LineEditField(*StartPos), &TMobRec::StartPos);
    f.Bind(LineEditField(*DefaultPos), &TMobRec::DefaultPos);
    f.Bind(LineEditField(*sex), &TMobRec::Sex);
    f.Bind(LineEditField(*treasure), &TMobRec::Wealth);
    f.Bind(ComboTextField(*MobSize), &TMobRec::Size);
    f.Bind(LineEditField(*Material), &TMobRec::Material);
    f.Bind(HometownField(*hometown), &TMobRec::Hometown);
    f.Bind(LineEditField(*Ethos), &TMobRec::Ethos);
}

void TMobform::FormShow()
{
    // The guard lives until the method returns, so the clearing and the first selection both run
    // under it.
    const RecordProtocol<TMobRec>::Guard busy(protocol_);
    Ldesc->clear();
    Look->clear();
    Helptxt->clear();
    // Must go with clearing the help box: ShowHelp skips a number equal to lastHelp_, so the same
    // control would otherwise leave the box empty. No watched control uses 0.
    lastHelp_ = 0;
    protocol_.SetScrollRange(0, 0);
    actnum->setText(QStringLiteral("0"));
    MaxNum->setText(QStringLiteral("0"));
    // Hiding has already committed the record that was shown.
    protocol_.Forget();
    // Delete stays off unless the selection below shows a record, when OnShow turns it on again.
    Delete1->setEnabled(false);
    table_editor::ShowFirstRecord(protocol_, [this](int i) { SelectRecord(i); });
}

// Stores the fields while the same record stays shown, and tells listeners only when the protocol
// reports that the commit did something.
void TMobform::CommitShown()
{
    if (protocol_.Commit())
        emit RecordSelected();
}

// The common way to change the shown record; 0 stands for none. The signal goes out before the
// protocol moves on, so directly connected listeners run while the previous record is still the
// shown one. The vnum actions are updated last because they ask whether a record is shown now.
void TMobform::SelectRecord(int i)
{
    emit RecordSelected();
    protocol_.Select(i);
    if (vnums_)
        vnums_->Update();
}

void TMobform::New1Click()
{
    // The helper is told up front whether the table is full, and gets NewMobile as a function that
    // can report a problem through the string it is given.
    table_editor::NewRecord(
        protocol_, context_.area.Mobs.Full(), context_.dialogs, [this](int i) { SelectRecord(i); },
        [this](std::string* problem) { return NewMobile(context_.area, problem); }, *mname);
}

void TMobform::Delete1Click()
{
    // The description below dereferences the shown record, so this check has to come first. The
    // text is built before the helper is called, while the mobile still exists.
    if (!protocol_.ShowsRecord())
        return;
    table_editor::DeleteShownWithReferences(
        protocol_, context_.dialogs, context_.area, VnumKind::Mobile, "delete mobile " + protocol_.ShownRecord()->Vnum.str(),
        QStringLiteral("Do you really want to delete this mob ?"), [this](int n) { DeleteMobile(context_.area, n); },
        [this](int i) { SelectRecord(i); }, *actnum, *MaxNum);
}

// Works from the level as typed, which may not be stored yet, and fills the fields only. The
// record itself gets the values when the fields are next committed. If FitToLevel gives no result,
// the fields stay as they are.
void TMobform::Fittolevel1Click()
{
    const auto fit = FitToLevel(ToModel(Level->text()));
    if (!fit)
        return;
    HitDice->setText(FromModel(fit->HitDice));
    // One armour value goes into all four armour fields, replacing whatever differences they had.
    for (QLineEdit* armour : {AcPierce, AcBash, AcSlash, AcMagic})
        armour->setText(FromModel(fit->Armour));
    Damage->setText(FromModel(fit->Damage));
}

void TMobform::Button1Click()
{
    // Selecting 0 leaves the shown record before the window is hidden; FormShow relies on this
    // when it forgets the old record without committing it.
    SelectRecord(0);
    hide();
}

void TMobform::FlagButtonClick(int n)
{
    // The click does nothing without a shown record, without a picker, or with an index outside
    // the ten rows of FlagButtonSpecs.
    TMobRec* mob = protocol_.ShownRecord();
    if (!mob || !context_.flags || n < 0 || n >= 10)
        return;
    const FlagButtonSpec& spec = FlagButtonSpecs[n];
    const FlagTable& table = context_.tables.*spec.Table;
    BoundedText<32>& field = mob->*spec.Field;
    // The picker runs modally and returns the text to store. After Cancel, TFlagForm returns the
    // text it was given, so the assignment below then writes the same flags back.
    const std::string picked =
        context_.flags->PickFlags(table, table.Count(), field.view(), QLatin1String(spec.PickerCaption));
    // The change is opened only once the picker has closed, so it does not span the time the
    // dialog is open. The record is touched before its field is written.
    Change edit(context_.area, "flags of mobile " + mob->Vnum.str());
    edit.Touch(*mob);
    field = picked;
}

bool TMobform::VnumPress()
{
    // The drag takes the vnum and the texts as typed.
    CommitShown();
    // With no record shown, the helper receives a null pointer. Its answer goes back to DragSource
    // as the decision whether to arm the drag.
    return table_editor::PressVnum(context_.drag, 0, protocol_.ShownRecord());
}

void TMobform::ShowHelp(int index)
{
    // Movement events come in quick succession over one control. Setting the same text again would
    // throw away the scroll position of the help box.
    if (index == lastHelp_)
        return;
    Helptxt->setPlainText(MemoFromModel(context_.tables.ScreenHelp.Text(index)));
    lastHelp_ = index;
}

bool TMobform::eventFilter(QObject* watched, QEvent* event)
{
    const bool move = event->type() == QEvent::MouseMove;
    const bool focus = event->type() == QEvent::FocusIn;
    if (move || focus) {
        const auto found = help_.find(watched);
        // The tag must allow the kind of event. Moving over the race list shows nothing because
        // its OnMove is false, while focusing it shows help 6.
        if (found != help_.end() && ((move && found->second.OnMove) || (focus && found->second.OnFocus)))
            ShowHelp(found->second.Index);
    }
    // Help is only a side effect: the event still goes on to the base class and to the control.
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace tirnel
