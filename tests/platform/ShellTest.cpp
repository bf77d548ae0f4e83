// The desktop's "open": which files reach the desktop, and in what form. A handler of our own
// stands in for the desktop's launcher, so no viewer is ever started.

#include "ui/Shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

class TUrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> Urls;

public slots:
    void open(const QUrl &url) { Urls << url; }
};

class TShellTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir FDir;
    TUrlRecorder FRecorder;

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void missingFileStartsNothing_data();
    void missingFileStartsNothing();
    void existingFileGoesToTheDesktopAsOneFileUrl_data();
    void existingFileGoesToTheDesktopAsOneFileUrl();
};

void TShellTest::initTestCase()
{
    QVERIFY(FDir.isValid());
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &FRecorder, "open");
}

void TShellTest::init()
{
    FRecorder.Urls.clear();
}

void TShellTest::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TShellTest::missingFileStartsNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing help file") << FDir.filePath(QStringLiteral("help.chm"));
    QTest::newRow("missing folder") << FDir.filePath(QStringLiteral("nowhere/help.chm"));
    QTest::newRow("empty path") << QString();
}

void TShellTest::missingFileStartsNothing()
{
    QFETCH(QString, path);
    QVERIFY(!TShell::Open(path));
    QVERIFY(FRecorder.Urls.isEmpty());
}

void TShellTest::existingFileGoesToTheDesktopAsOneFileUrl_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("help.chm");
    // Characters a shell would act on reach the desktop as part of the one file name.
    QTest::newRow("shell characters") << QStringLiteral("it's a \"help\" $(touch hacked); `id` & more.chm");
    QTest::newRow("percent and hash") << QStringLiteral("100% #1 help.chm");
    QTest::newRow("non-ASCII") << QStringLiteral("Ayuda – estrategia básica.chm");
}

void TShellTest::existingFileGoesToTheDesktopAsOneFileUrl()
{
    QFETCH(QString, name);
    const QString path = FDir.filePath(name);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ITSF");
    }

    QVERIFY(TShell::Open(path));
    QCOMPARE(FRecorder.Urls.size(), 1);
    const QUrl url = FRecorder.Urls.first();
    QVERIFY(url.isLocalFile());
    QCOMPARE(url.toLocalFile(), QDir(FDir.path()).absoluteFilePath(name));
    QVERIFY(!QFile::exists(FDir.filePath(QStringLiteral("hacked"))));
    QFile::remove(path);
}

QTEST_MAIN(TShellTest)
#include "ShellTest.moc"
