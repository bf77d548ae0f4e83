/*
 * Deals rounds from a shoe and shows them on a table widget one card at a time. Answer() draws the
 * rest of a round from the shoe in one go and keeps it as m_steps; m_shown then walks through
 * them, by timer tick or all at once. The shoe therefore runs ahead of the table, and m_cardsShown
 * and m_runningShown count only what the player has been shown. After the last step, RoundShown()
 * either asks the count questions or goes straight to EndRound(), which lets the shoe reshuffle
 * and signals RoundOver(). m_roundOpen and m_asking hold back a new deal until the old round is
 * settled.
 */
#include "ui/ShoeTable.h"

#include "coach/Shoe.h"
#include "ui/widgets/DiscardTray.h"
#include "ui/widgets/ShoeRandom.h"
#include "ui/widgets/Timer.h"

#include <QEvent>
#include <climits>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {
// The gap between the parts in pixels, and the inset from the table's edge while no room is set.
constexpr int Margin = 8;
constexpr int RoundWidth = 300;
constexpr int PromptWidth = 80;
} // namespace

// The tray, labels and prompt are children of the table, which owns them; the timer belongs to
// this object.
TShoeTable::TShoeTable(QWidget *table, TRandomSource &random)
    : QObject(table)
    , m_table(table)
    , m_random(std::make_unique<TShoeRandom>(random))
    , m_tray(new TDiscardTray(table))
    , m_round(new QLabel(table))
    , m_promptLabel(new QLabel(table))
    , m_prompt(new QLineEdit(table))
    , m_pace(new TTimer(this, TShoeOptions::DefaultRoundPace))
{
    setObjectName(QStringLiteral("ShoeTable"));
    m_tray->setObjectName(QStringLiteral("trayDiscards"));
    m_round->setObjectName(QStringLiteral("lblShoeRound"));
    m_round->setAccessibleDescription(QStringLiteral("Round played out"));
    m_round->setWordWrap(true);
    m_round->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Light on a dark film, readable over the table's printing.
    m_round->setStyleSheet(
        QStringLiteral("color: white; background-color: rgba(0, 40, 0, 150); border-radius: 4px; padding: 3px;"));
    m_promptLabel->setObjectName(QStringLiteral("lblShoePrompt"));
    m_promptLabel->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    m_promptLabel->setBuddy(m_prompt);
    m_prompt->setObjectName(QStringLiteral("edtShoePrompt"));
    m_prompt->setMaxLength(6);
    // Hidden explicitly, because child widgets made before their parent is shown would otherwise
    // appear with it.
    for (QWidget *widget : {static_cast<QWidget *>(m_tray), static_cast<QWidget *>(m_round),
                            static_cast<QWidget *>(m_promptLabel), static_cast<QWidget *>(m_prompt)})
        widget->hide();
    connect(m_prompt, &QLineEdit::returnPressed, this, [this] { AnswerQuestion(m_prompt->text()); });
    connect(m_pace, &TTimer::Timer, this, &TShoeTable::ShowNextStep);
    // Qt gives a widget its new geometry before it sends the resize event, so Place() can already
    // read the new size in the filter.
    m_table->installEventFilter(this);
}

bool TShoeTable::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_table && event->type() == QEvent::Resize)
        Place();
    return QObject::eventFilter(watched, event);
}

// Defaulted here, where TShoe and TShoeRandom are complete; the header only declares them, and
// their unique_ptr members need the full types to delete them.
TShoeTable::~TShoeTable() = default;

void TShoeTable::SetShoe(int decks, const TShoeOptions &options)
{
    m_options = options;
    m_check.SetEvery(options.countCheckEvery);
    // Pace 0 never reaches the timer; Answer() tests the option itself and shows the round at
    // once.
    if (options.roundPace > 0)
        m_pace->SetInterval(options.roundPace);
    // Fewer than one deck is compared as one: SetShoe(0, ...) keeps a shoe whose Decks() is 1 and
    // changes only its penetration.
    if (!m_shoe || m_shoe->Decks() != std::max(1, decks)) {
        // A new shoe: whatever was in play of the old one is put away with it.
        m_pace->SetEnabled(false);
        m_steps.clear();
        m_shown = 0;
        m_dealt.reset();
        m_roundOpen = false;
        m_asking = akNone;
        m_roundLines.clear();
        m_lastRound.clear();
        m_shoe = std::make_unique<TShoe>(decks, options.penetration, *m_random);
        m_check = TCountCheck(options.countCheckEvery);
        m_cardsShown = 0;
        m_runningShown = 0;
    } else {
        m_shoe->SetPenetration(options.penetration);
    }
    Place();
    m_tray->show();
    ShowRound();
    m_round->setVisible(!m_roundLines.isEmpty());
    UpdateTray();
}

