#include "ui/access/ScreenReader.h"

#include "card/Card.h"
#include "coach/Drill.h"
#include "ui/access/Announcer.h"
#include "ui/widgets/ModalGuard.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// The label's words without its colon, for the field it explains.
QString Words(const QLabel *label)
{
    QString text = label->text().trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

QString OnOff(const QString &name, bool on)
{
    return name + (on ? QStringLiteral(" on.") : QStringLiteral(" off."));
}

} // namespace

TScreenReader::TScreenReader(const TScreenReaderWidgets &widgets, QObject *owner)
    : QObject(owner)
    , m_widgets(widgets)
    , m_announcer(new TAnnouncer(widgets.client))
    , m_refusals{TRefusal{widgets.split, new QShortcut(QKeySequence(Qt::ALT | Qt::Key_P), widgets.window)},
                 TRefusal{widgets.doubleDown, new QShortcut(QKeySequence(Qt::ALT | Qt::Key_D), widgets.window)}}
{
    setObjectName(QStringLiteral("ScreenReader"));

    widgets.first->SetPlace(QStringLiteral("Your first card"));
    widgets.second->SetPlace(QStringLiteral("Your second card"));
    widgets.upcard->SetPlace(QStringLiteral("Dealer's upcard"));

    // Each score field is named by its label, and the label carries the value too: a screen
    // reader names a field by the label that points at it, so the value is heard right
    // after the words, not before them as the field's selected text would put it.
    for (const auto &[label, field] : Scores()) {
        field->setAccessibleName(Words(label));
        connect(field, &QLineEdit::textChanged, this, &TScreenReader::NameScores);
    }
    NameScores();

    // Alt+P on a hand that is no pair, Alt+D on a hand the rules allow no double: the
    // disabled button takes no access key, so its refusal stands in while it is disabled (two
    // live shortcuts for one key would both be dead).
    for (const TRefusal &refusal : m_refusals) {
        refusal.shortcut->setContext(Qt::WindowShortcut);
        refusal.shortcut->setEnabled(!refusal.button->isEnabled());
        const QString said = refusal.button == widgets.split ? SplitRefused() : DoubleRefused();
        connect(refusal.shortcut, &QShortcut::activated, this, [this, said] { m_announcer->Say(said); });
        refusal.button->installEventFilter(this);
    }

    // The count: spoken when it is reset, and the count box's description, so that Tab
    // reaches it.
    const auto describeCount = [this] {
        m_widgets.showCount->setAccessibleDescription(m_widgets.showCount->isChecked() ? m_widgets.count->text()
                                                                                       : QString());
    };
    connect(widgets.showCount, &QCheckBox::toggled, this, describeCount);
    connect(widgets.resetCount, &QAction::triggered, this, [this, describeCount] {
        describeCount();
        m_announcer->Say(m_widgets.count->text() + QLatin1Char('.'));
    });
}

std::array<std::pair<QLabel *, QLineEdit *>, 3> TScreenReader::Scores() const
{
    return {std::pair{m_widgets.totalLabel, m_widgets.totalField},
            std::pair{m_widgets.correctLabel, m_widgets.correctField},
            std::pair{m_widgets.accuracyLabel, m_widgets.accuracyField}};
}

TScreenReader::~TScreenReader() = default;

QString TScreenReader::SplitRefused()
{
    return TDrill::Refused(cpSplit);
}

QString TScreenReader::DoubleRefused()
{
    return TDrill::Refused(cpDouble);
}

QString TScreenReader::HandText() const
{
    return QStringLiteral("Your cards: %1, %2. Dealer shows %3.")
        .arg(m_widgets.first->CardName(), m_widgets.second->CardName(), m_widgets.upcard->CardName());
}

void TScreenReader::SetSurrender(QPushButton *surrender)
{
    m_widgets.surrender = surrender;
    surrender->setAccessibleDescription(HandText());
}

void TScreenReader::HandDealt(qsizetype said)
{
    ++m_deals;
    const QString hand = HandText();
    for (QPushButton *button : {m_widgets.hit, m_widgets.stand, m_widgets.doubleDown, m_widgets.split})
        button->setAccessibleDescription(hand);
    if (m_widgets.surrender)
        m_widgets.surrender->setAccessibleDescription(hand);
    if (m_widgets.showCount->isChecked())
        m_widgets.showCount->setAccessibleDescription(m_widgets.count->text());
    m_handPending = true;
    // The hand is heard where it was dealt among what else is said: the round before it first.
    m_handAt = said < 0 ? m_said.size() : std::min(said, m_said.size());
    Schedule();
}

