// The window's side of progress: answers and time-outs are recorded after the design's own
// effects, the chart follows them, the drill of mistakes switches like a lesson, deals only
// missed cells and retires them, the history is opened, reported on and reset, and the chart
// window keeps its place in a section of config.ini of its own.

#include "../drill/DrillFixture.h"

#include "coach/Rules.h"
#include "platform/IniFile.h"
#include "platform/Placement.h"
#include "progress/ChartModel.h"
#include "progress/MistakesDrillText.h"
#include "ui/ProgressKeeper.h"
#include "ui/ShoeKeeper.h"
#include "ui/windows/CountDownForm.h"
#include "ui/widgets/Timer.h"
#include "ui/windows/ChartForm.h"
#include "ui/windows/ProgressForm.h"
#include "ui/windows/ProgressPlot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <memory>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QScreen>
#include <QGuiApplication>
#include <QtTest>

namespace {

TChartCell CellOnTable(const TForm1 &form)
{
    return TChartCells::CellOf(form.Card1->Value(), form.Card2->Value(), form.Card3->Value());
}

QString CellText(TProgressKeeper *keeper, TChartCell cell)
{
    return keeper->Chart().data(keeper->Chart().index(cell.row, cell.column), Qt::AccessibleTextRole).toString();
}

// The drill state the switching table speaks of.
enum TState { NoDrill, Soft, Pairs, SoftAndPairs, LessonTwo, Mistakes };

void SwitchTo(TForm1 &form, TState state)
{
    switch (state) {
    case NoDrill: break;
    case Soft: form.mnuGameShowSoftHandsOnly->trigger(); break;
    case Pairs: form.mnuGameShowPairsOnly->trigger(); break;
    case SoftAndPairs: form.mnuGameShowSoftHandsOnly->trigger(); form.mnuGameShowPairsOnly->trigger(); break;
    case LessonTwo: form.mnuLesson2->trigger(); break;
    case Mistakes: form.Progress()->mnuLessonDrillMistakes->trigger(); break;
    }
}

// The answers in the file, "Hard 16/10/0; Soft A,7/9/1" (row, upcard, right) in the order given, read through
// a connection of its own, as another program or the next run would read them.
QString SavedAnswers(const QString &file)
{
    QString answers;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("observer"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(QStringLiteral("SELECT group_concat(cell_row || '/' || cell_upcard || '/' || correct, '; ') "
                                           "FROM (SELECT * FROM answers ORDER BY id)"),
                            db);
            if (query.next())
                answers = query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("observer"));
    return answers;
}

QString StateOf(const TForm1 &form)
{
    // Every flag with its menu tick, so a flag and a tick that disagree show up.
    QStringList on;
    const auto note = [&on](bool flag, const QAction *item, const char *name) {
        if (flag != item->isChecked())
            on << QStringLiteral("%1 flag %2 but tick %3").arg(QLatin1String(name)).arg(flag).arg(item->isChecked());
        else if (flag)
            on << QLatin1String(name);
    };
    note(SoftHandsOnly, form.mnuGameShowSoftHandsOnly, "soft");
    note(PairsOnly, form.mnuGameShowPairsOnly, "pairs");
    note(Lesson1, form.mnuLesson1, "lesson1");
    note(Lesson2, form.mnuLesson2, "lesson2");
    note(Lesson3, form.mnuLesson3, "lesson3");
    note(Lesson4, form.mnuLesson4, "lesson4");
    note(Lesson5, form.mnuLesson5, "lesson5");
    note(form.DrillMode().Mistakes(), form.Progress()->mnuLessonDrillMistakes, "mistakes");
    return on.isEmpty() ? QStringLiteral("none") : on.join(u'+');
}

// Plays in a window that keeps its history in `file`: A,2 against 5 hit (a miss: it doubles),
// then `rightAfter` hands answered right. `missed` is the cell missed; the window is closed on
// return. False when the history does not open.
bool SaveOneMiss(const QString &file, int rightAfter, TChartCell &missed)
{
    TDrillWindow w(TDrillWindow::Recorded, HandDraws(Cd(1, Hearts), Cd(2, Clubs), Cd(5, Spades)));
    w.form->Progress()->SetHistoryFile(file);
    if (!w.form->Progress()->OpenHistory())
        return false;
    missed = CellOnTable(*w.form);
    w.form->btnHit->click();
    for (int i = 0; i < rightAfter; ++i)
        w.AnswerRight();
    return true;
}

} // namespace

class ProgressWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void menuEntriesFollowTheDesignsWithoutClashingKeys();
    void wrongAnswerIsSavedWhenGradedAndChartedAfterTheMessage();
    void rightAnswerAndTimeOutAreRecorded();
    void answerIsSavedOffTheWindowsThreadAndBeforeTheWindowCloses();
    void drillSwitching_data();
    void drillSwitching();
    void nothingToDrillSwitchesNothing();
    void drillDealsOnlyMissedCellsUntilTheyRetire();
    void drillDealsTheMoreMissedCellMoreOften();
    void timedModeAndScoreboardWorkInTheDrill();
    void savedMissesAreDrilledInTheNextRun();
    void damagedHistoryIsReportedOnceAndTheDrillGoesOn();
    void historyOpensAtStartOnlyWhenItHasSomethingToSay_data();
    void historyOpensAtStartOnlyWhenItHasSomethingToSay();
    void historyWaitingForFirstUseServesEveryEntry_data();
    void historyWaitingForFirstUseServesEveryEntry();
    void progressWindowShowsTheSavedAnswers();
    void openWindowsFollowTheRulesInForce();
    void countingIsKeptAndShownPerDay();
    void resetProgressAsksFirst_data();
    void resetProgressAsksFirst();
    void answerGivenWhileTheResetIsDoneStays();
    void chartWindowKeepsItsPlaceInItsOwnSection();
    void chartWindowOpensWhollyOnTheScreen_data();
    void chartWindowOpensWhollyOnTheScreen();

