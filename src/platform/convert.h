#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tirnel {

// The model holds Windows-1252 bytes with CR LF between lines; Qt holds Unicode with "\n".
// Every control that shows or returns a model text converts here.

QString FromModel(std::string_view bytes);
// A character the code page lacks becomes "?".
std::string ToModel(const QString& text);

// Memo texts: CR LF in the model, "\n" in the control.
QString MemoFromModel(std::string_view bytes);
std::string MemoToModel(const QString& text);

// A message or status line of the reader or writer. It may name a file, whose path is in the
// file system's encoding (UTF-8) while the rest comes from the model, so a text that is valid
// UTF-8 is taken as such and anything else as Windows-1252.
QString MessageText(std::string_view text);

// A path as the core opens it.
std::string PathToModel(const QString& path);

}  // namespace tirnel
