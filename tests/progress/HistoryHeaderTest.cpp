// The look at the history file before it is opened: only a missing or empty file in a folder
// that can be written, or a history of this version, may wait for its first use; whatever
// opening it would have to report or to do (not SQLite, another program's, older, newer, not a
// file, a folder that can't be made) is opened at once.

#include "progress/HistoryHeader.h"
#include "progress/HistoryStore.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool Run(const QString &file, const QStringList &statements)
{
    bool ran = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(file);
        ran = db.open();
        QSqlQuery query(db);
        for (const QString &statement : statements)
            ran = ran && query.exec(statement);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
    return ran;
}

bool Write(const QString &file, const QByteArray &bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size();
}

QByteArray Read(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace

class HistoryHeaderTest : public QObject
{
    Q_OBJECT

private slots:
    void whatMayWait_data();
    void whatMayWait();
};

void HistoryHeaderTest::whatMayWait_data()
{
    QTest::addColumn<QString>("made");
    QTest::addColumn<bool>("canWait");

    QTest::newRow("no file, folder there") << QStringLiteral("folder") << true;
    QTest::newRow("no file, folders to make") << QStringLiteral("deep") << true;
    QTest::newRow("empty file") << QStringLiteral("empty") << true;
    QTest::newRow("a history of this version") << QStringLiteral("history") << true;
    QTest::newRow("... with answers in its log") << QStringLiteral("logged") << true;
    QTest::newRow("a new history, all in its log") << QStringLiteral("unfolded") << false;
    QTest::newRow("an older version") << QStringLiteral("older") << false;
    QTest::newRow("a newer version") << QStringLiteral("newer") << false;
    QTest::newRow("another program's database") << QStringLiteral("foreign") << false;
    QTest::newRow("SQLite's signature, cut short") << QStringLiteral("short") << false;
    QTest::newRow("a history's header, its signature spoilt") << QStringLiteral("spoilt") << false;
    QTest::newRow("text") << QStringLiteral("text") << false;
    QTest::newRow("a folder in its place") << QStringLiteral("folder in place") << false;
    QTest::newRow("a link to nowhere") << QStringLiteral("dangling") << false;
    QTest::newRow("its folder is a file") << QStringLiteral("file for folder") << false;
}

void HistoryHeaderTest::whatMayWait()
{
    QFETCH(QString, made);
    QFETCH(bool, canWait);
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("history.sqlite"));
    const auto history = [&file] {
        THistoryStore store;
        return store.Open(file) == THistoryOpened::Ready;
    };
    if (made == u"deep") {
        file = dir.filePath(QStringLiteral("a/b/history.sqlite"));
    } else if (made == u"empty") {
        QVERIFY(Write(file, QByteArray()));
    } else if (made == u"history") {
        QVERIFY(history());
    } else if (made == u"logged" || made == u"unfolded") {
        // Answers in the log of a run still open, or killed: the file's header is as the
        // last run closed it; the header of a new file is all still in its log.
        if (made == u"logged")
            QVERIFY(history());
        THistoryStore store;
        QCOMPARE(store.Open(file), THistoryOpened::Ready);
        THistoryAnswer answer;
        answer.cards = {10, 6, 10};
        answer.mode = QStringLiteral("normal");
        answer.at = QDateTime::currentDateTime();
        QVERIFY(store.Record(answer));
        store.Flush();
        QVERIFY(QFileInfo(file + QStringLiteral("-wal")).size() > 0);
        QCOMPARE(THistoryHeader::CanWait(file), canWait);
        return;
    } else if (made == u"older") {
        QVERIFY(history());
        QVERIFY(Run(file, {QStringLiteral("PRAGMA user_version = %1").arg(THistoryStore::SchemaVersion - 1)}));
    } else if (made == u"newer") {
        QVERIFY(history());
        QVERIFY(Run(file, {QStringLiteral("PRAGMA user_version = %1").arg(THistoryStore::SchemaVersion + 1)}));
    } else if (made == u"foreign") {
        QVERIFY(Run(file, {QStringLiteral("CREATE TABLE notes (text TEXT)"),
                           QStringLiteral("PRAGMA user_version = %1").arg(THistoryStore::SchemaVersion)}));
    } else if (made == u"short") {
        QVERIFY(history());
        QVERIFY(Write(file, Read(file).left(THistoryHeader::Size - 1)));
    } else if (made == u"spoilt") {
        QVERIFY(history());
        QByteArray bytes = Read(file);
        bytes[7] = 'F';   // "SQLite Format 3"
        QVERIFY(Write(file, bytes));
    } else if (made == u"text") {
        QVERIFY(Write(file, QByteArray("not a database at all\n").repeated(200)));
    } else if (made == u"folder in place") {
        QVERIFY(QDir().mkpath(file));
    } else if (made == u"dangling") {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("gone/history.sqlite")), file));
    } else if (made == u"file for folder") {
        QVERIFY(Write(dir.filePath(QStringLiteral("data")), QByteArray("x")));
        file = dir.filePath(QStringLiteral("data/history.sqlite"));
    }
    QCOMPARE(THistoryHeader::CanWait(file), canWait);
    if (canWait) {
        // What may wait opens without a word when its time comes.
        THistoryStore store;
        QCOMPARE(store.Open(file), THistoryOpened::Ready);
        QVERIFY(store.Message().isEmpty());
    }
}

QTEST_GUILESS_MAIN(HistoryHeaderTest)
#include "HistoryHeaderTest.moc"
