#include "progress/HistoryStore.h"

#include "progress/MistakeDrill.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>
#include <QVariant>

namespace {

// SQLite's result codes that say the file is not a database, or is one no longer.
const QString NotADatabase = QStringLiteral("26");
const QString Corrupt = QStringLiteral("11");

const char *const Schema[] = {
    "CREATE TABLE runs ("
    " id INTEGER PRIMARY KEY,"
    " started TEXT NOT NULL)",                                   // local time, ISO 8601 with offset
    "CREATE TABLE answers ("
    " id INTEGER PRIMARY KEY,"
    " run INTEGER NOT NULL REFERENCES runs(id) ON DELETE CASCADE,"
    " answered_at TEXT NOT NULL,"                                // local time, ISO 8601 with offset
    " first INTEGER NOT NULL CHECK (first BETWEEN 1 AND 13),"
    " second INTEGER NOT NULL CHECK (second BETWEEN 1 AND 13),"
    " upcard INTEGER NOT NULL CHECK (upcard BETWEEN 1 AND 13),"
    " cell_row TEXT NOT NULL,"                                   // "Hard 16", "Soft A,7", "Pair 8,8"
    " cell_upcard INTEGER NOT NULL CHECK (cell_upcard BETWEEN 2 AND 11),"   // 11: the Ace
    " answer INTEGER CHECK (answer BETWEEN 0 AND 3),"            // Hit, Stand, Double, Split; NULL: timed out
    " correct INTEGER NOT NULL CHECK (correct IN (0, 1)),"
    " ms INTEGER NOT NULL CHECK (ms >= 0),"
    " mode TEXT NOT NULL,"
    " timed INTEGER NOT NULL CHECK (timed IN (0, 1)))",
};

QString LocalTimeText(const QDateTime &at)
{
    const QDateTime local = at.isValid() ? at : QDateTime::currentDateTime();
    return local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
}

} // namespace

THistoryStore::THistoryStore()
    : m_connection(QStringLiteral("tablewit-history-%1").arg(quintptr(this), 0, 16))
{
}

THistoryStore::~THistoryStore()
{
    Close();
}

QString THistoryStore::DefaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/history.sqlite");
}

bool THistoryStore::Exec(QSqlQuery &query, const QString &sql)
{
    if (query.exec(sql))
        return true;
    m_lastError = query.lastError().text();
    m_lastCode = query.lastError().nativeErrorCode();
    return false;
}

QString THistoryStore::Reason() const
{
    return m_lastError.isEmpty() ? QStringLiteral("unknown error") : m_lastError;
}

THistoryStore::TOpened THistoryStore::Fail(TOpened result, const QString &message)
{
    Close();
    m_message = message;
    return result;
}

THistoryStore::TOpened THistoryStore::Open(const QString &fileName)
{
    Close();
    m_fileName = QFileInfo(fileName).absoluteFilePath();
    m_asideName.clear();
    m_message.clear();
    m_lastError.clear();
    m_lastCode.clear();

    const QString notWritable = QStringLiteral(
        "Tablewit can't keep your progress: %1 can't be written (%2). The drill goes on without it.");
    const QFileInfo file(m_fileName);
    if (!QDir().mkpath(file.absolutePath()) || !QFileInfo(file.absolutePath()).isWritable())
        return Fail(TOpened::NotWritable, notWritable.arg(QDir::toNativeSeparators(file.absolutePath()),
                                                          QStringLiteral("the folder can't be made or written")));
    if (file.exists() && !file.isFile()) {
        if (!RenameAside())
            return TOpened::Failed;
        return TOpened::RenamedAside;
    }
    if (file.exists() && (!file.isReadable() || !file.isWritable()))
        return Fail(TOpened::NotWritable, notWritable.arg(QDir::toNativeSeparators(m_fileName),
                                                          QStringLiteral("the file is read-only")));

    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return Fail(TOpened::Failed, QStringLiteral(
            "Tablewit can't keep your progress: Qt's SQLite driver is missing (Debian package libqt6sql6-sqlite). "
            "The drill goes on without it."));
    // The file is first looked at through a read-only connection: closing a connection that may
    // write lets SQLite fold its log into the file and delete it, and the log of a file that
    // turns out not to be ours must go aside untouched.
    TState state = TState::Fresh;
    if (file.exists()) {
        if (!Connect(true))
            return Fail(TOpened::NotWritable, notWritable.arg(QDir::toNativeSeparators(m_fileName), Reason()));
        state = Inspect();
        Close();
    }
    switch (state) {
    case TState::Damaged:
    case TState::Foreign:
        if (!RenameAside())
            return TOpened::Failed;
        return TOpened::RenamedAside;
    case TState::Newer:
        return Fail(TOpened::Newer, QStringLiteral(
            "The progress file %1 was written by a newer Tablewit. It is left as it is, and this Tablewit goes on "
            "without keeping your progress.").arg(QDir::toNativeSeparators(m_fileName)));
    case TState::Fresh:
    case TState::Ours:
        break;
    }
    if (!Connect(false))
        return Fail(TOpened::NotWritable, notWritable.arg(QDir::toNativeSeparators(m_fileName), Reason()));
    switch (state) {
    case TState::Fresh:
    case TState::Ours:
        if (!Prepare(state == TState::Fresh))
            return Fail(TOpened::NotWritable, notWritable.arg(QDir::toNativeSeparators(m_fileName), Reason()));
        break;
    default:
        break;
    }
    m_open = true;
    return TOpened::Ready;
}

