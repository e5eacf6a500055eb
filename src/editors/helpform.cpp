/*
 * Edits the area's helps one at a time, with a RecordProtocol carrying text between the widgets
 * and the help shown. SelectHelp is the common path for the scroll bar, a fresh show and the step
 * after a deletion: it moves the protocol, then redraws the counter and the note from its new
 * state. Add and Delete change the area through AddHelp and DeleteHelp and then adjust the scroll
 * range. Typing in the level or keywords refreshes the note from an unstored copy.
 */
#include "editors/helpform.h"

#include <QFontDatabase>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "areafile/writer.h"
#include "edit/help_ops.h"
#include "document/document.h"
#include "platform/convert.h"
#include "platform/placed_controls.h"
#include "platform/history_actions.h"
#include "platform/vnum_actions.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"

namespace tirnel {

using namespace placed;

namespace {

// The window's outer size is its client size plus a frame of this much, as the resizing rules
// count it.
constexpr int FrameWidth = 8;
constexpr int FrameHeight = 27;

}  // namespace

THelpForm::THelpForm(WindowContext& context)
    : QMainWindow(nullptr), context_(context), protocol_(context.area, context.area.Helps)
{
    setObjectName(QStringLiteral("HelpForm"));
    client_ = EditorClient(*this, context_, Edit1);
    QWidget* c = client_;
    // A help has no vnum: Go to vnum lists the records of one in the Find window, as the main
    // window's does; nothing names a help.
    vnums_ = new VnumActions(*this, context_.area, nullptr, nullptr);
    // Edit1 is dereferenced here, so EditorClient, which receives it above, must run first.
    vnums_->AddTo(*Edit1);
    setWindowTitle(QStringLiteral("Helps"));
    // Adds the menu bar's height so that 273 pixels remain for the controls. Qt holds back the
    // resize event of a hidden window until it is shown, by when the widgets FormResize moves
    // exist.
    resize(548, 273 + menuBar()->sizeHint().height());

    LabelTo(c, QStringLiteral("Level:"), 52, 12);
    level = CaretField(c, "level", 56, 8, 60);
    LabelTo(c, QStringLiteral("Keyword:"), 184, 12);
    keywords = CaretField(c, "keywords", 188, 8, 269);
    lbact = Counter(c, "lbact", 462, 12, 30, Qt::AlignRight);
    Label(c, QStringLiteral("of"), 496, 12, 14);
    lbmax = Counter(c, "lbmax", 512, 12, 30, Qt::AlignLeft);

    text = new QPlainTextEdit(c);
    text->setObjectName(QStringLiteral("text"));
    text->setGeometry(8, 40, 449, 165);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Lines and texts longer than the memo are reached with its scroll bars.
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    lbNote = new QLabel(c);
    lbNote->setObjectName(QStringLiteral("lbNote"));
    lbNote->setGeometry(8, 207, 532, 17);
    QPalette red = lbNote->palette();
    red.setColor(QPalette::WindowText, Qt::darkRed);
    lbNote->setPalette(red);

    HScroll = HorizontalBar(c, "HScroll", 3, 225, 541);
    BOk = Button(c, "BOk", QStringLiteral("&Ok"), 466, 40);
    BAdd = Button(c, "BAdd", QStringLiteral("&Add"), 466, 72);
    BDelete = Button(c, "BDelete", QStringLiteral("&Delete"), 466, 104);

    FieldBinder<THelpRec>& fields = protocol_.Fields();
    fields.Bind(LineEditField(*level), &THelpRec::Level);
    fields.Bind(LineEditField(*keywords), &THelpRec::Keywords);
    fields.Bind(MemoField(*text), &THelpRec::Text);
    protocol_.AttachScrollBar(*HScroll, [this](int position) { SelectHelp(position); });
    // Both hooks are in place before SelectHelp(0) below, so the empty selection can disable the
    // fields from the start.
    protocol_.OnShow = [this](int) {
        for (QWidget* w : std::initializer_list<QWidget*>{text, level, keywords, BDelete})
            w->setEnabled(true);
    };
    protocol_.OnShowNone = [this](int) {
        for (QWidget* w : std::initializer_list<QWidget*>{text, level, keywords, BDelete})
            w->setEnabled(false);
    };

    connect(BOk, &QPushButton::clicked, this, &THelpForm::BOkClick);
    connect(BAdd, &QPushButton::clicked, this, &THelpForm::BAddClick);
    connect(BDelete, &QPushButton::clicked, this, &THelpForm::BDeleteClick);
    connect(keywords, &QLineEdit::textChanged, this, &THelpForm::ShowNote);
    connect(level, &QLineEdit::textChanged, this, &THelpForm::ShowNote);

    text->clear();
    SelectHelp(0);
    CentreOnScreen(*this);
}

int THelpForm::RecordCount() const { return context_.area.Helps.Count(); }

void THelpForm::SelectHelp(int i)
{
    // Comes first, because the counter and the note read the protocol's new position.
    protocol_.Select(i);
    ShowCounter();
    ShowNote();
    if (vnums_)
        vnums_->Update();
}

void THelpForm::ShowCounter()
{
    // The number given is shown as it is, also 0, -1 or one past the count.
    lbact->setNum(protocol_.Shown());
    lbmax->setNum(RecordCount());
}

void THelpForm::ShowNote()
{
    // The writer's own answer for the help as it would be committed now.
    bool ends = false;
    if (protocol_.ShowsRecord()) {
        // A scratch record takes the typed words, so the area's help stays untouched while the
        // writer's rule is asked.
        THelpRec typed;
        typed.Level = ToModel(level->text());
        typed.Keywords = ToModel(keywords->text());
        ends = HelpSaveForm(typed, protocol_.Shown(), ChosenForm(context_.area)).LeftOut;
    }
    lbNote->setText(ends ? QStringLiteral("Keywords beginning with \"$\" end the helps: a save leaves this help out.")
                         : QString());
}

void THelpForm::FormShow()
{
    // In both cases the range is set before the selection, so position 1 is already valid when
    // help 1 is shown.
    if (context_.area.Helps.Empty()) {
        protocol_.SetScrollRange(0, 0);
        SelectHelp(0);
    } else {
        protocol_.SetScrollRange(1, RecordCount());
        SelectHelp(1);
    }
}

void THelpForm::BAddClick()
{
    // Read before AddHelp, which would make the answer false.
    const bool wasEmpty = context_.area.Helps.Empty();
    const int added = AddHelp(context_.area);
    if (added == 0)
        return;
    if (wasEmpty)
        protocol_.SetScrollRange(1, 1);
    protocol_.ShowNew(added);
    ShowCounter();
    // The level has its default; the keywords are what the builder types first.
    keywords->setFocus();
}

void THelpForm::BDeleteClick()
{
    const bool deleted = protocol_.DeleteShown(context_.dialogs, QStringLiteral("Do you really want to delete this help ?"),
                                               [this](int n) { DeleteHelp(context_.area, n); });
    if (deleted) {
        // After the last remaining help has gone, 1 lies outside the count and no help is shown.
        SelectHelp(1);
        if (RecordCount() > 0)
            protocol_.SetScrollRange(1, RecordCount());
    }
}

void THelpForm::BOkClick() { hide(); }

void THelpForm::AreaReplaced()
{
    recordWindow_.AreaReplaced();
}

void THelpForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void THelpForm::FormResize()
{
    const int outerWidth = width() + FrameWidth;
    const int outerHeight = height() + FrameHeight;
    // At the starting width of 548 the outer width is 556, giving a text 449 wide and a bar of
    // 541, as the constructor placed them. At 200 or less the old widths stay, so the subtraction
    // cannot go negative.
    if (outerWidth > 200) {
        text->resize(outerWidth - 107, text->height());
        HScroll->resize(outerWidth - 15, HScroll->height());
    }
    // A height of 293 counts as 320: the text becomes 185 tall and ends at 225, the bar moves to
    // 245, and the 20 pixels between hold the note.
    if (outerHeight > 300) {
        text->resize(text->width(), outerHeight - 135);
        HScroll->move(HScroll->x(), outerHeight - 48 - FrameHeight);
    }
    // Follows both branches, since it takes its place from the text's new size and its width from
    // the bar's: 541 gives 532.
    lbNote->setGeometry(text->x(), text->y() + text->height() + 2, HScroll->width() - 9, lbNote->height());
}

}  // namespace tirnel
