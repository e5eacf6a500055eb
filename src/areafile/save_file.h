#pragma once

#include <string>
#include <string_view>

namespace tirnel {

// Replaces the file at `path` by `content`: written to a new file in the same folder, flushed to
// disk, then renamed over the old one, so that a failure at any point leaves the old file as it
// was. A target that is not a regular file (a device, a pipe) is written in place. The result is
// empty on success, otherwise the reason.
std::string SaveFile(const std::string& path, std::string_view content);

}  // namespace tirnel