private:
    QTemporaryDir m_data;
};

void ProgressWindowTest::menuEntriesFollowTheDesignsWithoutClashingKeys()
{
    TDrillWindow w;
    const auto captions = [](const QMenu *menu) {
        QStringList texts;
        for (const QAction *action : menu->actions())
            texts << action->text();
        return texts;
    };
    QCOMPARE(captions(w.form->Report1), (QStringList{"&Show Report", "&Reset Report", "Show &Chart...",
                                                      "Show &Progress...", "Reset Pro&gress..."}));
    QCOMPARE(captions(w.form->Lessons1), (QStringList{"Lesson &1", "Lesson &2", "Lesson &3", "Lesson &4",
                                                       "Lesson &5", "&Drill My Mistakes", "&Count Down a Deck..."}));
    for (const QMenu *menu : {w.form->Game1, w.form->Report1, w.form->Lessons1, w.form->Mode1, w.form->Help1}) {
        QSet<QChar> keys;
        for (const QString &caption : captions(menu)) {
            const qsizetype amp = caption.indexOf(u'&');
            QVERIFY2(amp >= 0 && amp + 1 < caption.size(), qPrintable(caption));
            const QChar key = caption.at(amp + 1).toLower();
            QVERIFY2(!keys.contains(key), qPrintable(QStringLiteral("%1 clashes in %2").arg(caption, menu->title())));
            keys.insert(key);
        }
    }
    QVERIFY(w.form->Progress()->mnuLessonDrillMistakes->isCheckable());
    QVERIFY(!w.form->Progress()->mnuLessonDrillMistakes->isChecked());
}

void ProgressWindowTest::wrongAnswerIsSavedWhenGradedAndChartedAfterTheMessage()
{
    TDrillWindow w(TDrillWindow::Recorded, HandDraws(Cd(13, Hearts), Cd(6, Clubs), Cd(10, Spades)));
    TProgressKeeper *keeper = w.form->Progress();
    const QString file = m_data.filePath(QStringLiteral("wrong/history.sqlite"));
    keeper->SetHistoryFile(file);
    QVERIFY(keeper->OpenHistory());
    const TChartCell cell = CellOnTable(*w.form);
    QCOMPARE(TChartCells::RowName(cell.row), QStringLiteral("Hard 16"));

    int seenWhileOpen = -1;
    QString savedWhileOpen;
    w.recorder.whileMessageOpen = [&] {
        seenWhileOpen = keeper->Chart().Stats(cell).Answers();
        // Read by another connection, as a program killed now would leave the file.
        keeper->SaveWaiting();
        savedWhileOpen = SavedAnswers(file);
    };
    w.form->btnStand->click();   // hit is right against a 10
    QCOMPARE(w.recorder.messages.size(), 1);
    // The answer was in the file while its message was open; the chart took it after.
    QCOMPARE(savedWhileOpen, QStringLiteral("Hard 16/10/0"));
    QCOMPARE(seenWhileOpen, 0);
    QVERIFY(CellText(keeper, cell).startsWith(QStringLiteral("Hard 16 against 10: Hit; 1 answer, 0 right, median ")));
    QCOMPARE(keeper->History().AnswerCount(), 1);
    QCOMPARE(keeper->Drill().ActiveCells(), QList<TChartCell>{cell});
    // The design's own effects are as they were.
    QCOMPARE(Coach->gIncorrect, 1);
    QCOMPARE(w.form->edtTotalHandsPlayed->text(), QStringLiteral("1"));
}

void ProgressWindowTest::rightAnswerAndTimeOutAreRecorded()
{
    TDrillWindow w(TDrillWindow::Recorded, HandDraws(Cd(1, Hearts), Cd(7, Clubs), Cd(9, Spades)));
    TProgressKeeper *keeper = w.form->Progress();
    const TChartCell soft = CellOnTable(*w.form);
    w.NextHand(Cd(8, Hearts), Cd(8, Clubs), Cd(1, Spades));
    w.form->btnHit->click();   // A,7 against 9: hit
    QCOMPARE(keeper->Chart().Stats(soft).Right(), 1);
    const TChartCell pair = CellOnTable(*w.form);
    QCOMPARE(TChartCells::RowName(pair.row), QStringLiteral("Pair 8,8"));

    w.form->mnuTimedModeOn->trigger();
    emit w.form->Timer2->Timer();
    QCOMPARE(w.form->lblCorrect->text(), QStringLiteral("Too slow!"));
    QCOMPARE(keeper->Chart().Stats(pair).Answers(), 1);
    QCOMPARE(keeper->Chart().Stats(pair).Right(), 0);
    QVERIFY(keeper->Drill().IsActive(pair));
    QVERIFY(!keeper->Drill().IsActive(soft));
    QCOMPARE(w.recorder.messages.size(), 0);
    QCOMPARE(Coach->gIncorrect, 1);
    QCOMPARE(Coach->gCorrect, 1);
}

