// Moving the main window from an ordinary screen to a dense one (two offscreen screens, the
// second at 2 device pixels to the pixel, from two-screens.json): the table picture drawn
// for the new density is decoded and stretched at full resolution, and the cards paint
// their dense pictures.

#include "card/Card.h"
#include "card/Random.h"
#include "ui/Unit1.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

class ScreenChangeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tableAndCardsFollowTheScreen();

private:
    QTemporaryDir m_folder;
};

void ScreenChangeTest::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QCOMPARE(QGuiApplication::screens().size(), 2);
}

void ScreenChangeTest::tableAndCardsFollowTheScreen()
{
    QScreen *ordinary = nullptr, *dense = nullptr;
    for (QScreen *screen : QGuiApplication::screens())
        (screen->name() == QLatin1String("dense") ? dense : ordinary) = screen;
    QVERIFY(ordinary != nullptr && dense != nullptr);
    QCOMPARE(ordinary->devicePixelRatio(), 1.0);
    QCOMPARE(dense->devicePixelRatio(), 2.0);

    TForm1 form(TConfigLocation::In(m_folder.path()), std::make_unique<TRandomSource>(7));
    form.move(ordinary->geometry().topLeft() + QPoint(20, 20));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatioF(), 1.0);
    const QSize client = form.centralWidget()->size();
    QCOMPARE(form.Image1->pixmap().size(), client);

    form.windowHandle()->setScreen(dense);
    QTRY_COMPARE(form.devicePixelRatioF(), 2.0);
    QTRY_COMPARE(form.Image1->pixmap().devicePixelRatio(), 2.0);
    QCOMPARE(form.Image1->pixmap().size(), form.centralWidget()->size() * 2);

    // The card now shows its 142 x 192 picture.
    const QImage shot = form.Card1->grab().toImage();
    QCOMPARE(shot.size(), QSize(142, 192));
    QImage expected(QStringLiteral(":/cards@2x/%1.png").arg(form.Card1->PictureName()));
    expected = expected.convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.convertToFormat(QImage::Format_RGB32).pixel(70, 96), expected.pixel(70, 96));
}

QTEST_MAIN(ScreenChangeTest)
#include "ScreenChangeTest.moc"
