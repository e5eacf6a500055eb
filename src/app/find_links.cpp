// Find, Go to vnum and Where used: the main window's items, which act on the window in front,
// connected to the Find window and to the editors that show what it finds.

#include "app/find_links.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <optional>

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

// The record editor of one kind with its window.
struct KindEditor {
    VnumKind kind;
    QWidget* window;
    RecordEditor* editor;
};

// The mobile, object or map editor in front, or none.
std::optional<KindEditor> EditorInFront(const WindowSet& windows)
{
    QWidget* front = QApplication::activeWindow();
    if (!front)
        return std::nullopt;
    const std::pair<WindowId, VnumKind> editors[] = {
        {WindowId::Mobform, VnumKind::Mobile}, {WindowId::ObjForm, VnumKind::Object}, {WindowId::MapEd, VnumKind::Room}};
    for (const auto& [id, kind] : editors)
        if (QWidget* w = windows.Built(id); w && w == front->window())
            if (RecordEditor* e = windows.BuiltRecordEditor(id))
                return KindEditor{kind, w, e};
    return std::nullopt;
}

void GoToVnum(const WindowSet& windows, WindowContext& context, TFindForm& find)
{
    const std::optional<KindEditor> front = EditorInFront(windows);
    const QString typed = context.dialogs.AskText(QStringLiteral("Go to vnum"), QStringLiteral("vnum:"), QString()).trimmed();
    if (typed.isEmpty())
        return;
    if (!front) {
        // Outside a record editor: every record of that vnum and the places that name it.
        ShowAndRaise(find);
        find.FindText(typed);
        return;
    }
    const int i = FindRecord(context.area, front->kind, ToModel(typed));
    if (i == 0) {
        context.dialogs.Message(MessageKind::Error, QStringLiteral("No %1 has the vnum %2.")
                                                        .arg(FromModel(std::string(KindName(front->kind, false))), typed));
        return;
    }
    front->editor->Select(i);
}

void WhereUsed(const WindowSet& windows, WindowContext& context, TFindForm& find)
{
    const std::optional<KindEditor> front = EditorInFront(windows);
    const int i = front ? CommitShownRecord(context, *front->window, *front->editor, front->kind) : 0;
    // A vnum just committed takes its references along before they are listed.
    if (TMainForm* main = windows.MainForm)
        emit main->RecordsCommitted();
    if (!front || i < 1) {
        context.dialogs.Message(MessageKind::Information,
                                QStringLiteral("Where used lists what names the mobile, object or room shown in its editor: "
                                               "show one there first."));
        return;
    }
    find.ShowWhereUsed(front->kind, FromModel(RecordVnum(context.area, front->kind, i)));
    ShowAndRaise(find);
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
            GoToVnum(windows, context, *find);
    });
    QObject::connect(main->Whereused1, &QAction::triggered, main, [&windows, &context] {
        if (TFindForm* find = windows.Get<TFindForm>())
            WhereUsed(windows, context, *find);
    });
}

void ConnectFindForm(TFindForm& find, const WindowSet& windows)
{
    if (TMainForm* main = windows.MainForm)
        QObject::connect(&find, &TFindForm::RecordRequested, main, &TMainForm::OpenRecord);
}

}  // namespace tirnel