void ProgressWindowTest::answerIsSavedOffTheWindowsThreadAndBeforeTheWindowCloses()
{
    const QString file = m_data.filePath(QStringLiteral("turn/history.sqlite"));
    const auto savedInFile = [&file] { return SavedAnswers(file).split(QStringLiteral("; "), Qt::SkipEmptyParts).size(); };

    auto w = std::make_unique<TDrillWindow>(TDrillWindow::Recorded,
                                            HandDraws(Cd(1, Hearts), Cd(7, Clubs), Cd(9, Spades)));
    TProgressKeeper *keeper = w->form->Progress();
    keeper->SetHistoryFile(file);
    QVERIFY(keeper->OpenHistory());
    const TChartCell soft = CellOnTable(*w->form);

    w->form->btnHit->click();   // A,7 against 9: hit
    QCOMPARE(keeper->Chart().Stats(soft).Answers(), 1);
    // The history's own thread writes it: the window's event loop never turns meanwhile.
    QElapsedTimer waited;
    waited.start();
    while (savedInFile() < 1 && waited.elapsed() < 20000)
        QThread::msleep(5);
    QCOMPARE(savedInFile(), 1);

    // Answered and closed at once: the window's closing waits for it.
    w->form->btnHit->click();
    w->form->close();
    QCOMPARE(savedInFile(), 2);
    w.reset();
    QCOMPARE(savedInFile(), 2);
}

void ProgressWindowTest::drillSwitching_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("introduction");
    QTest::newRow("no drill, then the mistakes") << int(NoDrill) << int(Mistakes) << "mistakes" << true;
    QTest::newRow("soft hands, then the mistakes") << int(Soft) << int(Mistakes) << "mistakes" << true;
    QTest::newRow("soft and pairs, then the mistakes") << int(SoftAndPairs) << int(Mistakes) << "mistakes" << true;
    QTest::newRow("a lesson, then the mistakes") << int(LessonTwo) << int(Mistakes) << "mistakes" << true;
    QTest::newRow("the mistakes again: off") << int(Mistakes) << int(Mistakes) << "none" << false;
    QTest::newRow("the mistakes, then a lesson") << int(Mistakes) << int(LessonTwo) << "lesson2" << true;
    QTest::newRow("the mistakes, then soft hands") << int(Mistakes) << int(Soft) << "soft" << false;
    QTest::newRow("the mistakes, then pairs") << int(Mistakes) << int(Pairs) << "pairs" << false;
}

void ProgressWindowTest::drillSwitching()
{
    QFETCH(int, before);
    QFETCH(int, chosen);
    QFETCH(QString, after);
    QFETCH(bool, introduction);
    TDrillWindow w;
    w.AnswerWrong();   // something to drill
    SwitchTo(*w.form, TState(before));
    const qsizetype reports = w.recorder.reports.size();
    const QList<int> hand = w.Hand();
    SwitchTo(*w.form, TState(chosen));
    QCOMPARE(StateOf(*w.form), after);
    QCOMPARE(w.recorder.reports.size(), reports + (introduction ? 1 : 0));
    if (introduction && chosen == Mistakes) {
        QCOMPARE(w.recorder.reports.last(), QStringList{MistakesDrillText::Introduction()});
        QVERIFY(w.recorder.reports.last().first().startsWith(QStringLiteral("Welcome to the drill of your mistakes.")));
        QCOMPARE(w.recorder.reports.last().first().count(QStringLiteral("\r\n\r\n")), 2);
    }
    QCOMPARE(w.Hand(), hand);   // switching never deals
}

void ProgressWindowTest::nothingToDrillSwitchesNothing()
{
    TDrillWindow w;
    w.form->mnuLesson4->trigger();
    w.AnswerRight();
    w.form->Progress()->mnuLessonDrillMistakes->trigger();
    QCOMPARE(StateOf(*w.form), QStringLiteral("lesson4"));
    QCOMPARE(w.recorder.reports.last(), QStringList{MistakesDrillText::NothingToDrill()});
    for (int i = 0; i < 20; ++i) {
        w.AnswerRight();
        QVERIFY(w.form->Card1->Value() + w.form->Card2->Value() >= 9 && w.form->Card1->Value() + w.form->Card2->Value() <= 11);
    }
}

void ProgressWindowTest::drillDealsOnlyMissedCellsUntilTheyRetire()
{
    TDrillWindow w(TDrillWindow::Recorded, HandDraws(Cd(9, Hearts), Cd(9, Clubs), Cd(7, Spades)));
    TProgressKeeper *keeper = w.form->Progress();
    const TChartCell missed = CellOnTable(*w.form);
    w.form->btnStand->click();   // 9,9 against 7 is a split
    w.form->Progress()->mnuLessonDrillMistakes->trigger();
    QVERIFY(w.form->DrillMode().Mistakes());
    w.AnswerRight();             // the hand dealt before the drill began
    for (int streak = 0; streak < TMistakeDrill::RetireAfter; ++streak) {
        QCOMPARE(CellOnTable(*w.form), missed);
        QCOMPARE(w.form->Card1->Value(), 9);
        QCOMPARE(w.form->Card2->Value(), 9);
        QVERIFY(w.form->Card1->DiffersFrom(w.form->Card2));
        QVERIFY(w.form->DrillMode().Mistakes());
        w.AnswerRight();
    }
    QVERIFY(!w.form->DrillMode().Mistakes());
    QVERIFY(!keeper->mnuLessonDrillMistakes->isChecked());
    QCOMPARE(w.recorder.reports.last(), QStringList{MistakesDrillText::AllRetired()});
    QVERIFY(keeper->Drill().IsEmpty());
    QCOMPARE(keeper->Chart().Stats(missed).Answers(), 4);
}

