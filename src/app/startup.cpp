/*
 * Builds the list of folders to search for table files, then loads the area model from such a list
 * and turns the load's outcome into message boxes and a go-or-stop result.
 */
#include "app/startup.h"

#include <QDir>

#include "model/init.h"
#include "platform/convert.h"
#include "platform/dialogs.h"

namespace tirnel {

std::vector<std::string> TableFolders(const QString& programFolder)
{
    std::vector<std::string> folders;
    const auto add = [&folders](const QString& folder) {
        // Cleaning comes before the comparison, so two spellings of one folder count as a
        // duplicate and the earlier place in the order stands. It works on the text only:
        // "/opt/bin/../share" becomes "/opt/share", but links are not resolved.
        const std::string path = PathToModel(QDir::cleanPath(folder));
        for (const std::string& f : folders)
            if (f == path)
                return;
        folders.push_back(path);
    };
    add(QDir::currentPath());
    add(programFolder + QStringLiteral("/data"));
    add(programFolder + QStringLiteral("/../share/tirnel/data"));
    add(QStringLiteral(TIRNEL_SOURCE_DATA_DIR));
    return folders;
}

bool StartAreaModel(AreaModel& area, TableFiles& tables, Dialogs& dialogs, const std::vector<std::string>& folders)
{
    const TableFilesResult loaded = InitAreaModel(area, tables, folders);
    if (!loaded.Ok) {
        dialogs.Message(MessageKind::Error, MessageText(loaded.Error));
        return false;
    }
    // Warnings do not stop the start: they share one box, a line each, and the result is still
    // true.
    if (!loaded.Warnings.empty()) {
        QStringList lines;
        for (const LoadProblem& problem : loaded.Warnings)
            lines << MessageText(problem.Text);
        dialogs.Message(MessageKind::Warning, lines.join(u'\n'));
    }
    return true;
}

}  // namespace tirnel
