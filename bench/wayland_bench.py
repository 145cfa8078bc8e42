#!/usr/bin/env python3
"""Whole-process figures under a headless sway, runs interleaved: Quolt
against a minimal wl_shm client (bench/wayland_floor.cpp) and against
`zenity --entry`. First frame presented: when the compositor showed the
first frame in which the program's window has something drawn in it, seen
through screen copies with damage by bench/wayland_watch.cpp; also when the
screen then stays still, CPU per run and peak memory (the program's own,
from wait4), and Quolt's wake-ups while idle.

Run inside the tests' namespace:
    tests/resolver/in_namespace.sh python3 bench/wayland_bench.py BUILD_DIR
"""
import glob
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import harness

# Every program runs in this locale.
LOCALE = "C.UTF-8"
# sway draws nothing of its own: no bar, no borders or title bars, no
# wallpaper client (the desktop is its plain clear colour), no Xwayland.
# Every window floats at the size it asks for, as on a stacking desktop;
# a fixed-size dialog would float anyway, zenity's window would otherwise
# be tiled over the whole screen. The output refreshes at 1000 Hz: a frame
# waits for the next refresh, which at 60 Hz would round every figure to
# one of 16.7 ms steps.
CONFIG = """xwayland disable
default_border none
default_floating_border none
for_window [shell="xdg_shell"] floating enable
output * mode 1024x768@1000Hz
"""


def skip_reason(build, quolt=True):
    """Why the Wayland figures cannot be taken here, or None."""
    if quolt and not os.path.exists(os.path.join(build, "quolt-wayland.so")):
        return "the Wayland driver (quolt-wayland.so) is not built"
    for tool in ("sway", "swaymsg", "wtype"):
        if shutil.which(tool) is None:
            return f"{tool} is not installed"
    for helper in ("quolt_wayland_watch", "quolt_wayland_floor"):
        if not os.path.exists(os.path.join(build, "bench", helper)):
            return f"bench/{helper} is not built (no Wayland client, FreeType or fontconfig development files)"
    return None


class Unavailable(RuntimeError):
    """The compositor could not be started here."""


def _initial_user_namespace():
    with open("/proc/self/uid_map") as f:
        return f.read().split() == ["0", "0", "4294967295"]


