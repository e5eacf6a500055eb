#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace tirnel {

struct FlagTable;

// The one flag picker every editor uses, as the editors see it: shown modally on entries
// 1..count of a flag table with the current flag text checked. The result is the new flag text
// after Ok, the current one after any other way out; the caller copies it into its field, cut
// to the field's width.
class FlagPicker {
public:
    virtual ~FlagPicker() = default;
    virtual std::string PickFlags(const FlagTable& table, int count, std::string_view current, const QString& caption) = 0;
};

}  // namespace tirnel
