# After a cluster that terminals may draw at another width than wcwidth's
# (here a heart with the emoji presentation selector, which kitty draws two
# columns wide), the bytes Quolt writes place the cursor on the next cell by
# its address, so the error never shifts the cells after it.
start
wait_for "Name or Address"
T pipe-pane -t q -O "cat > $work/out"
T send-keys -t q -l "a❤️b"
python3 - "$work/out" "$(screen)" <<'PY' || fail "no cursor move to the next cell after the emoji"
import re, sys, time
screen = sys.argv[2].split("\n")
row = next(i for i, line in enumerate(screen) if "Name or Address" in line)
col = screen[row].index("[", screen[row].index("Name or Address"))
# 0-based: "a" at col + 1, the emoji at col + 2, "b" at col + 3. Between
# the emoji and the move only attributes may be reset; nothing is drawn.
want = re.compile(b"\xe2\x9d\xa4\xef\xb8\x8f(?:\x1b\\[[0-9;]*m|\x0f)*\x1b\\[%d;%dH(?:\x1b\\[[0-9;]*m)*b"
                  % (row + 1, col + 4))
for _ in range(500):
    with open(sys.argv[1], "rb") as f:
        out = f.read()
    if want.search(out):
        sys.exit(0)
    time.sleep(0.01)
at = out.find(b"\xe2\x9d\xa4")
print("written after the emoji:", out[at:at + 40] if at >= 0 else "the emoji was never written", file=sys.stderr)
sys.exit(1)
PY
T send-keys -t q Escape
wait_for "EXIT=0"
