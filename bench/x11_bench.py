#!/usr/bin/env python3
"""Whole-process figures under Xvfb and openbox, runs interleaved: Quolt
against xmessage and against a minimal Xlib + Xft program. First window
drawn: the last thing drawn into the new window (seen through the Damage
extension by bench/x11_watch.cpp) before it stays still; also when it was
mapped, CPU per run and peak memory (the program's own, from wait4), and
X requests before the window maps, counted through xtrace.

Run inside the tests' namespace:
    tests/resolver/in_namespace.sh python3 bench/x11_bench.py BUILD_DIR
"""
import os
import subprocess
import sys
import tempfile
import time

import harness


class Watch(harness.WatchLines):
    """bench/x11_watch: lines of window events with their times."""

    def forget(self):
        while self.line(0) is not None:
            pass

    def first_frame(self, timeout=10):
        """(mapped, drawn) in seconds of CLOCK_MONOTONIC for the next new
        window: drawn is its last damage before QUIET passes without any."""
        deadline = time.monotonic() + timeout
        mapped = drawn = None
        windows = set()
        seen = []
        while True:
            wait = harness.QUIET if drawn is not None else deadline - time.monotonic()
            if wait <= 0:
                raise TimeoutError(f"no window drawn; seen {seen[-5:]}")
            words = self.line(wait)
            if words is None:
                if drawn is not None:
                    return mapped, drawn
                raise TimeoutError(f"no window drawn; seen {seen[-5:]}")
            seen.append(words[0])
            kind, xid, ns = words[0], words[1], int(words[2]) / 1e9
            if kind == "create":
                windows.add(xid)
            elif kind == "map" and xid in windows and mapped is None:
                mapped = ns
            elif kind == "damage" and xid in windows:
                drawn = ns


def free_display():
    """A display number with neither a socket nor a lock file, for Xvfb and
    xtrace."""
    start = 500 + (os.getpid() + int(time.monotonic() * 1000)) % 400
    for n in list(range(start, 1000)) + list(range(500, start)):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return f":{n}"
    raise RuntimeError("no free display number")


def wait_for_display(display, timeout=5):
    """Until the display's socket takes a connection (a stale socket file
    from an earlier server does not)."""
    import socket
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        with socket.socket(socket.AF_UNIX) as s:
            try:
                s.connect(f"/tmp/.X11-unix/X{display[1:]}")
                return
            except OSError:
                time.sleep(0.01)
    raise TimeoutError(f"display {display} did not come up")


def one_run(launcher, watch, argv, keys, env, idle=0):
    watch.forget()
    launched = harness.Launched(launcher, argv, env=env)
    figures = {}
    try:
        mapped, drawn = watch.first_frame()
        figures["drawn_ms"] = (drawn - launched.start) * 1000
        if mapped is not None:
            figures["mapped_ms"] = (mapped - launched.start) * 1000
        pid = launched.child_pid()
        figures["ncurses_loaded"] = harness.maps_mention(pid, "libncurses") or harness.maps_mention(pid, "libtinfo")
        if idle:
            figures["idle_wakeups"] = harness.idle_wakeups(pid, idle)
        subprocess.run(["xdotool", "key", *keys], env=env, check=True)
        ended = launched.end()
    except Exception as e:
        launched.kill()
        raise RuntimeError(f"{argv[0]}: {e}") from e
    return harness.end_figures(figures, argv, ended)


def count_requests(trace):
    """Requests before the first MapWindow, those answered with a reply, and
    round trips: replies the program waited for, that is, replies to the
    newest request it had sent (a batch such as XInternAtoms waits once)."""
    requests = replies = round_trips = 0
    newest = 0
    with open(trace, errors="replace") as f:
        for line in f:
            parts = line.split(":", 4)
            if len(parts) < 5 or not parts[2].strip():
                continue
            try:
                seq = int(parts[2], 16)
            except ValueError:
                continue
            if parts[1] == "<":
                if "MapWindow" in parts[4] and "Request(8)" in parts[4]:
                    break
                requests += 1
                newest = seq
            elif parts[1] == ">" and "Reply to" in parts[4]:
                replies += 1
                if seq == newest:
                    round_trips += 1
    return requests, replies, round_trips


