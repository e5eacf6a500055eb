#pragma once

#include <QString>

#include "model/text.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace tirnel {

// An area file ends every text at a "~": a server has no way to hold one inside a text, and a "~"
// typed into a description would end it there and shift everything after it. So no text field
// takes one: each "~" typed or pasted becomes TildeStandIn, and the field says so in a tooltip (a
// memo once the event loop is back, before the next input). Texts put into a field by the program
// are left as they are until the builder types into it (the writer refuses to save a text that
// holds a "~").
QString TildeNotice();

void GuardTildes(QLineEdit& field);
void GuardTildes(QPlainTextEdit& memo);
// Every edit field and memo inside `window` that the builder can type into, the line edits of
// editable combo boxes included.
void GuardTildesIn(QWidget& window);

}  // namespace tirnel
