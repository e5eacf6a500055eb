#pragma once

#include <QString>
#include <string>
#include <vector>

namespace tirnel {

struct AreaModel;
struct TableFiles;
class Dialogs;

// Where the table files are looked for, in this order: the current folder, the data folder
// beside the program, the one of an installed program (<prefix>/share/tirnel/data), and the
// source tree's data folder of the build.
std::vector<std::string> TableFolders(const QString& programFolder);

// The start of the area model with the table files loaded. A missing or unreadable file is shown
// as an error and gives false; files larger than their tables are shown as a warning.
bool StartAreaModel(AreaModel& area, TableFiles& tables, Dialogs& dialogs, const std::vector<std::string>& folders);

}  // namespace tirnel
