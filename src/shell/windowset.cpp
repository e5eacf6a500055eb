#include "shell/windowset.h"

#include <algorithm>

#include "platform/record_editor.h"

namespace tirnel {

std::vector<const WindowEntry*> RegistryInOrder(int WindowEntry::*place)
{
    std::vector<const WindowEntry*> entries;
    for (const WindowEntry& e : WindowRegistry())
        if (e.*place > 0)
            entries.push_back(&e);
    std::stable_sort(entries.begin(), entries.end(),
                     [place](const WindowEntry* a, const WindowEntry* b) { return a->*place < b->*place; });
    return entries;
}

RecordEditor* WindowSet::RecordEditorOf(WindowId id) const { return dynamic_cast<RecordEditor*>(Of(id)); }

QWidget* EditorOf(const WindowSet& windows, EditorWindow editor)
{
    if (editor == EditorWindow::None)
        return nullptr;
    for (const WindowEntry& e : WindowRegistry())
        if (e.Editor == editor)
            return windows.Of(e.Id);
    return nullptr;
}

}  // namespace tirnel
