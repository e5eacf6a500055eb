#include "app/windows.h"

#include "mobobj/flagform.h"
#include "shell/aboutform.h"
#include "shell/intro.h"
#include "shell/iostatus.h"
#include "shell/mainform.h"
#include "shell/toolbar.h"

namespace tirnel {

namespace {

template <class W, class... Args>
W* Create(std::unique_ptr<W>& owner, Args&&... args)
{
    owner = std::make_unique<W>(std::forward<Args>(args)...);
    return owner.get();
}

}  // namespace

Windows::Windows(AreaModel& area, Dialogs& dialogs)
{
    // The order is the program's; a window created later may rely on the ones before it. The
    // numbers are the places of the windows still to come.
    set_.MainForm = Create(mainForm_, area, dialogs, set_);
    // 2: mobile editor
    set_.iostatus = Create(iostatus_);
    // 4: object editor
    set_.FlagForm = Create(flagForm_, area);
    // 6: map editor; 7: room form
    set_.Intro = Create(intro_);
    // 9: doors; 10: room extra descriptions; 11: room description; 12: trigger editor; 13: acoustics
    set_.AboutForm = Create(aboutForm_);
    // 15: special editor; 16: object extra descriptions; 17: applies; 18: help editor
    set_.ToolBar = Create(toolBar_, set_);
    // 20: reset editor; 21: mobile pick list; 22: object pick list; 23: shop editor; 24: object affect flags
}

Windows::~Windows() = default;

}  // namespace tirnel
