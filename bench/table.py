#!/usr/bin/env python3
"""Prints the benchmark table: every speed and memory goal of Quolt with its
figure, its anchor and whether it is met or by how much it falls short.
Medians of interleaved runs on this machine, in one run of this script.

    bench/table.sh            (builds build-bench, runs this in the tests' namespace)
"""
import json
import os
import socket
import statistics
import subprocess
import sys

import harness
import tty_bench
import wayland_bench
import x11_bench


# The first frame, terminal set-up included, reaches the terminal in this
# many write calls at most.
FRAME_WRITES = 2


def program_counters(build):
    out = subprocess.run([os.path.join(build, "bench", "quolt_program_bench"), "--benchmark_format=json"],
                         capture_output=True, text=True, check=True).stdout
    found = {}
    for b in json.loads(out)["benchmarks"]:
        name = b["name"].split("/")[0]
        if b.get("error_occurred"):
            found[name] = {"error": b.get("error_message", "failed")}
        else:
            found[name] = b
    return found


def paired(a_runs, b_runs, key):
    """Ratios a/b of the runs taken in the same round: (least, median, most,
    pairs); None where no round has both."""
    ratios = [a[key] / b[key] for a, b in zip(a_runs, b_runs)
              if a.get(key) is not None and b.get(key)]
    if not ratios:
        return None
    return min(ratios), statistics.median(ratios), max(ratios), len(ratios)