void ProgressWindowTest::drillDealsTheMoreMissedCellMoreOften()
{
    TDrillWindow w;
    TProgressKeeper *keeper = w.form->Progress();
    const auto miss = [&w](TScriptedCard a, TScriptedCard b, TScriptedCard up, int times) {
        for (int i = 0; i < times; ++i) {
            w.NextHand(a, b, up);
            w.form->Deal();
            w.AnswerWrong();
        }
    };
    miss(Cd(1, Hearts), Cd(7, Clubs), Cd(9, Spades), 3);   // soft A,7 against 9, three times
    miss(Cd(10, Hearts), Cd(2, Clubs), Cd(3, Spades), 1);  // hard 12 against 3, once
    const TChartCell soft = TChartCells::CellOf(1, 7, 9);
    const TChartCell hard = TChartCells::CellOf(10, 2, 3);
    QCOMPARE(keeper->Drill().Weight(soft), 3);
    QCOMPARE(keeper->Drill().Weight(hard), 1);

    w.form->mnuLessonDrillMistakesClick();
    int softDeals = 0;
    const int deals = 800;
    for (int i = 0; i < deals; ++i) {
        w.form->Deal();
        const TChartCell cell = CellOnTable(*w.form);
        QVERIFY(cell == soft || cell == hard);
        softDeals += cell == soft;
    }
    // Three in four; well inside the spread of 800 draws.
    QVERIFY2(softDeals > deals * 0.68 && softDeals < deals * 0.82, qPrintable(QString::number(softDeals)));
}

void ProgressWindowTest::timedModeAndScoreboardWorkInTheDrill()
{
    TDrillWindow w(TDrillWindow::Recorded, HandDraws(Cd(5, Hearts), Cd(5, Clubs), Cd(10, Spades)));
    TProgressKeeper *keeper = w.form->Progress();
    const TChartCell missed = CellOnTable(*w.form);
    w.form->btnDouble->click();   // 5,5 against 10: hit
    w.form->mnuLessonDrillMistakesClick();
    w.form->mnuTimedModeOn->trigger();
    QVERIFY(w.form->Timer2->Enabled());
    w.AnswerRight();               // the hand from before the drill
    const int countBefore = Coach->gCount;
    emit w.form->Timer2->Timer();
    QCOMPARE(w.form->lblCorrect->text(), QStringLiteral("Too slow!"));
    QCOMPARE(Coach->gIncorrect, 2);
    QCOMPARE(Coach->gCount, countBefore);
    QCOMPARE(w.form->edtTotalHandsPlayed->text(), QStringLiteral("3"));
    QCOMPARE(CellOnTable(*w.form), missed);
    QCOMPARE(keeper->Drill().Weight(missed), 2);   // the time-out was a miss
    QCOMPARE(w.form->grid->item(1, 0)->text(), QStringLiteral("5,5"));
    QVERIFY(w.form->DrillMode().Mistakes());
}

void ProgressWindowTest::savedMissesAreDrilledInTheNextRun()
{
    const QString file = m_data.filePath(QStringLiteral("next/history.sqlite"));
    TChartCell missed;
    QVERIFY(SaveOneMiss(file, 1, missed));
    TDrillWindow w;
    TProgressKeeper *keeper = w.form->Progress();
    const TChartCell early = CellOnTable(*w.form);
    w.AnswerWrong();   // answered before the file opens: joins the saved ones
    keeper->SetHistoryFile(file);
    QVERIFY(keeper->OpenHistory());
    QSet<int> expected{missed.Index(), early.Index()};
    QSet<int> drilled;
    for (const TChartCell &cell : keeper->Drill().ActiveCells())
        drilled.insert(cell.Index());
    QCOMPARE(drilled, expected);
    QCOMPARE(keeper->History().AnswerCount(), 2);
    w.form->mnuLessonDrillMistakesClick();
    QVERIFY(w.form->DrillMode().Mistakes());
}

void ProgressWindowTest::damagedHistoryIsReportedOnceAndTheDrillGoesOn()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    {
        QFile garbage(file);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
    }
    TDrillWindow w;
    TProgressKeeper *keeper = w.form->Progress();
    keeper->SetHistoryFile(file);
    QVERIFY(!keeper->OpenHistory());
    QCOMPARE(w.recorder.messages.size(), 1);
    QVERIFY(w.recorder.messages.first().contains(QStringLiteral("renamed to")));
    QVERIFY(!QFileInfo::exists(file));
    for (int i = 0; i < 5; ++i)
        w.AnswerRight();
    QCOMPARE(w.recorder.messages.size(), 1);
    QCOMPARE(Coach->gCorrect, 5);
    QVERIFY(!keeper->HistoryOn());
}

void ProgressWindowTest::historyOpensAtStartOnlyWhenItHasSomethingToSay_data()
{
    QTest::addColumn<QByteArray>("content");   // "none": no file
    QTest::addColumn<bool>("opensAtStart");
    QTest::addColumn<QString>("message");      // a part of the one message at start

    QTest::newRow("no file yet") << QByteArray("none") << false << QString();
    QTest::newRow("a history of this version") << QByteArray("history") << false << QString();
    QTest::newRow("empty file") << QByteArray() << false << QString();
    QTest::newRow("not a database") << QByteArray(4096, 'x') << true << QStringLiteral("renamed to");
    QTest::newRow("another program's database") << QByteArray("foreign") << true << QStringLiteral("renamed to");
    QTest::newRow("a newer Tablewit's") << QByteArray("newer") << true << QStringLiteral("newer Tablewit");
}