bool THistoryStore::Connect(bool readOnly)
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_db.setDatabaseName(m_fileName);
    if (readOnly)
        m_db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (m_db.open())
        return true;
    m_lastError = m_db.lastError().text();
    return false;
}

THistoryStore::TState THistoryStore::Inspect()
{
    QSqlQuery query(m_db);
    // The first read of the file: a file that is no database fails here.
    if (!Exec(query, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
        return TState::Damaged;
    QStringList tables;
    while (query.next())
        tables << query.value(0).toString();
    if (!Exec(query, QStringLiteral("PRAGMA quick_check(1)")) || !query.next()
        || query.value(0).toString() != QLatin1String("ok"))
        return TState::Damaged;
    if (!Exec(query, QStringLiteral("PRAGMA application_id")) || !query.next())
        return TState::Damaged;
    const int applicationId = query.value(0).toInt();
    if (!Exec(query, QStringLiteral("PRAGMA user_version")) || !query.next())
        return TState::Damaged;
    const int version = query.value(0).toInt();
    query.finish();

    if (applicationId == 0 && version == 0 && tables.isEmpty())
        return TState::Fresh;   // a new file, or an empty one
    if (applicationId != ApplicationId || version < 1)
        return TState::Foreign;
    if (version > SchemaVersion)
        return TState::Newer;
    if (!tables.contains(QStringLiteral("runs")) || !tables.contains(QStringLiteral("answers")))
        return TState::Damaged;
    return TState::Ours;
}

bool THistoryStore::Prepare(bool fresh)
{
    QSqlQuery query(m_db);
    if (!Exec(query, QStringLiteral("PRAGMA journal_mode = WAL")) || !query.next()
        || query.value(0).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        if (m_lastError.isEmpty())
            m_lastError = QStringLiteral("the file can't be switched to write-ahead logging");
        return false;
    }
    query.finish();
    // In WAL mode NORMAL loses nothing that was committed when the program is killed; only a
    // power cut may take the last answers back. FULL would cost a disk flush per answer.
    if (!Exec(query, QStringLiteral("PRAGMA synchronous = NORMAL"))
        || !Exec(query, QStringLiteral("PRAGMA foreign_keys = ON"))
        || !Exec(query, QStringLiteral("PRAGMA busy_timeout = 2000")))
        return false;

    if (fresh) {
        if (!m_db.transaction())
            return false;
        bool made = true;
        for (const char *statement : Schema)
            made = made && Exec(query, QString::fromLatin1(statement));
        made = made && Exec(query, QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId))
            && Exec(query, QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
        if (!made || !m_db.commit()) {
            if (!made)
                m_db.rollback();
            else
                m_lastError = m_db.lastError().text();
            return false;
        }
    }

    query.prepare(QStringLiteral("INSERT INTO runs (started) VALUES (?)"));
    query.addBindValue(LocalTimeText(QDateTime::currentDateTime()));
    if (!query.exec()) {
        m_lastError = query.lastError().text();
        return false;
    }
    m_run = query.lastInsertId().toLongLong();

    m_insert = std::make_unique<QSqlQuery>(m_db);
    if (!m_insert->prepare(QStringLiteral(
            "INSERT INTO answers (run, answered_at, first, second, upcard, cell_row, cell_upcard, answer, correct, "
            "ms, mode, timed) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"))) {
        m_lastError = m_insert->lastError().text();
        return false;
    }
    return true;
}

bool THistoryStore::RenameAside()
{
    Close();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = m_fileName + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo::exists(aside + QStringLiteral("-wal")); ++n)
        aside = m_fileName + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);

    const QString shown = QDir::toNativeSeparators(m_fileName);
    if (!QFile::rename(m_fileName, aside)) {
        m_message = QStringLiteral(
            "The progress file %1 is damaged or is not Tablewit's, and it could not be renamed. It is left as it is, "
            "and Tablewit goes on without keeping your progress.").arg(shown);
        return false;
    }
    // A log that belonged to the damaged file must never be replayed into a new one.
    for (const char *suffix : {"-wal", "-shm"}) {
        const QString side = m_fileName + QLatin1String(suffix);
        if (QFileInfo::exists(side))
            QFile::rename(side, aside + QLatin1String(suffix));
    }
    m_asideName = aside;
    m_message = QStringLiteral(
        "The progress file %1 is damaged or is not Tablewit's, so it was renamed to %2; nothing in it was deleted. "
        "Tablewit goes on without keeping your progress this time and starts a new progress file next time.")
        .arg(shown, QDir::toNativeSeparators(aside));
    return true;
}

