// The window's placement in config.ini: read at start, written at close, the same four
// numbers run after run, other contents of the file kept, and a file that cannot be
// written reported without keeping the window open.

#include "card/Random.h"
#include "ui/Unit1.h"

#include "ModalPoller.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

struct TStored {
    bool present = false;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    QRect Rect() const { return QRect(left, top, width, height); }
};

// What the box said when a modal message box opened; the box is closed at once.
struct TSeenBox {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int count = 0;
};

} // namespace

class PlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstRunUsesTheDefaultsAndStoresThem();
    void storedPlacementIsApplied_data();
    void storedPlacementIsApplied();
    void movedAndResizedWindowIsRestored();
    void sameNumbersRunAfterRun_data();
    void sameNumbersRunAfterRun();
    void otherContentsSurviveTheWrite();
    void exitAndCloseBoxBothSave_data();
    void exitAndCloseBoxBothSave();
    void unwritableFileIsReportedAndTheWindowStillCloses_data();
    void unwritableFileIsReportedAndTheWindowStillCloses();

private:
    QString FileName() const { return m_folder->filePath(QStringLiteral("config.ini")); }
    void WriteFile(const QByteArray &text) const;
    TStored Stored() const;
    std::unique_ptr<TForm1> Open(bool show = true);
    void Close(TForm1 &form);

    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_configFolder;   // where the windows Open() makes keep config.ini
};

void PlacementTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    m_configFolder = m_folder->path();
}

void PlacementTest::cleanup()
{
    m_folder.reset();
}

void PlacementTest::WriteFile(const QByteArray &text) const
{
    QFile file(FileName());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TStored PlacementTest::Stored() const
{
    TStored stored;
    if (!QFile::exists(FileName()))
        return stored;
    QSettings ini(FileName(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Config"));
    stored.present = ini.contains(QStringLiteral("Left")) && ini.contains(QStringLiteral("Top"))
        && ini.contains(QStringLiteral("Width")) && ini.contains(QStringLiteral("Height"));
    stored.left = ini.value(QStringLiteral("Left")).toInt();
    stored.top = ini.value(QStringLiteral("Top")).toInt();
    stored.width = ini.value(QStringLiteral("Width")).toInt();
    stored.height = ini.value(QStringLiteral("Height")).toInt();
    return stored;
}

std::unique_ptr<TForm1> PlacementTest::Open(bool show)
{
    auto form = std::make_unique<TForm1>(TConfigLocation::In(m_configFolder), std::make_unique<TRandomSource>(11));
    if (show) {
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("window not exposed");
    }
    return form;
}

void PlacementTest::Close(TForm1 &form)
{
    form.close();
    QTRY_VERIFY(!form.isVisible());
}

void PlacementTest::firstRunUsesTheDefaultsAndStoresThem()
{
    QVERIFY(!QFile::exists(FileName()));
    auto form = Open();
    QTRY_COMPARE(form->frameGeometry(), QRect(85, 10, 557, 539));
    Close(*form);

    const TStored stored = Stored();
    QVERIFY(stored.present);
    QCOMPARE(stored.Rect(), QRect(85, 10, 557, 539));

    // Written in the documented order, as decimal integers.
    QFile file(FileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    const qsizetype left = text.indexOf(QStringLiteral("Left=85"));
    const qsizetype top = text.indexOf(QStringLiteral("Top=10"));
    const qsizetype width = text.indexOf(QStringLiteral("Width=557"));
    const qsizetype height = text.indexOf(QStringLiteral("Height=539"));
    QVERIFY(text.contains(QStringLiteral("[Config]")));
    QVERIFY(left >= 0 && left < top && top < width && width < height);
}

void PlacementTest::storedPlacementIsApplied_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QRect>("frame");

    QTest::newRow("all four keys")
        << QByteArray("[Config]\nLeft=200\nTop=150\nWidth=700\nHeight=600\n") << QRect(200, 150, 700, 600);
    QTest::newRow("a width that is no number gives 557")
        << QByteArray("[Config]\nLeft=200\nTop=150\nWidth=abc\nHeight=600\n") << QRect(200, 150, 557, 600);
    QTest::newRow("left 0x20 is 32")
        << QByteArray("[Config]\nLeft=0x20\nTop=150\nWidth=700\nHeight=600\n") << QRect(32, 150, 700, 600);
    QTest::newRow("top $40 is 64")
        << QByteArray("[Config]\nLeft=5\nTop=$40\nWidth=700\nHeight=600\n") << QRect(5, 64, 700, 600);
    QTest::newRow("section and keys in any case")
        << QByteArray("[CONFIG]\nleft=120\nTOP=30\nwIdTh=640\nheight=480\n") << QRect(120, 30, 640, 480);
    QTest::newRow("missing keys take their defaults")
        << QByteArray("[Config]\nTop=44\n") << QRect(85, 44, 557, 539);
    QTest::newRow("keys of another section do not count")
        << QByteArray("[Other]\nLeft=5\nTop=5\n") << QRect(85, 10, 557, 539);
    QTest::newRow("not an INI file at all")
        << QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11) << QRect(85, 10, 557, 539);
}

void PlacementTest::storedPlacementIsApplied()
{
    QFETCH(QByteArray, file);
    QFETCH(QRect, frame);
    WriteFile(file);

    // Before it is shown the window already stands where the file says.
    auto form = Open(false);
    QCOMPARE(form->pos(), frame.topLeft());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QTRY_COMPARE(form->frameGeometry(), frame);
}

void PlacementTest::movedAndResizedWindowIsRestored()
{
    {
        auto form = Open();
        QTRY_COMPARE(form->frameGeometry(), QRect(85, 10, 557, 539));
        const QSize frame = form->frameGeometry().size() - form->size();
        form->move(200, 150);
        form->resize(QSize(700, 600) - frame);
        QTRY_COMPARE(form->frameGeometry(), QRect(200, 150, 700, 600));
        Close(*form);
    }
    QCOMPARE(Stored().Rect(), QRect(200, 150, 700, 600));

    auto form = Open();
    QTRY_COMPARE(form->frameGeometry(), QRect(200, 150, 700, 600));
}

void PlacementTest::sameNumbersRunAfterRun_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("show");
    QTest::newRow("defaults, shown") << QByteArray() << true;
    QTest::newRow("stored, shown") << QByteArray("[Config]\nLeft=300\nTop=20\nWidth=610\nHeight=570\n") << true;
    QTest::newRow("stored, never shown") << QByteArray("[Config]\nLeft=300\nTop=20\nWidth=610\nHeight=570\n") << false;
}

void PlacementTest::sameNumbersRunAfterRun()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, show);
    if (!file.isEmpty())
        WriteFile(file);

    const QRect expected = file.isEmpty() ? QRect(85, 10, 557, 539) : QRect(300, 20, 610, 570);
    QList<QRect> runs;
    for (int run = 0; run < 3; ++run) {
        auto form = Open(show);
        if (show)
            QTRY_COMPARE(form->frameGeometry(), expected);
        form->close();
        runs << Stored().Rect();
    }
    QCOMPARE(runs, (QList<QRect>{expected, expected, expected}));
}

