#!/usr/bin/env python3
"""Whole-process figures in one run, Quolt against xmessage under the same
Xvfb and window manager: start to first window on screen, start to exit,
peak resident memory, and CPU time and wake-ups while idle for 10 s.

Run inside the tests' namespace:
    tests/resolver/in_namespace.sh python3 bench/x11_bench.py build/quolt
"""
import os
import statistics
import subprocess
import sys
import time

from proc_stats import thread_stats

RUNS = 20
IDLE_SECONDS = 10


def visible(name):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def one_run(argv, title, idle=False, keys=("Return",)):
    start = time.monotonic()
    proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while visible(title) is None:
        if time.monotonic() - start > 10:
            raise TimeoutError(title)
    shown = time.monotonic() - start
    time.sleep(0.2)  # let it paint and settle
    figures = None
    if idle:
        before = thread_stats(proc.pid)
        time.sleep(IDLE_SECONDS)
        after = thread_stats(proc.pid)
        figures = (after[0] - before[0], after[1] - before[1])
    subprocess.run(["xdotool", "key", *keys])
    _, _, usage = os.wait4(proc.pid, 0)
    total = time.monotonic() - start - 0.2
    return shown, total, usage.ru_maxrss, figures


def measure(name, argv, title, keys):
    shown, totals, peaks = [], [], []
    for _ in range(RUNS):
        s, t, p, _ = one_run(argv, title, keys=keys)
        shown.append(s)
        totals.append(t)
        peaks.append(p)
    _, _, _, (ticks, switches) = one_run(argv, title, idle=True, keys=keys)
    hz = os.sysconf("SC_CLK_TCK")
    print(f"{name:8} first window {statistics.median(shown) * 1000:7.1f} ms   "
          f"start to exit {statistics.median(totals) * 1000:7.1f} ms   "
          f"peak RSS {statistics.median(peaks):6.0f} KiB   "
          f"idle {IDLE_SECONDS} s: CPU {ticks * 1000 // hz} ms, wake-ups {switches}")
    return statistics.median(shown), statistics.median(totals), statistics.median(peaks)


def main():
    quolt = sys.argv[1] if len(sys.argv) > 1 else "build/quolt"
    display = ":%d" % (900 + os.getpid() % 90)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-noreset", "-nolisten", "tcp"],
                            stderr=subprocess.DEVNULL)
    os.environ["DISPLAY"] = display
    time.sleep(0.5)
    wm = subprocess.Popen(["openbox"], stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    try:
        # Each ends on one key: Esc for Quolt, Return (its default button) for xmessage.
        q = measure("quolt", [quolt], "^Quolt$", ("Escape",))
        x = measure("xmessage", ["xmessage", "-title", "XMessage", "-default", "okay", "Name or Address:"],
                    "^XMessage$", ("Return",))
        print(f"ratio quolt/xmessage: first window {q[0] / x[0]:.2f}, start to exit {q[1] / x[1]:.2f}; "
              f"peak RSS difference {(q[2] - x[2]) / 1024:+.1f} MiB")
    finally:
        wm.terminate()
        xvfb.terminate()


if __name__ == "__main__":
    main()
