#!/usr/bin/env python3
"""Whole-process figures in an 80 by 24 pseudo-terminal, runs interleaved:
Quolt against `dialog --inputbox` (first complete frame: the last byte of the
first burst of output; its bytes; CPU per run and peak memory, the program's
own from wait4), and a typed hosts-file lookup, Enter to the last byte of
the answer, against a minimal ncurses program doing the same lookup.

Run inside the tests' namespace, so the hosts file is the tests' own:
    tests/resolver/in_namespace.sh python3 bench/tty_bench.py BUILD_DIR
"""
import fcntl
import os
import re
import struct
import sys
import tempfile
import termios
import time

import harness

NAME = b"files.quolt.test"
ANSWER = b"10.20.0.1"
# Forwarded by the tests' name server to a port that the caller keeps silent;
# the resolver gives up after 1 s.
SILENT_NAME = b"quiet.slow.test"


# Every program here runs in this locale.
LOCALE = "C.UTF-8"


def start_in_pty(launcher, argv):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, 80, 0, 0))
    env = dict(os.environ, TERM="xterm-256color", LANG=LOCALE, LC_ALL=LOCALE)
    # No window of either kind: the terminal is what is measured.
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    launched = harness.Launched(launcher, argv, tty_slave=slave, env=env)
    os.close(slave)
    return launched, master


def silent_wait(launcher, argv, seconds):
    """Wake-ups of Quolt while its querying dialog waits on a server that
    never answers; the run is then ended by a signal."""
    launched, fd = start_in_pty(launcher, argv)
    try:
        harness.read_burst(fd, b"Results")
        os.write(fd, SILENT_NAME)
        harness.read_burst(fd, b"")
        os.write(fd, b"\r")
        harness.read_burst(fd, b"Querying")
        return {"idle_wakeups": harness.idle_wakeups(launched.child_pid(), seconds)}
    finally:
        launched.kill()
        harness.drain(fd)
        launched.end()
        os.close(fd)


def one_run(launcher, argv, marker, quit_keys, lookup=False, idle=0):
    launched, fd = start_in_pty(launcher, argv)
    figures = {}
    try:
        frame, last = harness.read_burst(fd, marker)
        figures["frame_ms"] = (last - launched.start) * 1000
        figures["frame_bytes"] = len(frame)
        if idle:
            figures["idle_wakeups"] = harness.idle_wakeups(launched.child_pid(), idle)
        if lookup:
            os.write(fd, NAME)
            harness.read_burst(fd, b"")
            enter = time.monotonic()
            os.write(fd, b"\r")
            answer, last = harness.read_burst(fd, ANSWER)
            figures["lookup_ms"] = (last - enter) * 1000
            figures["lookup_bytes"] = len(answer)
        os.write(fd, quit_keys)
        harness.drain(fd)
        ended = launched.end()
    except Exception:
        launched.kill()
        raise
    finally:
        os.close(fd)
    return harness.end_figures(figures, argv, ended)


WRITE = re.compile(rb"^\d+\s+(?:write|writev)\(([012]),.*\)\s+=\s+(\d+)")


def frame_writes(launcher, argv, marker, quit_keys):
    """One run through strace, only to count the write calls that put the
    first complete frame on the terminal; its times are not used."""
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "trace")
        traced = ["strace", "-f", "-qq", "-e", "trace=write,writev", "-e", "signal=none", "-o", trace] + argv
        launched, fd = start_in_pty(launcher, traced)
        try:
            frame, _ = harness.read_burst(fd, marker)
            os.write(fd, quit_keys)
            harness.drain(fd)
            launched.end()
        except Exception:
            launched.kill()
            raise
        finally:
            os.close(fd)
        calls = written = 0
        with open(trace, "rb") as f:
            for line in f:
                m = WRITE.match(line)
                if m is None:
                    continue
                calls += 1
                written += int(m.group(2))
                if written >= len(frame):
                    break
        return calls


def measure(build, rounds=30, idle=2):
    launcher = os.path.join(build, "bench", "quolt_bench_launch")
    quolt = [os.path.join(build, "quolt")]
    floor = [os.path.join(build, "bench", "quolt_tty_floor")]
    dialog = ["dialog", "--inputbox", "Name or Address:", "8", "40"]
    # Keys that none has to wait on to tell from an escape sequence: Alt+X
    # (Exit) for Quolt, Esc twice for dialog, Ctrl+D for the floor.
    programs = [
        ("quolt", lambda: one_run(launcher, quolt, b"Results", b"\x1bx")),
        ("dialog", lambda: one_run(launcher, dialog, b"Name or Address:", b"\x1b\x1b")),
        ("quolt lookup", lambda: one_run(launcher, quolt, b"Results", b"\x1bx", lookup=True)),
        ("ncurses lookup", lambda: one_run(launcher, floor, b"Name or Address:", b"\x04", lookup=True)),
    ]
    runs = harness.interleaved(rounds, programs)
    runs["quolt"][0]["frame_writes"] = frame_writes(launcher, quolt, b"Results", b"\x1bx")
    runs["dialog"][0]["frame_writes"] = frame_writes(launcher, dialog, b"Name or Address:", b"\x1b\x1b")
    if idle:
        runs["quolt"].append(one_run(launcher, quolt, b"Results", b"\x1bx", idle=idle))
        runs["quolt silent"] = [silent_wait(launcher, quolt, 0.6)]
    return runs


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    runs = measure(build)
    for name, figures in runs.items():
        keys = sorted({k for f in figures for k in f})
        print(f"{name:15} " + "  ".join(f"{k} {harness.median(figures, k):.2f}" for k in keys))


if __name__ == "__main__":
    main()