void TScreenReader::Flash(const QString &text)
{
    m_flash = text;
    Schedule();
}

void TScreenReader::Say(const QString &text)
{
    if (text.isEmpty())
        return;
    m_said << text;
    Schedule();
}

void TScreenReader::Schedule()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this] {
        if (m_scheduled)
            Flush();
    });
}

void TScreenReader::Flush()
{
    m_scheduled = false;
    QStringList parts;
    if (!m_flash.isEmpty())
        parts << m_flash;
    const qsizetype handAt = m_handPending ? m_handAt : m_said.size();
    parts << m_said.mid(0, handAt);
    // The first hand is heard with the focused button; from then on every deal follows an
    // answer or a time-out, which moves the count.
    if (m_handPending && m_deals > 1 && m_widgets.showCount->isChecked())
        parts << m_widgets.count->text() + QLatin1Char('.');
    if (m_handPending)
        parts << HandText();
    parts << m_said.mid(handAt);
    m_said.clear();
    m_flash.clear();
    m_handPending = false;
    m_announcer->Say(parts.join(QLatin1Char(' ')));
}

void TScreenReader::NameScores()
{
    for (const auto &[label, field] : Scores()) {
        // Before the first answer the counting fields are empty: no hands, none right.
        QString value = field->text();
        if (value.isEmpty() && field != m_widgets.accuracyField)
            value = QStringLiteral("0");
        label->setAccessibleName(value.isEmpty() ? label->text() : label->text() + QLatin1Char(' ') + value);
    }
}

void TScreenReader::DrillSwitched(const TDrillMode &before, const TDrillMode &after)
{
    // One entry switches at a time: it switched its own drill on (sending others away), or its
    // own drill off. Lessons are named as their entries, the others in the sentence case of
    // theirs.
    const auto lessonName = [](int lesson) { return QStringLiteral("Lesson %1").arg(lesson); };
    if (after.Mistakes() && !before.Mistakes())
        Switched(QStringLiteral("Drill my mistakes"), true);
    else if (after.Lesson() != 0 && after.Lesson() != before.Lesson())
        Switched(lessonName(after.Lesson()), true);
    else if (after.SoftHandsOnly() && !before.SoftHandsOnly())
        Switched(QStringLiteral("Soft hands only"), true);
    else if (after.PairsOnly() && !before.PairsOnly())
        Switched(QStringLiteral("Pairs only"), true);
    else if (before.Mistakes() && !after.Mistakes())
        Switched(QStringLiteral("Drill my mistakes"), false);
    else if (before.Lesson() != 0 && after.Lesson() == 0)
        Switched(lessonName(before.Lesson()), false);
    else if (before.SoftHandsOnly() && !after.SoftHandsOnly())
        Switched(QStringLiteral("Soft hands only"), false);
    else if (before.PairsOnly() && !after.PairsOnly())
        Switched(QStringLiteral("Pairs only"), false);
}

void TScreenReader::Switched(const QString &name, bool on)
{
    // A lesson switched on opens its introduction right after the menu entry; the switch is
    // said once that window has closed, or the window's own reading would cut it off.
    m_switches << OnOff(name, on);
    SayWhenNoWindowIsOpen();
}

void TScreenReader::SayWhenNoWindowIsOpen()
{
    if (m_switches.isEmpty())
        return;
    if (TModalGuard::Busy()) {
        QTimer::singleShot(50, this, [this] { SayWhenNoWindowIsOpen(); });
        return;
    }
    m_announcer->Say(m_switches.join(QLatin1Char(' ')));
    m_switches.clear();
}

bool TScreenReader::eventFilter(QObject *watched, QEvent *event)
{
    // The event's type first: the button's destruction also passes here, when the window
    // that owns it is half gone.
    if (event->type() == QEvent::EnabledChange)
        for (const TRefusal &refusal : m_refusals)
            if (watched == refusal.button)
                refusal.shortcut->setEnabled(!refusal.button->isEnabled());
    return QObject::eventFilter(watched, event);
}
