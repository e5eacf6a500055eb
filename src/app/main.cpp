#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

#include "app/program.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tirnel"));
    // The program ends through End or the main window's close box, never because a window closed.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationVersion(QStringLiteral("1.071"));

    // One area file may be named, as a desktop opens a file with its program.
    QCommandLineParser arguments;
    arguments.setApplicationDescription(QStringLiteral("Editor of the area files of Rom 2.4 MUD servers."));
    arguments.addHelpOption();
    arguments.addVersionOption();
    arguments.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The area file to open at start."),
                                    QStringLiteral("[file]"));
    arguments.process(app);
    const QStringList files = arguments.positionalArguments();
    if (files.size() > 1) {
        std::fprintf(stderr, "tirnel: one area file at a time, not %lld\n", static_cast<long long>(files.size()));
        return 1;
    }

    tirnel::Program program;
    if (!program.Start(files.isEmpty() ? QString() : files.front()))
        return 1;
    return app.exec();
}
