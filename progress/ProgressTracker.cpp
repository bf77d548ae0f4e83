#include "progress/ProgressTracker.h"

#include "progress/StrategyChart.h"

#include <QDir>

#include <algorithm>
#include <limits>
#include <utility>

TProgressTracker::TProgressTracker(const TStrategyChart &chart, QObject *parent)
    : QObject(parent)
    , m_chart(chart)
{
    m_dealt.start();
    // A fault that turns the history off while the drill goes on is told once.
    m_store.OnFault([this](const QString &message) {
        emit Message(message);
        emit HistoryOff();
    });
}

// The store, closing, saves whatever still waits.
TProgressTracker::~TProgressTracker() = default;

// ---------------------------------------------------------------------------------------
// History

void TProgressTracker::SetHistoryFile(const QString &fileName)
{
    m_historyFile = fileName;
    m_historyTried = false;
}

bool TProgressTracker::OpenHistory()
{
    m_historyTried = true;
    if (m_historyFile.isEmpty())
        return false;
    if (m_store.IsOpen())
        return true;
    const THistoryStore::TOpened opened = m_store.Open(m_historyFile);
    TMistakeDrill saved;
    if (opened == THistoryStore::TOpened::Ready)
        m_store.LoadDrill(saved, m_rulesKey);
    Opened(opened, saved);
    for (const TMark &mark : std::exchange(m_unsaved, {}))
        Save(mark);
    for (const THistoryCountAnswer &answer : std::exchange(m_unsavedCounts, {}))
        m_store.RecordCount(answer);
    return m_store.IsOpen();
}

void TProgressTracker::OpenHistoryLater()
{
    m_historyTried = true;
    if (m_historyFile.isEmpty() || m_store.IsOpen() || m_store.IsOpening())
        return;
    const qint64 asked = ++m_drillAsks;
    m_drillAsked = asked;
    m_sinceAsked = m_drill;
    m_store.OpenLater(
        m_historyFile,
        [this, asked](THistoryStore::TOpened opened, const TMistakeDrill &saved) {
            if (opened != THistoryStore::TOpened::Ready) {
                m_drillAsked = 0;
                Opened(opened, saved);
            } else {
                DrillLoaded(asked, saved);
            }
        },
        m_rulesKey);
    // Saved after the drill is read from the file: the drill has them already.
    for (const TMark &mark : std::exchange(m_unsaved, {}))
        Save(mark);
    for (const THistoryCountAnswer &answer : std::exchange(m_unsavedCounts, {}))
        m_store.RecordCount(answer);
}

void TProgressTracker::OpenWhenNeeded()
{
    m_openOnUse = true;
    if (!m_unsaved.isEmpty() || !m_unsavedCounts.isEmpty())
        OpenHistoryLater();
}

void TProgressTracker::HistoryWanted()
{
    if (WaitsForFirstUse())
        OpenHistoryLater();
}

void TProgressTracker::WaitForSavedDrill(std::chrono::milliseconds limit)
{
    HistoryWanted();
    if (m_drillAsked == 0)
        return;
    // The drill comes back through the event loop; it is taken here, in its turn with
    // whatever else the history has handed back before it.
    if (m_store.Flush(limit))
        m_store.Deliveries();
}

void TProgressTracker::DrillLoaded(qint64 asked, const TMistakeDrill &saved)
{
    // Only the last drill asked for is of the rules in force.
    if (asked != m_drillAsked)
        return;
    m_drillAsked = 0;
    m_drill = std::exchange(m_sinceAsked, {});
    m_drill.Follow(saved);
}

void TProgressTracker::SetRulesKey(const QString &key)
{
    if (key.isEmpty() || key == m_rulesKey)
        return;
    m_rulesKey = key;
    MakeAgain(m_given);
    if (HistoryKept()) {
        // Asked after every answer given so far is saved: they are in it. The drill of this run's
        // answers under these rules stands in until it comes.
        const qint64 asked = ++m_drillAsks;
        m_drillAsked = asked;
        m_sinceAsked.Clear();
        m_store.LoadDrillLater(key, [this, asked](bool kept, const TMistakeDrill &saved) {
            if (kept)
                DrillLoaded(asked, saved);
            else if (asked == m_drillAsked)
                m_drillAsked = 0;
        });
    }
    emit RulesChanged();
}