def traced_run(launcher, watch, argv, keys, env, display):
    """One run through xtrace, only to count what the program asks of the
    server before its window maps; its times are not used."""
    # A display number of its own each time: a stopped xtrace may leave its
    # socket file behind.
    fake = free_display()
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "trace")
        xt = subprocess.Popen(["xtrace", "-n", "-s", "-d", display, "-D", fake, "-o", trace],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        try:
            # Its socket file is new (the number was free); a probing
            # connection would count as the client xtrace waits for.
            for _ in range(500):
                if os.path.exists(f"/tmp/.X11-unix/X{fake[1:]}"):
                    break
                time.sleep(0.01)
            one_run(launcher, watch, argv, keys, dict(env, DISPLAY=fake))
        finally:
            xt.terminate()
            xt.wait()
            # xtrace leaves its socket file behind; the number was free, so
            # the file is its own.
            try:
                os.unlink(f"/tmp/.X11-unix/X{fake[1:]}")
            except FileNotFoundError:
                pass
        return count_requests(trace)


# Each program's locale. xmessage runs in C: in a UTF-8 locale it builds a
# font set first, some 70 ms that no other program here spends.
LOCALES = {"quolt": "C.UTF-8", "xmessage": "C", "xlib+xft": "C.UTF-8", "quolt, no accessibility": "C.UTF-8"}
# What a run without an accessibility bus costs is Quolt's own figures
# against Quolt told not to look for one at all.
EXTRA_ENV = {"quolt, no accessibility": {"NO_AT_BRIDGE": "1"}}


def measure(build, rounds=30, idle=2, programs=None, trace=True):
    """programs: (name, argv, quit keys) to run in turn; Quolt and its two
    anchors unless told. Each runs in its locale of LOCALES (C.UTF-8 for a
    name not there)."""
    launcher = os.path.join(build, "bench", "quolt_bench_launch")
    # A display number of its own, not the first free one: Xvfb would take
    # another PID namespace's lock (a benchmark running beside this one) for
    # stale and share its number. It states 96 dpi, as the tests' Xvfb does,
    # so Quolt's font is the 13 pixels that earlier figures were measured
    # with (Xvfb's own size says 100).
    display = free_display()
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1024x768x24", "-dpi", "96",
                             "-noreset", "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
    # A cache folder of this run's, not the user's: the unmeasured first run
    # leaves Quolt's remembered font face there, as a user's earlier run would.
    cache = tempfile.TemporaryDirectory(prefix="quolt-bench-cache.")
    env = dict(os.environ, DISPLAY=display, XDG_CACHE_HOME=cache.name)
    # Quolt takes a Wayland compositor first: run from a Wayland desktop,
    # the programs would open their windows there, not on this server.
    env.pop("WAYLAND_DISPLAY", None)
    # No session bus, so no accessibility bus either: the run of most machines
    # without a screen reader.
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    wait_for_display(display)
    wm = subprocess.Popen(["openbox"], stderr=subprocess.DEVNULL, env=env)
    try:
        watch = Watch(os.path.join(build, "bench", "quolt_x11_watch"), env)
        # Each ends on one key: Esc for Quolt, Return (its default button)
        # for xmessage, any key for the floor.
        programs = programs or [
            ("quolt", [os.path.join(build, "quolt")], ("Escape",)),
            ("xmessage", ["xmessage", "-title", "XMessage", "-default", "okay", "Name or Address:"], ("Return",)),
            ("xlib+xft", [os.path.join(build, "bench", "quolt_x11_floor")], ("Escape",)),
            ("quolt, no accessibility", [os.path.join(build, "quolt")], ("Escape",)),
        ]
        def env_of(name):
            locale = LOCALES.get(name, "C.UTF-8")
            return dict(env, LANG=locale, LC_ALL=locale, **EXTRA_ENV.get(name, {}))
        # One unmeasured run each, so every measured one meets warm caches.
        for name, argv, keys in programs:
            one_run(launcher, watch, argv, keys, env_of(name))
        runs = harness.interleaved(rounds, [
            (name, (lambda a=argv, k=keys, e=env_of(name): one_run(launcher, watch, a, k, e)))
            for name, argv, keys in programs])
        if idle and "quolt" in runs:
            runs["quolt"].append(one_run(launcher, watch, programs[0][1], programs[0][2], env_of("quolt"), idle=idle))
        for name, argv, keys in programs if trace else []:
            requests, replies, round_trips = traced_run(launcher, watch, argv, keys, env_of(name), display)
            runs[name][0].update(requests=requests, replies=replies, round_trips=round_trips)
        watch.close()
        return runs
    finally:
        wm.terminate()
        wm.wait()
        xvfb.terminate()
        xvfb.wait()
        cache.cleanup()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    runs = measure(build)
    for name, figures in runs.items():
        keys = sorted({k for f in figures for k in f})
        print(f"{name:10} " + "  ".join(f"{k} {harness.median(figures, k):.2f}" for k in keys))


if __name__ == "__main__":
    main()
