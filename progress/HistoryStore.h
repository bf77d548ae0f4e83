#pragma once

#include "progress/HistoryAnswer.h"
#include "progress/HistorySchema.h"
#include "progress/ProgressReport.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QObject;
class THistoryFile;
class TMistakeDrill;

// The answer history: one SQLite file per user (see THistoryFile), read and written on a thread
// of the store's own, so that the window never waits for the disk or for another program.
//
// Everything asked of the store is done in the order it was asked: an answer recorded before
// a report is in it, and answers are saved in the order given. While another program holds
// the file locked, answers wait in memory and are written once it is free; only a lock that
// lasts longer than Patience(), or a fault that does not pass, turns the history off, and
// the store says so once (Message(), OnFault()). The methods that return a result wait for
// it; the ...Later ones hand it, on the thread that made the store, to a function.
class THistoryStore
{
public:
    using TOpened = THistoryOpened;

    static constexpr int SchemaVersion = HistorySchema::Version;
    static constexpr int ApplicationId = HistorySchema::ApplicationId;
    static constexpr std::chrono::milliseconds DefaultPatience{30000};

    THistoryStore();
    ~THistoryStore();
    THistoryStore(const THistoryStore &) = delete;
    THistoryStore &operator=(const THistoryStore &) = delete;

    // The per-user file: history.sqlite in the application's data folder.
    static QString DefaultFileName();

    // The rules of the answers graded by the classic chart ("classic").
    static QString ClassicRules() { return QString::fromLatin1(HistorySchema::ClassicRules); }

    // Opens the file; a file of an older version is brought up to date first, in one
    // transaction on the store's thread.
    TOpened Open(const QString &fileName);
    // Opens the file and reads the mistakes drill it holds of the answers under `rules`, then
    // calls `opened`. Answers may be recorded meanwhile: they are saved once it is open (after
    // an upgrade, however long it takes), and dropped if it cannot be.
    void OpenLater(const QString &fileName, std::function<void(TOpened, const TMistakeDrill &saved)> opened,
                   const QString &rules = ClassicRules());
    bool IsOpen() const;
    bool IsOpening() const;
    QString FileName() const;
    QString AsideName() const;   // where a damaged file went
    QString Message() const;     // what to tell the user; empty when all is well
    qint64 Run() const;

    // Queues the answer; false when the history is off.
    bool Record(const THistoryAnswer &answer);
    // Queues an answer of a counting drill, in turn with the answers; false when the history is off.
    bool RecordCount(const THistoryCountAnswer &answer);
    // Waits until everything asked so far is done: every answer recorded is in the file, or
    // the history is off.
    void Flush();
    // The same, waiting at most `limit`; false when something is still being done then.
    bool Flush(std::chrono::milliseconds limit);
    // Hands over now what the store's thread has done for the ...Later calls and has not yet
    // been handed over through the event loop (call on the thread that made the store).
    void Deliveries();
    // The drill of the saved answers under `rules`.
    bool LoadDrill(TMistakeDrill &drill, const QString &rules = ClassicRules());
    // Hands the drill to `done` on the maker's thread; `kept` is false when the history is off.
    void LoadDrillLater(const QString &rules, std::function<void(bool kept, const TMistakeDrill &drill)> done);
    // The report of the saved answers under `rules`.
    TProgressReport Report(const QString &rules = ClassicRules());
    // `kept` is false when the history is off.
    void ReportLater(std::function<void(bool kept, const TProgressReport &report)> done,
                     const QString &rules = ClassicRules());
    qint64 AnswerCount();
    // Forgets every saved answer (this run's own record of its start stays).
    bool Reset();
    enum class TReset { Done, Failed, Off };
    void ResetLater(std::function<void(TReset)> done);
    // Saves what waits, then closes the file.
    void Close();

    // Called once, on the thread that made the store, when a fault turns an open history off.
    void OnFault(std::function<void(const QString &message)> told);
    // How long a lock may last before the history gives up.
    void SetPatience(std::chrono::milliseconds patience);
    std::chrono::milliseconds Patience() const;

private:
    enum class TState { Closed, Opening, Open };
    // One thing to do with the file. `lastTry`: the file stayed locked past patience.
    // Returns false to be tried again.
    using TJob = std::function<bool(THistoryFile &file, bool lastTry)>;

    void Post(TJob job);
    void Wait(TJob job);
    void Work();
    void Deliver(std::function<void()> call);
    void QueueOpen(const QString &fileName, const std::shared_ptr<TOpened> &opened);

    std::unique_ptr<QObject> m_relay;   // lives on the store's maker's thread; calls come back through it
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<TJob> m_jobs;
    bool m_working = false;
    bool m_stop = false;
    TState m_state = TState::Closed;
    QString m_fileName;
    QString m_asideName;
    QString m_message;
    qint64 m_run = 0;
    std::chrono::milliseconds m_patience = DefaultPatience;
    std::function<void(const QString &)> m_told;
    // Started with the first thing asked of the store, so that a run that never needs the
    // history has no thread for it.
    std::thread m_thread;
};
