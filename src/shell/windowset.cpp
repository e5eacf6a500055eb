/*
 * Finds windows by id, class or editor, and has the builder make those not there yet. Of is the
 * way to a new window; Built and Has make nothing. Has indexes the registry by id, so its entries
 * must stand in WindowId order.
 */
#include "shell/windowset.h"

#include <algorithm>

#include "mobobj/flagform.h"
#include "platform/record_editor.h"
#include "shell/aboutform.h"
#include "shell/intro.h"
#include "shell/iostatus.h"
#include "shell/toolbar.h"

namespace tirnel {

std::vector<const WindowEntry*> RegistryInOrder(int WindowEntry::*place)
{
    std::vector<const WindowEntry*> entries;
    for (const WindowEntry& e : WindowRegistry())
        if (e.*place > 0)
            entries.push_back(&e);
    // Entries with equal places keep their registry order. Places 2, 0, 1 give the third entry,
    // then the first.
    std::stable_sort(entries.begin(), entries.end(),
                     [place](const WindowEntry* a, const WindowEntry* b) { return a->*place < b->*place; });
    return entries;
}

QWidget* WindowSet::Of(WindowId id) const
{
    if (QWidget* window = Built(id))
        return window;
    return Builder ? Builder->Build(id) : nullptr;
}

bool WindowSet::Has(WindowId id) const
{
    if (Built(id))
        return true;
    return Builder && static_cast<bool>(WindowRegistry()[static_cast<std::size_t>(id)].Create);
}

RecordEditor* WindowSet::RecordEditorOf(WindowId id) const { return dynamic_cast<RecordEditor*>(Of(id)); }

RecordEditor* WindowSet::BuiltRecordEditor(WindowId id) const { return dynamic_cast<RecordEditor*>(Built(id)); }

TToolBar* WindowSet::ToolBar() const { return Get<TToolBar>(); }
TIntro* WindowSet::Intro() const { return Get<TIntro>(); }
TAboutForm* WindowSet::AboutForm() const { return Get<TAboutForm>(); }
TFlagForm* WindowSet::FlagForm() const { return Get<TFlagForm>(); }
Tiostatus* WindowSet::iostatus() const { return Get<Tiostatus>(); }

WindowId WindowSet::IdOfClass(const QMetaObject& meta)
{
    for (const WindowEntry& e : WindowRegistry())
        if (e.Create.Class && e.Create.Class->inherits(&meta))
            return e.Id;
    // Get then casts the main window to the requested class, which gives null unless it is of that
    // class.
    return WindowId::MainForm;
}

QWidget* EditorOf(const WindowSet& windows, EditorWindow editor)
{
    // None is also the Editor of entries that are no editor, so without this test the loop would
    // return the first of those.
    if (editor == EditorWindow::None)
        return nullptr;
    for (const WindowEntry& e : WindowRegistry())
        if (e.Editor == editor)
            return windows.Of(e.Id);
    return nullptr;
}

}  // namespace tirnel
