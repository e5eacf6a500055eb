/*
 * Builds the area and tables first, then the windows that use them, then the recovery keeper, and
 * gives up before making any window if the first step fails.
 */
#include "app/program.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "app/startup.h"
#include "app/windows.h"
#include "shell/mainform.h"
#include "shell/recovery_keeper.h"

namespace tirnel {

Program::Program() = default;

// Defined here because the unique_ptr members need Windows and RecoveryKeeper as complete types.
Program::~Program() = default;

// windows_ is null until Start has got past the tables.
TMainForm& Program::MainForm() { return *windows_->Set().MainForm; }

bool Program::Start(const QString& file)
{
    if (!StartAreaModel(area_, tables_, dialogs_, TableFolders(QCoreApplication::applicationDirPath())))
        return false;
    windows_ = std::make_unique<Windows>(area_, tables_, dialogs_, &settings_);
    TMainForm& mainForm = *windows_->Set().MainForm;
    dialogs_.SetOwner(&mainForm);
    // While the area has unsaved changes, a recovery file keeps them in the user's data folder.
    recovery_ = std::make_unique<RecoveryKeeper>(area_, RecoveryKeeper::DefaultFolder());
    mainForm.KeepRecovery(*recovery_);
    // Closing the last window does not end the event loop, so this must.
    QObject::connect(&mainForm, &TMainForm::Terminated, [] { QCoreApplication::exit(0); });
    if (!file.isEmpty())
        mainForm.OpenAtStart(QFileInfo(file).absoluteFilePath());
    mainForm.show();
    return true;
}

}  // namespace tirnel
