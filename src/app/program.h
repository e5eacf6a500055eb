#pragma once

#include <QString>
#include <memory>

#include "model/area_model.h"
#include "model/table_files.h"
#include "platform/qt_dialogs.h"
#include "platform/settings.h"

namespace tirnel {

class TMainForm;
class Windows;
class RecoveryKeeper;

// The program as a desktop starts it, once the application object is there: the table files,
// the main window shown, the file given on the command line read after the intro box.
class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // False when a table file is missing (the message box has said which); the program then ends.
    bool Start(const QString& file);

    // After Start: the main window and the area (a test drives the real program through them).
    TMainForm& MainForm();
    AreaModel& Area() { return area_; }

private:
    AreaModel area_;
    TableFiles tables_;
    QtDialogs dialogs_;
    QtSettings settings_;
    std::unique_ptr<Windows> windows_;
    // Gone before the windows.
    std::unique_ptr<RecoveryKeeper> recovery_;
};

}  // namespace tirnel