void PlacementTest::otherContentsSurviveTheWrite()
{
    WriteFile("; kept comment\n[Other]\nKey=Value\n\n[Config]\nLeft=120\nExtra=7\n");
    auto form = Open();
    form->move(140, 60);
    Close(*form);

    QSettings ini(FileName(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("Other/Key")).toString(), QStringLiteral("Value"));
    QCOMPARE(ini.value(QStringLiteral("Config/Extra")).toInt(), 7);
    QCOMPARE(ini.value(QStringLiteral("Config/Left")).toInt(), 140);
    QCOMPARE(ini.value(QStringLiteral("Config/Top")).toInt(), 60);
    QFile file(FileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("; kept comment"));
}

void PlacementTest::exitAndCloseBoxBothSave_data()
{
    QTest::addColumn<bool>("exitMenu");
    QTest::newRow("Game > Exit") << true;
    QTest::newRow("close box") << false;
}

void PlacementTest::exitAndCloseBoxBothSave()
{
    QFETCH(bool, exitMenu);
    auto form = Open();
    form->move(111, 22);
    QTRY_COMPARE(form->frameGeometry().topLeft(), QPoint(111, 22));
    if (exitMenu) {
        form->mnuGameExit->trigger();
    } else {
        // What the window manager's close box sends.
        QCloseEvent event;
        QApplication::sendEvent(form.get(), &event);
        QVERIFY(event.isAccepted());
    }
    QTRY_VERIFY(Stored().present);
    QCOMPARE(Stored().Rect().topLeft(), QPoint(111, 22));
}

void PlacementTest::unwritableFileIsReportedAndTheWindowStillCloses_data()
{
    QTest::addColumn<bool>("folderMissing");
    QTest::newRow("config.ini is a folder") << false;
    QTest::newRow("the folder does not exist") << true;
}

void PlacementTest::unwritableFileIsReportedAndTheWindowStillCloses()
{
    QFETCH(bool, folderMissing);
    // Tests may run as root, for whom file modes mean nothing: make the write impossible.
    if (folderMissing)
        m_configFolder = m_folder->filePath(QStringLiteral("missing"));
    else
        QVERIFY(QDir(m_folder->path()).mkdir(QStringLiteral("config.ini")));
    const QString path = TConfigLocation::In(m_configFolder).FileName();

    auto form = Open();
    TSeenBox seen;
    const TModalWatch watch(this, [&seen](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen.text = box->text();
            seen.icon = box->icon();
            ++seen.count;
            box->button(QMessageBox::Ok)->click();
        }
    });

    form->close();
    QTRY_VERIFY(!form->isVisible());
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.text, QStringLiteral("Unable to write to ") + path + QLatin1Char('.'));
    QCOMPARE(seen.icon, QMessageBox::Critical);
    QVERIFY(path.endsWith(QStringLiteral("/config.ini")));
    QVERIFY(QDir::isAbsolutePath(path));
}

QTEST_MAIN(PlacementTest)
#include "PlacementTest.moc"
