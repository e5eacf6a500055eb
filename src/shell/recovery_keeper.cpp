/*
 * Turns change notices from the open area into delayed writes of its text, and brings back files
 * that earlier runs left behind. A notice reaches Heard, which either starts a single-shot timer
 * or removes the file; on timeout WriteNow builds the bytes and hands them to the writer. A null
 * writer_ means the folder failed to start, so the code tests it before each use. Left files come
 * from TakeLeft, go through Restore or KeepAside, and those kept in aside_ are settled by Finish.
 */
#include "shell/recovery_keeper.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <chrono>

#include "areafile/reader.h"
#include "platform/convert.h"
#include "platform/dialogs.h"

namespace tirnel {

namespace {

std::int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

QString AreaName(const RecoveryInfo& info)
{
    return info.AreaPath.empty() ? QStringLiteral("a new area") : FromModel(info.AreaPath);
}

// Seconds since the epoch become local time here: 86400 reads 1970-01-02 00:00:00 where local time
// is UTC.
QString TimeOf(const RecoveryInfo& info)
{
    return QDateTime::fromSecsSinceEpoch(info.ChangedAt).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

RecoveryKeeper::RecoveryKeeper(AreaModel& area, const QString& folder, int delayMs, QObject* parent)
    : QObject(parent), area_(area), folder_(PathToModel(folder))
{
    if (const std::string problem = folder_.Start(); !problem.empty())
        trouble_ = QStringLiteral("No recovery file is kept: ") + FromModel(problem) + QStringLiteral(".");
    else
        writer_ = std::make_unique<RecoveryWriter>(folder_.OwnFile());
    timer_.setSingleShot(true);
    timer_.setInterval(delayMs);
    connect(&timer_, &QTimer::timeout, this, &RecoveryKeeper::WriteNow);
    // Comes last, when writer_ and timer_ are ready for Heard. listening_ is declared after both,
    // so it is destroyed before them.
    listening_ = Listen(area_, [this](const AreaChange& change) { Heard(change); });
}

RecoveryKeeper::~RecoveryKeeper()
{
    // Not a normal end (a test, or main() left another way): what is on the disk stays there.
    if (writer_)
        writer_->Wait();
}

QString RecoveryKeeper::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/recovery");
}

QString RecoveryKeeper::OwnFile() const { return FromModel(folder_.OwnFile()); }

void RecoveryKeeper::Heard(const AreaChange& change)
{
    if (!writer_)
        return;
    // Nothing unsaved: nothing to recover. A new or read area starts from its file.
    if (change.How == AreaChange::Cause::Replaced || !area_.AreaModified) {
        // Left running, the timer would make the next change join the old countdown instead of
        // starting a full delay.
        Stop();
        writer_->Remove();
        return;
    }
    if (change.How != AreaChange::Cause::Saved)
        changedAt_ = Now();
    // The first change starts the clock and the ones that follow join it, so that steady work is
    // kept every few seconds all the same.
    if (!timer_.isActive())
        timer_.start();
}

void RecoveryKeeper::Stop() { timer_.stop(); }

void RecoveryKeeper::WriteNow()
{
    if (!writer_ || !area_.AreaModified)
        return;
    // The disk work runs on the writer's thread, so this error belongs to an earlier write and is
    // reported one write late. The same text is reported again only after a different or empty
    // result came between.
    const QString error = FromModel(writer_->LastError());
    if (!error.isEmpty() && error != lastWriteError_)
        emit TroubleFound(QStringLiteral("The recovery file %1 cannot be written: %2.").arg(OwnFile(), error));
    lastWriteError_ = error;
    const RecoveryInfo info{area_.AreaPath.str(), changedAt_, area_.SaveRom24, area_.SaveWithCoords};
    writer_->Write(RecoveryBytes(info, RecoveryAreaText(area_)));
}

void RecoveryKeeper::Flush()
{
    if (timer_.isActive()) {
        timer_.stop();
        WriteNow();
    }
    if (writer_)
        writer_->Wait();
}

std::vector<LeftRecovery> RecoveryKeeper::TakeLeft(QStringList& damaged)
{
    std::vector<LeftRecovery> whole;
    for (LeftRecovery& left : folder_.TakeLeft()) {
        if (left.Content) {
            whole.push_back(std::move(left));
            continue;
        }
        // Copied before the call, so that a failed set-aside is reported under the name the file
        // had until then.
        const std::string before = left.File;
        const std::string problem = RecoveryFolder::SetAsideDamaged(left);
        damaged << (problem.empty() ? FromModel(left.File) : FromModel(before));
    }
    return whole;
}

bool RecoveryKeeper::Restore(LeftRecovery& left, StatusDisplay& status, Dialogs& dialogs)
{
    // Content must be present, as it is in the entries that TakeLeft returns.
    const Recovery& r = *left.Content;
    const ReadResult read = ReadAreaText(area_, r.AreaText, r.Info.AreaPath, status, dialogs);
    if (read != ReadResult::Complete && read != ReadResult::Incomplete) {
        KeepAside(std::move(left));
        return false;
    }
    area_.AreaPath = r.Info.AreaPath;
    area_.SaveRom24 = r.Info.SaveRom24;
    area_.SaveWithCoords = r.Info.SaveWithCoords;
    AreaReplaced(area_);
    // A whole read: the left file becomes this program's own, on the disk all the time. What
    // could not be read to its end stays aside, for the builder to decide at the end.
    if (read == ReadResult::Complete && writer_) {
        // Lets work already queued on the own file end first, so that none of it touches the
        // adopted one.
        writer_->Wait();
        if (const std::string problem = folder_.Adopt(left); !problem.empty())
            emit TroubleFound(FromModel(problem));
    }
    // A lock still held means the file was not adopted, for instance after an incomplete read or
    // without a writer.
    if (left.Lock.Held())
        KeepAside(std::move(left));
    changedAt_ = r.Info.ChangedAt;
    MarkUnsaved(area_);
    return true;
}

void RecoveryKeeper::KeepAside(LeftRecovery left) { aside_.push_back(std::move(left)); }

QString RecoveryKeeper::RestoreQuestion(const RecoveryInfo& info)
{
    // The two-argument arg() fills both places in one pass, so a path containing "%2" stays as it
    // is.
    return QStringLiteral("Tirnel did not end normally while %1 had unsaved changes.\r\n"
                          "Its recovery file holds them as they were at %2.\r\n\r\n"
                          "Restore the area as it was ? (No keeps the recovery file until Tirnel ends.)")
        .arg(AreaName(info), TimeOf(info));
}

QString RecoveryKeeper::DeleteQuestion(const RecoveryInfo& info)
{
    return QStringLiteral("The recovery of %1, with its changes up to %2, was not restored.\r\n\r\n"
                          "Delete it now ? (No keeps it for the next start.)")
        .arg(AreaName(info), TimeOf(info));
}

void RecoveryKeeper::Finish(Dialogs& dialogs)
{
    for (LeftRecovery& left : aside_) {
        // An entry without Content is let go without a question, since there is no info to name in
        // it. Answering No also only releases the lock, and the file stays.
        if (left.Content && dialogs.Ask(Question::YesNo, DeleteQuestion(left.Content->Info)))
            RecoveryFolder::Delete(left);
        else
            left.Lock.Release();
    }
    aside_.clear();
    Stop();
    if (writer_) {
        writer_->Remove();
        // The removal must be over before the folder is finished.
        writer_->Wait();
    }
    folder_.Finish();
}

}  // namespace tirnel