// A round in progress is dropped without RoundOver(). With m_shoe gone, Deal() and Answer() return
// nothing until SetShoe() makes another.
void TShoeTable::Stop()
{
    m_pace->SetEnabled(false);
    m_shoe.reset();
    m_steps.clear();
    m_shown = 0;
    m_dealt.reset();
    m_roundOpen = false;
    m_asking = akNone;
    m_roundLines.clear();
    m_lastRound.clear();
    m_note.clear();
    m_cardsShown = 0;
    m_runningShown = 0;
    for (QWidget *widget : {static_cast<QWidget *>(m_tray), static_cast<QWidget *>(m_round),
                            static_cast<QWidget *>(m_promptLabel), static_cast<QWidget *>(m_prompt)})
        widget->hide();
}

std::optional<TShoeTable::TDealt> TShoeTable::Deal()
{
    if (!m_shoe)
        return std::nullopt;
    if (Showing())
        ShowRest();
    // Tested after ShowRest(), because showing the last card may have just brought up a count
    // question. The old round is then still open and no card may be drawn.
    if (m_asking != akNone)
        return std::nullopt;
    if (m_roundOpen)
        EndRound();   // a hand dealt and never answered: its cards go to the tray
    TDealt dealt;
    dealt.first = m_shoe->Draw();
    dealt.upcard = m_shoe->Draw();
    dealt.second = m_shoe->Draw();
    m_roundOpen = true;
    m_dealt = dealt;
    // Taken after the three draws, so it includes the hand's own cards, and before Answer() draws
    // the rest of the round, which must not affect the grading.
    m_countAtDeal = TCountAt::Of(*m_shoe);
    m_cardsShown += 3;
    // A 5 and a 6 against a King add +1 +1 -1, so the running count shown goes up by 1.
    m_runningShown += dealt.first.HiLo() + dealt.second.HiLo() + dealt.upcard.HiLo();
    m_steps.clear();
    m_shown = 0;
    // The next hand is dealt as soon as the round before has shown its last card (at pace 0,
    // at once after the answer): that round stays in view above the hand until it is
    // answered, or its last cards would never be seen on the table.
    m_note.clear();
    m_lastRound = m_roundLines;
    m_roundLines = {QStringLiteral("You: the %1 and the %2. Dealer shows the %3.")
                        .arg(dealt.first.Name(), dealt.second.Name(), dealt.upcard.Name())};
    ShowRound();
    m_round->show();
    UpdateTray();
    return dealt;
}

// Leaves m_dealt alone, so the hand still waits for Answer() afterwards.
TCountCheck::TInsurance TShoeTable::AnswerInsurance(const TIndexAnalysis &indices, bool took)
{
    TCountCheck::TInsurance graded = TCountCheck::GradeInsurance(indices, m_countAtDeal, took);
    Q_EMIT Speak(graded.explanation);
    return graded;
}

std::optional<TPlayBook::TDecision> TShoeTable::Answer(const TPlayBook &book, TChartPlay answer)
{
    if (!m_shoe || !m_dealt)
        return std::nullopt;
    // Copied and cleared first, so a second answer to the same hand finds nothing to grade and
    // cannot play the round out twice.
    const TDealt dealt = *m_dealt;
    m_dealt.reset();
    m_lastRound.clear();
    TPlayBook::TDecision decision =
        book.Decide(dealt.first.value, dealt.second.value, dealt.upcard.value, m_countAtDeal);
    const TShoeRound::TResult result =
        TShoeRound::PlayOut(*m_shoe, book, dealt.first.value, dealt.second.value, dealt.upcard.value, answer);
    m_steps = result.steps;
    m_shown = 0;
    m_severalHands = result.hands.size() > 1;
    if (m_steps.isEmpty() || m_options.roundPace <= 0) {
        ShowRest();
    } else {
        // Switched off before on, so that enabling is a real change even if the timer was left
        // running.
        m_pace->SetEnabled(false);
        m_pace->SetEnabled(true);
    }
    return decision;
}

QString TShoeTable::ShuffledText()
{
    return QStringLiteral("The shoe is shuffled.");
}

