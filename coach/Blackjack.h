#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class TCoachPresenter;
class TReportCollation;

// The play the advisor names, one byte. The codes are those of the answer buttons.
enum TPlay : std::uint8_t { plHit = 0, plStand = 1, plDouble = 2, plSplit = 3 };

// The strategy coach: knows basic strategy, labels hands, recognises naturals, keeps the
// Hi-Lo running count and the score, logs wrong answers and builds the mistake report.
// Card values are raw: 1 Ace, 2..10, 11 Jack, 12 Queen, 13 King.
//
// The coach is owned by the main window (QObject parent) and its mistake log goes with it.
class TBlackjack : public QObject
{
    Q_OBJECT

public:
    explicit TBlackjack(QObject *owner = nullptr);
    ~TBlackjack() override;

    // Fields, in their declaration order. The public ones are the coach's read-write
    // properties: reading and writing them has no side effect.
    QString gStr;          // current advice, or the feedback for the last answer
private:
    QStringList Mistakes;  // one advice sentence per wrong answer
public:
    std::int32_t gCorrect = 0;
    std::int32_t gIncorrect = 0;
    std::int32_t gCount = 0;
    std::array<QString, 12> Hints;  // the play letter against upcards 2..11 (11 is the Ace); 0 and 1 unused

    TPlay BasicStrategy(std::uint8_t first, std::uint8_t second, std::uint8_t upcard);
    static QString HandLabel(std::uint8_t first, std::uint8_t second);
    static bool IsBlackjack(std::uint8_t first, std::uint8_t second);
    void CountCard(std::uint8_t value);
    void ScoreAnswer(std::uint8_t first, std::uint8_t second, std::uint8_t upcard, bool correct);
    void ShowReport();
    void ResetReport();

    // Where messages and reports are shown; nothing is shown while none is attached.
    void SetPresenter(TCoachPresenter *presenter) { m_presenter = presenter; }

    // Read-only view of the log, for the program's own checks and tests.
    const QStringList &MistakeLog() const { return Mistakes; }

    // The report of a log: sorts the log in place, gives one line per distinct entry (with
    // "(Repeated nX) " in front when it occurs n >= 2 times) and returns the lines sorted.
    static QStringList BuildReportLines(QStringList &log, const TReportCollation &order);

private:
    TCoachPresenter *m_presenter = nullptr;
};

// Spells the card numbers of a wrong-answer lead-in as card names (1 -> A or Ace, 11 -> J ...).
QString SpellCardNames(const QString &text);