// A history that opening would find in order waits for its first use, so a run that answers
// nothing never loads SQLite; anything else is opened once the window has painted, and the
// user hears of it then, before any answer. Either way the first answer is saved.
void ProgressWindowTest::historyOpensAtStartOnlyWhenItHasSomethingToSay()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, opensAtStart);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("data/history.sqlite"));
    if (content == "history") {
        THistoryStore made;
        QCOMPARE(made.Open(file), THistoryOpened::Ready);
    } else if (content == "foreign" || content == "newer") {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("data"))));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(QStringLiteral("CREATE TABLE notes (text TEXT)")));
            if (content == "newer") {
                QVERIFY(query.exec(QStringLiteral("PRAGMA application_id = %1").arg(THistoryStore::ApplicationId)));
                QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = %1").arg(THistoryStore::SchemaVersion + 1)));
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("maker"));
    } else if (content != "none") {
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("data"))));
        QFile bytes(file);
        QVERIFY(bytes.open(QIODevice::WriteOnly));
        bytes.write(content);
    }

    TDrillWindow w;
    TProgressKeeper *keeper = w.form->Progress();
    keeper->SetHistoryFile(file);
    QCoreApplication::processEvents();
    QVERIFY(!keeper->Tracker()->HistoryTried());   // nothing painted yet
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    if (opensAtStart) {
        QTRY_COMPARE(w.recorder.messages.size(), 1);
        QVERIFY2(w.recorder.messages.first().contains(message), qPrintable(w.recorder.messages.first()));
        QVERIFY(!keeper->HistoryOn());
    } else {
        // Given time to open, it stays closed.
        QTest::qWait(200);
        QVERIFY(keeper->Tracker()->WaitsForFirstUse());
        QVERIFY(!keeper->Tracker()->HistoryKept());
        QVERIFY(w.recorder.messages.isEmpty());
        w.AnswerRight();
        QTRY_VERIFY(keeper->HistoryOn());
        keeper->SaveWaiting();
        QCOMPARE(keeper->History().AnswerCount(), 1);
        QVERIFY(w.recorder.messages.isEmpty());
    }
    // Answers after the message go on without history, and no second message comes.
    w.AnswerRight();
    QCOMPARE(w.recorder.messages.size(), opensAtStart ? 1 : 0);
}

void ProgressWindowTest::historyWaitingForFirstUseServesEveryEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("Drill My Mistakes") << QStringLiteral("drill");
    QTest::newRow("Show Progress") << QStringLiteral("progress");
    QTest::newRow("the Lessons menu opening") << QStringLiteral("menu");
}

// A history left closed until its first use gives each entry what an open one would: the saved
// mistakes to drill, the saved answers in the progress window; and a menu holding one of
// them opens it before the entry is chosen.
void ProgressWindowTest::historyWaitingForFirstUseServesEveryEntry()
{
    QFETCH(QString, entry);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("history.sqlite"));
    TChartCell missed;
    QVERIFY(SaveOneMiss(file, 0, missed));
    TDrillWindow w;
    TProgressKeeper *keeper = w.form->Progress();
    keeper->SetHistoryFile(file);
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    QTRY_VERIFY(keeper->Tracker()->WaitsForFirstUse());
    if (entry == u"drill") {
        w.form->mnuLessonDrillMistakesClick();
        QVERIFY(w.form->DrillMode().Mistakes());
        QCOMPARE(w.recorder.reports.size(), 1);
        QCOMPARE(w.recorder.reports.first(), QStringList{MistakesDrillText::Introduction()});
        QCOMPARE(keeper->Drill().ActiveCells().size(), 1);
        QCOMPARE(keeper->Drill().ActiveCells().first().Index(), missed.Index());
    } else if (entry == u"progress") {
        keeper->mnuReportShowProgress->trigger();
        QTRY_VERIFY(keeper->ProgressForm() && keeper->ProgressForm()->isVisible());
        QCOMPARE(keeper->ProgressForm()->lblSummary->text(),
                 QStringLiteral("1 answer in 1 run over 1 day, 0 right (0%)"));
    } else {
        QMenu *lessons = nullptr;
        for (QObject *place : keeper->mnuLessonDrillMistakes->associatedObjects())
            lessons = lessons ? lessons : qobject_cast<QMenu *>(place);
        QVERIFY(lessons);
        lessons->popup(w.form->geometry().center());
        QTRY_VERIFY(keeper->HistoryOn());
        lessons->hide();
        // The saved drill is read on the history's thread once the file is open.
        QTRY_COMPARE_WITH_TIMEOUT(keeper->Drill().ActiveCells().size(), 1, 30000);
        QCOMPARE(keeper->Drill().ActiveCells().first().Index(), missed.Index());
    }
    QVERIFY(w.recorder.messages.isEmpty());
}

void ProgressWindowTest::progressWindowShowsTheSavedAnswers()
{
    TDrillWindow w(TDrillWindow::Recorded, HandDraws(Cd(13, Hearts), Cd(6, Clubs), Cd(10, Spades)));
    TProgressKeeper *keeper = w.form->Progress();
    keeper->SetHistoryFile(m_data.filePath(QStringLiteral("window/history.sqlite")));
    QVERIFY(keeper->OpenHistory());
    w.form->btnStand->click();
    w.AnswerRight();
    keeper->mnuReportShowProgress->trigger();
    // It opens once the history's thread has read the report, with the report in it.
    QTRY_VERIFY(keeper->ProgressForm() && keeper->ProgressForm()->isVisible());
    TfrmProgress *progress = keeper->ProgressForm();
    QCOMPARE(progress->lblSummary->text(), QStringLiteral("2 answers in 1 run over 1 day, 1 right (50%)"));
    QVERIFY(progress->lstWeakest->count() >= 1);
    QVERIFY(progress->lstWeakest->item(0)->text().startsWith(QStringLiteral("Hard 16 against 10: Hit; 1 answer, 0 right")));
    QCOMPARE(progress->plotDays->Points().size(), 1);
    QCOMPARE(progress->plotRuns->Points().first().answers, 2);
    QVERIFY(progress->plotDays->accessibleDescription().contains(QStringLiteral("2 answers, 50% right")));
    // It follows later answers while it is open.
    w.AnswerRight();
    QTRY_COMPARE(progress->lblSummary->text(), QStringLiteral("3 answers in 1 run over 1 day, 2 right (67%)"));
    QVERIFY(!progress->grab().isNull());
}

