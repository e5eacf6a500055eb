/*
 * Runs the main window: header fields and record counts of the open area, the menus, and the
 * commands to create, open, save, check and renumber an area. Commands that discard the area ask
 * through MayDiscard first; those that save or check it first move typed text from fields and
 * editors into it. OpenArea serves the Open item, the recent files and the start file; SaveTo
 * serves both save items. A listener on the area keeps counts and header fields in step with its
 * changes. FormShow runs the start sequence once, and Terminate ends the session.
 */
#include "shell/mainform.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "areafile/reader.h"
#include "areafile/reset_order.h"
#include "areafile/writer.h"
#include "document/document.h"
#include "edit/header_ops.h"
#include "edit/own_lines.h"
#include "edit/reset_area.h"
#include "model/area_model.h"
#include "model/text_ops.h"
#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/record_editor.h"
#include "platform/history_actions.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"
#include "shell/aboutform.h"
#include "shell/checkform.h"
#include "shell/intro.h"
#include "shell/iostatus.h"
#include "shell/recovery_keeper.h"
#include "shell/toolbar.h"
#include "vnums/renumber.h"
#include "platform/settings.h"
#include "recovery/recovery_folder.h"

namespace tirnel {

namespace {

const QString AreaFilter = QStringLiteral("Area files (*.are)|*.are|All files (*.*)|*.*");
const QString LoadQuestion = QStringLiteral("Your current area file is not saved!\r\nYou want to load a new one anyway ?");

// The box starts at "0", which stays until UpdateCounts first runs.
QLabel* CountBox(QWidget* parent, const char* name)
{
    auto* box = new QLabel(QStringLiteral("0"), parent);
    box->setObjectName(QLatin1String(name));
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumWidth(44);
    return box;
}

}  // namespace

// The order matters: BuildPanel makes the line edits that header_ binds to, and BuildMenus makes
// the actions disabled further down. The listener comes last, when the widgets it updates exist.
TMainForm::TMainForm(WindowContext& context, const WindowSet& windows)
    : context_(context), area_(context.area), dialogs_(context.dialogs), windows_(windows)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Tirnel"));
    BuildPanel();
    BuildMenus();
    header_.Bind(LineEditField(*afname), &TAreaHeader::FileName);
    header_.Bind(LineEditField(*aname), &TAreaHeader::Name);
    header_.Bind(LineEditField(*acommand), &TAreaHeader::Command);
    header_.Bind(LineEditField(*avnum), &TAreaHeader::Vnums);
    // The fields stand for the header from the start: before the first New or Open, what is typed
    // into them is saved all the same.
    ShowHeader();
    // New records take their vnums from the header's range: a range typed here counts from then on,
    // as a change of the area.
    connect(avnum, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also comes when the field merely loses the focus, so the fields are
        // compared first and an untouched header makes no change of the area.
        if (header_.Differs(area_.AreaHeader)) {
            StoreHeader();
        }
    });
    // No area yet: the editors have nothing to edit until the first New or Open.
    for (QAction* item : Edit1->actions())
        item->setEnabled(false);
    Check1->setEnabled(false);
    ExportMap1->setEnabled(false);
    ExportAllLevels1->setEnabled(false);
    Renumber1->setEnabled(false);
    CheckWorld1->setEnabled(false);
    CheckStatus = new QLabel(this);
    CheckStatus->setObjectName(QStringLiteral("CheckStatus"));
    statusBar()->addPermanentWidget(CheckStatus);
    // The callback keeps a pointer to this window, so it must not be called once the window is
    // gone.
    context_.commitEdits = [this] { CommitEdits(); };
    // The save options the builder chose last time.
    if (context_.settings) {
        // The area's present value is the fallback, so a setting that was never stored leaves the
        // option as it is.
        area_.SaveRom24 = BoolValue(*context_.settings, QStringLiteral("save/rom24"), area_.SaveRom24);
        area_.SaveWithCoords = BoolValue(*context_.settings, QStringLiteral("save/coords"), area_.SaveWithCoords);
    }
    ShowRecent();
    // The counts and the header follow every change, wherever it was made.
    listening_ = Listen(area_, [this](const AreaChange& change) {
        if (change.How == AreaChange::Cause::Saved)
            return;
        // A change of cause Edit updates the counts but does not refill the header fields, as that
        // would overwrite text still being typed there. Code that edits the header by other means
        // calls ShowHeader itself, as Renumber1Click does.
        UpdateCounts();
        if (change.How != AreaChange::Cause::Edit && change.Touches(AreaPart::Header))
            ShowHeader();
    });
}

// Stores the header too, unlike CommitRecordEditors, and emits no RecordsCommitted. It is what
// context_.commitEdits runs, for instance from the history actions.
void TMainForm::CommitEdits()
{
    StoreHeader();
    for (const WindowEntry* e : RegistryInOrder(&WindowEntry::SaveAsPlace))
        if (RecordEditor* editor = windows_.BuiltRecordEditor(e->Id))
            editor->CommitShown();
}