void TProgressTracker::MakeAgain(const QList<TGiven> &given)
{
    m_chart.Clear();
    m_drill.Clear();
    for (const TGiven &answer : given) {
        if (answer.rules != m_rulesKey)
            continue;
        m_drill.Answer(answer.cell, answer.right);
        if (answer.serial <= m_recorded)
            m_chart.Add(answer.cell, answer.right, answer.milliseconds);
    }
}

void TProgressTracker::Opened(THistoryStore::TOpened opened, const TMistakeDrill &saved)
{
    if (opened != THistoryStore::TOpened::Ready) {
        m_unsaved.clear();
        m_unsavedCounts.clear();
        emit Message(m_store.Message());
        return;
    }
    // The saved answers come before this run's.
    m_drill.Follow(saved);
}

bool TProgressTracker::HistoryOn()
{
    return m_store.IsOpen();
}

THistoryStore &TProgressTracker::History()
{
    return m_store;
}

void TProgressTracker::SaveWaiting()
{
    m_store.Flush();
}

bool TProgressTracker::HistoryKept() const
{
    return m_store.IsOpen() || m_store.IsOpening();
}

void TProgressTracker::ReportLater(std::function<void(bool kept, const TProgressReport &report)> done)
{
    HistoryWanted();
    if (!HistoryKept()) {
        done(false, TProgressReport());
        return;
    }
    m_store.ReportLater(std::move(done), m_rulesKey);
}

THistoryAnswer TProgressTracker::ToHistory(const TMark &mark)
{
    THistoryAnswer saved;
    saved.cards = mark.cards;
    saved.cell = mark.cell;
    saved.answer = mark.answer;
    saved.right = mark.right;
    saved.milliseconds = mark.milliseconds;
    saved.mode = mark.mode;
    saved.timed = mark.timed;
    saved.at = mark.at;
    saved.rules = mark.rules;
    saved.count = mark.count;
    return saved;
}

void TProgressTracker::Save(const TMark &mark)
{
    // Queued for the history's thread; when the history is off it has said so already.
    m_store.Record(ToHistory(mark));
}

void TProgressTracker::Reset()
{
    HistoryWanted();
    if (!HistoryKept()) {
        m_unsaved.clear();
        m_unsavedCounts.clear();
        ForgetAnswers();
        return;
    }
    // Done in turn on the history's thread: what was answered before goes with the rest, what
    // is answered meanwhile stays.
    m_resetting = true;
    m_sinceReset.clear();
    m_store.ResetLater([this](THistoryStore::TReset reset) { ResetDone(reset); });
}

void TProgressTracker::ResetDone(THistoryStore::TReset reset)
{
    m_resetting = false;
    const QList<TMark> since = std::exchange(m_sinceReset, {});
    if (reset == THistoryStore::TReset::Failed) {
        emit Message(QStringLiteral("The saved progress in %1 could not be reset. Nothing was forgotten.")
                         .arg(QDir::toNativeSeparators(m_store.FileName())));
        return;
    }
    // A drill asked of the file before the reset is of answers now forgotten.
    m_drillAsked = 0;
    m_sinceAsked.Clear();
    m_given.clear();
    for (const TMark &mark : since)
        m_given.append({mark.serial, mark.rules, mark.cell, mark.right, mark.milliseconds});
    MakeAgain(m_given);
    emit ProgressReset();
}

void TProgressTracker::ForgetAnswers()
{
    m_given.clear();
    m_drillAsked = 0;
    m_sinceAsked.Clear();
    m_chart.Clear();
    m_drill.Clear();
    emit ProgressReset();
}

// ---------------------------------------------------------------------------------------
// Answers

void TProgressTracker::Dealt()
{
    m_dealt.start();
}

TProgressTracker::TMark TProgressTracker::Mark(const TCardValues &cards, std::optional<TChartPlay> answer,
                                               bool right,
                                               const TDrillMode &mode, bool timed,
                                               std::optional<TShoeCount> count)
{
    TMark mark;
    mark.serial = ++m_marked;
    mark.cards = cards;
    mark.cell = TChartCells::CellOf(cards.first, cards.second, cards.upcard);
    mark.answer = answer ? int(*answer) : -1;
    mark.right = answer && right;
    mark.milliseconds = int(std::min<qint64>(m_dealt.elapsed(), std::numeric_limits<int>::max()));
    mark.mode = mode.HistoryName();
    mark.timed = timed;
    mark.mistakesDrill = mode.Mistakes();
    mark.at = QDateTime::currentDateTime();
    mark.rules = m_rulesKey;
    mark.count = count;
    m_given.append({mark.serial, mark.rules, mark.cell, mark.right, mark.milliseconds});
    // The drill learns of the answer at once, so the hand dealt next already leaves out a cell
    // this answer retires; the history file as soon as it is graded, so that a program killed
    // while the wrong answer's message is open still has it. The history's thread writes it.
    m_drill.Answer(mark.cell, mark.right);
    if (m_drillAsked != 0)
        m_sinceAsked.Answer(mark.cell, mark.right);
    HistoryWanted();
    if (HistoryKept())
        Save(mark);
    else if (!m_historyTried && !m_historyFile.isEmpty())
        m_unsaved.append(mark);
    if (m_resetting)
        m_sinceReset.append(mark);
    return mark;
}

