// Find, Go to vnum and Where used: the main window's items, which act on the window in front, and
// each record editor's own, connected to the Find window and to the editors that show what it finds.

#include "app/find_links.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QWindow>
#include <optional>

#include "editors/shopform.h"
#include "editors/specialform.h"
#include "find/findform.h"
#include "map/maped.h"
#include "mobobj/mobform.h"
#include "mobobj/objform.h"
#include "model/area_model.h"
#include "platform/convert.h"
#include "platform/dialogs.h"
#include "platform/shown_record.h"
#include "platform/window_context.h"
#include "platform/window_ops.h"
#include "shell/mainform.h"
#include "shell/windowset.h"
#include "vnums/refs.h"

namespace tirnel {

namespace {

// What Go to vnum and Where used name in each record editor: a mobile, object or room by its
// vnum; a trigger by its vnum; a shop by its keeper and a special line by its mobile. Nothing
// names a help or a trigger; a help has no vnum to go to.
enum class Names : std::uint8_t { Mobile, Object, Room, Trigger, Shop, Special, Help };

struct EditorNames {
    WindowId id;
    Names names;
};

constexpr EditorNames RecordEditors[] = {
    {WindowId::Mobform, Names::Mobile},         {WindowId::ObjForm, Names::Object},
    {WindowId::MapEd, Names::Room},             {WindowId::TriggerForm, Names::Trigger},
    {WindowId::ShopForm, Names::Shop},          {WindowId::SpecialForm, Names::Special},
    {WindowId::HelpForm, Names::Help},
};

// A record editor with its window.
struct Editor {
    Names names;
    QWidget* window;
    RecordEditor* editor;
};

// The editor if it has been made.
std::optional<Editor> BuiltEditor(const WindowSet& windows, const EditorNames& e)
{
    QWidget* w = windows.Built(e.id);
    RecordEditor* editor = w ? windows.BuiltRecordEditor(e.id) : nullptr;
    if (!editor)
        return std::nullopt;
    return Editor{e.names, w, editor};
}

// The record editor in front, or none.
std::optional<Editor> EditorInFront(const WindowSet& windows)
{
    QWidget* front = QApplication::activeWindow();
    if (!front)
        return std::nullopt;
    for (const EditorNames& e : RecordEditors)
        if (QWidget* w = windows.Built(e.id); w && w == front->window())
            return BuiltEditor(windows, e);
    return std::nullopt;
}

VnumKind KindOf(Names names)
{
    return names == Names::Mobile ? VnumKind::Mobile : names == Names::Object ? VnumKind::Object : VnumKind::Room;
}

// The record of the editor that the vnum goes to, 0 for none.
int RecordFor(AreaModel& area, Names names, std::string_view vnum)
{
    switch (names) {
    case Names::Mobile:
    case Names::Object:
    case Names::Room:
        return FindRecord(area, KindOf(names), vnum);
    case Names::Trigger:
        for (int i = 1; i <= area.Triggers.Count(); ++i)
            if (SameVnum(area.Triggers[i].Vnum.view(), vnum))
                return i;
        return 0;
    case Names::Shop:
        for (int i = 1; i <= area.Shops.Count(); ++i)
            if (SameVnum(area.Shops[i].Keeper.view(), vnum))
                return i;
        return 0;
    case Names::Special:
        for (int i = 1; i <= area.Specials.Count(); ++i)
            if (const SpecialVnum mobile(area.Specials[i].Line); mobile.present() && SameVnum(mobile.view(), vnum))
                return i;
        return 0;
    case Names::Help:
        break;
    }
    return 0;
}

QString NoRecordFor(Names names, const QString& vnum)
{
    switch (names) {
    case Names::Trigger:
        return QStringLiteral("No trigger has the vnum %1.").arg(vnum);
    case Names::Shop:
        return QStringLiteral("No shop is kept by the mobile %1.").arg(vnum);
    case Names::Special:
        return QStringLiteral("No special names the mobile %1.").arg(vnum);
    default:
        return QStringLiteral("No %1 has the vnum %2.")
            .arg(FromModel(std::string(KindName(KindOf(names), false))), vnum);
    }
}

void GoToVnum(const std::optional<Editor>& editor, WindowContext& context, TFindForm& find)
{
    const QString typed =
        context.dialogs.AskText(QStringLiteral("Go to vnum"), QStringLiteral("vnum:"), QString()).trimmed();
    if (typed.isEmpty())
        return;
    if (!editor || editor->names == Names::Help) {
        // Outside an editor of records with vnums: every record of that vnum and the places that
        // name it.
        ShowAndRaise(find);
        find.FindText(typed);
        return;
    }
    const int i = RecordFor(context.area, editor->names, ToModel(typed));
    if (i == 0) {
        context.dialogs.Message(MessageKind::Error, NoRecordFor(editor->names, typed));
        return;
    }
    editor->editor->Select(i);
}

// The mobile, object or room that Where used lists for what the editor shows (its vnum), after
// committing it; false when it shows none.
bool WhatIsUsed(const WindowSet& windows, WindowContext& context, const Editor& editor, VnumKind& kind,
                std::string& vnum)
{
    switch (editor.names) {
    case Names::Mobile:
    case Names::Object:
    case Names::Room:
        if (const int i = CommitShownRecord(context, *editor.window, *editor.editor, KindOf(editor.names)); i > 0) {
            kind = KindOf(editor.names);
            vnum = RecordVnum(context.area, kind, i);
            return true;
        }
        return false;
    case Names::Shop:
        if (auto* shops = windows.GetBuilt<TShopForm>(); shops && shops->ShopIndex() >= 1) {
            shops->CommitShown();
            if (shops->ShopIndex() < 1 || shops->ShopIndex() > context.area.Shops.Count())
                return false;
            kind = VnumKind::Mobile;
            vnum = context.area.Shops[shops->ShopIndex()].Keeper.str();
            return true;
        }
        return false;
    case Names::Special:
        if (auto* specials = windows.GetBuilt<TSpecialForm>(); specials && specials->ShownSpecial() > 0) {
            specials->CommitShown();
            if (specials->ShownSpecial() < 1)
                return false;
            const SpecialVnum mobile(context.area.Specials[specials->ShownSpecial()].Line);
            kind = VnumKind::Mobile;
            vnum = std::string(mobile.view());
            return mobile.present();
        }
        return false;
    case Names::Trigger:
    case Names::Help:
        break;
    }
    return false;
}

void WhereUsed(const WindowSet& windows, const std::optional<Editor>& editor, WindowContext& context, TFindForm& find)
{
    VnumKind kind = VnumKind::Mobile;
    std::string vnum;
    const bool shown = editor && WhatIsUsed(windows, context, *editor, kind, vnum);
    // A vnum just committed takes its references along before they are listed.
    if (TMainForm* main = windows.MainForm)
        emit main->RecordsCommitted();
    if (!shown) {
        context.dialogs.Message(MessageKind::Information,
                                QStringLiteral("Where used lists what names the mobile, object or room shown in its editor: "
                                               "show one there first."));
        return;
    }
    find.ShowWhereUsed(kind, FromModel(vnum));
    ShowAndRaise(find);
}

// The main window's keys act from every window but an editor with items of its own, whose keys
// they would otherwise make ambiguous (and so dead).
void FollowFrontWindow(const QWidget* main, QAction& goTo, QAction& whereUsed)
{
    QWidget* front = QApplication::activeWindow();
    const bool own = front && front != main &&
                     front->findChild<QAction*>(QStringLiteral("Gotovnum1"), Qt::FindDirectChildrenOnly);
    for (QAction* action : {&goTo, &whereUsed})
        action->setShortcutContext(own ? Qt::WindowShortcut : Qt::ApplicationShortcut);
}

}  // namespace

void ConnectFind(const WindowSet& windows, WindowContext& context)
{
    TMainForm* main = windows.MainForm;
    if (!main)
        return;
    QObject::connect(main, &TMainForm::AreaReplaced, main, [&windows] {
        if (auto* find = windows.GetBuilt<TFindForm>())
            find->AreaReplaced();
    });
    QObject::connect(main->Find1, &QAction::triggered, main, [&windows] {
        TFindForm* find = windows.Get<TFindForm>();
        if (!find)
            return;
        ShowAndRaise(*find);
        find->FindEdit->setFocus();
        find->FindEdit->selectAll();
    });
    QObject::connect(main->Gotovnum1, &QAction::triggered, main, [&windows, &context] {
        if (TFindForm* find = windows.Get<TFindForm>())
            GoToVnum(EditorInFront(windows), context, *find);
    });
    QObject::connect(main->Whereused1, &QAction::triggered, main, [&windows, &context] {
        if (TFindForm* find = windows.Get<TFindForm>())
            WhereUsed(windows, EditorInFront(windows), context, *find);
    });
    // Held by the items, not the window: the window hands the focus on while it is destroyed. A
    // window taking the front without a field to focus tells only through the focus window.
    const auto follow = [window = static_cast<const QWidget*>(main), go = QPointer<QAction>(main->Gotovnum1),
                         used = QPointer<QAction>(main->Whereused1)] {
        if (go && used)
            FollowFrontWindow(window, *go, *used);
    };
    QObject::connect(qApp, &QApplication::focusChanged, main->Gotovnum1, follow);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, main->Gotovnum1, follow);
}

void ConnectFindForm(TFindForm& find, const WindowSet& windows)
{
    if (TMainForm* main = windows.MainForm)
        QObject::connect(&find, &TFindForm::RecordRequested, main, &TMainForm::OpenRecord);
}

void ConnectEditorFind(WindowId id, const WindowSet& windows, WindowContext& context)
{
    // A record editor's own items act on it.
    for (const EditorNames& e : RecordEditors) {
        if (e.id != id)
            continue;
        const std::optional<Editor> editor = BuiltEditor(windows, e);
        if (!editor)
            return;
        const auto own = [&editor](const char* name) {
            return editor->window->findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        };
        if (QAction* go = own("Gotovnum1"))
            QObject::connect(go, &QAction::triggered, go, [editor, &windows, &context] {
                if (TFindForm* find = windows.Get<TFindForm>())
                    GoToVnum(editor, context, *find);
            });
        if (QAction* used = own("Whereused1"))
            QObject::connect(used, &QAction::triggered, used, [editor, &windows, &context] {
                if (TFindForm* find = windows.Get<TFindForm>())
                    WhereUsed(windows, editor, context, *find);
            });
    }
}

}  // namespace tirnel
