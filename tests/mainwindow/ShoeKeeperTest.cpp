// The main window's half of the shoe: Lessons > Count Down a Deck opens one count-down window
// beside the table, speaks on its own status, and leaves the table usable; the shoe settings
// read and kept through config.ini, offered in the Game menu after the shoe's own entry.

#include "../drill/DrillFixture.h"

#include "platform/IniFile.h"
#include "ui/ShoeKeeper.h"
#include "ui/access/Announcer.h"
#include "ui/windows/CountDownForm.h"
#include "ui/windows/ShoeSettingsForm.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QtTest>

class TShoeKeeperTest : public QObject
{
    Q_OBJECT

private slots:
    void theLessonsMenuOffersTheCountDownLast();
    void theCountDownOpensOnceBesideTheTableAndSpeaks();
    void settingsAreReadKeptAndWritten();
    void settingsThatCannotBeSavedAreSaid();

private:
    static TShoeKeeper *Keeper(const TDrillWindow &w) { return w.form->findChild<TShoeKeeper *>(QStringLiteral("Shoe")); }
};

void TShoeKeeperTest::theLessonsMenuOffersTheCountDownLast()
{
    TDrillWindow w;
    TShoeKeeper *keeper = Keeper(w);
    QVERIFY(keeper);
    const QList<QAction *> lessons = w.form->Lessons1->actions();
    QVERIFY(!lessons.isEmpty());
    QCOMPARE(lessons.last(), keeper->mnuLessonCountDown);
    QCOMPARE(lessons.last()->text(), QStringLiteral("&Count Down a Deck..."));
    QVERIFY(!lessons.last()->isCheckable());
    // The settings follow the shoe's tick in the Game menu, so they can be chosen before dealing.
    const QList<QAction *> game = w.form->Game1->actions();
    const qsizetype settings = game.indexOf(keeper->mnuGameShoeSettings);
    QVERIFY(settings > 0);
    QCOMPARE(game.at(settings - 1)->objectName(), QStringLiteral("mnuGameDealFromShoe"));
    QVERIFY(game.at(settings - 1)->isCheckable());
    QVERIFY(!keeper->mnuGameShoeSettings->isCheckable());
}

void TShoeKeeperTest::theCountDownOpensOnceBesideTheTableAndSpeaks()
{
    TDrillWindow w;
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    TShoeKeeper *keeper = Keeper(w);
    QVERIFY(!keeper->CountDownForm());
    keeper->mnuLessonCountDown->trigger();
    TfrmCountDown *form = keeper->CountDownForm();
    QVERIFY(form);
    QVERIFY(form->isVisible());
    QVERIFY(!form->isModal());
    QCOMPARE(form->parentWidget(), w.form.get());
    QVERIFY(form->isWindow());

    // What the window says goes to its own spoken status.
    TAnnouncer *status = keeper->CountDownAnnouncer();
    QVERIFY(status);
    QCOMPARE(status->parentWidget(), form);
    w.m_random->Script({0});   // the Ace of Clubs held back
    form->btnStartClick();
    QVERIFY(!status->Said().isEmpty());
    QVERIFY(status->Said().last().startsWith(QStringLiteral("Counting down a deck: 51 cards")));

    // The table is not blocked by it, and the entry brings the same window back.
    QVERIFY(w.form->btnHit->isEnabled());
    QVERIFY(!QApplication::activeModalWidget());
    form->close();
    QVERIFY(!form->isVisible());
    keeper->mnuLessonCountDown->trigger();
    QCOMPARE(keeper->CountDownForm(), form);
    QVERIFY(form->isVisible());
    QVERIFY(!form->Drill().Counting());
}

void TShoeKeeperTest::settingsAreReadKeptAndWritten()
{
    TDrillWindow w;
    const QString fileName = w.form->Config().FileName();
    {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Config]\r\nLeft=10\r\n[Shoe]\r\nPenetration=60\r\nCountCheckEvery=200\r\n");
    }
    TShoeKeeper *keeper = Keeper(w);
    QCOMPARE(keeper->ShoeOptions().penetration, 60);
    QCOMPARE(keeper->ShoeOptions().countCheckEvery, 0);   // out of range: the default

    // The dialog shows what is kept; Cancel changes nothing, in the run or in the file.
    QStringList errors;
    keeper->ShowError = [&errors](const QString &message) { errors << message; };
    int shown = 0;
    keeper->AskSettings = [&shown](TfrmShoeSettings &dialog) {
        ++shown;
        if (dialog.Options().penetration != 60)
            return false;
        dialog.spnPenetration->setValue(85);
        return false;
    };
    keeper->mnuGameShoeSettings->trigger();
    QCOMPARE(shown, 1);
    QCOMPARE(keeper->ShoeOptions().penetration, 60);
    QCOMPARE(TIniFile(fileName).ReadInteger(QStringLiteral("Shoe"), QStringLiteral("Penetration"), 0), 60);

    // OK keeps and writes them.
    keeper->AskSettings = [](TfrmShoeSettings &dialog) {
        dialog.spnPenetration->setValue(85);
        dialog.cbxIndexPlays->setChecked(true);
        return true;
    };
    keeper->mnuGameShoeSettings->trigger();
    QCOMPARE(keeper->ShoeOptions().penetration, 85);
    QVERIFY(keeper->ShoeOptions().indexPlays);
    const TIniFile saved(fileName);
    QCOMPARE(saved.ReadInteger(QStringLiteral("Shoe"), QStringLiteral("Penetration"), 0), 85);
    QCOMPARE(saved.ReadInteger(QStringLiteral("Shoe"), QStringLiteral("IndexPlays"), 0), 1);
    QCOMPARE(saved.ReadInteger(QStringLiteral("Config"), QStringLiteral("Left"), 0), 10);
    QCOMPARE(errors, QStringList());
}

void TShoeKeeperTest::settingsThatCannotBeSavedAreSaid()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // config.ini is a folder here: it cannot be written.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("config.ini")));
    TForm1 form(TConfigLocation::In(folder.path()), std::make_unique<TScriptedRandom>(5u));
    auto *keeper = form.findChild<TShoeKeeper *>(QStringLiteral("Shoe"));
    QVERIFY(keeper);
    QStringList errors;
    keeper->ShowError = [&errors](const QString &message) { errors << message; };
    keeper->AskSettings = [](TfrmShoeSettings &dialog) {
        dialog.spnCountCheck->setValue(5);
        return true;
    };
    keeper->mnuGameShoeSettings->trigger();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(folder.filePath(QStringLiteral("config.ini"))), qPrintable(errors.first()));
    // Kept for the run all the same.
    QCOMPARE(keeper->ShoeOptions().countCheckEvery, 5);
}

QTEST_MAIN(TShoeKeeperTest)
#include "ShoeKeeperTest.moc"