void ProgressWindowTest::openWindowsFollowTheRulesInForce()
{
    TDrillWindow w(TDrillWindow::Recorded, HandDraws(Cd(13, Hearts), Cd(6, Clubs), Cd(10, Spades)));
    TProgressKeeper *keeper = w.form->Progress();
    keeper->SetHistoryFile(m_data.filePath(QStringLiteral("rules/history.sqlite")));
    QVERIFY(keeper->OpenHistory());
    const TChartCell cell = CellOnTable(*w.form);
    w.form->btnStand->click();   // hard 16 against 10, missed under the classic chart
    w.AnswerRight();
    keeper->mnuReportShowChart->trigger();
    keeper->mnuReportShowProgress->trigger();
    QTRY_VERIFY(keeper->ProgressForm() && keeper->ProgressForm()->isVisible());
    TfrmProgress *progress = keeper->ProgressForm();
    QCOMPARE(progress->lblSummary->text(), QStringLiteral("2 answers in 1 run over 1 day, 1 right (50%)"));
    QCOMPARE(keeper->Chart().Stats(cell).Answers(), 1);

    TRules shoe;
    shoe.hitSoft17 = true;
    keeper->SetRulesKey(shoe.Key());
    // Nothing was answered under these rules: the open windows say so at once.
    QCOMPARE(keeper->Chart().Stats(cell).Answers(), 0);
    QTRY_VERIFY(!progress->lblSummary->text().startsWith(QStringLiteral("2 answers")));
    QVERIFY(keeper->Drill().IsEmpty());
    w.AnswerRight();
    QTRY_VERIFY(progress->lblSummary->text().startsWith(QStringLiteral("1 answer in 1 run")));

    keeper->SetRulesKey(THistoryStore::ClassicRules());
    QTRY_COMPARE(progress->lblSummary->text(), QStringLiteral("2 answers in 1 run over 1 day, 1 right (50%)"));
    QCOMPARE(keeper->Chart().Stats(cell).Answers(), 1);
    QTRY_VERIFY(keeper->Drill().IsActive(cell));
    keeper->SaveWaiting();
    QCOMPARE(keeper->History().AnswerCount(), 3);
}

void ProgressWindowTest::countingIsKeptAndShownPerDay()
{
    TDrillWindow w;
    TProgressKeeper *keeper = w.form->Progress();
    const QString file = m_data.filePath(QStringLiteral("counting/history.sqlite"));
    keeper->SetHistoryFile(file);
    QVERIFY(keeper->OpenHistory());
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));

    // A deck counted down in Lessons > Count Down a Deck, at presses of Next, in 47.5 seconds
    // on the window's clock, answered right; and a second one, 61.1 seconds, answered wrong.
    TShoeKeeper *shoe = w.form->findChild<TShoeKeeper *>(QStringLiteral("Shoe"));
    QVERIFY(shoe);
    shoe->mnuLessonCountDown->trigger();
    TfrmCountDown *countDown = shoe->CountDownForm();
    QVERIFY(countDown);
    qint64 now = 1000;
    countDown->Now = [&now] { return now; };
    countDown->cbxPace->setCurrentIndex(countDown->cbxPace->count() - 1);
    const auto countDeck = [&](qint64 milliseconds, int off) {
        const qint64 start = now;
        countDown->btnStartClick();
        // Every card, then the question.
        while (!countDown->edtCount->isEnabled() && countDown->Drill().Shown() < TCountDown::DeckSize)
            countDown->btnNextClick();
        QVERIFY(countDown->Drill().AllShown());
        QVERIFY(countDown->edtCount->isEnabled());
        now = start + milliseconds;
        countDown->edtCount->setText(TCountDown::SignedText(countDown->Drill().RunningCount() + off));
        countDown->btnAnswerClick();
        QVERIFY(!countDown->Drill().Counting());
    };
    countDeck(47500, 0);
    countDeck(61100, 2);
    QCOMPARE(countDown->Drill().DecksRight(), 1);

    // Count checks and index plays off the shoe, as the drill reports them.
    TProgressTracker *tracker = keeper->Tracker();
    tracker->RecordCountCheck(TCountKind::RunningCount, 6, 6, 3100, {6, 2});
    tracker->RecordCountCheck(TCountKind::TrueCount, 2, 1, 2500, {6, 2});
    tracker->RecordCountCheck(TCountKind::RunningCount, -3, std::nullopt, 9000, {-3, -1});
    tracker->RecordInsurance(true, true, 1500, {9, 3});
    tracker->RecordIndexPlay({10, 6, 10}, plStand, plStand, true, 1800, {2, 0});
    tracker->RecordIndexPlay({10, 2, 4}, plHit, plStand, false, 1900, {-6, -2});
    // A basic answer dealt from a shoe keeps the shoe's counts.
    tracker->Record(tracker->Mark({10, 6, 10}, plHit, true, TDrillMode(), false, TShoeCount{-1, -1}));

    keeper->mnuReportShowProgress->trigger();
    QTRY_VERIFY(keeper->ProgressForm() && keeper->ProgressForm()->isVisible());
    TfrmProgress *progress = keeper->ProgressForm();
    QCOMPARE(progress->tblCounting->accessibleName(), QStringLiteral("Counting per day"));
    QCOMPARE(progress->lblCounting->buddy(), progress->tblCounting);
    QTRY_COMPARE(progress->tblCounting->rowCount(), 1);
    QStringList shown;
    for (int column = 0; column < progress->tblCounting->columnCount(); ++column)
        shown << progress->tblCounting->item(0, column)->text();
    QVERIFY2(QDate::fromString(shown.first(), Qt::ISODate).isValid(), qPrintable(shown.first()));
    QCOMPARE(shown.mid(1), (QStringList{QStringLiteral("1 of 3 (33%)"), QStringLiteral("1 of 2 (50%)"),
                                        QStringLiteral("1 of 1 (100%)"), QStringLiteral("2, 1 right"),
                                        QStringLiteral("54.3 s")}));
    // The day's cell speaks the whole day.
    QCOMPARE(progress->tblCounting->item(0, 0)->data(Qt::AccessibleTextRole).toString(),
             shown.first() + QStringLiteral(": count checks 1 of 3 right (33%); index plays 1 of 2 right (50%); insurance 1 "
                                            "of 1 right (100%); 2 decks counted down, 1 right, median 54.3 seconds"));
    // None of them is a hand of the chart.
    QCOMPARE(progress->lblSummary->text(), QStringLiteral("1 answer in 1 run over 1 day, 1 right (100%)"));

    keeper->SaveWaiting();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("counting"));
    db.setDatabaseName(file);
    QVERIFY(db.open());
    {
        QSqlQuery query(QStringLiteral("SELECT group_concat(kind || '/' || expected || '/' || coalesce(given, '-') || '/' "
                                       "|| correct || '/' || ms || '/' || coalesce(running_count, '-') || '/' "
                                       "|| coalesce(true_count, '-') || '/' || coalesce(cell_row, '-'), '; ') "
                                       "FROM (SELECT * FROM count_answers ORDER BY id)"),
                        db);
        QVERIFY(query.next());
        const QStringList saved = query.value(0).toString().split(QStringLiteral("; "));
        QCOMPARE(saved.size(), 8);
        QVERIFY2(saved.at(0).startsWith(QStringLiteral("count down/")), qPrintable(saved.at(0)));
        QVERIFY2(saved.at(0).endsWith(QStringLiteral("/1/47500/-/-/-")), qPrintable(saved.at(0)));
        QVERIFY2(saved.at(1).endsWith(QStringLiteral("/0/61100/-/-/-")), qPrintable(saved.at(1)));
        QCOMPARE(saved.mid(2), (QStringList{QStringLiteral("running count/6/6/1/3100/6/2/-"),
                                            QStringLiteral("true count/2/1/0/2500/6/2/-"),
                                            QStringLiteral("running count/-3/-/0/9000/-3/-1/-"),
                                            QStringLiteral("insurance/1/1/1/1500/9/3/-"),
                                            QStringLiteral("index play/1/1/1/1800/2/0/Hard 16"),
                                            QStringLiteral("index play/0/1/0/1900/-6/-2/Hard 12")}));
        QSqlQuery answer(QStringLiteral("SELECT running_count, true_count, rules FROM answers"), db);
        QVERIFY(answer.next());
        QCOMPARE(answer.value(0).toInt(), -1);
        QCOMPARE(answer.value(1).toInt(), -1);
        QCOMPARE(answer.value(2).toString(), THistoryStore::ClassicRules());
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("counting"));
}

