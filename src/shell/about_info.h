#pragma once

namespace tirnel {

// The version line of the intro and about boxes.
inline constexpr const char* VersionLine = "Tirnel V 1.071";

// Where users write to and where new versions are published. Placeholders until the project
// has addresses of its own.
inline constexpr const char* ContactAddress = "tirnel@example.org";
inline constexpr const char* DownloadAddress = "https://example.org/tirnel/";

}  // namespace tirnel