bool THistoryStore::Record(const THistoryAnswer &answer)
{
    if (!m_open)
        return false;
    QSqlQuery &insert = *m_insert;
    insert.bindValue(0, m_run);
    insert.bindValue(1, LocalTimeText(answer.at));
    insert.bindValue(2, int(answer.cards.first));
    insert.bindValue(3, int(answer.cards.second));
    insert.bindValue(4, int(answer.cards.upcard));
    insert.bindValue(5, TChartCells::RowName(answer.cell.row));
    insert.bindValue(6, TChartCells::UpcardIndex(answer.cell.column));
    insert.bindValue(7, answer.answer >= 0 ? QVariant(answer.answer) : QVariant(QMetaType(QMetaType::Int)));
    insert.bindValue(8, answer.right ? 1 : 0);
    insert.bindValue(9, std::max(0, answer.milliseconds));
    insert.bindValue(10, answer.mode);
    insert.bindValue(11, answer.timed ? 1 : 0);
    // One statement outside any open transaction: SQLite commits it on its own, one answer per commit.
    if (insert.exec())
        return true;
    m_lastError = insert.lastError().text();
    const QString file = QDir::toNativeSeparators(m_fileName);
    Close();
    m_message = QStringLiteral("Your answer could not be saved to %1 (%2). Tablewit goes on without keeping your "
                               "progress this time.").arg(file, Reason());
    return false;
}

bool THistoryStore::LoadDrill(TMistakeDrill &drill)
{
    if (!m_open)
        return false;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!Exec(query, QStringLiteral("SELECT cell_row, cell_upcard, correct FROM answers ORDER BY id")))
        return false;
    while (query.next()) {
        const int row = TChartCells::RowOfName(query.value(0).toString());
        const int column = TChartCells::ColumnOfUpcardIndex(query.value(1).toInt());
        if (row >= 0 && column >= 0)
            drill.Answer({row, column}, query.value(2).toInt() != 0);
    }
    return true;
}

TProgressReport THistoryStore::Report()
{
    TProgressReport report;
    if (!m_open)
        return report;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!Exec(query, QStringLiteral(
            "SELECT a.run, substr(r.started, 1, 10) || ' ' || substr(r.started, 12, 5), substr(a.answered_at, 1, 10), "
            "a.cell_row, a.cell_upcard, a.correct, a.ms FROM answers a JOIN runs r ON r.id = a.run ORDER BY a.id")))
        return report;
    while (query.next()) {
        TSavedAnswer saved;
        saved.run = query.value(0).toLongLong();
        saved.runStarted = query.value(1).toString();
        saved.day = query.value(2).toString();
        saved.cell = {TChartCells::RowOfName(query.value(3).toString()),
                      TChartCells::ColumnOfUpcardIndex(query.value(4).toInt())};
        if (saved.cell.row < 0 || saved.cell.column < 0)
            saved.cell = {};
        saved.right = query.value(5).toInt() != 0;
        saved.milliseconds = query.value(6).toInt();
        report.Add(saved);
    }
    return report;
}

qint64 THistoryStore::AnswerCount()
{
    if (!m_open)
        return -1;
    QSqlQuery query(m_db);
    if (!Exec(query, QStringLiteral("SELECT COUNT(*) FROM answers")) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

bool THistoryStore::Reset()
{
    if (!m_open || !m_db.transaction())
        return false;
    QSqlQuery query(m_db);
    const bool done = Exec(query, QStringLiteral("DELETE FROM answers"))
        && Exec(query, QStringLiteral("DELETE FROM runs WHERE id <> %1").arg(m_run));
    if (done && m_db.commit())
        return true;
    m_db.rollback();
    return false;
}

void THistoryStore::Close()
{
    m_open = false;
    m_insert.reset();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
    }
    if (QSqlDatabase::contains(m_connection))
        QSqlDatabase::removeDatabase(m_connection);
}
