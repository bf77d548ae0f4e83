#pragma once

#include "progress/ChartCells.h"
#include "progress/ProgressReport.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>

class TMistakeDrill;

// One answer as it is saved.
struct THistoryAnswer {
    TCardValues cards;
    TChartCell cell;
    int answer = -1;        // the TPlay given; -1 when the hand timed out
    bool right = false;
    int milliseconds = 0;   // from the deal to the answer
    QString mode;           // the drill in force: "normal", "soft hands", "lesson 3", "mistakes", ...
    bool timed = false;
    QDateTime at;           // local time of the answer
};

// The answer history: one SQLite file per user, written through QtSql's SQLite driver.
//
// The file is in WAL mode and every answer is its own transaction, so a program that is
// killed loses at most the answer it was writing. A file at the path that is damaged, or that
// is not ours, is renamed aside and never deleted. Whatever goes wrong, the store only says so
// once (Message()) and closes; the drill goes on without history.
class THistoryStore
{
public:
    enum class TOpened { Ready, RenamedAside, NotWritable, Newer, Failed };

    static constexpr int SchemaVersion = 1;
    static constexpr int ApplicationId = 0x54626c77;   // "Tblw", in the file's header

    THistoryStore();
    ~THistoryStore();
    THistoryStore(const THistoryStore &) = delete;
    THistoryStore &operator=(const THistoryStore &) = delete;

    // The per-user file: history.sqlite in the application's data folder.
    static QString DefaultFileName();

    TOpened Open(const QString &fileName);
    bool IsOpen() const { return m_open; }
    QString FileName() const { return m_fileName; }
    QString AsideName() const { return m_asideName; }   // where a damaged file went
    QString Message() const { return m_message; }       // what to tell the user; empty when all is well
    qint64 Run() const { return m_run; }

    // False when the answer could not be saved: the store is closed then and Message() says why.
    bool Record(const THistoryAnswer &answer);
    // Replays every saved answer into the drill, oldest first.
    bool LoadDrill(TMistakeDrill &drill);
    TProgressReport Report();
    qint64 AnswerCount();
    // Forgets every saved answer (this run's own record of its start stays).
    bool Reset();
    void Close();

private:
    enum class TState { Fresh, Ours, Damaged, Foreign, Newer };
    bool Connect(bool readOnly);
    TState Inspect();
    bool Prepare(bool fresh);
    bool RenameAside();
    TOpened Fail(TOpened result, const QString &message);
    bool Exec(QSqlQuery &query, const QString &sql);
    QString Reason() const;

    QString m_connection;
    QSqlDatabase m_db;
    std::unique_ptr<QSqlQuery> m_insert;
    QString m_fileName;
    QString m_asideName;
    QString m_message;
    QString m_lastError;
    QString m_lastCode;
    qint64 m_run = 0;
    bool m_open = false;
};
