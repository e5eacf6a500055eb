/*
 * Edits the area's triggers one at a time. The constructor places the controls and binds their
 * texts to the fields of TTriggerRec; SelectTrigger then moves protocol_ from record to record and
 * brings the counters, scroll bar, note and vnum actions into step. The flag buttons have no bound
 * field: PickFlags writes their codes straight into the shown record. The help text runs beside
 * all this: an event filter on the numbered controls hands pointer and focus events to
 * ShowControlHelp, which keeps the last number in lastHelpTag_. No trigger is shown until FormShow
 * selects the first.
 */
#include "editors/triggerform.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "document/document.h"
#include "edit/trigger_ops.h"
#include "model/table_files.h"
#include "platform/convert.h"
#include "platform/flag_picker.h"
#include "platform/placed_controls.h"
#include "platform/history_actions.h"
#include "platform/vnum_actions.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"

namespace tirnel {

using namespace placed;

namespace {

// The resizing rules count the window's outer size: its size plus the frame.
constexpr int FrameWidth = 8;
constexpr int FrameHeight = 27;
// The screen help of control n is text 41 + n.
constexpr int ScreenHelpBase = 41;
// The help numbers proper start at 1, so 0 and -1 are free to mark the two groups of value fields;
// ShowControlHelp tells them apart from the rest by the sign.
constexpr int ReleaseValues = 0;
constexpr int EffectValues = -1;

}  // namespace

TTriggerForm::TTriggerForm(WindowContext& context)
    : QMainWindow(nullptr), context_(context), protocol_(context.area, context.area.Triggers)
{
    setObjectName(QStringLiteral("TriggerForm"));
    setWindowTitle(QStringLiteral("Triggers"));
    client_ = new QWidget(this);
    setCentralWidget(client_);
    QWidget* c = client_;

    Edit1 = menuBar()->addMenu(QStringLiteral("&Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    New1 = Edit1->addAction(QStringLiteral("&New"), this, &TTriggerForm::New1Click);
    New1->setObjectName(QStringLiteral("New1"));
    Delete1 = Edit1->addAction(QStringLiteral("&Delete"), this, &TTriggerForm::Delete1Click);
    Delete1->setObjectName(QStringLiteral("Delete1"));
    N1 = Edit1->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    Close1 = Edit1->addAction(QStringLiteral("&Close"), this, &TTriggerForm::BOkClick);
    Close1->setObjectName(QStringLiteral("Close1"));
    {
        auto* history = new HistoryActions(*this, context_);
        history->AddTo(*Edit1);
    }
    // Nothing in an area names a trigger: Where used stays disabled.
    vnums_ = new VnumActions(*this, context_.area, [this] { return RecordCount() > 0; }, nullptr);
    vnums_->AddTo(*Edit1);

    // Labels end at x 108, fields start at 112; rows are 26 apart.
    constexpr int L = 108;
    constexpr int F = 112;
    LabelTo(c, QStringLiteral("vnum:"), L, 10);
    vnum = Edit(c, "vnum", F, 6, 90);
    // The index is aligned right and ends at x 470, the count is aligned left from x 502, so both
    // numbers stay close to the word between them whatever their length.
    lbact = Counter(c, "lbact", 430, 10, 40, Qt::AlignRight);
    Label(c, QStringLiteral("von"), 474, 10, 26);
    lbmax = Counter(c, "lbmax", 502, 10, 40, Qt::AlignLeft);
    // These two texts last only until the first SelectTrigger puts the real numbers in.
    lbact->setText(QStringLiteral("111"));
    lbmax->setText(QStringLiteral("999"));
    LabelTo(c, QStringLiteral("name:"), L, 36);
    name = Edit(c, "name", F, 32, 330);
    LabelTo(c, QStringLiteral("description:"), L, 62);
    description = Edit(c, "description", F, 58, 450);

    LabelTo(c, QStringLiteral("sensor:"), L, 92);
    slocation = Combo("slocation", F, 88, 150);
    BsFlags = Button(c, "BsFlags", QStringLiteral("Flags"), 268, 88, 56);
    srange = Combo("srange", 330, 88, 140);
    LabelTo(c, QStringLiteral("release:"), L, 118);
    rSignal = Combo("rSignal", F, 114, 150);
    rV0 = Edit(c, "rV0", 268, 114, 96);
    rV1 = Edit(c, "rV1", 370, 114, 96);
    LabelTo(c, QStringLiteral("sensor level:"), L, 144);
    slevel = Edit(c, "slevel", F, 140, 150);
    BImm1 = Button(c, "BImm1", QStringLiteral("Immun"), 268, 140, 56);
    Button3 = Button(c, "Button3", QStringLiteral("flags"), 330, 140, 56);
    LabelTo(c, QStringLiteral("release timer:"), L, 170);
    rtimer = Edit(c, "rtimer", F, 166, 90);
    lbNote = new QLabel(c);
    lbNote->setObjectName(QStringLiteral("lbNote"));
    lbNote->setGeometry(212, 170, 350, 17);
    QPalette red = lbNote->palette();
    red.setColor(QPalette::WindowText, Qt::darkRed);
    lbNote->setPalette(red);
    LabelTo(c, QStringLiteral("keywords:"), L, 196);
    keywords = Edit(c, "keywords", F, 192, 450);

    LabelTo(c, QStringLiteral("effect"), L, 218, 15);
    LabelTo(c, QStringLiteral("location:"), L, 233, 15);
    ELocation = Combo("ELocation", F, 226, 150);
    ERange = Combo("ERange", 268, 226, 140);
    LabelTo(c, QStringLiteral("id:"), 440, 230);
    EID = Edit(c, "EID", 444, 226, 118);
    LabelTo(c, QStringLiteral("type:"), L, 256);
    EType = Combo("EType", F, 252, 150);
    // Three fields of 96 with gaps of 3 fill the row: 268, 367 and 466, the last ending at 562,
    // where the 450 wide fields that start at 112 end too.
    EV0 = Edit(c, "EV0", 268, 252, 96);
    EV1 = Edit(c, "EV1", 367, 252, 96);
    EV2 = Edit(c, "EV2", 466, 252, 96);
    LabelTo(c, QStringLiteral("lvl/delay/charge"), L, 282);
    ELevel = Edit(c, "ELevel", F, 278, 48);
    EDelay = Edit(c, "EDelay", 164, 278, 48);
    ECharge = Edit(c, "ECharge", 216, 278, 46);
    Button4 = Button(c, "Button4", QStringLiteral("Immun"), 268, 278, 56);
    Button5 = Button(c, "Button5", QStringLiteral("flags"), 330, 278, 56);

    BAcustic = Button(c, "BAcustic", QStringLiteral("Acustic"), F, 306);
    BHandling = Button(c, "BHandling", QStringLiteral("Handling"), 193, 306);
    BHandling->setEnabled(false);
    BOk = Button(c, "BOk", QStringLiteral("&Ok"), 487, 306);
    HScroll = HorizontalBar(c, "HScroll", 8, 336, 554);
    // A click beside the slider moves ten triggers on or back.
    HScroll->setPageStep(10);

    helptxt = new QPlainTextEdit(c);
    helptxt->setObjectName(QStringLiteral("helptxt"));
    helptxt->setGeometry(8, 358, 528, 96);
    helptxt->setReadOnly(true);
    // A click into the help leaves the focus in the field being edited, and Tab passes the help
    // by.
    helptxt->setFocusPolicy(Qt::NoFocus);
    helptxt->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QPalette grey = helptxt->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    helptxt->setPalette(grey);
    helptxt->clear();

    for (const char* entry : {"object_sensor", "mobile_sensor", "room_sensor", "area_sensor", "world_sensor"})
        slocation->addItem(QLatin1String(entry));
    for (QComboBox* range : {srange, ERange})
        for (const char* entry : {"room_range", "area_range", "world_range"})
            range->addItem(QLatin1String(entry));
    for (const char* entry : {"object_effect", "mobile_effect", "room_effect", "area_effect", "world_effect"})
        ELocation->addItem(QLatin1String(entry));
    // These names are also the keys by which ShowControlHelp finds the help for the value fields,
    // so box and lookup must use the same table.
    for (const NamedText& signal : context.tables.ReleaseSignals.Entries)
        rSignal->addItem(FromModel(signal.Name));
    for (const NamedText& type : context.tables.EffectTypes.Entries)
        EType->addItem(FromModel(type.Name));

    // Each line ties one control to one field of the record. The five flag fields are not bound
    // here, as they have no control that holds their text. A new text field needs its line here
    // and its place in SetEnabled.
    FieldBinder<TTriggerRec>& f = protocol_.Fields();
    f.Bind(LineEditField(*vnum), &TTriggerRec::Vnum);
    f.Bind(LineEditField(*name), &TTriggerRec::Name);
    f.Bind(LineEditField(*description), &TTriggerRec::Description);
    f.Bind(ComboTextField(*slocation), &TTriggerRec::SensorLocation);
    f.Bind(ComboTextField(*srange), &TTriggerRec::SensorRange);
    f.Bind(ComboTextField(*rSignal), &TTriggerRec::Signal);
    f.Bind(LineEditField(*rV0), &TTriggerRec::ReleaseV0);
    f.Bind(LineEditField(*rV1), &TTriggerRec::ReleaseV1);
    f.Bind(LineEditField(*slevel), &TTriggerRec::Level);
    f.Bind(LineEditField(*rtimer), &TTriggerRec::Timer);
    f.Bind(LineEditField(*keywords), &TTriggerRec::Keywords);
    f.Bind(ComboTextField(*ELocation), &TTriggerRec::EffectLocation);
    f.Bind(ComboTextField(*ERange), &TTriggerRec::EffectRange);
    f.Bind(LineEditField(*EID), &TTriggerRec::EffectId);
    f.Bind(ComboTextField(*EType), &TTriggerRec::EffectType);
    f.Bind(LineEditField(*EV0), &TTriggerRec::EffectV0);
    f.Bind(LineEditField(*EV1), &TTriggerRec::EffectV1);
    f.Bind(LineEditField(*EV2), &TTriggerRec::EffectV2);
    f.Bind(LineEditField(*ELevel), &TTriggerRec::EffectLevel);
    f.Bind(LineEditField(*EDelay), &TTriggerRec::EffectDelay);
    f.Bind(LineEditField(*ECharge), &TTriggerRec::EffectCharge);
    protocol_.AttachScrollBar(*HScroll, [this](int position) { SelectTrigger(position); });
    protocol_.OnShow = [this](int) { SetEnabled(true); };
    // With no trigger shown nothing typed could go anywhere, so no field takes any.
    protocol_.OnShowNone = [this](int) { SetEnabled(false); };

    // The combo boxes have no entry, so a pointer over them leaves the last help standing. The
    // numbers are keys into the screen help texts; the gaps between them are not free to be closed
    // up.
    const std::pair<QWidget*, int> tags[] = {
        {vnum, 1},      {name, 2},     {description, 3}, {BsFlags, 5},  {slevel, 8},  {BImm1, 9},
        {Button3, 10},  {rtimer, 11},  {keywords, 12},   {EID, 15},     {ELevel, 17}, {EDelay, 18},
        {ECharge, 19},  {Button4, 20}, {Button5, 21},    {BHandling, 22}, {BAcustic, 23}, {BOk, 24},
        {rV0, ReleaseValues}, {rV1, ReleaseValues}, {EV0, EffectValues}, {EV1, EffectValues}, {EV2, EffectValues},
    };
    for (const auto& [control, tag] : tags) {
        helpTags_[control] = tag;
        // Without tracking, Qt sends mouse moves only while a button is held down, and the help
        // would not follow the pointer.
        control->setMouseTracking(true);
        control->installEventFilter(this);
    }

    // The note depends on the typed vnum, so it is renewed at each change of the field and does
    // not wait for a commit.
    connect(vnum, &QLineEdit::textChanged, this, &TTriggerForm::ShowNote);
    connect(BOk, &QPushButton::clicked, this, &TTriggerForm::BOkClick);
    connect(BAcustic, &QPushButton::clicked, this, &TTriggerForm::BAcusticClick);
    connect(BsFlags, &QPushButton::clicked, this,
            [this] { PickFlags(&TTriggerRec::SensorFlags, context_.tables.SensorFlags, QStringLiteral("Sensor Flags")); });
    connect(BImm1, &QPushButton::clicked, this, [this] {
        PickFlags(&TTriggerRec::ReleaseImm1, context_.tables.ImmFlags1, QStringLiteral("Release immunity flags 1"));
    });
    connect(Button3, &QPushButton::clicked, this, [this] {
        PickFlags(&TTriggerRec::ReleaseImm2, context_.tables.ImmFlags2, QStringLiteral("Release immunity flags 2"));
    });
    // The effect's buttons carry the release buttons' captions.
    connect(Button4, &QPushButton::clicked, this, [this] {
        PickFlags(&TTriggerRec::EffectImm1, context_.tables.ImmFlags1, QStringLiteral("Release immunity flags 1"));
    });
    connect(Button5, &QPushButton::clicked, this, [this] {
        PickFlags(&TTriggerRec::EffectImm2, context_.tables.ImmFlags2, QStringLiteral("Release immunity flags 2"));
    });

    // Until FormShow selects a trigger there is no record for the fields to go to.
    SetEnabled(false);
    resize(570, 458 + menuBar()->sizeHint().height());
    CentreOnScreen(*this);
}

// Makes a box that also takes texts outside its list, so a record with an unlisted word can be
// shown and kept; NoInsert stops Enter from adding such a word to the list. The box is a child of
// client_, which must exist before the first call.
QComboBox* TTriggerForm::Combo(const char* objectName, int x, int y, int w)
{
    auto* combo = new QComboBox(client_);
    combo->setObjectName(QLatin1String(objectName));
    combo->setGeometry(x, y, w, 24);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

int TTriggerForm::RecordCount() const { return context_.area.Triggers.Count(); }

void TTriggerForm::SetEnabled(bool enabled)
{
    // BHandling is left out and so stays disabled as the constructor made it. BOk is left out
    // because the window must close with no trigger shown as well.
    for (QWidget* w : std::initializer_list<QWidget*>{
             vnum, name, description, slocation, srange, rSignal, rV0, rV1, slevel, rtimer, keywords, ELocation,
             ERange, EID, EType, EV0, EV1, EV2, ELevel, EDelay, ECharge, BsFlags, BImm1, Button3, Button4, Button5,
             BAcustic})
        w->setEnabled(enabled);
}

void TTriggerForm::SelectTrigger(int n)
{
    // The index and the count are read after this call, since it commits the old trigger and
    // decides which one, if any, is now shown.
    protocol_.Select(n);
    lbact->setNum(TriggerIndex());
    lbmax->setNum(RecordCount());
    protocol_.SetScrollPosition(TriggerIndex());
    ShowNote();
    if (vnums_)
        vnums_->Update();
}

void TTriggerForm::ShowNote()
{
    // The text in the field is tested, not the stored vnum, which may lag behind it. With no
    // trigger shown there is nothing to warn about, whatever the field holds.
    const bool ends = protocol_.ShowsRecord() && VnumEndsTriggers(ToModel(vnum->text()));
    lbNote->setText(ends ? QStringLiteral("A save leaves this trigger out: its vnum reads as 0.") : QString());
}

void TTriggerForm::FormShow()
{
    // From 0, a pointer that comes to a value field first changes nothing, while any numbered
    // control shows its help at once.
    lastHelpTag_ = 0;
    // An empty area still gets the range 1 to 1. Trigger 1 is then outside the count, so the
    // selection below shows none and the fields are disabled.
    protocol_.SetScrollRange(1, std::max(1, RecordCount()));
    SelectTrigger(1);
}

void TTriggerForm::New1Click()
{
    // The shown trigger is committed by this move, before NewTrigger changes the table.
    SelectTrigger(1);
    std::string problem;
    const int added = NewTrigger(context_.area, &problem);
    if (added > 0) {
        protocol_.ShowNew(added);
        // The vnum is given: the name is what the builder types first.
        name->setFocus();
    }
    // Tested apart from the result above: a message is shown whenever there is one, whether or not
    // a trigger was added.
    if (!problem.empty())
        context_.dialogs.ShowMessage(MessageKind::Warning, problem);
    lbact->setNum(TriggerIndex());
    lbmax->setNum(RecordCount());
}

void TTriggerForm::Delete1Click()
{
    // DeleteShown puts the question and runs the lambda with the number of the shown trigger. If
    // it reports no deletion, the selection and the scroll range stay as they are.
    const bool deleted =
        protocol_.DeleteShown(context_.dialogs, QStringLiteral("Do you really want to delete this trigger ?"),
                              [this](int n) { DeleteTrigger(context_.area, n); });
    if (deleted) {
        SelectTrigger(1);
        // With the last trigger gone the range is left alone, as 1 to 0 would be no range.
        if (RecordCount() > 0)
            protocol_.SetScrollRange(1, RecordCount());
    }
}

// One routine serves all five flag buttons: the member pointer says which field of the record is
// read and written, the table which flags are offered. With no trigger shown, or no picker in the
// context, the button does nothing.
void TTriggerForm::PickFlags(BoundedText<32> TTriggerRec::*field, const FlagTable& table, const QString& caption)
{
    TTriggerRec* trigger = protocol_.ShownRecord();
    if (!trigger || !context_.flags)
        return;
    // The picked codes go into the record at once, whichever way the picker was closed.
    const std::string picked = context_.flags->PickFlags(table, table.Count(), (trigger->*field).view(), caption);
    // The write is wrapped in a Change that names the trigger by its vnum, and the record is
    // touched before its field is assigned.
    Change edit(context_.area, "flags of trigger " + trigger->Vnum.str());
    edit.Touch(*trigger);
    trigger->*field = picked;
}

void TTriggerForm::BAcusticClick()
{
    // The signal carries a pointer to the shown record itself, not a number. With no trigger shown
    // nothing is emitted.
    if (TTriggerRec* trigger = protocol_.ShownRecord())
        emit AcousticsRequested(trigger);
}

void TTriggerForm::BOkClick() { hide(); }

void TTriggerForm::AreaReplaced()
{
    recordWindow_.AreaReplaced();
}

void TTriggerForm::ControlMouseMove(QWidget* control) { ShowControlHelp(control, false); }

void TTriggerForm::ControlFocused(QWidget* control) { ShowControlHelp(control, true); }

void TTriggerForm::ShowControlHelp(QWidget* control, bool focused)
{
    const auto found = helpTags_.find(control);
    // A control without a number changes neither the text nor the last number.
    if (found == helpTags_.end())
        return;
    const int tag = found->second;
    if (tag > 0) {
        // Pointer moves come in a stream, and setting the text anew would scroll the help back to
        // its top each time, so it is set only when the number changes. The vnum field, number 1,
        // shows text 42; BOk, number 24, shows text 65.
        if (tag != lastHelpTag_)
            helptxt->setPlainText(MemoFromModel(context_.tables.ScreenHelp.Text(ScreenHelpBase + tag)));
        lastHelpTag_ = tag;
        return;
    }
    // The value fields share the number 0: their help is the one of the signal or effect type
    // named in its box, shown once when the pointer comes from a control with a help number, and
    // each time the focus comes to one (the box may have changed on the way).
    if (lastHelpTag_ == 0 && !focused)
        return;
    // Coming from vnum, last number 1, the pointer over rV0 shows the signal's help and leaves 0
    // here. Moving straight on to EV0 then returns above and keeps that help, until EV0 gets the
    // focus.
    lastHelpTag_ = 0;
    const NamedTexts& names = tag == ReleaseValues ? context_.tables.ReleaseSignals : context_.tables.EffectTypes;
    const QComboBox* box = tag == ReleaseValues ? rSignal : EType;
    // The box takes free text, so the name may be in no table; the help is then emptied instead of
    // keeping that of another type.
    const LongText* help = names.Find(ToModel(box->currentText()));
    const QString text = help ? MemoFromModel(help->view()) : QString();
    // An equal text is not set again, which keeps the place the reader has scrolled to.
    if (helptxt->toPlainText() != text)
        helptxt->setPlainText(text);
}

// Only watches: each event goes on to the base class, so the controls still get their mouse and
// focus events. Enter is treated as a move, which brings the help up as soon as the pointer comes
// in.
bool TTriggerForm::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* control = qobject_cast<QWidget*>(watched)) {
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
            ControlMouseMove(control);
        else if (event->type() == QEvent::FocusIn)
            ControlFocused(control);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TTriggerForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TTriggerForm::FormResize()
{
    // At the constructor's width of 570 the outer width is 578, and 578 - 50 gives the help its
    // first width of 528 again. An outer height of 501 gives a help 81 high. At or below 400 wide
    // or 500 high that side keeps its last size, so the help never shrinks to nothing.
    const int outerWidth = width() + FrameWidth;
    const int outerHeight = height() + FrameHeight;
    if (outerWidth > 400)
        helptxt->resize(outerWidth - 50, helptxt->height());
    if (outerHeight > 500)
        helptxt->resize(helptxt->width(), outerHeight - 420);
}

}  // namespace tirnel
