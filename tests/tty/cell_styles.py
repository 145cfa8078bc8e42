#!/usr/bin/env python3
"""The look of each character of a text on a terminal's screen.

Reads a screen as `tmux capture-pane -p -e` writes it (text with SGR
sequences) and prints, for each character of the first place TEXT shows,
the character, a tab and its look: fg=N bg=N (colour numbers, 8 to 15 for
the bright ones, or "default") and the attributes bold, dim, ul, rev.
Usage: cell_styles.py TEXT < screen
"""
import re
import sys

SGR = re.compile(r"\x1b\[([0-9;:]*)m")


def apply(state, params):
    codes = [int(p) if p else 0 for p in params.replace(":", ";").split(";")] if params else [0]
    i = 0
    while i < len(codes):
        c = codes[i]
        if c == 0:
            state.clear()
        elif c in (1, 2, 4, 7):
            state[{1: "bold", 2: "dim", 4: "ul", 7: "rev"}[c]] = True
        elif c == 22:
            state.pop("bold", None), state.pop("dim", None)
        elif c in (24, 27):
            state.pop({24: "ul", 27: "rev"}[c], None)
        elif 30 <= c <= 37 or 90 <= c <= 97:
            state["fg"] = c - 30 if c < 90 else c - 90 + 8
        elif 40 <= c <= 47 or 100 <= c <= 107:
            state["bg"] = c - 40 if c < 100 else c - 100 + 8
        elif c in (39, 49):
            state.pop("fg" if c == 39 else "bg", None)
        elif c in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
            state["fg" if c == 38 else "bg"] = codes[i + 2]
            i += 2
        elif c in (38, 48) and i + 4 < len(codes) and codes[i + 1] == 2:
            state["fg" if c == 38 else "bg"] = "rgb" + ",".join(map(str, codes[i + 2:i + 5]))
            i += 4
        i += 1


def describe(state):
    words = ["fg=%s" % state.get("fg", "default"), "bg=%s" % state.get("bg", "default")]
    words += [a for a in ("bold", "dim", "ul", "rev") if state.get(a)]
    return " ".join(words)


def main():
    text = sys.argv[1]
    state = {}
    for line in sys.stdin.read().split("\n"):
        cells = []  # (character, look)
        pos = 0
        for m in SGR.finditer(line):
            cells += [(ch, describe(state)) for ch in line[pos:m.start()]]
            apply(state, m.group(1))
            pos = m.end()
        cells += [(ch, describe(state)) for ch in line[pos:]]
        at = "".join(ch for ch, _ in cells).find(text)
        if at >= 0:
            for ch, look in cells[at:at + len(text)]:
                print("%s\t%s" % (ch, look))
            return 0
    print("not on the screen: %s" % text, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
