// The program as main() starts it, ended at the first paint of its main window.

#include "app/program.h"
#include "first_paint.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tirnel"));
    QApplication::setQuitOnLastWindowClosed(false);
    tirnel::bench::FirstPaint paint;
    tirnel::Program program;
    if (!program.Start(QString()))
        return 1;
    return app.exec();
}