void ProgressWindowTest::resetProgressAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("no: nothing forgotten") << false;
    QTest::newRow("yes: all forgotten") << true;
}

void ProgressWindowTest::resetProgressAsksFirst()
{
    QFETCH(bool, yes);
    const QString file = m_data.filePath(QStringLiteral("reset-%1/history.sqlite").arg(yes));
    auto w = std::make_unique<TDrillWindow>();
    TProgressKeeper *keeper = w->form->Progress();
    keeper->SetHistoryFile(file);
    QVERIFY(keeper->OpenHistory());
    const TChartCell cell = CellOnTable(*w->form);
    w->AnswerWrong();
    w->form->mnuLessonDrillMistakesClick();
    QStringList asked;
    keeper->Ask = [&asked, yes](const QString &question) {
        asked << question;
        return yes;
    };
    keeper->mnuReportResetProgress->trigger();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(keeper->History().AnswerCount(), yes ? 0 : 1);
    // The reset is done on the history's thread; the window forgets once it is.
    QTRY_COMPARE(keeper->Chart().Stats(cell).Answers(), yes ? 0 : 1);
    QCOMPARE(keeper->Drill().IsEmpty(), yes);
    QCOMPARE(w->form->DrillMode().Mistakes(), !yes);
    QCOMPARE(keeper->mnuLessonDrillMistakes->isChecked(), !yes);
    QCOMPARE(Coach->gIncorrect, 1);   // the scoreboard is the design's, and stays

    // One more answer, then the program ends: the file, seen afresh, holds what it should.
    const TChartCell next = CellOnTable(*w->form);
    w->AnswerRight();
    w->form->close();
    w.reset();
    const auto saved = [](TChartCell at, bool right) {
        return QStringLiteral("%1/%2/%3").arg(TChartCells::RowName(at.row)).arg(TChartCells::UpcardIndex(at.column)).arg(int(right));
    };
    QCOMPARE(SavedAnswers(file), yes ? saved(next, true) : saved(cell, false) + QStringLiteral("; ") + saved(next, true));
}