void TMainForm::BuildPanel()
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setMinimumSize(496, 202);
    setCentralWidget(Panel1);

    auto* header = new QGridLayout;
    header->setHorizontalSpacing(8);
    // The table holds the addresses of the member pointers, so one loop can make a field and store
    // it in its member. The order of the entries is the order of the grid's rows, 0 to 3.
    const struct {
        QLineEdit** field;
        const char* name;
        const char* label;
    } fields[] = {
        {&afname, "afname", "fname:"},
        {&aname, "aname", "name:"},
        {&acommand, "acommand", "command:"},
        {&avnum, "avnum", "vnums:"},
    };
    int row = 0;
    alinesLabel = new QLabel(QStringLiteral("lines:"), Panel1);
    alinesLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    alines = new QPlainTextEdit(Panel1);
    alines->setObjectName(QStringLiteral("alines"));
    alines->setFixedSize(305, 64);
    alines->setLineWrapMode(QPlainTextEdit::NoWrap);
    alinesLabel->setBuddy(alines);
    for (const auto& f : fields) {
        auto* label = new QLabel(QLatin1String(f.label), Panel1);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* field = new QLineEdit(Panel1);
        field->setObjectName(QLatin1String(f.name));
        field->setFixedWidth(305);
        label->setBuddy(field);
        header->addWidget(label, row, 0);
        header->addWidget(field, row, 1);
        *f.field = field;
        ++row;
    }
    // After the loop row is 4, so the lines box lands beneath the four fields. It is laid out even
    // while hidden; ShowHeaderLines decides whether it shows.
    header->addWidget(alinesLabel, row, 0);
    header->addWidget(alines, row, 1);
    auto* headerRow = new QHBoxLayout;
    // Stretches of 1 and 2 put a third of the spare width to the left of the header and two thirds
    // to its right.
    headerRow->addStretch(1);
    headerRow->addLayout(header);
    headerRow->addStretch(2);

    auto* counts = new QGridLayout;
    counts->setVerticalSpacing(2);
    const struct {
        QLabel** box;
        const char* name;
        const char* label;
    } boxes[] = {
        {&helps, "helps", "Helps"},          {&mobs, "mobs", "Mobs"},         {&objects, "objects", "Objects"},
        {&rooms, "rooms", "Rooms"},          {&resets, "resets", "Resets"},   {&specials, "specials", "Specials"},
        {&shops, "shops", "Shops"},          {&triggers, "triggers", "Triggers"},
    };
    int column = 0;
    // A count takes one column, its caption in row 0 and its box in row 1; equal stretch spreads
    // the eight columns evenly.
    for (const auto& b : boxes) {
        auto* label = new QLabel(QLatin1String(b.label), Panel1);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        *b.box = CountBox(Panel1, b.name);
        counts->addWidget(label, 0, column);
        counts->addWidget(*b.box, 1, column);
        counts->setColumnStretch(column, 1);
        ++column;
    }

    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(10, 12, 10, 10);
    panel->addLayout(headerRow);
    panel->addStretch(1);
    panel->addLayout(counts);
}

