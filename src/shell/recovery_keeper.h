#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <vector>

#include "document/document.h"
#include "recovery/recovery_folder.h"
#include "recovery/recovery_writer.h"

namespace tirnel {

class Dialogs;
class StatusDisplay;

// Keeps the open area's recovery file: written a few seconds after a change while the area has
// unsaved changes (the text made here, the disk left to the writer's thread), and removed when
// nothing is unsaved any more (a save, an undo back to the saved point, a new or read area) and at
// a normal end. At start it finds what programs that did not end normally left.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    // `folder` is where the files go; `delayMs` how long after a change the file is written.
    RecoveryKeeper(AreaModel& area, const QString& folder, int delayMs = DefaultDelayMs, QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    static constexpr int DefaultDelayMs = 2000;
    // The user's folder of recovery files (in the program's data folder).
    static QString DefaultFolder();

    // Why this run keeps no recovery file, empty when it keeps one.
    const QString& Trouble() const { return trouble_; }
    QString OwnFile() const;

    // At start: the recovery files left by programs that did not end normally, newest first,
    // held by this program from now on. Torn ones are set aside at once and named in `damaged`.
    std::vector<LeftRecovery> TakeLeft(QStringList& damaged);
    // Reads the left recovery into the area, which is then modified and this program's recovery.
    // False when it could not be read (the reader said why); the file is kept aside then.
    bool Restore(LeftRecovery& left, StatusDisplay& status, Dialogs& dialogs);
    // Not restored: kept (and held) until the normal end, where the builder is asked once more.
    void KeepAside(LeftRecovery left);
    // Not looked at: let go, for the next start to offer.
    static void LetGo(LeftRecovery& left) { left.Lock.Release(); }

    // A normal end: asks about each recovery kept aside (delete it, or keep it for the next
    // start), then removes this program's own file.
    void Finish(Dialogs& dialogs);

    // Writes the file now if a write is waiting, and returns once it is on the disk (tests).
    void Flush();

    // The text of the start's question, and of the end's question about one kept aside.
    static QString RestoreQuestion(const RecoveryInfo& info);
    static QString DeleteQuestion(const RecoveryInfo& info);

signals:
    // The recovery file could not be written or kept; the reason, for the status bar.
    void TroubleFound(const QString& reason);

private:
    void Heard(const AreaChange& change);
    void WriteNow();
    void Stop();

    AreaModel& area_;
    RecoveryFolder folder_;
    std::unique_ptr<RecoveryWriter> writer_;
    QTimer timer_;
    Listening listening_;
    std::int64_t changedAt_ = 0;
    std::vector<LeftRecovery> aside_;
    QString trouble_;
    QString lastWriteError_;
};

}  // namespace tirnel
