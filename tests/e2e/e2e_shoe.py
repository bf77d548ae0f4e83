#!/usr/bin/python3
"""End to end for Game > Deal from a Shoe, played only through the accessibility tree (as an
outside check would: accessible actions, names, states, and typed keys).

usage: /usr/bin/python3 e2e_shoe.py TABLEWIT

It reuses e2e_window.py's X server, program and tree helpers, and reads the index plays of
the default table from `TABLEWIT --indices --csv` (the classic chart plays them). Two runs of
the program, each with config.ini written before it starts (RoundPace=0, every card of the
played-out round at once):

1. IndexPlays=0, the count asked only at the shuffle. Game > Deal from a Shoe is ticked from
   the keyboard; hands are played right by the chart, each card that leaves the shoe read
   from the three cards' names and the round label (the hand, the hole card, every draw), to
   the shuffle and beyond. Between two shuffles no card (rank and suit) comes more often
   than the six decks hold it; the discard tray says the cards seen so far; "Running count?"
   is asked at the end of the round in which the cut card (75 %: 234 cards) came out, never
   before, and answered right, then "True count?", both computed here from the cards seen
   and graded right (no message box); after them the shoe is shuffled (the tray starts again).
2. IndexPlays=1, the count asked every 5 rounds too. Hands are played right by the chart and
   the index plays at the true count of the deal (worked out here: the running count per
   deck not yet seen, floored). The first count check is answered wrong on purpose and the
   message box explains it; the first Ace up is insured wrong on purpose and explained; the
   first hand whose cell has an index play past its index at this true count is answered by
   the chart's play, and the message box says "You've got ..." and "At true count T
   (running count R, ...", T and R as worked out here; it plays on until an index play
   answered as the index says has been graded right too.

In both, every Ace up must ask "Insurance?" with the answer buttons disabled until it is
answered (right, by the insurance index, unless on purpose). Debian's python3-pyatspi is
needed, so run it with /usr/bin/python3.
"""

import collections
import csv
import io
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import e2e_window as base  # noqa: E402  (re-runs this script inside its own D-Bus session)
import harness  # noqa: E402  (on the path e2e_window sets)
from e2e_window import CHART, VALUES, Failure, check, chart_row, column_of, wait_for  # noqa: E402

import pyatspi  # noqa: E402

DECKS = 6
SHOE = DECKS * 52
CUT = (SHOE * 75 + 50) // 100  # the cards dealt before the cut card comes out: 234
BUTTONS = {"H": "Hit", "S": "Stand", "D": "Double", "P": "Split"}
RUNNING, TRUE = "Running count?", "True count?"

CARD = r"(Ace|[2-9]|10|Jack|Queen|King) of (Clubs|Diamonds|Hearts|Spades)"
HAND_LINE = re.compile(rf"^You: the {CARD} and the {CARD}\. Dealer shows the {CARD}\.$")
STEP_LINE = re.compile(rf"^(?:Dealer turns|Dealer draws|You draw|Hand \d+ draws) the {CARD}\.$")
SPLIT_LINE = re.compile(rf"^Hand \d+ is split: the {CARD} starts hand \d+\.$")
GRADE_LINE = re.compile(r"^(Right: the (running|true) count is |The (running|true) count is )")
PLACED = {"Your first card": 0, "Your second card": 1, "Dealer's upcard": 2}
PLACED_CARD = re.compile(rf"^(Your first card|Your second card|Dealer's upcard): {CARD}$")


def hilo(value):
    return 1 if 2 <= value <= 6 else (0 if 7 <= value <= 9 else -1)


def true_count(running, unseen):
    """Per deck not yet seen, floored (toward minus infinity)."""
    return (52 * running) // unseen if unseen > 0 else 0


def signed(count):
    return f"+{count}" if count >= 0 else str(count)


def tray_text(cards):
    if cards <= 0:
        return "no cards played"
    halves = (cards + 13) // 26
    if halves == 0:
        return "less than half a deck played"
    if halves == 1:
        return "about half a deck played"
    whole = halves // 2
    if halves % 2:
        return f"about {whole} and a half decks played"
    return "about 1 deck played" if whole == 1 else f"about {whole} decks played"


def cell_of(first, second, upcard):
    """The hand and upcard as `--indices --csv` names them; None for a hand no row holds."""
    up = "A" if upcard == 1 else str(min(upcard, 10))
    if first == second:
        return ("A,A" if first == 1 else f"{min(first, 10)},{min(first, 10)}"), up
    if 1 in (first, second):
        other = min(second if first == 1 else first, 10)
        return (f"A,{other}" if other <= 9 else None), up
    return str(min(first, 10) + min(second, 10)), up