// Hands are numbered from 0 in the steps and from 1 in the text: splitting hand 0 into new hand 1
// reads "Hand 1 is split: ... starts hand 2."
QString TShoeTable::StepText(const TShoeRound::TStep &step, bool severalHands)
{
    const QString card = step.card.Name();
    switch (step.kind) {
    case TShoeRound::skPlayerCard:
        return severalHands ? QStringLiteral("Hand %1 draws the %2.").arg(step.hand + 1).arg(card)
                            : QStringLiteral("You draw the %1.").arg(card);
    case TShoeRound::skSplit:
        return QStringLiteral("Hand %1 is split: the %2 starts hand %3.")
            .arg(step.hand + 1)
            .arg(card)
            .arg(step.newHand + 1);
    case TShoeRound::skHoleCard:
        return QStringLiteral("Dealer turns the %1.").arg(card);
    case TShoeRound::skDealerCard:
        return QStringLiteral("Dealer draws the %1.").arg(card);
    }
    return card;
}

void TShoeTable::ShowNextStep()
{
    if (!Showing()) {
        m_pace->SetEnabled(false);
        return;
    }
    // m_shown moves on before anything is announced, so Showing() below already tells whether this
    // was the last step.
    const TShoeRound::TStep &step = m_steps[m_shown++];
    // A split moves a card already seen to a hand of its own: nothing new leaves the shoe.
    if (step.kind != TShoeRound::skSplit) {
        ++m_cardsShown;
        m_runningShown += step.card.HiLo();
    }
    const QString text = StepText(step, m_severalHands);
    m_roundLines << text;
    ShowRound();
    Q_EMIT Speak(text);
    UpdateTray();
    if (!Showing()) {
        m_pace->SetEnabled(false);
        RoundShown();
    }
}

// Also finishes a round that has no steps at all. Otherwise the last ShowNextStep() calls
// RoundShown() itself, so it is not called again after the loop.
void TShoeTable::ShowRest()
{
    m_pace->SetEnabled(false);
    if (!Showing()) {
        if (m_roundOpen && m_asking == akNone)
            RoundShown();
        return;
    }
    while (Showing())
        ShowNextStep();
}

void TShoeTable::RoundShown()
{
    // The check looks at the shoe before EndRound() can reshuffle it, while the cards being asked
    // about are still out.
    if (m_shoe && m_check.RoundOver(*m_shoe))
        Ask(akRunning);
    else
        EndRound();
}

QString TShoeTable::Question() const
{
    switch (m_asking) {
    case akRunning: return TCountCheck::RunningQuestion();
    case akTrue: return TCountCheck::TrueQuestion();
    case akNone: break;
    }
    return {};
}

void TShoeTable::Ask(TAsking asking)
{
    // Set first, because Question() picks its text by it.
    m_asking = asking;
    const QString question = Question();
    m_promptLabel->setText(question);
    m_promptLabel->adjustSize();
    m_prompt->setAccessibleName(question);
    m_prompt->clear();
    // Laid out again because the field's position depends on the width of the new question.
    Place();
    m_promptLabel->show();
    m_prompt->show();
    m_prompt->setFocus();
    m_askedAt.start();
    Q_EMIT Speak(question);
}

void TShoeTable::AnswerQuestion(const QString &text)
{
    if (m_asking == akNone)
        return;
    const std::optional<int> given = TCountCheck::Parse(text);
    // Text that is no number leaves the question open and its clock running, so the time reported
    // covers the retries too.
    if (!given) {
        Q_EMIT Speak(QStringLiteral("Type the count as a whole number, such as +3, 0 or -2, then press Enter."));
        m_prompt->selectAll();
        return;
    }
    const bool running = m_asking == akRunning;
    const TCountCheck::TGrade grade = running ? TCountCheck::GradeRunning(m_check.Asked(), *given)
                                              : TCountCheck::GradeTrue(m_check.Asked(), *given);
    m_roundLines << grade.explanation;
    ShowRound();
    // Sent before Ask(akTrue) restarts the clock. The 64-bit time is capped at INT_MAX so that it
    // fits the signal's int.
    Q_EMIT CountChecked(running, grade, int(std::min<qint64>(m_askedAt.elapsed(), INT_MAX)));
    Q_EMIT Speak(grade.explanation);
    if (running) {
        Ask(akTrue);
        return;
    }
    m_asking = akNone;
    m_promptLabel->hide();
    m_prompt->hide();
    EndRound();
}

