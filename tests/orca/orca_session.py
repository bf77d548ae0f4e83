#!/usr/bin/python3
"""A blind player's session, checked by what a real screen reader says.

usage: /usr/bin/python3 orca_session.py TABLEWIT [--transcript FILE]

Everything runs in a sandbox of its own: a PID namespace (unshare; where the machine has
none, Orca shares the machine's processes and the session fails when another Orca of the
user runs), an Xvfb server on a free display with openbox as window manager, a private
D-Bus session (dbus-run-session) that carries the AT-SPI bus, a
speech-dispatcher with its own configuration whose only output module writes every
utterance as one line to a file instead of a sound card, and Orca with its own settings
folder, home and debug file, in the same D-Bus session as the program. Keys are real X key
presses (xdotool); the checks read nothing from the program but the spoken lines:

- at start the first hand is spoken ("Your cards: ... Dealer shows ...");
- a right answer, chosen from the spoken hand, gives "Correct!" and the next hand;
- a wrong answer gives the message ("You've got ... against the dealer's ...") and, after
  Enter, the next hand;
- Alt+P on a hand that is no pair (pairs are answered right until one comes) says "Split is
  only for pairs.", and Orca's "where am I" (keypad Enter) right after it is still on the
  answer button and says the hand on the table;
- Tab to the first score field says its label, then its value;
- the hint grid read cell by cell gives "2: Hit" style names (Right, End, Home);
- Tab to the check boxes says each label once, and the running count with its box;
- Lessons > Lesson 1 (Alt, then L, then 1) reads the whole introduction, and the lesson on
  and off is said;
- in timed mode an unanswered hand gives "Too slow!" and the next hand;
- after Game > Rules... chooses late surrender by keyboard, Tab reaches a fifth answer
  button, "Surrender", and Alt+U answers with it;
- Game > Deal from a Shoe (config.ini asks the count every round, the round played out at
  once): the shoe's first hand is spoken, then after the answer the round's cards (the hole
  card at least) and "Running count?"; the count worked out from the cards heard, typed with
  Enter, is graded right, and so is the true count asked next, and the next hand is spoken.

Every step waits for what it must hear, within limits scaled for a slow build
(TABLEWIT_TEST_TIME_SCALE), and the session stops at once when one of its processes ends.
Every check runs even when an earlier one failed (where the spoken hand is missing it
falls back to a fixed key), so the transcript shows the whole session either way. The
transcript is printed at the end and written to FILE when asked. Every process started
here is stopped, also on failure. It skips (exit 77) only when Orca or speech-dispatcher
(with its generic output module) is not installed; any other missing tool is a failure.
Run it with /usr/bin/python3 (Orca's own modules and pyatspi are Debian's).
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
import harness  # noqa: E402
from harness import Failure, die_with_parent  # noqa: E402
from chart_oracle import CHART, VALUES, chart_row, column_of  # noqa: E402

SKIP = 77
INSIDE = "TABLEWIT_ORCA_SESSION"
GENERIC_MODULE = "/usr/lib/speech-dispatcher-modules/sd_generic"
# The process name of this session's Orca (at most 15 characters).
ORCA_NAME = "tablewit-orca"


def missing_speech():
    absent = [tool for tool in ("orca", "speech-dispatcher") if shutil.which(tool) is None]
    if not os.access(GENERIC_MODULE, os.X_OK):
        absent.append(GENERIC_MODULE)
    return absent


def pid_namespace():
    """unshare's command line for a PID namespace of the session's own, or None where this
    machine gives none (tried with `true`).

    Orca looks for other Orcas of the same user on the whole machine (pgrep): started with
    --replace it kills every one of them with SIGKILL (a user's own screen reader, the Orca of
    another test session) and then waits, for ever, while one of them is not yet reaped;
    started without, it refuses to run beside one. In a PID namespace of its own it sees only this session's processes, and
    when the session ends the kernel stops whatever is left in it. As root the namespace
    needs no more; as another user it comes with a user namespace that maps the user to
    itself (the D-Bus session still knows the user)."""
    command = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
    if os.getuid() != 0:
        command[1:1] = ["--user", "--map-current-user"]
    if shutil.which("unshare") is None:
        return None
    try:
        tried = subprocess.run(command + ["--", "true"], capture_output=True, timeout=30)
    except (OSError, subprocess.SubprocessError):
        return None
    return command + ["--"] if tried.returncode == 0 else None


if __name__ == "__main__" and os.environ.get(INSIDE) != "1":
    absent = missing_speech()
    if absent:
        print(f"SKIP: not installed: {', '.join(absent)}", flush=True)
        sys.exit(SKIP)
    if shutil.which("dbus-run-session") is None:
        print("FAIL: dbus-run-session is missing", flush=True)
        sys.exit(1)
    # Orca, the program and the AT-SPI bus must share one private session bus, in a PID
    # namespace of their own where the machine gives one.
    os.environ[INSIDE] = "1"
    isolated = pid_namespace()
    if isolated is None:
        os.environ[INSIDE + "_SHARED_PIDS"] = "1"
        print("note: no PID namespace (unshare); Orca shares the machine's processes", flush=True)
    harness.own_runtime_dir()
    command = (isolated or []) + ["dbus-run-session", "--", sys.executable] + sys.argv
    os.execvp(command[0], command)

# --------------------------------------------------------------------------------------
# The chart (chart_oracle), to choose a right or a wrong answer from what was spoken.

CARD = r"(Ace|[2-9]|10|Jack|Queen|King) of (?:Clubs|Diamonds|Hearts|Spades)"
HAND = re.compile(r"Your cards: " + CARD + r", " + CARD + r"\. Dealer shows " + CARD + r"\.")
KEYS = {"H": "alt+h", "S": "alt+s", "D": "alt+d", "P": "alt+p"}
# A card of the shoe's round played out, as the table writes and speaks it.
SHOE_STEP = re.compile(r"(?:Dealer turns|Dealer draws|You draw|Hand \d+ draws) the " + CARD + r"\.")
SHOE_DECKS = 6
PLAYS = {"H": "Hit", "S": "Stand", "D": "Double", "P": "Split"}
LESSON1 = ("Welcome to Lesson 1. All the hands in this lesson concentrate on conditions in which your cards "
           "either total at least 12 or less than 8. There's no Aces and no pairs. These most basic of conditions "
           "make up most situations you'll encounter when playing blackjack.",
           "If you are unsure what to do, you may want to review sections of the Help file discussing basic strategy.",
           "To end the lesson, simply select it again from menu, which will also remove the check mark next to the "
           "lesson's entry.")


def right_play(hand):
    first, second, upcard = hand
    return CHART[chart_row(first, second)][column_of(upcard) - 1]


def hilo(value):
    return 1 if 2 <= value <= 6 else (0 if 7 <= value <= 9 else -1)


def count_keys(count):
    """The keys that type a count: "+3" as plus, 3."""
    text = f"+{count}" if count >= 0 else str(count)
    return [{"+": "plus", "-": "minus"}.get(c, c) for c in text], text


def short(value):
    return {1: "A", 11: "J", 12: "Q", 13: "K"}.get(value, str(value))


# --------------------------------------------------------------------------------------
# The sandbox.

def stop_on_signal(signal_number, _frame):
    raise Failure(f"stopped by signal {signal_number}")


class Sandbox:
    def __init__(self, program):
        self.program = program
        self.folder = tempfile.mkdtemp(prefix="tablewit-orca-")
        self.processes = []  # (name, Popen), stopped in reverse order
        self.display = None
        self.spoken = os.path.join(self.folder, "spoken.txt")
        self.orca_debug = os.path.join(self.folder, "orca-debug.out")
        self.env = None
        self.window = None
        self.app = None

    def path(self, *parts):
        return os.path.join(self.folder, *parts)

    def start(self, name, argv, env=None, **kwargs):
        log = open(self.path(f"{name}.log"), "wb")
        process = subprocess.Popen(argv, env=env or self.env, stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True, preexec_fn=lambda: die_with_parent(signal.SIGTERM),
                                   **kwargs)
        log.close()
        self.processes.append((name, process))
        return process

    def stop(self):
        for name, process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        self.processes.clear()

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    @staticmethod
    def wait(what, probe, timeout=15.0, interval=0.1):
        """Waits for probe to return something true, and returns it; timeout is for the plain
        build, scaled for a slower one."""
        end = time.monotonic() + harness.scaled(timeout)
        while time.monotonic() < end:
            result = probe()
            if result:
                return result
            time.sleep(interval)
        raise Failure(f"timed out waiting for {what}")

    def alive(self, name=None):
        """Fails at once when the process of that name (or any, without a name) has ended:
        nothing it was to do will come."""
        for known, process in self.processes:
            if (name is None or known == name) and process.poll() is not None:
                why = ""
                if known == "orca" and process.returncode == -signal.SIGKILL:
                    why = (" (killed from outside: an Orca started with --replace anywhere on this machine kills "
                           "every Orca of the user)")
                raise Failure(f"{known} ended early with status {process.returncode}{why}; see its log")
        return True

    # -- X server and window manager ---------------------------------------------------------
    def start_x(self):
        for tool in ("Xvfb", "openbox", "xdotool"):
            if shutil.which(tool) is None:
                raise Failure(f"{tool} is missing (scripts/setup.sh installs it)")
        # A server that lost the race for its display is stopped with everything started so
        # far (only itself), so it is not taken for one that ended early.
        _xvfb, self.display = harness.start_xvfb(start=lambda argv: self.start("xvfb", argv, env=dict(os.environ)),
                                                 discard=lambda _process: self.stop())

        home = self.path("home")
        runtime = self.path("runtime")
        for folder in (home, runtime):
            os.makedirs(folder, mode=0o700)
        self.env = dict(os.environ, DISPLAY=self.display, HOME=home, XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(home, ".config"), XDG_DATA_HOME=os.path.join(home, ".local/share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"), GSETTINGS_BACKEND="memory",
                        LC_ALL="C.UTF-8", LANG="C.UTF-8", NO_AT_BRIDGE="0")
        ready = self.path("openbox-ready")
        self.start("openbox", ["openbox", "--sm-disable", "--startup", f"touch {ready}"])
        self.wait("openbox to start", lambda: self.alive("openbox") and os.path.exists(ready))

    # -- speech ----------------------------------------------------------------------------
    def start_speech(self):
        config = self.path("speechd")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w", encoding="utf-8") as file:
            file.write('AddModule "file" "sd_generic" "file.conf"\n'
                       'DefaultModule file\n'
                       'LanguageDefaultModule "en" "file"\n'
                       # The generic module opens a sound device although it never plays
                       # anything here; ALSA's null device needs no sound card.
                       'AudioOutputMethod "alsa"\n'
                       'AudioALSADevice "null"\n'
                       'LogLevel 3\n')
        with open(os.path.join(config, "modules", "file.conf"), "w", encoding="utf-8") as file:
            # $DATA comes quoted for the shell by the module. No delimiter splits an
            # utterance: each one is one line of the transcript.
            file.write(f'GenericExecuteSynth "printf \'%s\\\\n\' \\\'$DATA\\\' >> {self.spoken}"\n'
                       'GenericDelimiters "|"\n'
                       'GenericMaxChunkLength 100000\n'
                       'GenericLanguage "en" "en" "utf-8"\n'
                       'AddVoice "en" "MALE1" "plain"\n'
                       'DefaultVoice "plain"\n')
        socket = self.path("runtime", "speechd.sock")
        self.env["SPEECHD_ADDRESS"] = f"unix_socket:{socket}"
        os.makedirs(self.path("speechd-log"))
        self.start("speech-dispatcher", ["speech-dispatcher", "--run-single", "--timeout", "0",
                                         "--config-dir", config, "--communication-method", "unix_socket",
                                         "--socket-path", socket, "--log-dir", self.path("speechd-log"),
                                         "--pid-file", self.path("runtime", "speechd.pid")])
        self.wait("speech-dispatcher's socket", lambda: self.alive("speech-dispatcher") and os.path.exists(socket))
        open(self.spoken, "a").close()

    def start_orca(self):
        prefs = self.path("orca-prefs")
        os.makedirs(prefs)
        if os.environ.get(INSIDE + "_SHARED_PIDS") == "1" and shutil.which("pgrep"):
            others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"], capture_output=True,
                                    text=True).stdout.split()
            if others:
                raise Failure(f"another Orca of this user runs (pid {', '.join(others)}), and without a PID "
                              "namespace (unshare) this session's Orca cannot run beside it")
        # Never --replace: that kills every other Orca of the user on the machine. And this
        # Orca goes by another process name, so that an Orca started with --replace
        # elsewhere does not take it for one of its own: Orca names its process with
        # setproctitle when there is one, and this one names it so.
        naming = self.path("orca-name")
        os.makedirs(naming)
        with open(os.path.join(naming, "setproctitle.py"), "w", encoding="utf-8") as file:
            file.write("import ctypes\n\n\n"
                       "def setproctitle(_title):\n"
                       f"    ctypes.CDLL(None).prctl(15, ctypes.c_char_p(b{ORCA_NAME!r}), 0, 0, 0)\n")
        env = dict(self.env, PYTHONPATH=os.pathsep.join(p for p in (naming, self.env.get("PYTHONPATH")) if p))
        self.start("orca", ["orca", "--user-prefs", prefs, "--debug-file", self.orca_debug], env=env)
        # Orca greets once its speech is up.
        self.wait("Orca's first words", lambda: self.alive("orca") and self.lines(), timeout=60)

    # -- the program -------------------------------------------------------------------------
    def start_program(self):
        folder = self.path("program")
        os.makedirs(folder)
        target = os.path.join(folder, "Tablewit")
        shutil.copy2(self.program, target)  # config.ini goes beside it, here
        # The shoe (ticked at the end of the session) plays each round out at once and asks
        # the count after every round.
        with open(os.path.join(folder, "config.ini"), "w", encoding="utf-8") as file:
            file.write("[Shoe]\nPenetration=75\nRoundPace=0\nCountCheckEvery=1\nIndexPlays=0\n")
        env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("QT_ACCESSIBILITY", None)
        self.app = self.start("program", [target], env=env, cwd=folder)
        ids = self.wait("the main window", lambda: self.alive("program") and self.xdotool(
            "search", "--onlyvisible", "--name", "^Tablewit$", check=False).split(), timeout=30)
        self.window = ids[0]

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=20)
        if check and result.returncode != 0:
            raise Failure(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout

    def key(self, *keys):
        for key in keys:
            if "+" in key:
                # Held, pressed and let go in one go, the key before its modifier.
                *modifiers, last = key.split("+")
                self.xdotool("keydown", *modifiers, "key", last, "keyup", *reversed(modifiers))
            else:
                self.xdotool("key", key)

    # -- what was said -----------------------------------------------------------------------
    def lines(self):
        try:
            with open(self.spoken, encoding="utf-8", errors="replace") as file:
                return [line.rstrip("\n") for line in file]
        except FileNotFoundError:
            return []

    def mark(self):
        return len(self.lines())

    def since(self, mark):
        return self.lines()[mark:]

    def heard(self, mark, pattern, timeout=10.0):
        """The first line from mark on that matches, or None after the (scaled) timeout."""
        regex = re.compile(pattern)
        end = time.monotonic() + harness.scaled(timeout)
        while True:
            for line in self.since(mark):
                found = regex.search(line)
                if found:
                    return found
            if time.monotonic() >= end:
                return None
            self.alive()
            time.sleep(0.1)

    def step(self, key, until=None, timeout=10.0):
        """Presses one key and waits for what it makes Orca say (more than the key's echo,
        or `until` when given), then for the speech to settle; returns the words."""
        mark = self.mark()
        self.key(key)
        echo = re.compile(r"^\S+ ?$")  # the key's name, as Orca echoes it
        end = time.monotonic() + harness.scaled(timeout)
        while time.monotonic() < end:
            said = self.since(mark)
            if (until and re.search(until, "\n".join(said))) or (not until and any(not echo.match(l) for l in said)):
                break
            self.alive()
            time.sleep(0.1)
        self.quiet()
        return " ".join(self.since(mark))

    def open_menu(self, letter, first_item):
        """Opens a menu from the keyboard, Alt alone and then the menu's access key, once
        Orca has said each step; whether it said the menu's first entry. (Alt+L at once
        opens the menu too, but while Orca is slow to answer, Qt's accessibility bridge hands
        the open menu a late copy of that Alt press, and a menu closes on Alt.)"""
        if re.search(r"\bGame\b", self.step("alt", until=r"\bGame\b")) is None:
            return False
        return re.search(first_item, self.step(letter, until=first_item)) is not None

    def quiet(self, settle=1.0, timeout=20.0):
        """Waits until nothing new has been spoken for `settle` seconds: what the last key
        brought has been said. Orca tells nobody when it is done (its debug file is written
        in blocks), so this is the one wait on time; the steps wait for what they expect
        first, and both limits are scaled for a slow build."""
        end = time.monotonic() + harness.scaled(timeout)
        settle = harness.scaled(settle)
        count = self.mark()
        still = time.monotonic()
        while time.monotonic() < end:
            time.sleep(0.1)
            self.alive()
            now = self.mark()
            if now != count:
                count, still = now, time.monotonic()
            elif time.monotonic() - still >= settle:
                return


# --------------------------------------------------------------------------------------
# The session, in the order a player goes.

class Session:
    def __init__(self, box):
        self.box = box
        self.results = []
        self.hand = None
        self.played = 0

    def result(self, ok, what, detail=""):
        self.results.append((ok, what))
        tail = f" ({detail})" if detail and not ok else ""
        print(f"{'PASS' if ok else 'FAIL'}: {what}{tail}", flush=True)
        return ok

    def spoken_hand(self, mark, timeout=6.0):
        """The last hand spoken from mark on, once the speech has settled; None if none was."""
        if not self.box.heard(mark, HAND.pattern, timeout):
            return None
        self.box.quiet()
        found = list(HAND.finditer("\n".join(self.box.since(mark))))[-1]
        return tuple(VALUES[found.group(i)] for i in (1, 2, 3))

    def answer(self, right):
        """Presses a right or a wrong answer for the hand last spoken; returns the key's play."""
        if self.hand is None:
            return None
        play = right_play(self.hand)
        if right:
            return play
        pair = self.hand[0] == self.hand[1]
        return next(p for p in "HSDP" if p != play and (p != "P" or pair))

    def run(self):
        b = self.box
        mark = 0
        # 1. Start: the first hand.
        b.xdotool("windowactivate", "--sync", b.window, check=False)
        self.hand = self.spoken_hand(mark, timeout=20)
        self.result(self.hand is not None, "the first hand is spoken at start")
        b.quiet()

        # 2. A right answer: "Correct!" and the next hand.
        self.right_answer()

        # 3. A wrong answer: the message, then after Enter the next hand.
        play = self.answer(right=False) or "S"
        mark = b.mark()
        b.key(KEYS[play])
        message = b.heard(mark, r"You've got (\S+) against the dealer's (\S+?)\.", timeout=8)
        expect = self.hand and f"{short(self.hand[0])},{short(self.hand[1])}"
        self.result(message is not None and (self.hand is None or message.group(1) == expect),
                    f"a wrong answer ({PLAYS[play]}): the message names the hand", message and message.group(0))
        self.played += 1
        b.quiet()
        mark = b.mark()
        b.key("Return")
        self.hand = self.spoken_hand(mark, timeout=8)
        self.result(message is not None and self.hand is not None, "after Enter on the message: the next hand")
        b.quiet()

        # 4. Alt+P on a hand that is no pair (pairs are answered right until one comes), from
        # an answer button: the refusal, and the focus stays where it was (had the menu bar
        # taken the keyboard, "where am I" would name a menu).
        for _ in range(20):
            if self.hand is None or self.hand[0] != self.hand[1]:
                break
            self.right_answer(checked=False)
        self.tab_to(r"push button", most=16)
        mark = b.mark()
        b.key("alt+p")
        self.result(b.heard(mark, r"Split is only for pairs\.") is not None,
                    "Alt+P on a hand that is no pair: \"Split is only for pairs.\"")
        b.quiet()

        # 5. "Where am I" right after it: an answer button, and the hand on the table.
        heard = b.step("KP_Enter", until=HAND.pattern)
        on_table = HAND.search(heard)
        self.result(on_table is not None and self.hand is not None and "push button" in heard
                    and tuple(VALUES[on_table.group(i)] for i in (1, 2, 3)) == self.hand,
                    "after Alt+P, \"where am I\" is on the answer button and says the hand on the table", heard)

        # 6. Tab to the first score field: its label, then its value (the hands played).
        heard = self.tab_to(r"Total Hands Played")
        self.result(re.search(rf"Total Hands Played:?\s*{self.played}\b", heard) is not None,
                    f"Tab to a score field: \"Total Hands Played: {self.played}\"", heard)

        # 7. The hint grid, cell by cell: Tab past the other two fields onto it. Its spoken
        # names ("2: Hit", "Hand: 16") come with the grid's own accessible names, built
        # beside this work: these three checks pass only once both are together.
        self.tab_to(r"[Hh]int grid")
        for key, expect in (("Right", r"\b2: (Hit|Stand|Double|Split)\b"),
                            ("End", r"\bAce: (Hit|Stand|Double|Split)\b"), ("Home", r"\bHand: \S")):
            heard = b.step(key, timeout=5)
            self.result(re.search(expect, heard) is not None, f"hint grid, {key}: {expect}", heard)

        # 8. The check boxes: each label once, and the count with its box.
        heard = b.step("Tab", until=r"Hint\?")
        self.result(heard.count("Hint?") == 1 and "check box" in heard,
                    "Tab to the hint box: its label said once", heard)
        heard = b.step("Tab", until=r"The current count is")
        self.result(heard.count("Show Running Count?") == 1 and re.search(r"The current count is: -?\d+", heard),
                    "Tab to the count box: its label once, then the running count", heard)

        # 9. Timed mode, from its check box (Tab on, Space): a hand left alone gives
        # "Too slow!" and the next hand; Space again switches it off.
        b.step("Tab", until=r"Timer Mode On\?")
        mark = b.mark()
        b.key("space")
        self.result(self.followed(mark, "Too slow!", timeout=12), "timed mode: \"Too slow!\" then the next hand")
        b.step("space", until=r"not checked")

        # 10. Lessons > Lesson 1: the whole introduction, then the window closed again.
        mark = b.mark()
        opened = b.open_menu("l", r"Lesson 1")
        b.step("1", until=r"To end the lesson")
        heard = " ".join(b.since(mark))
        self.result(opened and all(paragraph in heard for paragraph in LESSON1),
                    "Lessons menu opened, Lesson 1: the whole introduction is read when it opens", heard)
        heard = b.step("Escape", until=r"Lesson 1 on\.")
        self.result("Lesson 1 on." in heard, "Lesson 1 switched on is said", heard)
        opened = b.open_menu("l", r"Lesson 1")
        heard = b.step("1", until=r"Lesson 1 off\.")  # the lesson off again
        self.result(opened and "Lesson 1 off." in heard, "Lessons menu opened again, Lesson 1 switched off is said",
                    heard)

        # 11. Game > Rules... by keyboard: the chart for 6 decks (as shown), the dealer hitting
        # soft 17, double after split (as shown) and late surrender; once it is in force a
        # fifth answer button, "Surrender", follows Split on Tab, and Alt+U answers with it.
        opened = b.open_menu("g", r"Reset Running Count")
        heard = b.step("l", until=r"Classic chart")
        self.result(opened and "Classic chart" in heard, "Game > Rules...: the dialog opens on \"Classic chart\"", heard)
        # Orca names each box as it takes the focus ("not checked") and then its new state
        # ("checked"), so each step must end on the state it set. (The radio button's new
        # state is not said; the chart it puts in force is heard below.)
        b.step("alt+t", until=r"these rules")
        said = [b.step("alt+h", until=r"(?<!not )\bchecked\b"), b.step("alt+u", until=r"(?<!not )\bchecked\b")]
        chosen = all(re.search(name + r"\b.*(?<!not )\bchecked\b", words) is not None
                     for name, words in zip(("Dealer hits soft 17", "Late surrender"), said))
        self.result(chosen, "the rules chosen by their access keys: each box said checked", " ".join(said))
        b.step("Return", until=r"push button|Hand|Hint")
        time.sleep(harness.scaled(2.0))  # the chart is computed off the window's thread, about a second
        b.quiet()
        heard = self.tab_to(r"Surrender", most=16)
        self.result(re.search(r"Surrender\b.*push button|push button.*Surrender", heard) is not None,
                    "with late surrender, Tab reaches the \"Surrender\" push button", heard)
        mark = b.mark()
        b.key("alt+u")
        graded = b.heard(mark, r"Correct!|You've got", timeout=8)
        # Graded by the chart for those rules: a wrong answer's message gives the values.
        graded = b.heard(mark, r"Correct!|You've got .*With 6 decks, the dealer hitting soft 17:", timeout=8)
        self.result(graded is not None, "Alt+U surrenders: the answer is graded by the chart for those rules",
                    graded and graded.group(0))
        b.quiet()
        if b.heard(mark, r"You've got", timeout=0.5):
            b.step("Return", until=HAND.pattern)

        # 12. Game > Deal from a Shoe (the shoe of those rules, 6 decks): the first hand of the
        # shoe, a round played out, and the count asked after it.
        self.shoe_round()

    def shoe_round(self):
        b = self.box
        opened = b.open_menu("g", r"Reset Running Count")
        mark = b.mark()
        b.key("d")
        self.hand = self.spoken_hand(mark, timeout=15)
        self.result(opened and self.hand is not None, "Game > Deal from a Shoe: the shoe's first hand is spoken")
        if self.hand is None:
            return
        seen = list(self.hand)
        if self.hand[2] == 1:
            # A fresh shoe's count is far below any insurance index: declined, right.
            heard = b.step("n", until=r"insurance")
            self.result("no insurance" in heard, "an Ace up: \"Insurance?\" declined with N", heard)
        # Stand: right or wrong by these rules, the round is played out and the count asked.
        mark = b.mark()
        b.key("alt+s")
        asked = b.heard(mark, r"Running count\?", timeout=10)
        b.quiet()
        if b.heard(mark, r"You've got", timeout=0.1):
            b.step("Return")   # the message of a wrong play, closed
        # Every card of the round played out was said once, in the message that asks for the count.
        said = next((line for line in b.since(mark) if "Running count?" in line and SHOE_STEP.search(line)), "")
        drawn = [VALUES[found.group(1)] for found in SHOE_STEP.finditer(said)]
        self.result(asked is not None and drawn, "after the answer, the round's cards and \"Running count?\" are "
                    "spoken", " | ".join(b.since(mark)))
        seen += drawn
        running = sum(hilo(value) for value in seen)
        keys, typed = count_keys(running)
        mark = b.mark()
        b.key(*keys, "Return")
        graded = b.heard(mark, r"Right: the running count is " + re.escape(typed) + r"\b.*", timeout=8)
        self.result(graded is not None, f"the running count typed ({typed}, from the cards heard) is graded right",
                    " | ".join(b.since(mark)))
        asked = b.heard(mark, r"True count\?", timeout=8)
        b.quiet()
        unseen = SHOE_DECKS * 52 - len(seen)
        keys, typed = count_keys((52 * running) // unseen)
        mark = b.mark()
        b.key(*keys, "Return")
        graded = b.heard(mark, r"Right: the true count is " + re.escape(typed) + r"\b", timeout=8)
        hand = b.heard(mark, HAND.pattern, timeout=8)
        self.result(asked is not None and graded is not None and hand is not None,
                    f"\"True count?\" asked, the true count typed ({typed}) graded right, and the next hand spoken",
                    " | ".join(b.since(mark)))
        b.quiet()

    def right_answer(self, checked=True):
        """Answers the hand last spoken right: "Correct!", then the next hand."""
        b = self.box
        known = self.hand is not None
        play = self.answer(right=True) or "H"
        mark = b.mark()
        b.key(KEYS[play])
        followed = known and self.followed(mark, "Correct!")
        if checked:
            self.result(followed, f"a right answer ({PLAYS[play]}): \"Correct!\" then the next hand")
        self.played += 1
        if not known and b.heard(mark, r"You've got", timeout=8):  # the hand was guessed, wrongly
            b.key("Return")
        self.hand = self.spoken_hand(mark, timeout=8)
        b.quiet()

    def tab_to(self, pattern, most=8):
        """Tabs on, one key at a time, until Orca names what matches; returns its words.
        Each Tab waits until Orca has said all it brought ("Text unselected." from a field
        left behind comes before the new control's name)."""
        heard = ""
        for _ in range(most):
            heard = self.box.step("Tab")
            if re.search(pattern, heard):
                break
        return heard

    def followed(self, mark, first, timeout=8.0):
        """Whether `first` was spoken from mark on, and a hand after it, within the (scaled)
        timeout."""
        end = time.monotonic() + harness.scaled(timeout)
        while True:
            text = "\n".join(self.box.since(mark))
            at = text.find(first)
            if at >= 0 and HAND.search(text, at):
                return True
            if time.monotonic() >= end:
                return False
            self.box.alive()
            time.sleep(0.1)


def main():
    args = sys.argv[1:]
    transcript = None
    if "--transcript" in args:
        at = args.index("--transcript")
        transcript = args[at + 1]
        del args[at:at + 2]
    if len(args) != 1:
        print(__doc__)
        return 2
    # Killed from outside (a test runner's time-out): clean up all the same.
    die_with_parent(signal.SIGTERM)
    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, stop_on_signal)
    box = Sandbox(os.path.abspath(args[0]))
    session = Session(box)
    failed = False
    try:
        box.start_x()
        box.start_speech()
        box.start_orca()
        box.start_program()
        session.run()
    except Exception as error:  # a broken sandbox or anything unexpected: report it, clean up
        failed = True
        harness.report_failure(error)
    finally:
        box.stop()
        spoken = box.lines()
        print("--- spoken ---")
        for line in spoken:
            print(line)
        print("--- end ---", flush=True)
        if transcript:
            with open(transcript, "w", encoding="utf-8") as file:
                file.write("\n".join(spoken) + "\n")
        if os.environ.get("TABLEWIT_ORCA_KEEP"):
            print(f"kept: {box.folder}")
        else:
            box.remove()
    passed = sum(1 for ok, _ in session.results if ok)
    failures = sum(1 for ok, _ in session.results if not ok)
    print(f"{passed} passed, {failures + int(failed)} failed")
    return 1 if failed or failures else 0


if __name__ == "__main__":
    sys.exit(main())
