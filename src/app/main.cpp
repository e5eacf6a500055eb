#include <QApplication>

#include "app/startup.h"
#include "app/windows.h"
#include "model/area_model.h"
#include "model/table_files.h"
#include "platform/qt_dialogs.h"
#include "shell/mainform.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tirnel"));
    // The program ends through End or the main window's close box, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);

    tirnel::AreaModel area;
    tirnel::TableFiles tables;
    tirnel::QtDialogs dialogs;
    if (!tirnel::StartAreaModel(area, tables, dialogs, tirnel::TableFolders(QCoreApplication::applicationDirPath())))
        return 1;

    tirnel::Windows windows(area, tables, dialogs);
    tirnel::TMainForm& mainForm = *windows.Set().MainForm;
    dialogs.SetOwner(&mainForm);
    QObject::connect(&mainForm, &tirnel::TMainForm::Terminated, [] { QCoreApplication::exit(0); });
    mainForm.show();
    return app.exec();
}