void TShoeTable::EndRound()
{
    m_roundOpen = false;
    // True means the cards were shuffled back, so the shown counts start again from 0. The tray is
    // updated before RoundOver(), so the shuffle is spoken before a listener deals the next hand.
    if (m_shoe && m_shoe->EndRound()) {
        m_cardsShown = 0;
        m_runningShown = 0;
    }
    UpdateTray();
    Q_EMIT RoundOver();
}

void TShoeTable::ShowRound()
{
    // As tall as its lines, within its room; where the round does not fit, its first lines
    // give way to the newest.
    QStringList lines = Lines();
    // Read in full, whatever is seen of it.
    m_round->setAccessibleName(RoundText());
    const int width = m_roundRoom.width();
    const auto fits = [this, width](const QStringList &shown) {
        m_round->setText(shown.join(QLatin1Char('\n')));
        return m_round->heightForWidth(width) <= m_roundRoom.height();
    };
    // fits() also puts the lines in the label, so it has to run first in the test: after a removal
    // it must set the shortened text even when one line is left. That last line stays even if it
    // is too tall, and the height is capped below.
    while (!fits(lines) && lines.size() > 1)
        lines.removeFirst();
    m_round->setGeometry(m_roundRoom.x(), m_roundRoom.y(), width,
                         std::min(m_roundRoom.height(), m_round->heightForWidth(width)));
}

QStringList TShoeTable::Lines() const
{
    return (m_note.isEmpty() ? QStringList() : QStringList{m_note}) + m_lastRound + m_roundLines;
}

QString TShoeTable::RoundText() const
{
    return Lines().join(QLatin1Char('\n'));
}

void TShoeTable::ShowNote(const QString &note)
{
    m_note = note;
    ShowRound();
    m_round->setVisible(!Lines().isEmpty());
}

void TShoeTable::UpdateTray()
{
    if (!m_shoe)
        return;
    // Read before SetTray() overwrites it, to tell whether the tray grew or was emptied.
    const int before = m_tray->HalfDecks();
    const int halves = TShoe::HalfDecks(m_cardsShown);
    m_tray->SetTray(halves, m_shoe->Decks(), TShoe::TrayText(m_cardsShown));
    // Heard as it is seen: each half deck more in the tray, and the shuffle.
    if (halves > before)
        Q_EMIT Speak(QStringLiteral("Discard tray: %1.").arg(m_tray->Spoken()));
    else if (halves < before && m_cardsShown == 0)
        Q_EMIT Speak(ShuffledText());
    Q_EMIT CardsShownChanged();
}

void TShoeTable::SetRoom(const QRect &room)
{
    m_room = room;
    Place();
}

QRect TShoeTable::Room() const
{
    // Worked out on each call, so the default room follows the table's size.
    return m_room.isNull() ? m_table->rect().adjusted(Margin, Margin, -Margin, -Margin) : m_room;
}

QRect TShoeTable::PromptRow() const
{
    const QRect room = Room();
    const int height = m_prompt->sizeHint().height();
    // QRect::bottom() is the last row inside the rectangle, hence the + 1: in a room from 0 to 99,
    // a row 24 high starts at 76 and ends at 99.
    return QRect(room.left(), room.bottom() + 1 - height, room.width(), height);
}

void TShoeTable::Place()
{
    const QRect room = Room();
    const QSize tray = m_tray->sizeHint();
    m_tray->setGeometry(room.right() + 1 - tray.width(), room.top(), tray.width(), tray.height());
    const QRect prompt = PromptRow();
    // The round beside the tray, down to the prompt's row.
    const int roundWidth = std::min(RoundWidth, room.width() - tray.width() - Margin);
    // With a tray 60 wide, a room of 400 leaves 332, cut to 300; a room of 250 leaves 182. The
    // height never falls below the tray's, however short the room.
    m_roundRoom = QRect(room.left(), room.top(), std::max(1, roundWidth),
                        std::max(tray.height(), prompt.top() - Margin - room.top()));
    m_promptLabel->adjustSize();
    m_promptLabel->move(prompt.left(), prompt.top() + (prompt.height() - m_promptLabel->height()) / 2);
    // The field follows the question but is held inside the row: with the row from 8 to 307 and a
    // label 260 wide, it starts at 228 instead of 276.
    const int editLeft = std::min(prompt.left() + m_promptLabel->width() + Margin, prompt.right() + 1 - PromptWidth);
    m_prompt->setGeometry(editLeft, prompt.top(), std::min(PromptWidth, prompt.width()), prompt.height());
    // The round's room may have changed, so which lines fit is worked out again.
    ShowRound();
    Q_EMIT Placed();
}
