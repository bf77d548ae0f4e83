#!/usr/bin/python3
"""The installed tree, as a user of a Debian machine gets it.

usage: /usr/bin/python3 install_test.py BUILD_DIR BUILT_PROGRAM        (as root)

Installs the build into a temporary, root-owned prefix with cmake --install, runs the real
validators on the desktop entry and the AppStream metadata, checks each icon's size from the
file itself, and then runs programs as the unprivileged user nobody (as root, permission bits
bind nobody) under Xvfb on a free display, each time ending it through Game > Exit from the
keyboard and reading any message box through the accessibility tree:

  - the installed program keeps its placement in $XDG_CONFIG_HOME/Tablewit/config.ini and
    shows no error box;
  - a config.ini that nobody may write, in the root-owned bin folder, is read and saved in place;
  - a copy of the built program in a folder of nobody's (a build tree) writes beside itself;
  - a user configuration folder nobody cannot write shows "Unable to write to <path>." with
    that path.

The drive of one run happens in a second process of this script, run as nobody inside its own
D-Bus session (--drive), so the program and the accessibility reader share a bus. Xvfb and
every program started are stopped again.
"""

import json
import os
import pwd
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
import harness  # noqa: E402
from harness import Failure, check, wait_for  # noqa: E402

APP_ID = "org.tablewit.Tablewit"
ICON_SIZES = (16, 32, 48, 64, 128, 256)
UNPRIVILEGED = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"]


# --------------------------------------------------------------------------------------
# One run, as nobody, inside a D-Bus session: start, Game > Exit, read any message box.

def drive(program, display, cwd):
    import pyatspi  # only here: the root part needs no accessibility

    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_LOGGING_RULES="tablewit.*=true")
    env.pop("QT_ACCESSIBILITY", None)
    process = subprocess.Popen([program], cwd=cwd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    result = {"boxes": [], "exited": False, "status": None, "log": ""}

    def xdotool(*args):
        return subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=display), check=True,
                              capture_output=True, text=True, timeout=20).stdout

    def application():
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            child = desktop.getChildAtIndex(index)
            if child is not None and child.get_process_id() == process.pid:
                return child
        return None

    def find(root, predicate, depth=8):
        if root is None:
            return None
        if predicate(root):
            return root
        if depth > 0:
            for index in range(root.childCount):
                found = find(root.getChildAtIndex(index), predicate, depth - 1)
                if found is not None:
                    return found
        return None

    def texts(root, depth=8):
        found = []
        if root is None:
            return found
        if root.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC, pyatspi.ROLE_TEXT):
            found.append(root.name or "")
        if depth > 0:
            for index in range(root.childCount):
                found += texts(root.getChildAtIndex(index), depth - 1)
        return found

    def box(app):
        for index in range(app.childCount):
            window = app.getChildAtIndex(index)
            if window is not None and window.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) \
                    and window.getState().contains(pyatspi.STATE_SHOWING):
                return window
        return None

    try:
        app = wait_for("the program on the accessibility bus", application, timeout=30)
        frame = wait_for("the main window", lambda: find(app, lambda a: a.getRole() == pyatspi.ROLE_FRAME), timeout=30)
        window = wait_for("the main window's X id",
                          lambda: xdotool("search", "--pid", str(process.pid), "--name", "^Tablewit$").split(), timeout=10)[0]
        exit_item = wait_for("Game > Exit", lambda: find(frame, lambda a: a.getRole() == pyatspi.ROLE_MENU_ITEM
                                                         and a.name == "Exit"))
        # As a user would: Alt+G, and once the menu shows, its entry's key.
        xdotool("windowfocus", "--sync", window)
        xdotool("key", "--clearmodifiers", "alt+g")
        wait_for("the Game menu to open", lambda: exit_item.getState().contains(pyatspi.STATE_SHOWING))
        xdotool("key", "--clearmodifiers", "x")
        end = time.monotonic() + 20
        while time.monotonic() < end and process.poll() is None:
            try:
                shown = box(app)
            except Exception:
                shown = None
            if shown is not None:
                result["boxes"].append([t for t in texts(shown) if t and t != "OK"])
                ok = find(shown, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name == "OK")
                ok.queryAction().doAction(0)
                wait_for("the message box to close", lambda: process.poll() is not None or box(app) is None)
            time.sleep(0.05)
        result["exited"] = process.poll() is not None
    finally:
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
        result["status"] = process.wait()
        result["log"] = process.stdout.read()
    print("RESULT " + json.dumps(result), flush=True)
    return 0


# --------------------------------------------------------------------------------------
# The root side: install, validate, prepare folders, run each case as nobody.

