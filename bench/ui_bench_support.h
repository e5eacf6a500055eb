#pragma once

// The program as the window benchmarks start it: the model with the table files of the source
// tree, scripted dialogs and every window.

#include <memory>
#include <string>
#include <vector>

#include "app/startup.h"
#include "app/windows.h"
#include "model/area_model.h"
#include "model/table_files.h"
#include "platform/scripted_dialogs.h"

namespace tirnel::bench {

inline std::vector<std::string> DataFolders() { return {std::string(TIRNEL_SOURCE_DIR) + "/data"}; }

struct Program {
    AreaModel area;
    TableFiles tables;
    ScriptedDialogs dialogs;
    std::unique_ptr<Windows> windows;
    bool started = false;

    Program()
    {
        started = StartAreaModel(area, tables, dialogs, DataFolders());
        if (started)
            windows = std::make_unique<Windows>(area, tables, dialogs);
    }
};

}  // namespace tirnel::bench
