// The peer of the program's start-up: a minimal Qt window with a menu and a toolbar, ended at its
// first paint.

#include <QAction>
#include <QMenuBar>
#include <QToolBar>

#include "first_paint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Peer"));
    tirnel::bench::FirstPaint paint;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Peer"));
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    QToolBar* bar = window.addToolBar(QStringLiteral("File"));
    // Text buttons: no icon to load, the least a toolbar can be.
    for (const char* text : {"&New", "&Open", "&Save"})
        bar->addAction(file->addAction(QLatin1String(text)));
    file->addSeparator();
    file->addAction(QStringLiteral("&End"), &app, &QApplication::quit);
    window.show();
    return app.exec();
}
