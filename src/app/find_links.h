#pragma once

namespace tirnel {

struct WindowContext;
struct WindowSet;
class TFindForm;
enum class WindowId;

// The main window's Find, Go to vnum and Where used (the Find window made when they need it).
void ConnectFind(const WindowSet& windows, WindowContext& context);
// The Find window's hits opened in their editors.
void ConnectFindForm(TFindForm& find, const WindowSet& windows);
// A record editor's own Go to vnum and Where used, once the editor is made.
void ConnectEditorFind(WindowId id, const WindowSet& windows, WindowContext& context);

}  // namespace tirnel