void TProgressTracker::Record(const TMark &mark)
{
    m_recorded = mark.serial;
    if (mark.rules == m_rulesKey)
        m_chart.Add(mark.cell, mark.right, mark.milliseconds);
    if (HistoryKept())
        emit AnswerRecorded();
    if (mark.mistakesDrill && m_drill.IsEmpty())
        emit MistakesRetired();
}

// ---------------------------------------------------------------------------------------
// The counting drills' answers

void TProgressTracker::SaveCount(THistoryCountAnswer answer)
{
    answer.at = QDateTime::currentDateTime();
    answer.rules = m_rulesKey;
    HistoryWanted();
    if (HistoryKept()) {
        m_store.RecordCount(answer);
        emit AnswerRecorded();
    } else if (!m_historyTried && !m_historyFile.isEmpty()) {
        m_unsavedCounts.append(answer);
    }
}

void TProgressTracker::RecordCountCheck(TCountKind kind, int expected, std::optional<int> given, int milliseconds,
                                        const TShoeCount &count)
{
    THistoryCountAnswer answer;
    answer.kind = kind == TCountKind::TrueCount ? TCountKind::TrueCount : TCountKind::RunningCount;
    answer.expected = expected;
    answer.given = given;
    answer.right = given && *given == expected;
    answer.milliseconds = milliseconds;
    answer.count = count;
    SaveCount(answer);
}

void TProgressTracker::RecordInsurance(bool take, std::optional<bool> took, int milliseconds, const TShoeCount &count)
{
    THistoryCountAnswer answer;
    answer.kind = TCountKind::Insurance;
    answer.expected = take ? 1 : 0;
    answer.given = took ? std::optional<int>(*took ? 1 : 0) : std::nullopt;
    answer.right = took && *took == take;
    answer.milliseconds = milliseconds;
    answer.count = count;
    SaveCount(answer);
}

void TProgressTracker::RecordIndexPlay(const TCardValues &cards, TChartPlay expected, std::optional<TChartPlay> given,
                                       bool right, int milliseconds, const TShoeCount &count)
{
    THistoryCountAnswer answer;
    answer.kind = TCountKind::IndexPlay;
    answer.expected = int(expected);
    answer.given = given ? std::optional<int>(int(*given)) : std::nullopt;
    answer.right = given && right;
    answer.milliseconds = milliseconds;
    answer.count = count;
    answer.cell = TChartCells::CellOf(cards.first, cards.second, cards.upcard);
    SaveCount(answer);
}

void TProgressTracker::RecordCountDown(qint64 milliseconds, int expected, int given)
{
    THistoryCountAnswer answer;
    answer.kind = TCountKind::CountDown;
    answer.expected = expected;
    answer.given = given;
    answer.right = given == expected;
    answer.milliseconds = int(std::clamp<qint64>(milliseconds, 0, std::numeric_limits<int>::max()));
    SaveCount(answer);
}

std::optional<TCardValues> TProgressTracker::DrillHand(const TDrillMode &mode,
                                                       const std::function<int(int)> &draw) const
{
    if (!mode.Mistakes())
        return std::nullopt;
    const int total = m_drill.TotalWeight();
    if (total <= 0)
        return std::nullopt;
    const TChartCell cell = m_drill.Pick(draw(total));
    const int hands = int(TChartCells::Hands(cell.row).size());
    const int upcards = int(TChartCells::Upcards(cell.column).size());
    const int handDraw = hands > 1 ? draw(hands) : 0;
    const int upcardDraw = upcards > 1 ? draw(upcards) : 0;
    return TMistakeDrill::HandOf(cell, handDraw, upcardDraw);
}