void TMainForm::BuildMenus()
{
    // With a null handler the action is left unconnected and the caller wires it up, as the export
    // and Edit items need. The object name matters beyond tidiness: the Edit items are found again
    // by it.
    const auto item = [this](QMenu* menu, const char* caption, const char* name, void (TMainForm::*handler)()) {
        QAction* action = menu->addAction(QLatin1String(caption));
        action->setObjectName(QLatin1String(name));
        if (handler)
            connect(action, &QAction::triggered, this, handler);
        return action;
    };
    const auto separator = [](QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(QLatin1String(name));
        return action;
    };

    File1 = menuBar()->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    DNeu = item(File1, "&New", "DNeu", &TMainForm::DNeuClick);
    DNeu->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    ffnen1 = item(File1, "&Open", "ffnen1", &TMainForm::ffnen1Click);
    ffnen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    Speichern1 = item(File1, "Sa&ve", "Speichern1", &TMainForm::Speichern1Click);
    Speichern1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Speicher1 = item(File1, "&Save As ", "Speicher1", &TMainForm::Speicher1Click);
    Check1 = item(File1, "&Check", "Check1", &TMainForm::Check1Click);
    CheckWorld1 = item(File1, "Check &world", "CheckWorld1", &TMainForm::CheckWorld1Click);
    ExportMap1 = item(File1, "Export map", "ExportMap1", nullptr);
    connect(ExportMap1, &QAction::triggered, this, [this] { emit ExportMapRequested(false); });
    ExportAllLevels1 = item(File1, "Export all levels", "ExportAllLevels1", nullptr);
    connect(ExportAllLevels1, &QAction::triggered, this, [this] { emit ExportMapRequested(true); });
    Renumber1 = item(File1, "&Renumber...", "Renumber1", &TMainForm::Renumber1Click);
    N1 = separator(File1, "N1");
    Savewithoutcoords1 = item(File1, "Save with coords", "Savewithoutcoords1", &TMainForm::Savewithoutcoords1Click);
    Savewithoutcoords1->setCheckable(true);
    SavetoRom241 = item(File1, "Save to Rom 2.4", "SavetoRom241", &TMainForm::SavetoRom241Click);
    SavetoRom241->setCheckable(true);
    showtoolbar1 = item(File1, "show &toolbar", "showtoolbar1", &TMainForm::showtoolbar1Click);
    DefaultSettings1 = item(File1, "&Default settings...", "DefaultSettings1", &TMainForm::DefaultSettings1Click);
    N2 = separator(File1, "N2");
    // The places for recent files are made once and stay hidden until ShowRecent fills them. The
    // click reads the path from the action's data at that moment, so a place can be given another
    // file without a new connection.
    for (int i = 1; i <= MaxRecentFiles; ++i) {
        QAction* recent = File1->addAction(QString());
        recent->setObjectName(QStringLiteral("Recent%1").arg(i));
        recent->setVisible(false);
        connect(recent, &QAction::triggered, this, [this, recent] { OpenRecent(recent->data().toString()); });
        RecentItems.push_back(recent);
    }
    N4 = separator(File1, "N4");
    N4->setVisible(false);
    Beenden1 = item(File1, "&End", "Beenden1", &TMainForm::Beenden1Click);
    Beenden1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // The builder works in the editors: Open, Save and End take their keys from every window, as
    // the main window's menu is the only File menu. New keeps its key here, where it would not be
    // taken for a new record of an editor.
    for (QAction* action : {ffnen1, Speichern1, Beenden1})
        action->setShortcutContext(Qt::ApplicationShortcut);

    Edit1 = menuBar()->addMenu(QStringLiteral("&Edit"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    for (const WindowEntry* e : RegistryInOrder(&WindowEntry::MenuPlace)) {
        QAction* action = item(Edit1, e->MenuCaption, e->MenuItem, nullptr);
        // Copied so that the lambda holds the id by value. The window is asked for at the click,
        // not while the menu is built.
        const WindowId id = e->Id;
        connect(action, &QAction::triggered, this, [this, id] {
            if (QWidget* window = windows_.Of(id))
                ShowAndRaise(*window);
        });
    }
    const std::pair<QAction**, const char*> named[] = {
        {&Helps1, "Helps1"},       {&Mobiles1, "Mobiles1"}, {&Objects1, "Objects1"}, {&Rooms1, "Rooms1"},
        {&Specials1, "Specials1"}, {&Shops1, "Shops1"},     {&Triggers1, "Triggers1"},
    };
    // Gives the members their actions by object name, since the loop above made them from the
    // registry. A name the registry lacks leaves its member null.
    for (const auto& [member, name] : named)
        *member = Edit1->findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    N3 = separator(Edit1, "N3");
    Find1 = item(Edit1, "&Find...", "Find1", nullptr);
    Gotovnum1 = item(Edit1, "&Go to vnum...", "Gotovnum1", nullptr);
    Whereused1 = item(Edit1, "&Where used", "Whereused1", nullptr);
    const std::pair<QAction*, QKeyCombination> keys[] = {
        {Find1, Qt::CTRL | Qt::Key_F}, {Gotovnum1, Qt::CTRL | Qt::Key_G}, {Whereused1, Qt::CTRL | Qt::Key_R}};
    for (const auto& [action, key] : keys) {
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    {
        // The callback is looked up when it is needed: the constructor sets context_.commitEdits
        // after BuildMenus has run, so a copy taken here could miss it.
        auto* history = new HistoryActions(*this, area_, [this] {
            if (context_.commitEdits)
                context_.commitEdits();
        });
        history->AddTo(*Edit1);
    }

    Help1 = menuBar()->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    About1 = item(Help1, "&About", "About1", &TMainForm::About1Click);
}

// Writes all eight boxes anew from the area. Resets are counted by ResetCount, the others by the
// Count of their list.
void TMainForm::UpdateCounts()
{
    const std::pair<QLabel*, int> counts[] = {
        {helps, area_.Helps.Count()},       {mobs, area_.Mobs.Count()},   {objects, area_.Objs.Count()},
        {rooms, area_.Rooms.Count()},       {resets, ResetCount(area_)},    {specials, area_.Specials.Count()},
        {shops, area_.Shops.Count()},       {triggers, area_.Triggers.Count()},
    };
    for (const auto& [box, count] : counts)
        box->setText(QString::number(count));
}

void TMainForm::ShowHeader()
{
    header_.Show(area_.AreaHeader);
    ShowHeaderLines();
}

void TMainForm::ShowHeaderLines()
{
    const TAreaHeader& h = area_.AreaHeader;
    // Only an AreaData header has lines that can be edited here. For the Area form the lead lines
    // and the kept lines are shown one after the other, read-only; another form leaves the list
    // empty and the box hidden.
    const bool own = h.Form == HeaderForm::AreaData;
    std::vector<std::string> lines;
    if (own) {
        lines = AreaDataOwnLines(h);
    } else if (h.Form == HeaderForm::Area) {
        lines = h.LeadLines;
        lines.insert(lines.end(), h.KeptLines.begin(), h.KeptLines.end());
    }
    QStringList shown;
    for (const std::string& line : lines)
        shown << FromModel(line);
    alines->setPlainText(shown.join(QLatin1Char('\n')));
    alines->setReadOnly(!own);
    alines->setToolTip(own ? QStringLiteral("The lines of the #AREADATA header besides name, credits and vnums")
                           : QStringLiteral("Lines of another server's header, kept as they are"));
    alines->setVisible(own || !lines.empty());
    // isVisibleTo tells whether the box would show along with the panel. isVisible would be false
    // as long as the main window is not on the screen, and the label would stay hidden at the
    // start.
    alinesLabel->setVisible(alines->isVisibleTo(Panel1));
    // Read back from the widget and not taken from the joined text, so that HeaderLinesEdited
    // compares two texts that went through the same conversion.
    linesShown_ = alines->toPlainText();
}

bool TMainForm::HeaderLinesEdited() const
{
    return area_.AreaHeader.Form == HeaderForm::AreaData && alines->toPlainText() != linesShown_;
}

// Moves the header fields, and the lines box if it was edited, into the area as one change named
// "edit header". The inner block ends that change before the lines are shown again and before a
// message box can open.
void TMainForm::StoreHeader()
{
    std::vector<std::string> refused;
    const bool linesEdited = HeaderLinesEdited();
    {
        Change edit(area_, "edit header");
        edit.TouchHeader();
        header_.Store(area_.AreaHeader);
        if (linesEdited) {
            std::vector<std::string> lines;
            for (const QString& line : alines->toPlainText().split(QLatin1Char('\n')))
                lines.push_back(ToModel(line));
            SetAreaDataOwnLines(area_, lines, &refused);
        }
    }
    if (!linesEdited)
        return;
    // Shows what the header really took and renews linesShown_. Without this, a refused line would
    // still count as an edit, and the next StoreHeader would refuse it and warn about it again.
    ShowHeaderLines();
    if (refused.empty())
        return;
    std::string text;
    for (const std::string& line : refused)
        text += (text.empty() ? "" : "\r\n") + std::string("The line \"") + line +
                "\" was not taken into the #AREADATA header: " + AreaDataLineRefusal(line) + ".";
    dialogs_.ShowMessage(MessageKind::Warning, text);
}

// The call is qualified because the plain name would find this member and not the free function.
void TMainForm::ResetArea() { tirnel::ResetArea(area_); }

// The pointer to member picks the order in which the registry is walked: NewHidePlace for New,
// OpenHidePlace for Open and for a restored area. A window that is not built is passed over, not
// made just to be hidden.
void TMainForm::HideEditors(int WindowEntry::*place)
{
    for (const WindowEntry* e : RegistryInOrder(place))
        if (QWidget* window = windows_.Built(e->Id))
            window->hide();
}

void TMainForm::TellAreaReplaced()
{
    // The builder's consent to leaving records out was given for the old area; the new one must be
    // asked about afresh.
    leftOutAgreed_.clear();
    for (const WindowEntry& e : WindowRegistry())
        if (RecordEditor* editor = windows_.BuiltRecordEditor(e.Id))
            editor->AreaReplaced();
    emit AreaReplaced();
}

// Commits what the built editors show, in the registry's save order, and then sends the signal, so
// that its receivers find the area with the typed text in it.
void TMainForm::CommitRecordEditors()
{
    for (const WindowEntry* e : RegistryInOrder(&WindowEntry::SaveAsPlace))
        if (RecordEditor* editor = windows_.BuiltRecordEditor(e->Id))
            editor->CommitShown();
    emit RecordsCommitted();
}

void TMainForm::EnableAreaCommands()
{
    // Can run again for every New or Open, since it just sets states. It is the counterpart of the
    // constructor, which disables these commands.
    hasArea_ = true;
    // An editor the program does not have yet keeps its item disabled.
    for (const WindowEntry* e : RegistryInOrder(&WindowEntry::MenuPlace))
        if (QAction* action = Edit1->findChild<QAction*>(QLatin1String(e->MenuItem), Qt::FindDirectChildrenOnly))
            action->setEnabled(windows_.Has(e->Id));
    Check1->setEnabled(true);
    ExportMap1->setEnabled(true);
    ExportAllLevels1->setEnabled(true);
    Renumber1->setEnabled(true);
    for (QAction* action : {Find1, Gotovnum1, Whereused1})
        action->setEnabled(true);
    CheckWorld1->setEnabled(true);
    // A toolbar not made yet enables its buttons when it is.
    if (TToolBar* bar = windows_.GetBuilt<TToolBar>())
        bar->EnableButtons();
}

// Looks at the bound header fields, at the lines box and then at the editors already built, and
// stops at the first that holds something not yet stored.
bool TMainForm::HoldsEdits() const
{
    if (header_.Differs(area_.AreaHeader) || HeaderLinesEdited())
        return true;
    for (const WindowEntry& e : WindowRegistry())
        if (const RecordEditor* editor = windows_.BuiltRecordEditor(e.Id); editor && editor->HoldsEdits())
            return true;
    return false;
}

// True when the area may go. An unmodified area with no typed edits passes without a question;
// typed edits ask whatever askWhenModified says. With askWhenModified false, a modified area
// without typed edits passes too.
bool TMainForm::MayDiscard(const QString& question, bool askWhenModified)
{
    // Typed edits that no commit has reached yet are unsaved work as much as a modified area.
    if (!(askWhenModified && area_.AreaModified) && !HoldsEdits())
        return true;
    return dialogs_.Ask(Question::OkCancel, question);
}

void TMainForm::DNeuClick()
{
    // New discards the area as Open does: a modified area is unsaved work, so it asks as well.
    if (!MayDiscard(LoadQuestion, true))
        return;
    // The old editors are hidden before their records vanish, and they are told of the replacement
    // before the header and the counts are drawn from the empty area.
    HideEditors(&WindowEntry::NewHidePlace);
    ResetArea();
    TellAreaReplaced();
    ShowHeader();
    UpdateCounts();
    EnableAreaCommands();
}

void TMainForm::ffnen1Click()
{
    if (!MayDiscard(LoadQuestion, true))
        return;
    // The question comes before the file dialog, so a builder who wants to keep the area is not
    // made to choose a file first. A cancelled dialog gives an empty path and changes nothing.
    const QString path = dialogs_.OpenFileName(QStringLiteral("Open File"), AreaFilter, LastFolder());
    if (path.isEmpty())
        return;
    OpenArea(path);
}

QStringList TMainForm::RecentFiles() const
{
    if (!context_.settings)
        return {};
    QStringList files = context_.settings->Value(QStringLiteral("recent/files")).toStringList();
    // The stored list is tidied on every read: empty entries go, of duplicates the first stays,
    // and at most MaxRecentFiles are returned. Without settings the list is empty.
    files.removeAll(QString());
    files.removeDuplicates();
    return files.mid(0, MaxRecentFiles);
}

void TMainForm::AddRecent(const QString& path)
{
    if (!context_.settings)
        return;
    QStringList files = RecentFiles();
    // Taking the path out before putting it in front moves a known file up instead of listing it
    // twice: a, b, c with c opened again becomes c, a, b.
    files.removeAll(path);
    files.prepend(path);
    context_.settings->SetValue(QStringLiteral("recent/files"), files.mid(0, MaxRecentFiles));
    context_.settings->Sync();
    ShowRecent();
}

void TMainForm::ShowRecent()
{
    const QStringList files = RecentFiles();
    for (int i = 0; i < static_cast<int>(RecentItems.size()); ++i) {
        QAction* item = RecentItems[static_cast<std::size_t>(i)];
        item->setVisible(i < files.size());
        if (i >= files.size())
            continue;
        const QString& path = files[i];
        // The name first, where the eye looks; the folder after it, cut in the middle when long.
        QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
        // A folder of more than 50 characters is cut to 20 + 3 + 27 = 50. This happens before the
        // ampersands are doubled, so the cut cannot split a doubled pair.
        if (folder.size() > 50)
            folder = folder.left(20) + QStringLiteral("...") + folder.right(27);
        QString name = QFileInfo(path).fileName();
        // A single ampersand in a menu text would mark the next letter as the access key; a
        // doubled one is drawn as one.
        name.replace(u'&', QStringLiteral("&&"));
        folder.replace(u'&', QStringLiteral("&&"));
        // Name and folder go into one arg call, which replaces both at once: a file name that
        // itself holds "%3" is not taken for a place to fill.
        item->setText(QStringLiteral("&%1 %2  (%3)").arg(i + 1).arg(name, folder));
        item->setData(path);
        item->setStatusTip(path);
        item->setToolTip(path);
    }
    N4->setVisible(!files.isEmpty());
}

QString TMainForm::LastFolder() const
{
    const QStringList files = RecentFiles();
    return files.isEmpty() ? QString() : QFileInfo(files.front()).absolutePath();
}

void TMainForm::OpenRecent(const QString& path)
{
    // Checked before the builder is asked about unsaved work, so a file that is gone raises no
    // needless question. The entry is dropped and the open area stays untouched.
    if (!QFileInfo(path).isFile()) {
        if (context_.settings) {
            QStringList files = RecentFiles();
            files.removeAll(path);
            context_.settings->SetValue(QStringLiteral("recent/files"), files);
            context_.settings->Sync();
        }
        ShowRecent();
        dialogs_.Message(MessageKind::Error,
                         QStringLiteral("Cannot open %1: the file is not there any more. It is taken off the recent files.")
                             .arg(path));
        return;
    }
    if (!MayDiscard(LoadQuestion, true))
        return;
    OpenArea(path);
}

// Expects that the caller has settled the question of unsaved work. Only a read that succeeds goes
// on to the recent files, the save options and the notices to the editors.
void TMainForm::OpenArea(const QString& path)
{
    HideEditors(&WindowEntry::OpenHidePlace);
    // A file that cannot be opened ends the command; the reader has said why.
    // The rooms are laid out when the map first shows them, not while the builder waits here.
    const ReadResult read = ReadArea(area_, PathToModel(path), context_.status, dialogs_, RoomLayout::Deferred);
    if (read == ReadResult::CannotOpen)
        return;
    // A file that is no area leaves the open area as it was, its file name and its modified flag
    // too; there is an area to edit all the same.
    if (read == ReadResult::NotAnArea) {
        EnableAreaCommands();
        return;
    }
    // Qualified, as the class has a signal of the same name that would hide the free function.
    tirnel::AreaReplaced(area_);
    AddRecent(path);
    // A stock server's file is saved as such a file again, unless the builder says otherwise.
    area_.SaveRom24 = !HasOwnLines(area_);
    // The option taken from the file is shown but not stored with KeepSaveOptions, so opening a
    // file does not overwrite the choice kept in the settings.
    ShowSaveOptions();
    // The counts followed the read's notice.
    TellAreaReplaced();
    EnableAreaCommands();
    ShowHeader();
}

// Just remembers the path; FormShow opens it after the intro and the recovery questions. It
// therefore has to be set before FormShow runs.
void TMainForm::OpenAtStart(const QString& path) { startFile_ = path; }

void TMainForm::Speichern1Click()
{
    // An area without a path has never had a file, so Save turns into Save As.
    if (area_.AreaPath.empty()) {
        Speicher1Click();
        return;
    }
    SaveTo(area_.AreaPath.str());
}

void TMainForm::Speicher1Click()
{
    // A new area is proposed in the folder of the last file.
    const QString folder = LastFolder();
    // Three cases: the area's own path, else the last folder with a slash behind it, so that the
    // dialog starts there without a name, else nothing.
    const QString proposed = !area_.AreaPath.empty() ? FromModel(area_.AreaPath.view())
                             : folder.isEmpty()      ? QString()
                                                     : folder + QLatin1Char('/');
    const QString path = dialogs_.SaveFileName(QString(), AreaFilter, proposed);
    if (path.isEmpty())
        return;
    // The length is measured after the conversion, since this converted string is what AreaPath
    // has to hold.
    const std::string file = PathToModel(path);
    // The area keeps at most 255 characters of its path; a cut path would be another file.
    if (file.size() > decltype(area_.AreaPath)::Capacity) {
        dialogs_.Message(MessageKind::Error, QStringLiteral("Cannot save %1: the path is longer than %2 characters.")
                                                 .arg(path)
                                                 .arg(decltype(area_.AreaPath)::Capacity));
        return;
    }
    SaveTo(file);
}

bool TMainForm::SaveTo(const std::string& file)
{
    // Header and editors are committed first, so that the check for the server and the writer both
    // see what was typed last.
    StoreHeader();
    CommitRecordEditors();
    if (area_.SaveRom24 && !MaySaveForServer())
        return false;
    // Set after the question, so that a save the builder cancels there leaves the area's path
    // alone.
    area_.AreaPath = file;
    // A failed write has been reported; the area stays modified and the old file as it was.
    if (WriteArea(area_, ChosenForm(area_), context_.status, dialogs_) != WriteResult::Written)
        return false;
    // Reached after a complete write alone; the file joins the recent files here, so a failed save
    // does not list it.
    MarkSaved(area_);
    AddRecent(FromModel(file));
    return true;
}

namespace {

// The findings that `keep` takes, one a line, the first five of them.
QString FindingLines(const std::vector<Finding>& findings, bool (*keep)(const Finding&),
                     QString (*line)(const Finding&))
{
    QString lines;
    // Counts all findings that are kept, also those past the fifth, because keep is asked before n
    // is raised. With 8 of them, five lines are written and the last one says "and 3 more".
    int n = 0;
    for (const Finding& f : findings)
        if (keep(f) && ++n <= 5)
            lines += QStringLiteral("\n- ") + line(f);
    if (n > 5)
        lines += QStringLiteral("\n- and %1 more (File > Check lists them all)").arg(n - 5);
    return lines;
}

bool LeftOut(const Finding& f) { return f.severity == Severity::LeftOut; }

}  // namespace

// Puts both concerns, a server that would stop and records the form leaves out, into a single
// question. True without asking when neither applies.
bool TMainForm::MaySaveForServer()
{
    const std::vector<Finding> findings = CheckRom24Form(area_, area_.AreaPath.str());
    // The builder's own work that the form leaves out is asked about once: a save after the OK
    // leaving out the same asks no more (the save's note still names it).
    std::vector<std::string> leftOut;
    for (const Finding& f : findings)
        if (LeftOut(f))
            leftOut.push_back(f.text);
    const bool stops = StopsServer(findings);
    // The lists are compared text by text and in order. After an OK to leaving out two things, a
    // third one makes them differ, and the question comes again with all three.
    const bool losing = !leftOut.empty() && leftOut != leftOutAgreed_;
    if (!stops && !losing)
        return true;
    QStringList parts;
    if (stops)
        parts << QStringLiteral("A Rom 2.4 server would stop at boot on this area:") +
                     FindingLines(
                         findings, [](const Finding& f) { return IsError(f.severity); },
                         [](const Finding& f) { return RecordText(f) + QStringLiteral(": ") + FromModel(f.text); });
    if (losing) {
        parts << QStringLiteral("A save to Rom 2.4 leaves out what that form has no place for, and the file then "
                                "lacks it (a save without \"Save to Rom 2.4\" keeps it):") +
                     FindingLines(findings, LeftOut, [](const Finding& f) {
                         const QString text = FromModel(f.text);
                         // The sentence above the list already says that these things are left
                         // out, so the prefix is taken off and just the rest is shown. A text
                         // without it is shown whole.
                         const QString prefix = QStringLiteral("the Rom 2.4 form leaves out ");
                         return text.startsWith(prefix) ? text.mid(prefix.size()) : text;
                     });
    }
    if (!dialogs_.Ask(Question::OkCancel, parts.join(QStringLiteral("\n\n")) + QStringLiteral("\n\nSave it all the same ?")))
        return false;
    // Recorded after the OK alone: a cancelled save asks the same question next time.
    leftOutAgreed_ = std::move(leftOut);
    return true;
}

// Makes the window at the first check and uses that one from then on, so its signals are connected
// once. The tally it sends goes straight into the label of the status bar.
TCheckForm& TMainForm::CheckWindow()
{
    if (!CheckForm) {
        CheckForm = new TCheckForm(context_, this);
        connect(CheckForm, &TCheckForm::RecordRequested, this, &TMainForm::OpenFoundRecord);
        connect(CheckForm, &TCheckForm::Checked, CheckStatus, &QLabel::setText);
    }
    return *CheckForm;
}

void TMainForm::Check1Click()
{
    // The check reads the area and not the widgets, so what is typed in the header and the editors
    // has to be committed before it.
    StoreHeader();
    CommitRecordEditors();
    TCheckForm& form = CheckWindow();
    form.CheckOpenArea();
    ShowAndRaise(form);
}

void TMainForm::CheckWorld1Click()
{
    StoreHeader();
    CommitRecordEditors();
    const QString list =
        dialogs_.OpenFileName(QStringLiteral("Check world"), QStringLiteral("Area lists (*.lst)|*.lst|All files (*.*)|*.*"),
                              LastFolder());
    if (list.isEmpty())
        return;
    TCheckForm& form = CheckWindow();
    // The window comes up only when the list could be read; otherwise CheckWorld has shown its
    // message, and a window from an earlier check keeps its findings.
    if (form.CheckWorld(list))
        ShowAndRaise(form);
}

namespace {

// The number of the record a finding names, 0 when the area has none such.
int FoundRecord(const AreaModel& area, RecordKind kind, const std::string& vnum)
{
    switch (kind) {
    case RecordKind::Mobile: return FindMob(area, vnum);
    case RecordKind::Object: return FindObj(area, vnum);
    case RecordKind::Room: return FindRoom(area, vnum);
    case RecordKind::Help:
        for (int i = 1; i <= area.Helps.Count(); ++i)
            if (area.Helps[i].Keywords == vnum)
                return i;
        return 0;
    case RecordKind::Shop:
        // The server keeps the last line of a keeper.
        for (int i = area.Shops.Count(); i >= 1; --i)
            if (ParseNumber(area.Shops[i].Keeper.view(), -1) == ParseNumber(vnum, -2))
                return i;
        return 0;
    case RecordKind::Special:
        // Searched from the end, so the last matching line wins. The first NextToken must give "M"
        // before the second one reads the mobile: "M 3001 spec_cast_mage" matches vnum 3001. The
        // fallbacks -1 and -2 differ, so two texts that are no numbers do not match each other.
        for (int i = area.Specials.Count(); i >= 1; --i) {
            std::string_view line = area.Specials[i].Line.view();
            if (NextToken(line) == "M" && ParseNumber(NextToken(line), -1) == ParseNumber(vnum, -2))
                return i;
        }
        return 0;
    default: return 0;
    }
}

// SpecialForm stands for every kind not listed, so a caller should pass one of the six kinds that
// have an editor. For another kind FoundRecord gives 0, and OpenFoundRecord stops there.
WindowId EditorOfKind(RecordKind kind)
{
    switch (kind) {
    case RecordKind::Mobile: return WindowId::Mobform;
    case RecordKind::Object: return WindowId::ObjForm;
    case RecordKind::Room: return WindowId::MapEd;
    case RecordKind::Help: return WindowId::HelpForm;
    case RecordKind::Shop: return WindowId::ShopForm;
    default: return WindowId::SpecialForm;
    }
}

}  // namespace

void TMainForm::OpenFoundRecord(RecordKind kind, const QString& vnum)
{
    const WindowId id = EditorOfKind(kind);
    QWidget* window = windows_.Of(id);
    RecordEditor* editor = windows_.RecordEditorOf(id);
    // The vnum is looked up in the area as it is now. A record deleted or renumbered since the
    // check gives 0, and nothing opens.
    const int i = FoundRecord(area_, kind, ToModel(vnum));
    if (!window || !editor || i == 0)
        return;
    // Shown first (a hidden editor shows its first record when it appears), then the record.
    ShowAndRaise(*window);
    editor->Select(i);
}

namespace {

// Rooms and resets lead to the map editor. Header and ResetLine would too, but OpenRecord deals
// with both before it asks.
WindowId EditorOfFound(FoundKind kind)
{
    switch (kind) {
    case FoundKind::Help: return WindowId::HelpForm;
    case FoundKind::Mobile: return WindowId::Mobform;
    case FoundKind::Object: return WindowId::ObjForm;
    case FoundKind::Shop: return WindowId::ShopForm;
    case FoundKind::Special: return WindowId::SpecialForm;
    case FoundKind::Trigger: return WindowId::TriggerForm;
    case FoundKind::Room:
    case FoundKind::Reset:
    case FoundKind::ResetLine:
    case FoundKind::Header: break;
    }
    return WindowId::MapEd;
}

}  // namespace

// Takes a record number counted from 1, unlike OpenFoundRecord, which looks a vnum up. A header
// puts the focus on the file name field, a ResetLine does nothing, and a number past the editor's
// last record is ignored.
void TMainForm::OpenRecord(FoundKind kind, int record)
{
    if (kind == FoundKind::Header) {
        ShowAndRaise(*this);
        afname->setFocus();
        return;
    }
    if (kind == FoundKind::ResetLine)
        return;
    const WindowId id = EditorOfFound(kind);
    QWidget* window = windows_.Of(id);
    RecordEditor* editor = windows_.RecordEditorOf(id);
    if (!window || !editor || record < 1 || record > editor->RecordCount())
        return;
    // Shown first (a hidden editor shows its first record when it appears), then the record.
    ShowAndRaise(*window);
    editor->Select(record);
}

void TMainForm::Renumber1Click()
{
    // Stored first, so that a vnum range just typed into the header is the one AreaVnumRange sees
    // and the question names.
    StoreHeader();
    AreaRange range;
    const bool hasRange = AreaVnumRange(area_, range);
    const QString typed =
        dialogs_.AskText(QStringLiteral("Renumber"),
                         hasRange ? QStringLiteral("The area has the vnums %1-%2. First vnum of the new range:")
                                        .arg(range.First)
                                        .arg(range.Last)
                                  : QStringLiteral("First vnum of the new range:"),
                         hasRange ? QString::number(range.First) : QString())
            .trimmed();
    if (typed.isEmpty())
        return;
    const std::string first = ToModel(typed);
    // Tested before the editors are touched: a wrong entry ends the command with every editor
    // still showing its record.
    if (!IsNumber(first)) {
        dialogs_.Message(MessageKind::Error, QStringLiteral("The first vnum must be a whole number, not %1.").arg(typed));
        return;
    }
    // Every editor commits what it shows, so that nothing typed is lost or written back over the
    // new vnums, and shows the same record again afterwards: a renumber moves vnums, not records.
    std::vector<std::pair<RecordEditor*, int>> shown;
    for (const WindowEntry& e : WindowRegistry())
        if (RecordEditor* editor = windows_.BuiltRecordEditor(e.Id))
            if (const int i = editor->Shown(); i > 0) {
                // Selecting the record already on show is what makes the editor commit it. The
                // number is kept for the way back.
                editor->Select(i);
                shown.emplace_back(editor, i);
            }
    // A second pass, after all editors have committed: with -1 they show no record while the vnums
    // change beneath them.
    for (const WindowEntry& e : WindowRegistry())
        if (RecordEditor* editor = windows_.BuiltRecordEditor(e.Id))
            editor->Select(-1);
    emit RecordsCommitted();
    const RenumberResult result = RenumberArea(area_, ParseNumber(first));
    // The nearest record where the editor's own is gone.
    for (const auto& [editor, i] : shown)
        editor->Select(std::min(i, editor->RecordCount()));
    // The listener does not refill the fields after a change of cause Edit, so the new range is
    // put into the header here.
    ShowHeader();
    dialogs_.Message(result.refused ? MessageKind::Error : MessageKind::Information, FromModel(result.message));
}

void TMainForm::Savewithoutcoords1Click()
{
    // The area's flag is the one that counts. ShowSaveOptions then sets the check mark from it,
    // and as setChecked does not emit triggered, this handler is not called again.
    area_.SaveWithCoords = !area_.SaveWithCoords;
    ShowSaveOptions();
    KeepSaveOptions();
}

void TMainForm::SavetoRom241Click()
{
    area_.SaveRom24 = !area_.SaveRom24;
    ShowSaveOptions();
    KeepSaveOptions();
}

// Brings both check marks in line with the area. Called wherever the flags may have changed: after
// a toggle, an open, a restore, a reset to defaults and at the start.
void TMainForm::ShowSaveOptions()
{
    SavetoRom241->setChecked(area_.SaveRom24);
    Savewithoutcoords1->setChecked(area_.SaveWithCoords);
    // The Rom 2.4 form has no coordinates; the choice is kept for the plain form.
    Savewithoutcoords1->setEnabled(!area_.SaveRom24);
}

void TMainForm::KeepSaveOptions()
{
    if (!context_.settings)
        return;
    context_.settings->SetValue(QStringLiteral("save/rom24"), area_.SaveRom24);
    context_.settings->SetValue(QStringLiteral("save/coords"), area_.SaveWithCoords);
    context_.settings->Sync();
}

void TMainForm::DefaultSettings1Click()
{
    if (!dialogs_.Ask(Question::OkCancel,
                      QStringLiteral("Put every window back in its start-up place, and the map's display and the save "
                                     "options back to their defaults ?\r\nThe recent files are kept.")))
        return;
    if (context_.settings) {
        // The "recent" group is not among those removed, which keeps the promise made in the
        // question.
        for (const char* group : {"windows", "map", "save"})
            context_.settings->Remove(QLatin1String(group));
        context_.settings->Sync();
    }
    // These are set in the area but not stored, so the "save" group stays absent until the builder
    // toggles an option again.
    area_.SaveRom24 = false;
    area_.SaveWithCoords = true;
    ShowSaveOptions();
    emit DefaultsRestored();
}

void TMainForm::showtoolbar1Click() { ShowToolBar(); }

void TMainForm::ShowToolBar()
{
    TToolBar* toolBar = windows_.ToolBar();
    if (!toolBar)
        return;
    TToolBar& bar = *toolBar;
    // show() alone would leave a minimized toolbar minimized; showNormal() brings it back.
    if (bar.isMinimized())
        bar.showNormal();
    else
        bar.show();
    bar.raise();
    // The toolbar is a palette: the keyboard stays with the main window.
    activateWindow();
}

void TMainForm::About1Click()
{
    if (TAboutForm* about = windows_.AboutForm())
        ShowModal(*about);
}

void TMainForm::Beenden1Click()
{
    if (!MayDiscard(QStringLiteral("Your current area file is not saved!\r\nYou want quit anyway ?"), true))
        return;
    // Goes to Terminate directly and not through close(), whose closeEvent would ask the same
    // question a second time.
    Terminate();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (!MayDiscard(QStringLiteral("Your current area file is not saved!\r\nYou want to quit anyway ?"), true)) {
        // Ignoring the event keeps the window open, with the area and the typed edits as they
        // were.
        event->ignore();
        return;
    }
    event->accept();
    Terminate();
}

void TMainForm::Terminate()
{
    // A normal end: nothing is left to recover (what was set aside is asked about once more).
    if (recovery_)
        recovery_->Finish(dialogs_);
    // Set before the signal, so that whoever receives Terminated already finds the flag raised.
    area_.Terminating = true;
    emit Terminated();
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window gets a show event each time it is shown again after being hidden; the flag lets the
    // start sequence run for the first one alone.
    if (shown_)
        return;
    shown_ = true;
    // The intro box runs its own event loop; it opens once the main window is up.
    QTimer::singleShot(0, this, &TMainForm::FormShow);
}

// The order is that of what the builder sees: intro, toolbar, then the offer to restore. The file
// from the command line comes last, because it may replace a restored area and must not be read
// before that area was offered.
void TMainForm::FormShow()
{
    if (TIntro* intro = windows_.Intro())
        ShowModal(*intro);
    ShowToolBar();
    ShowSaveOptions();
    const bool restored = OfferRecovery();
    // A file named on the command line, read as File > Open reads the one chosen there (after the
    // question, when a restored area is open).
    if (const QString file = std::exchange(startFile_, QString()); !file.isEmpty())
        if (!restored || MayDiscard(LoadQuestion, true))
            OpenArea(file);
}

void TMainForm::KeepRecovery(RecoveryKeeper& keeper)
{
    // The keeper is not owned here. It has to stay alive for as long as this window may call
    // OfferRecovery or Terminate.
    recovery_ = &keeper;
    connect(&keeper, &RecoveryKeeper::TroubleFound, this, [this](const QString& reason) {
        statusBar()->showMessage(reason);
    });
    // Trouble found before the connection was made sent its signal unheard, so the present state
    // is asked for once as well.
    if (!keeper.Trouble().isEmpty())
        statusBar()->showMessage(keeper.Trouble());
}

// Offers the files left over from earlier runs one by one until an area is restored. False when
// there is no keeper, nothing was left, or no offer led to a restored area.
bool TMainForm::OfferRecovery()
{
    if (!recovery_)
        return false;
    QStringList damaged;
    std::vector<LeftRecovery> left = recovery_->TakeLeft(damaged);
    if (!damaged.isEmpty())
        dialogs_.Message(MessageKind::Warning,
                         QStringLiteral("A recovery file left by Tirnel is torn and cannot be restored. It was put aside as:\n%1")
                             .arg(damaged.join(u'\n')));
    bool restored = false;
    for (LeftRecovery& l : left) {
        // One area at a time: the others are offered at the next start.
        if (restored)
            break;
        if (!dialogs_.Ask(Question::YesNo, RecoveryKeeper::RestoreQuestion(l.Content->Info))) {
            // A No does not delete the file: it is handed back to the keeper, which asks about it
            // again at the end of the session.
            recovery_->KeepAside(std::move(l));
            continue;
        }
        HideEditors(&WindowEntry::OpenHidePlace);
        // A restore that fails moves on to the next file, so one bad file does not keep the others
        // from being offered.
        if (!recovery_->Restore(l, context_.status, dialogs_))
            continue;
        restored = true;
        // Counts, commands, header and save options are renewed here, since a restored area does
        // not pass through OpenArea.
        emit AreaReplaced();
        UpdateCounts();
        EnableAreaCommands();
        ShowHeader();
        ShowSaveOptions();
    }
    return restored;
}

}  // namespace tirnel
