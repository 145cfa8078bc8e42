#!/usr/bin/env python3
"""Whole-process figures in one run, Quolt against dialog --inputbox, both in
an 80 by 24 pseudo-terminal: start to first complete frame and exit, peak
resident memory, and CPU time and wake-ups while idle for 10 s.

Run inside the tests' namespace (Quolt's first frame needs no lookup, but
this keeps it off the machine's resolver):
    tests/resolver/in_namespace.sh python3 bench/tty_bench.py build/quolt
"""
import fcntl
import os
import pty
import select
import statistics
import struct
import sys
import termios
import time

from proc_stats import thread_stats

RUNS = 30
IDLE_SECONDS = 10


def spawn(argv):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.execvp(argv[0], argv)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    return pid, fd


def read_until(fd, marker, deadline):
    seen = b""
    while marker not in seen:
        left = deadline - time.monotonic()
        if left <= 0:
            raise TimeoutError(marker)
        ready, _, _ = select.select([fd], [], [], left)
        if ready:
            try:
                seen += os.read(fd, 65536)
            except OSError:
                break
    return seen


def drain(fd):
    """Reads until the output pauses for 50 ms; returns when the last byte came."""
    last = time.monotonic()
    try:
        while select.select([fd], [], [], 0.05)[0]:
            os.read(fd, 65536)
            last = time.monotonic()
    except OSError:
        pass
    return last


def one_run(argv, marker, quit_keys, idle=False):
    start = time.monotonic()
    pid, fd = spawn(argv)
    read_until(fd, marker, start + 10)
    # The frame is complete when the output pauses; the pause itself is not counted.
    frame = drain(fd) - start
    idle_figures = None
    if idle:
        before = thread_stats(pid)
        time.sleep(IDLE_SECONDS)
        after = thread_stats(pid)
        idle_figures = (after[0] - before[0], after[1] - before[1])
    os.write(fd, quit_keys)
    while True:
        try:
            if not os.read(fd, 65536):
                break
        except OSError:
            break
    _, status, usage = os.wait4(pid, 0)
    total = time.monotonic() - start - 0.05
    os.close(fd)
    return frame, total, usage.ru_maxrss, idle_figures


def measure(name, argv, marker, quit_keys):
    frames, totals, peaks = [], [], []
    for _ in range(RUNS):
        frame, total, peak, _ = one_run(argv, marker, quit_keys)
        frames.append(frame)
        totals.append(total)
        peaks.append(peak)
    _, _, _, (ticks, switches) = one_run(argv, marker, quit_keys, idle=True)
    hz = os.sysconf("SC_CLK_TCK")
    print(f"{name:8} first frame {statistics.median(frames) * 1000:7.2f} ms   "
          f"start to exit {statistics.median(totals) * 1000:7.2f} ms   "
          f"peak RSS {statistics.median(peaks):6.0f} KiB   "
          f"idle {IDLE_SECONDS} s: CPU {ticks * 1000 // hz} ms, wake-ups {switches}")
    return statistics.median(frames), statistics.median(totals), statistics.median(peaks)


def main():
    quolt = sys.argv[1] if len(sys.argv) > 1 else "build/quolt"
    # Keys that neither program has to wait on to tell from an escape
    # sequence: Alt+X (Exit) for Quolt, Esc twice for dialog.
    q = measure("quolt", [quolt], b"Results", b"\x1bx")
    d = measure("dialog", ["dialog", "--inputbox", "Name or Address:", "8", "40"], b"Name or Address:", b"\x1b\x1b")
    print(f"ratio quolt/dialog: first frame {q[0] / d[0]:.2f}, start to exit {q[1] / d[1]:.2f}, "
          f"peak RSS {q[2] / d[2]:.2f}")


if __name__ == "__main__":
    main()
