#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>

namespace tirnel {

namespace {

// Message texts break their lines with CR LF, as the program always did; a label wants "\n".
QString BoxText(const QString& text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return lines;
}

// A box shown right after another one closed finds no window of the program active, and the
// window manager may leave it without the focus, so that its keys go nowhere: it asks for the
// focus itself once it is shown.
int Run(QMessageBox& box)
{
    QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
    return box.exec();
}

}  // namespace

QWidget* QtDialogs::Parent() const
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    // A box belongs to the window the builder works in: owned by the main window, it would bring
    // the main window up over the editor that asked, and leave it there afterwards.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return owner_;
}

void QtDialogs::Message(MessageKind kind, const QString& text)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title = QStringLiteral("Information");
    if (kind == MessageKind::Error) {
        icon = QMessageBox::Critical;
        title = QStringLiteral("Error");
    } else if (kind == MessageKind::Warning) {
        icon = QMessageBox::Warning;
        title = QStringLiteral("Warning");
    }
    QMessageBox box(icon, title, BoxText(text), QMessageBox::Ok, Parent());
    Run(box);
}

bool QtDialogs::Ask(Question question, const QString& text)
{
    const bool okCancel = question == Question::OkCancel;
    const auto yes = okCancel ? QMessageBox::Ok : QMessageBox::Yes;
    const auto no = okCancel ? QMessageBox::Cancel : QMessageBox::No;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), BoxText(text), yes | no, Parent());
    box.setDefaultButton(yes);
    return Run(box) == yes;
}

QString QtDialogs::OpenFileName(const QString& title, const QString& filter, const QString& folder)
{
    return QFileDialog::getOpenFileName(Parent(), title, folder, QtFileFilter(filter));
}

QString QtDialogs::SaveFileName(const QString& title, const QString& filter, const QString& proposed)
{
    // The program has never asked before replacing a file the user picked.
    return QFileDialog::getSaveFileName(Parent(), title, proposed, QtFileFilter(filter), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtDialogs::AskText(const QString& title, const QString& label, const QString& text)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(Parent(), title, label, QLineEdit::Normal, text, &ok);
    return ok ? typed : QString();
}

QString QtFileFilter(const QString& filter)
{
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(trailingPatterns);
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        filters << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters.join(QLatin1String(";;"));
}

}  // namespace tirnel
