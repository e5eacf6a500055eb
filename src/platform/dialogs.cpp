/*
 * Decodes a reader's or writer's message and passes it to the virtual Message.
 */
#include "platform/dialogs.h"

#include "platform/convert.h"

namespace tirnel {

void Dialogs::ShowMessage(MessageKind kind, std::string_view text) { Message(kind, MessageText(text)); }

}  // namespace tirnel