class Machine:
    def __init__(self):
        self.xvfb = None
        self.display = None
        self.nobody = pwd.getpwnam("nobody")
        self.scratch = tempfile.mkdtemp(prefix="tablewit-install-")
        self.runs = 0
        os.chmod(self.scratch, 0o755)

    def start_xvfb(self):
        self.xvfb, self.display = harness.start_xvfb()

    def stop(self):
        harness.stop(self.xvfb)
        shutil.rmtree(self.scratch, ignore_errors=True)

    def folder(self, name, owner="nobody", mode=0o755):
        path = os.path.join(self.scratch, name)
        os.makedirs(path, exist_ok=True)
        os.chmod(path, mode)
        if owner == "nobody":
            os.chown(path, self.nobody.pw_uid, self.nobody.pw_gid)
        return path

    def run_as_nobody(self, program, config_home, cwd):
        """Starts program as nobody, ends it through Game > Exit; what it showed and said."""
        self.runs += 1
        home = self.folder(f"home-{self.runs}")
        runtime = self.folder(f"runtime-{self.runs}", mode=0o700)
        env = {"PATH": "/usr/local/bin:/usr/bin:/bin", "HOME": home, "XDG_RUNTIME_DIR": runtime,
               "XDG_CONFIG_HOME": config_home, "LC_ALL": "C.UTF-8", "LANG": "C.UTF-8"}
        for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
            if name in os.environ:
                env[name] = os.environ[name]
        done = subprocess.run(UNPRIVILEGED + ["dbus-run-session", "--", "/usr/bin/python3", os.path.abspath(__file__),
                                              "--drive", program, self.display, cwd],
                              env=env, cwd=cwd, capture_output=True, text=True, timeout=120)
        lines = [line for line in done.stdout.splitlines() if line.startswith("RESULT ")]
        check(lines, f"the drive gave no result (status {done.returncode}):\n{done.stdout}\n{done.stderr}")
        return json.loads(lines[-1][len("RESULT "):])


def run(command, what, **kwargs):
    done = subprocess.run(command, capture_output=True, text=True, **kwargs)
    check(done.returncode == 0, f"{what} failed ({done.returncode}):\n{done.stdout}\n{done.stderr}")
    return done.stdout + done.stderr


def png_size(path):
    with open(path, "rb") as file:
        head = file.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", f"{path} is not a PNG file")
    return struct.unpack(">II", head[16:24])


