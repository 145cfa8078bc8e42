#!/usr/bin/env python3
"""Prints the benchmark table: every speed and memory goal of Quolt with its
figure, its anchor and whether it is met or by how much it falls short.
Medians of interleaved runs on this machine, in one run of this script.

    bench/table.sh            (builds build-bench, runs this in the tests' namespace)
"""
import json
import os
import socket
import subprocess
import sys

import harness
import tty_bench
import x11_bench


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


class Table:
    def __init__(self):
        self.rows = []

    def add(self, figure, quolt, anchor=None, unit="", limit=None, goal=None, kind="ratio"):
        """limit: the goal as a bound on quolt/anchor (kind "ratio") or on
        the figure itself (kind "value"); None for a figure shown as it is."""
        def show(v):
            if v is None:
                return "-"
            if isinstance(v, bool):
                return "yes" if v else "no"
            return f"{v:,.2f}{unit}" if isinstance(v, float) and abs(v) < 100 else f"{v:,.0f}{unit}"
        ratio = quolt / anchor if quolt is not None and anchor else None
        verdict = ""
        if limit is not None and quolt is not None:
            if kind == "ratio":
                allowed = anchor * limit
                verdict = ("met" if quolt <= allowed else
                           f"falls short by {show(quolt - allowed)} ({(quolt / allowed - 1) * 100:.0f} % over)")
            else:
                met = quolt == limit if isinstance(limit, bool) else quolt <= limit
                verdict = "met" if met else f"falls short: {show(quolt)}"
        self.rows.append((figure, show(quolt), show(anchor), f"{ratio:.2f}x" if ratio else "", goal or "", verdict))

    def print(self):
        head = ("figure", "Quolt", "anchor", "ratio", "goal", "verdict")
        widths = [max(len(r[i]) for r in self.rows + [head]) for i in range(len(head))]
        line = lambda r: "| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |"
        print(line(head))
        print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
        for r in self.rows:
            print(line(r))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-bench"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    # The tests' name server forwards slow.test here; nobody answers.
    silent = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    silent.bind(("127.0.0.1", 5399))

    x = x11_bench.measure(build, rounds=rounds)
    t = tty_bench.measure(build, rounds=rounds)
    silent.close()  # the in-process benchmark keeps its own
    p = program_counters(build)
    m = harness.median
    table = Table()

    q, xm, fl = x["quolt"], x["xmessage"], x["xlib+xft"]
    table.add("X11: first window drawn (anchor xmessage)", m(q, "drawn_ms"), m(xm, "drawn_ms"), limit=0.7,
              unit=" ms", goal="<= 0.7x xmessage")
    table.add("X11: first window drawn (anchor Xlib+Xft floor)", m(q, "drawn_ms"), m(fl, "drawn_ms"), limit=1.3,
              unit=" ms", goal="<= 1.3x floor")
    table.add("X11: first window mapped (anchor xmessage)", m(q, "mapped_ms"), m(xm, "mapped_ms"), unit=" ms")
    table.add("X11: peak memory (anchor xmessage)", m(q, "peak_kib"), m(xm, "peak_kib"), limit=1.0,
              unit=" KiB", goal="<= xmessage")
    table.add("X11: peak memory (anchor Xlib+Xft floor)", m(q, "peak_kib"), m(fl, "peak_kib"), unit=" KiB")
    table.add("X11: CPU per run (anchor xmessage)", m(q, "cpu_ms"), m(xm, "cpu_ms"), unit=" ms")
    table.add("X11: requests before map (anchor xmessage)", q[0]["requests"], xm[0]["requests"])
    table.add("X11: requests before map (anchor floor)", q[0]["requests"], fl[0]["requests"])
    table.add("X11: requests answered by a reply before map (anchor floor)", q[0]["replies"], fl[0]["replies"])
    table.add("X11: round trips before map (anchor floor)", q[0]["round_trips"], fl[0]["round_trips"], limit=19,
              goal="fewer than 20", kind="value")
    table.add("X11: terminal libraries loaded", any(r["ncurses_loaded"] for r in q), limit=False, goal="no",
              kind="value")
    table.add("X11: wake-ups while idle 2 s", m(q, "idle_wakeups"), limit=0, goal="0", kind="value")

    tq, td, tl, tf = t["quolt"], t["dialog"], t["quolt lookup"], t["ncurses lookup"]
    table.add("terminal: first complete frame (anchor dialog)", m(tq, "frame_ms"), m(td, "frame_ms"), limit=0.9,
              unit=" ms", goal="<= 0.9x dialog")
    table.add("terminal: bytes of the first frame (anchor dialog)", m(tq, "frame_bytes"), m(td, "frame_bytes"))
    table.add("terminal: CPU per run (anchor dialog)", m(tq, "cpu_ms"), m(td, "cpu_ms"), limit=1.0,
              unit=" ms", goal="<= dialog")
    table.add("terminal: peak memory (anchor dialog)", m(tq, "peak_kib"), m(td, "peak_kib"), limit=1.0,
              unit=" KiB", goal="<= dialog")
    table.add("terminal: hosts-file lookup, Enter to answer (anchor ncurses floor)", m(tl, "lookup_ms"),
              m(tf, "lookup_ms"), limit=1.5, unit=" ms", goal="<= 1.5x floor")
    table.add("terminal: bytes of one lookup (anchor ncurses floor)", m(tl, "lookup_bytes"), m(tf, "lookup_bytes"))
    table.add("terminal: wake-ups while idle 2 s", m(tq, "idle_wakeups"), limit=0, goal="0", kind="value")
    table.add("terminal: wake-ups while waiting 0.6 s on a silent server", m(t["quolt silent"], "idle_wakeups"),
              limit=0, goal="0", kind="value")

    def counter(bench, key):
        b = p.get(bench, {})
        return b.get(key) if "error" not in b else None

    bare = counter("BM_BareGethostbynameR", "real_time")
    table.add("in process: one Resolve cycle (anchor bare gethostbyname_r)",
              counter("BM_ResolveCycles", "median_cycle_us"), bare / 1000 if bare else None, limit=3.0,
              unit=" us", goal="<= 3x bare lookup")
    table.add("in process: a key in the query box, key to screen composed",
              counter("BM_KeyInQueryBox", "median_key_us"), limit=5.0, unit=" us", goal="< 5 us", kind="value")
    table.add("in process: lookup after a Cancel (anchor after an answer)",
              counter("BM_LookupAfterCancel", "median_after_cancel_us"),
              counter("BM_LookupAfterCancel", "median_after_answer_us"), limit=1.1, unit=" us", goal="as fast (<= 1.1x)")
    table.add("in process: peak threads, 12 cancels on a silent server in a row",
              counter("BM_LookupAfterCancel", "peak_threads"), goal="bounded")
    table.add("in process: lookups refused in those 12 (past the bound)",
              counter("BM_LookupAfterCancel", "refused_in_burst"))
    table.add("in process: the lookup right after them answered",
              bool(counter("BM_LookupAfterCancel", "answered_after_burst")), limit=True, goal="yes", kind="value")
    for name, b in p.items():
        if "error" in b:
            print(f"note: {name} failed: {b['error']}")
    table.print()
    print(f"\nMedians of {rounds} interleaved rounds; ratio is Quolt over its anchor; README.md says what each "
          "figure is.")


if __name__ == "__main__":
    main()
