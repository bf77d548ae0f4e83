#!/usr/bin/python3
"""Start-up time and peak memory of Tablewit against an empty Qt main window.

usage: bench/startup.py [--after SECONDS] BUILD_DIR [RUNS] [OTHER_TABLEWIT...]

Starts Xvfb (black root, no window manager) on a free display, then runs the programs in
turn, A B A B ..., each under bench/startwatch, which times from the program's start to
its first painted window as the X server sees it and reads the peak resident size (VmHWM)
the program had reached by then; it lets the program run on for SECONDS more (default 2:
Tablewit has opened its answer history and given the window its icon by then) and reads
its peak resident size again. One unmeasured run of each comes first. Each program runs
from a fresh temporary folder, so Tablewit always starts without a config.ini and with no
history. OTHER_TABLEWIT (for instance an earlier build's program) joins the turns and is
measured the same way. Run it under `taskset -c 0,1` to see a machine of two cores. The X
display is the first free one from TABLEWIT_BENCH_DISPLAY up (default 90), so that runs side by
side can be kept apart.

Prints every run, then for each figure the median of each program and the median of the
ratios program / empty window taken round by round (a round runs back to back, so the
ratio holds when the machine's speed drifts). It never fails on a figure.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def start_xvfb():
    for number in range(int(os.environ.get("TABLEWIT_BENCH_DISPLAY", "90")), 190):
        if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        process = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-br", "-nolisten", "tcp"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        end = time.monotonic() + 10
        while time.monotonic() < end and process.poll() is None:
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                return process, f":{number}"
            time.sleep(0.05)
        if process.poll() is None:
            process.kill()
        process.wait()
    raise SystemExit("no free X display")


def measure(watch, program, display, after):
    folder = tempfile.mkdtemp(prefix="tablewit-startup-")
    try:
        target = os.path.join(folder, os.path.basename(program))
        shutil.copy2(program, target)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8", LANG="C.UTF-8")
        # The answer history goes to the run's own folder, never to the user's.
        env["XDG_DATA_HOME"] = os.path.join(folder, "data")
        result = subprocess.run([watch, "-t", "30", "-a", str(after), "--", target], env=env, cwd=folder,
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise SystemExit(f"{program}: {result.stderr.strip()}")
        fields = dict(item.split("=") for item in result.stdout.split())
        return float(fields["painted_ms"]), int(fields["paint_hwm_kb"]), int(fields["hwm_kb"])
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    args = sys.argv[1:]
    after = 2.0
    if len(args) >= 2 and args[0] == "--after":
        after = float(args[1])
        args = args[2:]
    if not args:
        print(__doc__)
        return 2
    build = os.path.abspath(args[0])
    runs = int(args[1]) if len(args) > 1 else 20
    watch = os.path.join(build, "bench", "startwatch", "startwatch")
    tablewit = os.path.join(build, "bin", "Tablewit")
    empty = os.path.join(build, "bench", "emptywindow", "emptywindow")
    for path in (watch, tablewit, empty):
        if not os.access(path, os.X_OK):
            raise SystemExit(f"missing {path}: build the targets startwatch, Tablewit and emptywindow first")

    others = [os.path.abspath(path) for path in args[2:]]
    for path in others:
        if not os.access(path, os.X_OK):
            raise SystemExit(f"missing {path}")
    programs = [("Tablewit", tablewit)] + [(f"other {i + 1}", path) for i, path in enumerate(others)]
    programs.append(("empty window", empty))

    xvfb, display = start_xvfb()
    try:
        for _, path in programs:
            measure(watch, path, display, after)
        rounds = []
        for run in range(runs):
            figures = [measure(watch, path, display, after) for _, path in programs]
            rounds.append(figures)
            print(f"run {run + 1:2}: " + "   ".join(f"{name} {ms:6.1f} ms {painted / 1024:5.1f} MB {settled / 1024:5.1f} MB"
                                                   for (name, _), (ms, painted, settled) in zip(programs, figures)),
                  flush=True)
    finally:
        xvfb.terminate()
        xvfb.wait()

    def summary(index, unit, scale):
        print(f"{unit}:")
        for k, (name, _) in enumerate(programs):
            mine = [figures[k][index] / scale for figures in rounds]
            ratios = [figures[k][index] / figures[-1][index] for figures in rounds]
            line = f"  {name:>14}: median {statistics.median(mine):7.1f} (min {min(mine):.1f}, max {max(mine):.1f})"
            if k < len(programs) - 1:
                line += (f"; to the empty window: median {statistics.median(ratios):.2f} "
                         f"(min {min(ratios):.2f}, max {max(ratios):.2f})")
            print(line)

    print(f"{runs} rounds on display {display}, {len(os.sched_getaffinity(0))} cores")
    summary(0, "start to paint, ms", 1)
    summary(1, "peak resident at the first paint (VmHWM), MB", 1024)
    summary(2, f"peak resident {after:g} s after the first paint (VmHWM), MB", 1024)
    return 0


if __name__ == "__main__":
    sys.exit(main())
