#pragma once

class QDialog;
class QWidget;

namespace tirnel {

enum class ModalResult { Ok, Cancel };

// Shows a dialog modally; Ok when it was accepted, Cancel for any other way of closing it.
ModalResult ShowModal(QDialog& dialog);

// Makes a window visible and brings it to the front; a visible window only comes to the front.
void ShowAndRaise(QWidget& window);

// Lets the window system catch up (a window just shown becomes exposed and can be painted) while
// a long operation keeps the event loop waiting. User input, timers and sockets are left for later.
void CatchUpWithWindowSystem();

// Moves a window to the middle of its screen.
void CentreOnScreen(QWidget& window);

// Enables or disables the edit fields, lists, memos and check boxes inside `parent`, all but
// `keep`: an editor that shows no record offers no field whose typing would go nowhere.
void EnableFields(QWidget& parent, bool enabled, const QWidget* keep = nullptr);

}  // namespace tirnel