def stored(path):
    with open(path, encoding="utf-8") as file:
        text = file.read()
    return text, dict(re.findall(r"^(Left|Top|Width|Height)=(-?\d+)\s*$", text, re.MULTILINE))


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == "--drive":
        return drive(*sys.argv[2:5])
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    check(os.geteuid() == 0, "run as root: the unprivileged runs need setpriv")
    build, built_program = sys.argv[1], os.path.abspath(sys.argv[2])
    machine = Machine()
    passed, table = [], []
    try:
        prefix = os.path.join(machine.scratch, "prefix")
        run(["cmake", "--install", build, "--prefix", prefix], "cmake --install")
        passed.append("cmake --install into a temporary prefix")

        program = os.path.join(prefix, "bin", "Tablewit")
        for path in (program, os.path.join(prefix, "share/tablewit/help.chm"),
                     os.path.join(prefix, "share/tablewit/help/index.html"),
                     os.path.join(prefix, "share/man/man6/Tablewit.6.gz"),
                     os.path.join(prefix, "share/doc/tablewit/copyright")):
            check(os.path.isfile(path), f"{os.path.relpath(path, prefix)} is not installed")
        check(os.access(program, os.X_OK), "bin/Tablewit is not executable")
        passed.append("program, help file, help pages, manual page and copyright installed")

        desktop = os.path.join(prefix, "share/applications", APP_ID + ".desktop")
        said = run(["desktop-file-validate", desktop], "desktop-file-validate")
        check("error" not in said.lower(), f"desktop-file-validate: {said}")
        with open(desktop, encoding="utf-8") as file:
            entry = file.read()
        check(re.search(r"^Exec=Tablewit\s*$", entry, re.M) and re.search(rf"^Icon={APP_ID}\s*$", entry, re.M),
              "the desktop entry does not start Tablewit with its icon")
        passed.append("desktop-file-validate accepts the desktop entry")

        metainfo = os.path.join(prefix, "share/metainfo", APP_ID + ".metainfo.xml")
        run(["appstreamcli", "validate", "--no-net", metainfo], "appstreamcli validate --no-net")
        passed.append("appstreamcli validate --no-net accepts the metainfo file")

        for size in ICON_SIZES:
            icon = os.path.join(prefix, f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")
            check(os.path.isfile(icon), f"no {size}x{size} icon")
            check(png_size(icon) == (size, size), f"the {size}x{size} icon is {png_size(icon)}")
        passed.append("icons 16 to 256 installed, each as large as its folder says")

        # Permission bits bind only from here: the prefix is root's, the runs are nobody's.
        for root, folders, files in os.walk(prefix):
            for name in folders + files:
                os.chown(os.path.join(root, name), 0, 0)
        machine.start_xvfb()
        bin_folder = os.path.join(prefix, "bin")

        def row(case, config, expected_box=None):
            table.append((case, config, "error box" if expected_box else "saved"))

        # 1. Installed: the placement goes to the user's folder, without a word.
        config_home = machine.folder("config-1")
        result = machine.run_as_nobody(program, config_home, machine.scratch)
        target = os.path.join(config_home, "Tablewit", "config.ini")
        check(result["exited"] and not result["boxes"], f"installed program: {result}")
        check(os.path.isfile(target), f"installed program: no {target}\n{result['log']}")
        check(stored(target)[1] == {"Left": "85", "Top": "10", "Width": "557", "Height": "539"},
              f"installed program stored {stored(target)}")
        check(not os.path.exists(os.path.join(bin_folder, "config.ini")), "a config.ini appeared in the prefix")
        row("installed, root-owned bin/", target)
        passed.append("installed: Game > Exit stores the placement in XDG_CONFIG_HOME/Tablewit/config.ini, no error box")

        # 2. A config.ini nobody may write, in the root-owned bin folder: read, and saved in place.
        beside = os.path.join(bin_folder, "config.ini")
        with open(beside, "w", encoding="utf-8") as file:
            file.write("; placed here by the administrator\n[Config]\nLeft=120\nTop=40\nWidth=600\nHeight=560\n"
                       "[Other]\nName=kept\n")
        os.chown(beside, machine.nobody.pw_uid, machine.nobody.pw_gid)
        os.chmod(beside, 0o644)
        before = os.stat(beside)
        config_home = machine.folder("config-2")
        result = machine.run_as_nobody(program, config_home, machine.scratch)
        check(result["exited"] and not result["boxes"], f"writable file in a read-only folder: {result}")
        text, numbers = stored(beside)
        check(numbers == {"Left": "120", "Top": "40", "Width": "600", "Height": "560"}
              and "Name=kept" in text and "administrator" in text, f"config.ini in bin/ now holds {text!r}")
        check(os.stat(beside).st_ino == before.st_ino and os.stat(beside).st_mtime_ns != before.st_mtime_ns,
              "config.ini in bin/ was not written in place")
        check(not os.path.exists(os.path.join(config_home, "Tablewit", "config.ini")),
              "the user's folder was used although the file beside the program could be written")
        check(sorted(os.listdir(bin_folder)) == ["Tablewit", "config.ini"], f"bin/ holds {os.listdir(bin_folder)}")
        os.remove(beside)
        row("writable config.ini in root-owned bin/", beside)
        passed.append("a writable config.ini in a read-only folder is read and saved in place")

        # 3. The built program in a folder of the user's own (a build tree): beside itself.
        tree = machine.folder("tree")
        copy = os.path.join(tree, "Tablewit")
        shutil.copy2(built_program, copy)
        os.chown(copy, machine.nobody.pw_uid, machine.nobody.pw_gid)
        config_home = machine.folder("config-3")
        result = machine.run_as_nobody(copy, config_home, tree)
        check(result["exited"] and not result["boxes"], f"build tree: {result}")
        check(os.path.isfile(os.path.join(tree, "config.ini")), f"build tree: no config.ini beside the program\n{result['log']}")
        check(not os.path.exists(os.path.join(config_home, "Tablewit")), "build tree: the user's folder was used")
        row("built program in the user's own folder", os.path.join(tree, "config.ini"))
        passed.append("the build-tree program still writes config.ini beside itself")

        # 4. A user configuration folder nobody cannot write: the error names that path.
        config_home = machine.folder("config-4", owner="root")
        result = machine.run_as_nobody(program, config_home, machine.scratch)
        expected = f"Unable to write to {os.path.join(config_home, 'Tablewit', 'config.ini')}."
        check(result["exited"], f"unwritable place: the program did not end: {result}")
        check(result["boxes"] == [[expected]], f"unwritable place: boxes {result['boxes']}, expected [[{expected!r}]]")
        row("root-owned bin/ and root-owned XDG_CONFIG_HOME", expected, expected_box=True)
        passed.append("an unwritable place shows the error box with its path")
    except Exception as error:
        harness.report_failure(error)
        return 1
    finally:
        machine.stop()
        for what in passed:
            print(f"ok: {what}")
        if table:
            print("placement as run (as nobody):")
            for case, config, outcome in table:
                print(f"  {case:48} -> {outcome}: {config}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