void ProgressWindowTest::answerGivenWhileTheResetIsDoneStays()
{
    TDrillWindow w(TDrillWindow::Recorded, HandDraws(Cd(13, Hearts), Cd(6, Clubs), Cd(10, Spades)));
    TProgressKeeper *keeper = w.form->Progress();
    const QString file = m_data.filePath(QStringLiteral("reset-meanwhile/history.sqlite"));
    keeper->SetHistoryFile(file);
    QVERIFY(keeper->OpenHistory());
    const TChartCell before = CellOnTable(*w.form);
    w.NextHand(Cd(9, Hearts), Cd(9, Clubs), Cd(7, Spades));
    w.AnswerWrong();
    const TChartCell meanwhile = CellOnTable(*w.form);
    QVERIFY(!(meanwhile == before));
    keeper->Ask = [](const QString &) { return true; };
    keeper->mnuReportResetProgress->trigger();
    // Answered before the history's thread has told the window that the reset is done.
    w.AnswerWrong();
    QTRY_COMPARE(keeper->Chart().Stats(before).Answers(), 0);
    QVERIFY(!keeper->Drill().IsActive(before));
    QCOMPARE(keeper->Chart().Stats(meanwhile).Answers(), 1);
    QVERIFY(keeper->Drill().IsActive(meanwhile));
    keeper->SaveWaiting();
    QCOMPARE(SavedAnswers(file), QStringLiteral("Pair 9,9/7/0"));
}

void ProgressWindowTest::chartWindowKeepsItsPlaceInItsOwnSection()
{
    QTemporaryDir folder;
    {
        QFile ini(folder.filePath(QStringLiteral("config.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Config]\r\nLeft=5\r\nTop=6\r\nWidth=557\r\nHeight=539\r\n");
    }
    {
        TForm1 form(TConfigLocation::In(folder.path()), nullptr);
        form.show();
        form.Progress()->mnuReportShowChart->trigger();
        TfrmChart *chart = form.Progress()->ChartForm();
        QVERIFY(chart && chart->isVisible());
        // First time: beside the table, on its right, as far as the screen lets it.
        QVERIFY(chart->frameGeometry().left() > form.frameGeometry().left());
        QCOMPARE(chart->gridChart->model()->rowCount(), TChartCells::RowCount);
        QVERIFY(chart->gridChart->accessibleName() == QStringLiteral("Strategy chart"));
        chart->move(120, 80);
        const QSize size = chart->minimumSizeHint() + QSize(40, 30);
        chart->resize(size);
        chart->close();
        const TIniFile ini(form.ConfigFileName());
        QCOMPARE(ini.ReadInteger(QStringLiteral("Chart"), QStringLiteral("Left"), -1), chart->pos().x());
        QCOMPARE(ini.ReadInteger(QStringLiteral("Chart"), QStringLiteral("Height"), -1), size.height());
        QCOMPARE(ini.ReadInteger(QStringLiteral("Config"), QStringLiteral("Left"), -1), 5);
        QCOMPARE(ini.ReadInteger(QStringLiteral("Config"), QStringLiteral("Top"), -1), 6);
        form.Progress()->mnuReportShowChart->trigger();   // the same window again
        QCOMPARE(form.Progress()->ChartForm(), chart);
        chart->move(130, 90);
        form.close();   // closing the table keeps the open chart's place too
        form.hide();
    }
    const TIniFile ini(folder.filePath(QStringLiteral("config.ini")));
    const int left = ini.ReadInteger(QStringLiteral("Chart"), QStringLiteral("Left"), -1);
    {
        TForm1 form(TConfigLocation::In(folder.path()), nullptr);
        form.show();
        form.Progress()->mnuReportShowChart->trigger();
        QCOMPARE(form.Progress()->ChartForm()->pos().x(), left);
        QCOMPARE(form.Progress()->ChartForm()->size(),
                 QSize(ini.ReadInteger(QStringLiteral("Chart"), QStringLiteral("Width"), -1),
                       ini.ReadInteger(QStringLiteral("Chart"), QStringLiteral("Height"), -1)));
        form.Progress()->ChartForm()->rbtTimes->setChecked(true);
        QVERIFY(!form.Progress()->ChartForm()->grab().isNull());
    }
}

void ProgressWindowTest::chartWindowOpensWhollyOnTheScreen_data()
{
    QTest::addColumn<QPoint>("offset");   // of the stored place, from the screen's available top-left corner
    QTest::addColumn<bool>("kept");       // opens there, or moved in wholly onto the screen

    QTest::newRow("on the screen") << QPoint(10, 0) << true;
    // Unlike the main window, which only needs its title bar on a screen.
    QTest::newRow("left edge off the screen") << QPoint(-60, 80) << false;
    QTest::newRow("title bar above the screen") << QPoint(120, -100) << false;
    QTest::newRow("on no screen at all") << QPoint(100000, 100000) << false;
}

void ProgressWindowTest::chartWindowOpensWhollyOnTheScreen()
{
    QFETCH(QPoint, offset);
    QFETCH(bool, kept);
    const QPoint stored = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + offset;
    QTemporaryDir folder;
    {
        QFile ini(folder.filePath(QStringLiteral("config.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Config]\r\nLeft=5\r\nTop=6\r\nWidth=557\r\nHeight=539\r\n"
                                 "[Chart]\r\nLeft=%1\r\nTop=%2\r\n")
                      .arg(stored.x())
                      .arg(stored.y())
                      .toLatin1());
    }
    TForm1 form(TConfigLocation::In(folder.path()), nullptr);
    form.show();
    form.Progress()->mnuReportShowChart->trigger();
    TfrmChart *chart = form.Progress()->ChartForm();
    QVERIFY(chart && chart->isVisible());
    if (kept) {
        QCOMPARE(chart->pos(), stored);
    } else {
        // Moved in by the least distance, not forgotten.
        const QRect frame = chart->frameGeometry();
        QCOMPARE(frame.topLeft(), TPlacement::WhollyOnNow(QRect(stored, frame.size())).topLeft());
        QVERIFY(frame.topLeft() != stored);
    }
    // Whatever it was stored as, where it opens is a place the one rule accepts.
    QCOMPARE(TPlacement::ReachableNow(chart->frameGeometry()), chart->frameGeometry().topLeft());
    form.hide();
}

QTEST_MAIN(ProgressWindowTest)
#include "WindowTest.moc"
