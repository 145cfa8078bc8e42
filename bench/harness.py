"""What the whole-process benchmarks share: starting a program through the
static launcher (so the peak memory and CPU time are the program's own, from
its wait4), reading a terminal's output until it pauses, a watcher's lines, medians of
interleaved runs, and the few figures read from /proc of a running program."""
import os
import select
import statistics
import time

# Output that pauses this long has ended its burst; the pause is not counted.
QUIET = 0.15


class WatchLines:
    """A watcher program (bench/x11_watch, bench/wayland_watch): started, its
    "ready" awaited, then its output read a line of words at a time."""

    def __init__(self, path, env):
        import subprocess
        self.name = os.path.basename(path)
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)
        self._buffer = b""
        if self.line(5) != ["ready"]:
            self.close()
            raise RuntimeError(self.name + " did not start")

    def line(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\n" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.proc.stdout], [], [], left)[0]:
                return None
            chunk = os.read(self.proc.stdout.fileno(), 4096)
            if not chunk:
                raise RuntimeError(self.name + " ended")
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\n", 1)
        return line.decode().split()

    def close(self):
        """Its end of input ends it."""
        self.proc.stdin.close()
        self.proc.wait()


class Launched:
    """A program started by quolt_bench_launch; end() waits for its report."""

    def __init__(self, launcher, argv, tty_slave=None, env=None):
        self._report_r, report_w = os.pipe()
        io = {}
        if tty_slave is not None:
            io = dict(stdin=tty_slave, stdout=tty_slave, stderr=tty_slave)
        else:
            io = dict(stdin=os.open(os.devnull, os.O_RDONLY), stdout=os.open(os.devnull, os.O_WRONLY))
            # QUOLT_BENCH_VERBOSE=1 shows what the programs say on stderr.
            io["stderr"] = None if os.environ.get("QUOLT_BENCH_VERBOSE") else io["stdout"]
        args = [launcher, str(report_w)] + (["--tty"] if tty_slave is not None else []) + list(argv)
        import subprocess
        self.launcher = subprocess.Popen(args, pass_fds=(report_w,), env=env, close_fds=True, **io)
        os.close(report_w)
        if tty_slave is None:
            os.close(io["stdin"])
            os.close(io["stdout"])
        self._buffer = b""
        words = self._line(10).split()
        if words[0] != "start":
            raise RuntimeError("launcher: " + " ".join(words))
        self.start = int(words[1]) / 1e9
        self.pid = None

    def _line(self, timeout):
        deadline = time.monotonic() + timeout
        while b"\n" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._report_r], [], [], left)[0]:
                raise TimeoutError("the launched program did not report")
            chunk = os.read(self._report_r, 256)
            if not chunk:
                raise RuntimeError("the launcher ended without a report")
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\n", 1)
        return line.decode()

    def child_pid(self):
        """The program's own process id: the launcher's only child."""
        if self.pid is None:
            with open(f"/proc/{self.launcher.pid}/task/{self.launcher.pid}/children") as f:
                self.pid = int(f.read().split()[0])
        return self.pid

    def end(self, timeout=10):
        """Waits for the program to end: (status, cpu seconds, peak KiB)."""
        words = self._line(timeout).split()
        self.launcher.wait()
        os.close(self._report_r)
        status, utime, stime, peak = (int(w) for w in words[1:])
        return status, (utime + stime) / 1e6, peak

    def kill(self):
        try:
            os.kill(self.child_pid(), 9)
        except (OSError, IndexError):
            pass


def end_figures(figures, argv, ended):
    """Adds a program's CPU and peak memory, from Launched.end(), to its
    figures; only a signal means the run went wrong (dialog ends Esc with
    255)."""
    status, cpu, peak = ended
    if os.WIFSIGNALED(status):
        raise RuntimeError(f"{argv[0]} ended by signal {os.WTERMSIG(status)}")
    figures["cpu_ms"] = cpu * 1000
    figures["peak_kib"] = peak
    return figures


def read_burst(fd, until, deadline_s=10, quiet=QUIET):
    """Reads a terminal's output until `until` (bytes) has appeared and the
    output has then paused; returns (bytes read, time of the last byte)."""
    seen = b""
    last = None
    deadline = time.monotonic() + deadline_s
    while True:
        wait = quiet if until in seen else deadline - time.monotonic()
        if wait <= 0:
            raise TimeoutError(until)
        ready = select.select([fd], [], [], wait)[0]
        if not ready:
            if until in seen:
                return seen, last
            raise TimeoutError(until)
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            chunk = b""
        if not chunk:
            if until in seen:
                return seen, last
            raise EOFError(until)
        seen += chunk
        last = time.monotonic()


def drain(fd, quiet=0.05):
    try:
        while select.select([fd], [], [], quiet)[0]:
            if not os.read(fd, 65536):
                return
    except OSError:
        pass


def idle_wakeups(pid, seconds):
    """Voluntary context switches of all the program's threads over `seconds`."""
    def switches():
        total = 0
        for tid in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches"):
                        total += int(line.split()[1])
        return total
    before = switches()
    time.sleep(seconds)
    return switches() - before


def maps_mention(pid, word):
    with open(f"/proc/{pid}/maps") as f:
        return any(word in line for line in f)


def interleaved(rounds, programs):
    """Runs each program's run() once per round, in turn (A B C A B C ...),
    and returns {name: [figures of each run]}."""
    results = {name: [] for name, _ in programs}
    for _ in range(rounds):
        for name, run in programs:
            results[name].append(run())
    return results


def median(runs, key):
    values = [r[key] for r in runs if r.get(key) is not None]
    return statistics.median(values) if values else None
