#pragma once

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "app/startup.h"
#include "app/windows.h"
#include "core/test_support.h"
#include "model/area_model.h"
#include "model/table_files.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_context.h"

// Readable failures for texts and lists of texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace tirnel::test {

inline std::vector<std::string> DataFolders() { return {(SourceDir() / "data").string()}; }

// The answers of WhenModal that have not found their dialog yet.
inline QObject& PendingAnswers()
{
    static QObject* pending = new QObject(qApp);
    return *pending;
}

// Every WhenModal answer has been used; one left over would answer another test's dialog.
inline void ExpectAnswersUsed()
{
    const auto answers = PendingAnswers().findChildren<QTimer*>();
    for (const QTimer* answer : answers)
        EXPECT_EQ(answer->objectName(), QStringLiteral("used")) << "a modal dialog that was to be answered never opened";
    qDeleteAll(answers);
}

// A fresh program: model, table files, scripted dialogs and every window, none shown yet. What
// it keeps between runs (window places) it keeps in `settings`, in memory of its own when none is given.
struct Program {
    AreaModel area;
    TableFiles tables;
    ScriptedDialogs dialogs;
    std::unique_ptr<Windows> windows;

    explicit Program(Settings* settings = nullptr)
    {
        const bool started = StartAreaModel(area, tables, dialogs, DataFolders());
        EXPECT_TRUE(started) << dialogs.Log.join(u'\n').toStdString();
        windows = std::make_unique<Windows>(area, tables, dialogs, settings);
    }
    ~Program()
    {
        ExpectAnswersUsed();
        EXPECT_EQ(dialogs.Unanswered, 0) << dialogs.Log.join(u'\n').toStdString();
    }
    const WindowSet& set() const { return windows->Set(); }
};

// What one window needs to be built alone, without the rest of the program: a fresh model with
// the table files and a context over it (scripted dialogs, no status window).
struct OneWindow {
    AreaModel area;
    TableFiles tables;
    ScriptedDialogs dialogs;
    NoStatus status;
    WindowContext context{area, tables, dialogs, status, area.Drag};

    OneWindow() { EXPECT_TRUE(StartAreaModel(area, tables, dialogs, DataFolders())); }
    ~OneWindow() { EXPECT_EQ(dialogs.Unanswered, 0) << dialogs.Log.join(u'\n').toStdString(); }
};

// Runs `act` on the next modal dialog, from inside its own event loop, as a user would answer it.
inline void WhenModal(std::function<void(QWidget&)> act)
{
    auto* timer = new QTimer(&PendingAnswers());
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->setObjectName(QStringLiteral("used"));
            act(*modal);
        }
    });
    timer->start(0);
}

// The texts of a list's rows, in order.
inline QStringList Texts(const QListWidget& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

// Lets the event loop run until `done` holds (a bounded number of rounds).
inline bool ProcessUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 1000 && !done(); ++i)
        QCoreApplication::processEvents();
    return done();
}

}  // namespace tirnel::test
