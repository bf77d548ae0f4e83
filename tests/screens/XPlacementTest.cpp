// The main window on a real X server (no window manager, so the window is its frame): a
// stored placement whose title bar would be above, beside or below the screen opens where
// the title bar and menu can be reached, a valid one opens exactly as stored, and closing
// stores where the window really stood. Where it stands is read back from the X server
// itself with xdotool, not only from Qt.
//
// Run through with_xvfb.sh, which provides Xvfb with Xinerama and two 1280 x 1024 screens.
// Xvfb lays both heads over each other at (0, 0), and Qt 6.4 builds its screens from RandR,
// which reports one 1280 x 1024 output there: the window system offers one screen of that
// size, and that is checked first.

#include "card/Random.h"
#include "ui/Unit1.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class XPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void opensWithTheTitleBarOnTheScreen_data();
    void opensWithTheTitleBarOnTheScreen();

private:
    static QPoint XServerPosition(const QWidget &window);
};

void XPlacementTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    qInfo() << "screens' available areas:" << areas;
    QVERIFY(!areas.isEmpty());
    for (const QRect &area : areas)
        QCOMPARE(area, QRect(0, 0, 1280, 1024));
}

QPoint XPlacementTest::XServerPosition(const QWidget &window)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QString::number(window.winId())});
    if (!xdotool.waitForFinished(10000) || xdotool.exitCode() != 0) {
        qWarning() << "xdotool failed:" << xdotool.errorString() << xdotool.readAllStandardError();
        return QPoint(-99999, -99999);
    }
    const QString text = QString::fromUtf8(xdotool.readAllStandardOutput());
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Position: (-?\\d+),(-?\\d+)")).match(text);
    if (!match.hasMatch()) {
        qWarning() << "no position in" << text;
        return QPoint(-99999, -99999);
    }
    return QPoint(match.captured(1).toInt(), match.captured(2).toInt());
}

void XPlacementTest::opensWithTheTitleBarOnTheScreen_data()
{
    QTest::addColumn<QRect>("stored");   // what config.ini holds
    QTest::addColumn<QPoint>("opens");   // where the window's top-left corner stands

    QTest::newRow("defaults") << QRect(85, 10, 557, 539) << QPoint(85, 10);
    QTest::newRow("valid, towards the right") << QRect(700, 300, 557, 539) << QPoint(700, 300);
    QTest::newRow("valid, partly off the left") << QRect(-300, 50, 557, 539) << QPoint(-300, 50);
    QTest::newRow("title bar above the screen") << QRect(300, -200, 700, 600) << QPoint(300, 0);
    QTest::newRow("what a Wayland session used to store") << QRect(-3, -30, 557, 539) << QPoint(-3, 0);
    QTest::newRow("too little title bar left of the screen") << QRect(-1000, 100, 557, 539) << QPoint(-457, 100);
    QTest::newRow("right of the screen, where a second screen was") << QRect(1500, 100, 700, 600) << QPoint(1180, 100);
    QTest::newRow("below the screen") << QRect(200, 2000, 557, 539) << QPoint(200, 976);
}

void XPlacementTest::opensWithTheTitleBarOnTheScreen()
{
    QFETCH(QRect, stored);
    QFETCH(QPoint, opens);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    {
        QSettings ini(folder.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Config/Left"), stored.x());
        ini.setValue(QStringLiteral("Config/Top"), stored.y());
        ini.setValue(QStringLiteral("Config/Width"), stored.width());
        ini.setValue(QStringLiteral("Config/Height"), stored.height());
    }

    auto form = std::make_unique<TForm1>(TConfigLocation::In(folder.path()), std::make_unique<TRandomSource>(13));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QRect expected(opens, stored.size());
    QTRY_COMPARE(form->frameGeometry(), expected);
    QTRY_COMPARE(XServerPosition(*form), opens);

    form->close();
    QTRY_VERIFY(!form->isVisible());
    QSettings ini(folder.filePath(QStringLiteral("config.ini")), QSettings::IniFormat);
    const QRect saved(ini.value(QStringLiteral("Config/Left")).toInt(), ini.value(QStringLiteral("Config/Top")).toInt(),
                      ini.value(QStringLiteral("Config/Width")).toInt(), ini.value(QStringLiteral("Config/Height")).toInt());
    QCOMPARE(saved, expected);
}

QTEST_MAIN(XPlacementTest)
#include "XPlacementTest.moc"