class Table:
    def __init__(self):
        self.rows = []

    def add(self, figure, quolt, anchor=None, unit="", limit=None, goal=None, kind="ratio", pairs=None):
        """limit: the goal as a bound on the ratio of Quolt over its anchor
        (kind "ratio": the median of the per-pair ratios where pairs, else
        of the medians) or on the figure itself (kind "value"); None for a
        figure shown as it is. pairs: (least, median, most, count) of the
        ratios of runs taken in the same round."""
        def show(v):
            if v is None:
                return "-"
            if isinstance(v, bool):
                return "yes" if v else "no"
            return f"{v:,.2f}{unit}" if isinstance(v, float) and abs(v) < 100 else f"{v:,.0f}{unit}"
        ratio = pairs[1] if pairs else (quolt / anchor if quolt is not None and anchor else None)
        spread = f"{pairs[0]:.2f}-{pairs[2]:.2f}x" if pairs else ""
        count = f"{pairs[3]}" if pairs else ""
        verdict = ""
        if limit is not None and quolt is not None:
            if kind == "ratio" and ratio is not None:
                verdict = "met" if ratio <= limit else f"falls short by {(ratio / limit - 1) * 100:.0f} %"
            elif kind == "value":
                met = quolt == limit if isinstance(limit, bool) else quolt <= limit
                verdict = "met" if met else f"falls short: {show(quolt)}"
        self.rows.append((figure, show(quolt), show(anchor), f"{ratio:.2f}x" if ratio else "", spread, count,
                          goal or "", verdict))

    def skip(self, figure, goal=""):
        self.rows.append((figure, "-", "-", "", "", "", goal, "skipped"))

    def print(self):
        head = ("figure", "Quolt", "anchor", "ratio", "min-max", "pairs", "goal", "verdict")
        widths = [max(len(r[i]) for r in self.rows + [head]) for i in range(len(head))]
        line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
        print(line(head))
        print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
        for r in self.rows:
            print(line(r))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 30
    # The tests' name server forwards slow.test here; nobody answers.
    silent = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    silent.bind(("127.0.0.1", 5399))

    x = x11_bench.measure(build, rounds=rounds)
    t = tty_bench.measure(build, rounds=rounds)
    wayland_skipped = wayland_bench.skip_reason(build)
    w = None
    if not wayland_skipped:
        try:
            w = wayland_bench.measure(build, rounds=rounds)
        except wayland_bench.Unavailable as e:
            wayland_skipped = str(e)
    silent.close()  # the in-process benchmark keeps its own
    p = program_counters(build)
    m = harness.median
    table = Table()

    q, xm, fl = x["quolt"], x["xmessage"], x["xlib+xft"]

    def row(figure, a, b, key, **kw):
        table.add(figure, m(a, key), m(b, key), pairs=paired(a, b, key), **kw)

    row("X11: first window drawn (anchor xmessage)", q, xm, "drawn_ms", limit=0.8, unit=" ms",
        goal="<= 0.8x xmessage")
    row("X11: first window drawn (anchor Xlib+Xft floor)", q, fl, "drawn_ms", limit=1.0, unit=" ms",
        goal="<= 1.0x floor")
    row("X11: first window mapped (anchor xmessage)", q, xm, "mapped_ms", unit=" ms")
    row("X11: peak memory (anchor xmessage)", q, xm, "peak_kib", limit=1.0, unit=" KiB", goal="<= xmessage")
    row("X11: peak memory (anchor Xlib+Xft floor)", q, fl, "peak_kib", unit=" KiB")
    row("X11: CPU per run (anchor xmessage)", q, xm, "cpu_ms", unit=" ms")
    na = x["quolt, no accessibility"]
    # CPU rather than time to the first frame: the difference looked for is
    # one X request, well under the noise of a whole start-up.
    row("X11: CPU per run without an accessibility bus (anchor NO_AT_BRIDGE=1)", q, na, "cpu_ms",
        limit=1.05, unit=" ms", goal="<= 1.05x")
    # Peak memory moves by pages from one run to the next: within one in a
    # hundred is the same.
    row("X11: peak memory without an accessibility bus (anchor NO_AT_BRIDGE=1)", q, na, "peak_kib", limit=1.01,
        unit=" KiB", goal="<= 1.01x")
    table.add("X11: requests before map (anchor xmessage)", q[0]["requests"], xm[0]["requests"])
    table.add("X11: requests before map (anchor floor)", q[0]["requests"], fl[0]["requests"])
    table.add("X11: requests answered by a reply before map (anchor floor)", q[0]["replies"], fl[0]["replies"])
    table.add("X11: round trips before map (anchor floor)", q[0]["round_trips"], fl[0]["round_trips"], limit=19,
              goal="fewer than 20", kind="value")
    table.add("X11: terminal libraries loaded", any(r["ncurses_loaded"] for r in q), limit=False, goal="no",
              kind="value")
    table.add("X11: wake-ups while idle 2 s", m(q, "idle_wakeups"), limit=0, goal="0", kind="value")

    tq, td, tl, tf = t["quolt"], t["dialog"], t["quolt lookup"], t["ncurses lookup"]
    row("terminal: first complete frame (anchor dialog)", tq, td, "frame_ms", limit=0.9, unit=" ms",
        goal="<= 0.9x dialog")
    row("terminal: bytes of the first frame (anchor dialog)", tq, td, "frame_bytes")
    table.add("terminal: write calls of the first frame (anchor dialog)", tq[0]["frame_writes"],
              td[0]["frame_writes"], limit=FRAME_WRITES, goal=f"<= {FRAME_WRITES}", kind="value")
    row("terminal: CPU per run (anchor dialog)", tq, td, "cpu_ms", limit=1.0, unit=" ms", goal="<= dialog")
    row("terminal: peak memory (anchor dialog)", tq, td, "peak_kib", limit=1.0, unit=" KiB", goal="<= dialog")
    row("terminal: hosts-file lookup, Enter to answer (anchor ncurses floor)", tl, tf, "lookup_ms", limit=1.5,
        unit=" ms", goal="<= 1.5x floor")
    row("terminal: bytes of one lookup (anchor ncurses floor)", tl, tf, "lookup_bytes", limit=2.0,
        goal="<= 2x floor")
    table.add("terminal: wake-ups while idle 2 s", m(tq, "idle_wakeups"), limit=0, goal="0", kind="value")
    table.add("terminal: wake-ups while waiting 0.6 s on a silent server", m(t["quolt silent"], "idle_wakeups"),
              limit=0, goal="0", kind="value")

    wayland_goals = {"first frame presented (anchor wl_shm floor)": "<= 1.3x floor",
                     "first frame presented (anchor zenity)": "<= 0.3x zenity",
                     "peak memory (anchor wl_shm floor)": "<= 1.2x floor", "wake-ups while idle 2 s": "0"}
    if w is None:
        for figure, goal in wayland_goals.items():
            table.skip("Wayland: " + figure, goal)
    else:
        wq, wf, wz = w["quolt"], w["wl_shm floor"], w["zenity"]
        row("Wayland: first frame presented (anchor wl_shm floor)", wq, wf, "presented_ms", limit=1.3, unit=" ms",
            goal="<= 1.3x floor")
        row("Wayland: first frame presented (anchor zenity)", wq, wz, "presented_ms", limit=0.3, unit=" ms",
            goal="<= 0.3x zenity")
        row("Wayland: screen still after the first frame (anchor wl_shm floor)", wq, wf, "still_ms", unit=" ms")
        row("Wayland: peak memory (anchor wl_shm floor)", wq, wf, "peak_kib", limit=1.2, unit=" KiB",
            goal="<= 1.2x floor")
        row("Wayland: peak memory (anchor zenity)", wq, wz, "peak_kib", unit=" KiB")
        row("Wayland: CPU per run (anchor wl_shm floor)", wq, wf, "cpu_ms", unit=" ms")
        table.add("Wayland: wake-ups while idle 2 s", m(wq, "idle_wakeups"), limit=0, goal="0", kind="value")

    def counter(bench, key):
        b = p.get(bench, {})
        return b.get(key) if "error" not in b else None

    def counter_pairs(bench, prefix=""):
        keys = tuple(prefix + k for k in ("ratio_min", "ratio_median", "ratio_max", "pairs"))
        values = [counter(bench, k) for k in keys]
        return None if None in values else (values[0], values[1], values[2], int(values[3]))

    table.add("in process: one Resolve cycle (anchor bare gethostbyname_r and packing)",
              counter("BM_ResolveCycles", "median_cycle_us"), counter("BM_ResolveCycles", "median_anchor_us"),
              limit=3.0, unit=" us", goal="<= 3x bare lookup", pairs=counter_pairs("BM_ResolveCycles"))
    # What any asynchronous answer costs at least: the same lookup handed to
    # a waiting thread and its answer woken through an eventfd.
    table.add("in process: one Resolve cycle (anchor the same lookup handed to a thread and back)",
              counter("BM_ResolveCycles", "median_cycle_us"), counter("BM_ResolveCycles", "median_handoff_us"),
              unit=" us", pairs=counter_pairs("BM_ResolveCycles", "handoff_"))
    table.add("in process: a key in the query box, key to screen composed",
              counter("BM_KeyInQueryBox", "median_key_us"), limit=5.0, unit=" us", goal="< 5 us", kind="value")
    table.add("in process: lookup after a Cancel and a pause (anchor after an answer and a pause)",
              counter("BM_LookupAfterCancel", "median_after_cancel_us"),
              counter("BM_LookupAfterCancel", "median_after_answer_us"), limit=1.1, unit=" us",
              goal="as fast (<= 1.1x)", pairs=counter_pairs("BM_LookupAfterCancel"))
    table.add("in process: peak threads, 12 cancels on a silent server in a row",
              counter("BM_LookupAfterCancel", "peak_threads"), goal="bounded")
    table.add("in process: lookups refused in those 12 and right after (past the bound)",
              counter("BM_LookupAfterCancel", "refused_in_burst"))
    # Right after the burst every worker may still wait on the silent
    # server, and the bound refuses the lookup; the bound must not outlast
    # the resolver's giving up on them.
    table.add("in process: the lookup right after them answered",
              bool(counter("BM_LookupAfterCancel", "answered_right_after_burst")))
    table.add("in process: a lookup once the resolver gave up on them answered",
              bool(counter("BM_LookupAfterCancel", "answered_once_given_up")), limit=True, goal="yes", kind="value")
    for name, b in p.items():
        if "error" in b:
            print(f"note: {name} failed: {b['error']}")
    table.print()
    if wayland_skipped:
        print(f"\nWayland rows skipped: {wayland_skipped}.")
    else:
        sizes = ", ".join(f"{name} {runs[0]['size'][0]}x{runs[0]['size'][1]}" for name, runs in w.items())
        print(f"\nWayland windows as first presented: {sizes}.")
    locales = ", ".join(f"{name} {loc}" for name, loc in x11_bench.LOCALES.items())
    print(f"""
Quolt and anchor: medians of {rounds} interleaved rounds (A B A B ...). ratio: the median of the per-pair
ratios (Quolt over the anchor run in the same round), min-max their spread, pairs how many; in process,
a pair is one Resolve cycle and the anchor run right after it (or one lookup after a Cancel and the
lookup after an answer before it). Write calls and X11 requests: one extra run each, traced.
Wayland (headless sway refreshing at 1000 Hz, every window floating at its own size, nothing drawn by
sway but the desktop's colour): presented is the compositor's own time of the first frame it showed with
something drawn in the new window (two colours or more, not a bare fill), from copies of every frame it
showed with damage (bench/wayland_watch.cpp); still, the last change before 150 ms pass without one.
Locales: X11 {locales}; terminal every program {tty_bench.LOCALE}; Wayland every program
{wayland_bench.LOCALE}. README.md says what each figure is.""")


if __name__ == "__main__":
    main()
