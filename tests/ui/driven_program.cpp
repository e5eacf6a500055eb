// The real program, driven as a builder would drive it, for the tests that kill it and start it
// again. TIRNEL_DRIVE says what to do:
//   edit     closes the intro box, types a new vnum range into the main window, and waits to be
//            killed
//   restore  closes the intro box, prints the question about a recovery and answers Yes, prints
//            the area it then holds, and ends through File > End
// Everything it sees goes to standard output, one line each.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <QStringList>

#include "app/program.h"
#include "model/area_model.h"
#include "shell/intro.h"
#include "shell/mainform.h"

namespace {

void Say(const QString& line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

// Presses the box's button of the given role.
bool Press(QMessageBox& box, QMessageBox::ButtonRole role)
{
    for (QAbstractButton* b : box.buttons())
        if (box.buttonRole(b) == role) {
            b->click();
            return true;
        }
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    // As main() starts the program; the one file is the first argument.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tirnel"));
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QCoreApplication::arguments();
    tirnel::Program program;
    if (!program.Start(args.size() > 1 ? args[1] : QString()))
        return 1;

    const std::string mode = std::getenv("TIRNEL_DRIVE") ? std::getenv("TIRNEL_DRIVE") : "";
    tirnel::TMainForm& main = program.MainForm();
    tirnel::AreaModel& area = program.Area();
    auto* timer = new QTimer(&main);
    int step = 0;
    QObject::connect(timer, &QTimer::timeout, &main, [&main, &area, mode, &step] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* intro = qobject_cast<tirnel::TIntro*>(modal)) {
                intro->accept();
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                Say(QStringLiteral("asked: ") +
                    box->text().replace(QLatin1String("\r\n"), QLatin1String(" | ")).replace(u'\n', QLatin1String(" | ")));
                if (!Press(*box, QMessageBox::YesRole) && !Press(*box, QMessageBox::AcceptRole))
                    box->reject();
            }
            return;
        }
        if (mode == "edit" && step == 0 && !area.AreaPath.empty()) {
            step = 1;
            main.activateWindow();
            main.avnum->setFocus();
            main.avnum->selectAll();
            QTest::keyClicks(main.avnum, QStringLiteral("4200 4299"));
            QTest::keyClick(main.avnum, Qt::Key_Return);
            Say(QStringLiteral("edited: modified=%1").arg(area.AreaModified ? 1 : 0));
        } else if (mode == "restore" && step == 0 && area.AreaModified) {
            step = 1;
            Say(QStringLiteral("restored: vnums=%1 modified=1 path=%2")
                    .arg(QString::fromStdString(area.AreaHeader.Vnums.str()), QString::fromStdString(area.AreaPath.str())));
            // From a timer of its own: this one answers the question End asks.
            QTimer::singleShot(0, &main, [&main] { main.Beenden1->trigger(); });
        }
    });
    timer->start(20);
    return app.exec();
}