class Compositor:
    """A headless sway with its own runtime folder. sway refuses to run as
    root: root starts it as nobody, in a folder nobody owns (under /tmp, as
    nobody cannot reach the tests' own temporary folder); root of a user
    namespace (the tests' namespace of a plain user), where nobody is not
    mapped, starts it as nobody of a namespace of its own, which is the
    plain user outside."""

    def __init__(self):
        command = ["sway", "-c", None]
        nobody = os.getuid() == 0 and _initial_user_namespace()
        self.dir = tempfile.mkdtemp(prefix="quolt-bench-wayland.", dir="/tmp" if nobody else None)
        self.sway = None
        try:
            config = os.path.join(self.dir, "config")
            with open(config, "w") as f:
                f.write(CONFIG)
            command[2] = config
            if nobody:
                os.chown(self.dir, 65534, 65534)
                command = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"] + command
            elif os.getuid() == 0:
                command = ["unshare", "--map-user=65534", "--map-group=65534", "--"] + command
            env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.dir, "XDG_RUNTIME_DIR": self.dir,
                   "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
            self.log = os.path.join(self.dir, "sway.log")
            with open(self.log, "w") as log:
                self.sway = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
            self.display, self.ipc = self._wait_for_sockets()
        except BaseException:
            self.close()
            raise

    def _wait_for_sockets(self, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.sway.poll() is not None:
                raise Unavailable("sway ended at its start: " + self._log_tail())
            displays = [p for p in glob.glob(os.path.join(self.dir, "wayland-*")) if not p.endswith(".lock")]
            ipc = glob.glob(os.path.join(self.dir, "sway-ipc.*.sock"))
            if displays and ipc:
                return os.path.basename(displays[0]), ipc[0]
            time.sleep(0.01)
        raise Unavailable("sway did not come up: " + self._log_tail())

    def _log_tail(self):
        with open(self.log, errors="replace") as f:
            return " / ".join(f.read().splitlines()[-3:])

    def env(self, base):
        """base, less any other display or session bus, for a client of
        this compositor."""
        env = {k: v for k, v in base.items()
               if k not in ("DISPLAY", "WAYLAND_SOCKET", "DBUS_SESSION_BUS_ADDRESS", "SWAYSOCK")}
        return dict(env, XDG_RUNTIME_DIR=self.dir, WAYLAND_DISPLAY=self.display, SWAYSOCK=self.ipc)

    def command(self, *words):
        subprocess.run(["swaymsg", "-s", self.ipc, "--", *words], check=True, stdout=subprocess.DEVNULL)

    def keyboards(self):
        out = subprocess.run(["swaymsg", "-s", self.ipc, "-r", "-t", "get_inputs"], check=True,
                             capture_output=True, text=True).stdout
        return [d for d in json.loads(out) if d.get("type") == "keyboard"]

    def close(self):
        if self.sway is not None and self.sway.poll() is None:
            self.sway.terminate()
            try:
                self.sway.wait(5)
            except subprocess.TimeoutExpired:
                self.sway.kill()
                self.sway.wait()
        shutil.rmtree(self.dir, ignore_errors=True)


class Watch(harness.WatchLines):
    """bench/wayland_watch: one line for each frame the compositor shows."""

    def __init__(self, path, env):
        self.empty = True
        super().__init__(path, env)

    def frame(self, timeout):
        """(shown s, changed pixels, colours, (x, y, w, h), hash) of the next
        frame, or None."""
        words = self.line(timeout)
        if words is None:
            return None
        if words[0] != "frame":
            raise RuntimeError("wayland_watch: " + " ".join(words))
        changed = int(words[3])
        self.empty = changed == 0
        return int(words[1]) / 1e9, changed, int(words[4]), tuple(int(w) for w in words[5:9]), words[9]

    def wait_empty(self, timeout=5, rest=0.1):
        """Until the desktop shows no window and has shown nothing new for
        `rest` seconds: the compositor shows a frame at once only when its
        last one is a refresh (1/60 s) or more behind it, and every program
        is to meet one that does."""
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("a window stayed on the screen")
            if self.frame(min(left, rest)) is None and self.empty:
                return

    def first_frame(self, timeout=10):
        """(presented, still, size) for the next window: presented is the
        first frame with something drawn in the window (two colours or
        more, not a bare fill), still the last change before QUIET passes
        without any."""
        deadline = time.monotonic() + timeout
        presented = still = size = last = None
        while True:
            wait = harness.QUIET if presented is not None else deadline - time.monotonic()
            if wait <= 0:
                raise TimeoutError("no window drawn")
            f = self.frame(wait)
            if f is None:
                if presented is not None:
                    return presented, still, size
                raise TimeoutError("no window drawn")
            shown, changed, colours, rect, digest = f
            if presented is None and changed and colours >= 2:
                presented = still = shown
                size = rect[2:]
            elif presented is not None and digest != last:
                still = shown
            last = digest


def one_run(launcher, compositor, watch, argv, env, idle=0):
    watch.wait_empty()
    launched = harness.Launched(launcher, argv, env=env)
    figures = {}
    try:
        presented, still, size = watch.first_frame()
        figures["presented_ms"] = (presented - launched.start) * 1000
        figures["still_ms"] = (still - launched.start) * 1000
        figures["size"] = size
        pid = launched.child_pid()
        if idle:
            figures["idle_wakeups"] = harness.idle_wakeups(pid, idle)
        # The compositor's close, as its close button would ask: the same
        # for every program, where keys differ.
        compositor.command(f"[pid={pid}]", "kill")
        ended = launched.end()
    except Exception as e:
        launched.kill()
        raise RuntimeError(f"{argv[0]}: {e}") from e
    return harness.end_figures(figures, argv, ended)


def default_programs(build):
    return [
        ("quolt", [os.path.join(build, "quolt")], {}),
        ("wl_shm floor", [os.path.join(build, "bench", "quolt_wayland_floor")], {}),
        ("zenity", ["zenity", "--entry", "--title", "Zenity", "--text", "Name or Address:"],
         {"GDK_BACKEND": "wayland"}),
    ]


def measure(build, rounds=30, idle=2, programs=None):
    """programs: (name, argv, extra environment) to run in turn; Quolt and
    its two anchors unless told. The first is also run once more with its
    wake-ups counted while idle for `idle` seconds."""
    launcher = os.path.join(build, "bench", "quolt_bench_launch")
    programs = programs or default_programs(build)
    # A SIGTERM still takes the compositor and its folder along.
    previous = signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    compositor = Compositor()
    holder = watch = None
    try:
        env = compositor.env(os.environ)
        # A cache folder of this run's, not the user's: the unmeasured first
        # run leaves Quolt's remembered font face there, as a user's earlier
        # run would.
        cache = os.path.join(compositor.dir, "cache")
        os.mkdir(cache)
        env.update(LANG=LOCALE, LC_ALL=LOCALE, XDG_CACHE_HOME=cache)
        # A keyboard on the seat from the start, as on a desktop: wtype's
        # virtual keyboard stays while its standard input is open.
        holder = subprocess.Popen(["wtype", "-"], stdin=subprocess.PIPE, env=env)
        deadline = time.monotonic() + 5
        while not compositor.keyboards():
            if time.monotonic() > deadline or holder.poll() is not None:
                raise RuntimeError("no keyboard came up on the seat")
            time.sleep(0.01)
        watch = Watch(os.path.join(build, "bench", "quolt_wayland_watch"), env)
        # One unmeasured run each, so every measured one meets warm caches.
        for name, argv, extra in programs:
            one_run(launcher, compositor, watch, argv, dict(env, **extra))
        runs = harness.interleaved(rounds, [
            (name, (lambda a=argv, e=dict(env, **extra): one_run(launcher, compositor, watch, a, e)))
            for name, argv, extra in programs])
        if idle:
            name, argv, extra = programs[0]
            runs[name].append(one_run(launcher, compositor, watch, argv, dict(env, **extra), idle=idle))
        return runs
    finally:
        if watch is not None:
            watch.close()
        if holder is not None:
            holder.stdin.close()
            holder.wait()
        compositor.close()
        signal.signal(signal.SIGTERM, previous)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    programs = default_programs(build)
    # Without Quolt's driver, the anchors alone.
    why = skip_reason(build)
    if why is not None and skip_reason(build, quolt=False) is None:
        print(f"Quolt left out: {why}")
        programs = programs[1:]
    elif why is not None:
        print(f"skipped: {why}")
        return
    try:
        runs = measure(build, rounds, programs=programs)
    except Unavailable as e:
        print(f"skipped: {e}")
        return
    for name, figures in runs.items():
        keys = sorted({k for f in figures for k in f if k != "size"})
        print(f"{name:12} size {figures[0]['size'][0]}x{figures[0]['size'][1]}  " +
              "  ".join(f"{k} {harness.median(figures, k):.2f}" for k in keys))


if __name__ == "__main__":
    main()