def read_indices(program):
    out = subprocess.run([program, "--indices", "--csv"], capture_output=True, text=True, timeout=harness.scaled(60),
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), check=True).stdout
    rows = list(csv.DictReader(io.StringIO(out)))
    check(rows and set(rows[0]) == {"hand", "upcard", "basic", "play", "when", "index"}, f"--indices --csv: {out[:200]!r}")
    insurance = [r for r in rows if r["hand"] == "insurance"]
    check(len(insurance) == 1 and insurance[0]["when"] == ">=", f"insurance rows {insurance}")
    cells = collections.defaultdict(list)
    for row in rows:
        if row["hand"] != "insurance":
            cells[(row["hand"], row["upcard"])].append(row)
    return int(insurance[0]["index"]), cells


def applies(row, count):
    index = int(row["index"])
    return count >= index if row["when"] == ">=" else count <= index


class ShoeRun(base.Drill):
    def __init__(self, session, program):
        super().__init__(session)
        self.insurance_index, self.cells = read_indices(program)
        self.seen = []  # (value, suit) of every card seen since the shuffle
        self.faces = collections.Counter()
        self.running = 0
        self.rounds = 0
        self.shuffles = 0
        self.insured = 0
        self.index_plays = False
        self.widgets = {}
        self.hand_line = None
        self.hand = None  # (first, second, upcard) values of the hand waiting

    # -- the tree, looked up once a run (the objects stay; their names change) --------------
    def widget(self, key, role, predicate):
        if key not in self.widgets:
            found = self.s.find(self.s.frame(), lambda a: role in (None, a.getRole()) and predicate(a), depth=10)
            check(found is not None, f"no {key} in the window")
            self.widgets[key] = found
        return self.widgets[key]

    def round_label(self):
        return self.widget("round label", pyatspi.ROLE_LABEL, lambda a: a.description == "Round played out")

    def tray(self):
        return self.widget("discard tray", None, lambda a: a.name == "Discard tray")

    def button(self, name):
        return self.widget(f"{name} button", pyatspi.ROLE_PUSH_BUTTON, lambda a: a.name == name)

    def card_objects(self):
        if "cards" not in self.widgets:
            found = self.s.find_all(self.s.frame(), lambda a: PLACED_CARD.match(a.name or "") is not None, depth=10)
            placed = {PLACED_CARD.match(a.name).group(1): a for a in found}
            check(sorted(placed) == sorted(PLACED), f"the cards on the table: {sorted(placed)}")
            self.widgets["cards"] = [placed[name] for name in sorted(PLACED, key=PLACED.get)]
        return self.widgets["cards"]

    def card_names(self):
        return [a.name.split(": ", 1)[1] for a in self.card_objects()]

    def prompt(self):
        """The count question's field while it asks; None while it does not."""
        if "prompt" not in self.widgets:
            found = self.s.find(self.s.frame(), lambda a: a.getRole() == pyatspi.ROLE_TEXT
                                and a.name in (RUNNING, TRUE), depth=10)
            if found is None:
                return None
            self.widgets["prompt"] = found
        prompt = self.widgets["prompt"]
        return prompt if self.s.showing(prompt) and prompt.name in (RUNNING, TRUE) else None

    def lines(self):
        return self.round_label().name.split("\n")

    def activate(self):
        """Makes the window the active one again, as a window manager would once a message box
        has closed (there is none here): the X focus is given to it, by way of the root window
        when it holds the focus already but the program has not taken it for active."""
        self.s.xdotool("windowfocus", "--sync", self.s.window_id)

        def active():
            if self.s.states(self.s.frame()).contains(pyatspi.STATE_ACTIVE):
                return True
            root = self.s.xdotool("search", "--maxdepth", "0", "--name", "").split()[0]
            self.s.xdotool("windowfocus", "--sync", root)
            self.s.xdotool("windowfocus", "--sync", self.s.window_id)
            time.sleep(0.2)
            return self.s.states(self.s.frame()).contains(pyatspi.STATE_ACTIVE)
        wait_for("the window to be active", active)

    def message(self):
        return self.s.dialog((pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG))

    def close_message(self, box):
        texts = self.s.text_of(box)
        ok = self.s.find(box, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "OK")
        check(ok is not None, f"the message box has no OK button: {texts}")
        ok.queryAction().doAction(0)
        wait_for("the message box to close", lambda: self.message() is None)
        return " ".join(t.strip() for t in texts if t and t.strip())

    def expect_message(self, what):
        box = wait_for(f"the message box ({what})", self.message)
        return self.close_message(box)

    def no_message(self, what):
        box = self.message()
        check(box is None, f"{what}: a message box opened: {self.s.text_of(box) if box else ''}")

    # -- the cards seen ------------------------------------------------------------------------
    def see(self, rank, suit, where):
        value = VALUES[rank]
        self.seen.append((value, suit))
        self.faces[(rank, suit)] += 1
        self.running += hilo(value)
        check(self.faces[(rank, suit)] <= DECKS,
              f"the {rank} of {suit} seen {self.faces[(rank, suit)]} times since the shuffle ({where})")
        check(len(self.seen) <= SHOE, f"{len(self.seen)} cards seen since the shuffle")

    def shuffled(self):
        self.seen.clear()
        self.faces.clear()
        self.running = 0
        self.shuffles += 1

    def take_hand(self, line):
        """The hand just dealt: read from its round line and checked against the cards' names."""
        found = HAND_LINE.match(line)
        check(found, f"no hand in the round's line {line!r}")
        names = [f"{found.group(i)} of {found.group(i + 1)}" for i in (1, 3, 5)]
        shown = self.card_names()
        check(shown == names, f"the cards on the table {shown}, the round says {names}")
        for i in (1, 3, 5):
            self.see(found.group(i), found.group(i + 1), line)
        self.hand_line = line
        self.hand = tuple(VALUES[found.group(i)] for i in (1, 3, 5))
        tray = self.tray()
        check(tray.description == tray_text(len(self.seen)),
              f"the tray says {tray.description!r} with {len(self.seen)} cards seen")

    def take_steps(self, lines):
        """The cards of the round played out, from its lines; returns how many."""
        drawn = 0
        for line in lines:
            found = STEP_LINE.match(line)
            if found:
                self.see(found.group(1), found.group(2), line)
                drawn += 1
            else:
                check(SPLIT_LINE.match(line) or GRADE_LINE.match(line), f"a line of the round reads {line!r}")
        return drawn

    def deal_count(self):
        return self.running, true_count(self.running, SHOE - len(self.seen))

    # -- a round ---------------------------------------------------------------------------------
    def first_hand(self):
        line = wait_for("the first hand from the shoe", lambda: next(
            (l for l in self.lines() if HAND_LINE.match(l)), None), timeout=30)
        check(self.lines() == [line], f"the first round reads {self.lines()}")
        wait_for("the cards of the first hand", lambda: HAND_LINE.match(line) and self.card_names() == [
            f"{m.group(i)} of {m.group(i + 1)}" for m in [HAND_LINE.match(line)] for i in (1, 3, 5)])
        self.take_hand(line)

    def answer_insurance(self, wrong):
        label = self.widget("insurance question", pyatspi.ROLE_LABEL, lambda a: a.name == "Insurance?")
        wait_for("\"Insurance?\" with an Ace up", lambda: self.s.showing(label))
        for name in BUTTONS.values():
            check(not self.s.enabled(self.button(name)), f"{name} is enabled while insurance is asked")
        running, count = self.deal_count()
        take = count >= self.insurance_index
        if wrong:
            take = not take
        self.s.press_accessible(self.button("Yes" if take else "No"))
        if wrong:
            text = self.expect_message("insurance answered wrong")
            check(text.startswith(f"At true count {signed(count)} (running count {signed(running)},")
                  and "insurance" in text, f"the insurance message reads {text!r}")
            self.ok(f"insurance {'taken' if take else 'declined'} wrongly at true count {signed(count)}: "
                    f"explained ({text[:60]}...)")
        wait_for("the answers after insurance", lambda: self.s.enabled(self.button("Hit")) and not self.s.showing(label))
        self.no_message(f"insurance {'taken' if take else 'declined'} right at true count {signed(count)}")
        self.insured += 1

    def expected_play(self):
        """The right play and, with the index plays, the index row that makes it (or None)."""
        first, second, upcard = self.hand
        chart = CHART[chart_row(first, second)][column_of(upcard) - 1]
        if not self.index_plays:
            return chart, None
        _, count = self.deal_count()
        rows = self.cells.get(cell_of(first, second, upcard), [])
        passed = [r for r in rows if applies(r, count)]
        if not passed:
            return chart, None
        check(len(passed) == 1, f"index rows {passed} for {self.hand}")
        # The classic chart is played with the default table's index plays; where its play is
        # not the table's basic one (2,2 v 2, 9,9 v 7, ...), the index play there is the chart's.
        if passed[0]["basic"] != chart:
            check(passed[0]["play"] == chart, f"index row {passed[0]} for {self.hand}, the chart's play {chart}")
            return chart, None
        return passed[0]["play"], passed[0]

    def settle(self):
        """After an answer (the round played out at once): 'hand' once the next hand is dealt,
        'question' while a count question waits, 'message' while a message box is open."""
        def probe():
            lines = self.lines()
            if lines[0] != self.hand_line:
                return None
            if len(lines) > 1 and HAND_LINE.match(lines[-1]):
                return "hand", lines
            # A message box opens after the question is asked (the grade is given from the event
            # loop), and before the next hand is dealt.
            if self.message() is not None:
                return "message", lines
            if self.prompt() is not None and self.message() is None:
                return "question", lines
            return None
        return wait_for("the round played out", probe)

    def answer_count(self, question, expected, wrong):
        prompt = wait_for(f"\"{question}\"", lambda: self.prompt() if self.prompt() and self.prompt().name == question
                          else None)
        box = self.message()
        check(box is None, f"a message box is open at \"{question}\": {self.s.text_of(box) if box else ''}")
        self.activate()
        try:
            wait_for(f"\"{question}\" to take the keyboard", lambda: self.s.states(prompt).contains(pyatspi.STATE_FOCUSED))
        except Failure:
            focused = self.s.find(self.s.frame(), lambda a: self.s.states(a).contains(pyatspi.STATE_FOCUSED), depth=10)
            raise Failure(f"\"{question}\" does not take the keyboard; it is on {focused and focused.getRoleName()} "
                          f"{focused and focused.name!r}; the round reads {self.lines()}") from None
        given = expected + 2 if wrong else expected
        keys = [{"+": "plus", "-": "minus"}.get(c, c) for c in signed(given)]
        self.s.xdotool("key", "--clearmodifiers", *keys, "Return")
        kind = "running" if question == RUNNING else "true"
        if wrong:
            text = self.expect_message(f"a wrong {kind} count")
            check(f"The {kind} count is {signed(expected)}, not {signed(given)}" in text,
                  f"the wrong {kind} count's message reads {text!r}")
            self.ok(f"{question} answered {signed(given)}, wrong: explained ({text[:70]}...)")
        else:
            wait_for(f"the {kind} count graded", lambda: any(
                l.startswith(f"Right: the {kind} count is {signed(expected)}") for l in self.lines()))
            self.no_message(f"{question} answered right ({signed(given)})")

    def play_round(self, play, wrong_count=False, wrong=False):
        """Answers the hand waiting with `play` (`wrong`: a message box is to come); reads the
        round played out, answers a count question that comes (right, or the running count
        wrong with wrong_count), and takes the next hand. Returns the message box's text when
        the answer opened one."""
        self.s.press_accessible(self.button(BUTTONS[play]))
        said = self.expect_message(f"{play} on {self.hand}") if wrong else None
        state, lines = self.settle()
        if state == "message":
            said = self.close_message(self.message())
            state, lines = self.settle()
        if state == "question":
            drawn = self.take_steps(lines[1:])
            asked = len(self.seen)
            if self.every == 0:
                check(asked >= CUT, f"the count asked with {asked} cards seen, before the cut card ({CUT})")
            running, count = self.running, true_count(self.running, SHOE - asked)
            self.answer_count(RUNNING, running, wrong_count)
            self.answer_count(TRUE, count, False)
            self.checks += 1
            self.ok(f"count check after {asked} cards: running count {signed(running)}, true count {signed(count)}")
            state, lines = self.settle()
            check(state == "hand", f"after the count check: {state}")
            at = len(lines) - 1
            if asked >= CUT:
                self.shuffled()
                self.ok(f"shuffled past the cut card, after {asked} cards")
        else:
            check(state == "hand", f"after the answer: {state}")
            at = len(lines) - 1
            drawn = self.take_steps(lines[1:at])
            # The count is asked at the shuffle whatever the settings.
            check(len(self.seen) < CUT,
                  f"{len(self.seen)} cards seen and the round is over: the count was not asked at the cut card")
        check(drawn >= 1, f"no card of the round played out (the hole card at least) was read: {lines}")
        self.rounds += 1
        self.take_hand(lines[at])
        return said

    def next_play(self, wrong_insurance=False):
        if self.hand[2] == 1:
            self.answer_insurance(wrong_insurance)
            return True
        return False

    # -- the runs --------------------------------------------------------------------------------
    def start(self, every, index_plays):
        self.every = every
        self.checks = 0
        self.index_plays = index_plays
        self.widgets.clear()
        with open(os.path.join(self.s.folder, "config.ini"), "w", encoding="utf-8") as file:
            file.write(f"[Shoe]\nPenetration=75\nRoundPace=0\nCountCheckEvery={every}\n"
                       f"IndexPlays={int(index_plays)}\n")
        self.s.start_program()
        self.s.choose("alt+g", "Deal from a Shoe", "d")
        wait_for("Deal from a Shoe to be ticked", lambda: self.s.checked(self.s.menu_item("Deal from a Shoe")))
        self.seen.clear()
        self.faces.clear()
        self.running = 0
        self.first_hand()
        self.ok(f"Deal from a Shoe ticked (every {every}, index plays {int(index_plays)}): the first hand "
                f"{self.hand_line[5:]}")

    def quit(self):
        self.s.choose("alt+g", "Exit", "x")
        try:
            code = self.s.app_process.wait(timeout=harness.scaled(15))
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end after Game > Exit")
        check(code == 0, f"the program ended with status {code}")
        self.s.app_process = None

    def plain_shoe(self):
        self.start(every=0, index_plays=False)
        while self.shuffles < 1 or self.rounds < 60:
            check(self.rounds < 400, f"no shuffle in {self.rounds} rounds")
            self.next_play()
            play, _ = self.expected_play()
            said = self.play_round(play)
            check(said is None, f"a right play ({play}) opened a message: {said!r}")
        self.ok(f"{self.rounds} rounds, {self.shuffles} shuffle(s): no card more often than {DECKS} times "
                f"between shuffles, the tray right after every hand, {self.insured} insurance(s) answered right")
        self.quit()

    def index_shoe(self):
        self.rounds = 0
        self.shuffles = 0
        self.deviations = 0
        self.start(every=5, index_plays=True)
        wrong_count = wrong_insurance = index_play = False
        right_index = 0  # index plays answered right
        while not (wrong_count and wrong_insurance and index_play and right_index):
            check(self.rounds < 600, f"{self.rounds} rounds: wrong count {wrong_count}, wrong insurance "
                  f"{wrong_insurance}, index play answered wrong {index_play}, right {right_index}")
            if self.next_play(wrong_insurance=not wrong_insurance):
                wrong_insurance = True
            play, row = self.expected_play()
            running, count = self.deal_count()
            hand = self.hand
            chart = row["basic"] if row else play
            if row:
                self.deviations += 1
            if (row and not index_play and row["play"] != chart and chart in BUTTONS
                    and self.s.enabled(self.button(BUTTONS[chart]))):
                said = self.play_round(chart, wrong=True)
                check(said is not None, f"the chart's {chart} on {hand} at true count {signed(count)}, past the index "
                      f"{row['when']} {row['index']} ({row['play']}), was graded right")
                check(said.startswith("You've got ") and
                      f"At true count {signed(count)} (running count {signed(running)}," in said,
                      f"the index play's message reads {said!r}")
                index_play = True
                self.ok(f"index play: {row['hand']} v {row['upcard']} at true count {signed(count)} "
                        f"({row['play']} {row['when']} {row['index']}); the chart's {chart} explained: {said[:110]}...")
                continue
            checks = self.checks
            unseen = SHOE - len(self.seen)
            said = self.play_round(play, wrong_count=not wrong_count)
            check(said is None, f"the right play {play} on {hand} at true count {signed(count)} (running count "
                  f"{signed(running)}, {unseen} cards not yet seen; index row {row}) opened {said!r}")
            if self.checks > checks:
                wrong_count = True
            if row:
                right_index += 1
                self.ok(f"index play {row['play']} on {row['hand']} v {row['upcard']} at true count {signed(count)} "
                        f"({row['when']} {row['index']}): graded right")
        self.ok(f"{self.rounds} rounds with the index plays ({self.deviations} of them with an index play at their "
                "true count), every right play graded right")
        self.quit()

    def run(self):
        started = time.monotonic()
        self.plain_shoe()
        self.index_shoe()
        check(self.insured > 0, "no Ace up in either shoe")
        self.ok(f"the shoe through the accessibility tree in {time.monotonic() - started:.1f} s")


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    session = base.Session(program, None)
    run = None
    failed = 0
    try:
        run = ShoeRun(session, program)
        session.start_xvfb()
        run.run()
    except Exception as error:  # a failed check or anything unexpected: report it, clean up
        failed = 1
        harness.report_failure(error)
    finally:
        session.stop()
    print(f"{len(run.passed) if run else 0} passed, {failed} failed")
    return failed


if __name__ == "__main__":
    sys.exit(main())
