# Readers and braille displays follow the terminal's cursor: after each key
# it stands, shown, on the focused control: the caret in an edit, the start
# of the selected (or first) row of a list, a button's label, the start of a
# message box's text until the focus is moved to its button, the highlighted
# item of the system menu. Where each lies is read off the screen.

# The cell (x,y) where TEXT starts, in the row that holds LABEL, after it
# (LABEL itself when TEXT is empty).
cell_of() {
    screen | /usr/bin/python3 -c '
import sys
label, text = sys.argv[1], sys.argv[2]
for y, row in enumerate(sys.stdin.read().split("\n")):
    at = row.find(label)
    if at < 0:
        continue
    x = at if not text else row.find(text, at + len(label))
    if x >= 0:
        print(f"{x},{y}")
        sys.exit(0)
sys.exit(1)' "$1" "${2:-}" || fail "not on screen: $1 ${2:-}"
}
# Fails unless the cursor is shown at x,y plus DX columns, after STEP.
expect_cursor() {
    step=$1 cell=$2 dx=${3:-0}
    want="$((${cell%,*} + dx)),${cell#*,},1"
    got=$(T display-message -p -t q '#{cursor_x},#{cursor_y},#{cursor_flag}')
    [ "$got" = "$want" ] || fail "after $step the cursor (x,y,shown) is $got, not on the focus at $want"
}
# What Quolt writes to the terminal, from the last key on.
output_from_now() { : > "$work/out"; }
# A key that changes one field or moves the focus between two writes only
# those: no clearing, nothing near a whole 80 by 24 screen.
expect_small_output() {
    bytes=$(wc -c < "$work/out")
    [ "$bytes" -lt 400 ] || fail "after $1 Quolt wrote $bytes bytes, a repaint of far more than the field"
    grep -q "$(printf '\033')\[[0-9]*J" "$work/out" && fail "after $1 Quolt cleared the screen"
    return 0
}
# The screen with its attributes, and the cursor.
shown() { T capture-pane -p -e -t q; T display-message -p -t q '#{cursor_x},#{cursor_y}'; }
# Sends a key and waits until the screen has taken it: the cursor moved or
# the screen changed, within 5 s.
key() {
    before=$(shown)
    output_from_now
    T send-keys -t q "$@"
    i=0
    while [ "$(shown)" = "$before" ]; do
        i=$((i + 1)); [ $i -gt 500 ] && fail "key $* changed nothing"
        sleep 0.01
    done
}

start
wait_for "Name or Address"
T pipe-pane -t q -o "cat >> $work/out"
name=$(cell_of "Name or Address:" "[")
expect_cursor "start, the query box empty" "$name" 1
key -l "files.quolt.test"
expect_cursor "typing into the query box" "$name" $((1 + 16))
key Left
expect_cursor "Left in the query box" "$name" $((1 + 15))
expect_small_output "Left in the query box"
key -l x
expect_cursor "a letter typed in the query box" "$name" $((1 + 16))
expect_small_output "a letter typed in the query box"
key BSpace
expect_small_output "Backspace in the query box"
key Tab
expect_cursor "Tab to the official name" "$(cell_of "Official Name:" "[")" 1
expect_small_output "Tab to the official name"
key Tab
expect_cursor "Tab to the empty aliases" "$(cell_of "Alias Name(s):" "│")" 1
key Tab
expect_cursor "Tab to the empty addresses" "$(cell_of "Address(es):" "│")" 1
key Tab
expect_cursor "Tab to Resolve" "$(cell_of "Resolve")"
expect_small_output "Tab to Resolve"
key Tab
expect_cursor "Tab to Exit" "$(cell_of "Exit")"
key Tab
expect_cursor "Tab back to the query box, its text selected" "$name" $((1 + 16))

key Enter
wait_for "10.20.0.1"
expect_cursor "the answer" "$name" $((1 + 16))
key Tab
key Tab
aliases=$(cell_of "Alias Name(s):" "│")
expect_cursor "Tab to the filled aliases, nothing selected" "$aliases" 1
key Down
expect_cursor "Down to the first alias" "$aliases" 1
key Down
expect_cursor "Down to the second alias" "$(cell_of "│files ")" 1
expect_small_output "Down in the aliases"

# Mnemonic to the query box (its text selected), a name that is not there.
key M-n
expect_cursor "Alt+N to the query box" "$name" $((1 + 16))
key -l "nowhere.quolt.test"
T send-keys -t q Enter
wait_for "Host not found."
sleep 0.1
expect_cursor "the Host not found box" "$(cell_of "Host not found.")"
key Tab
expect_cursor "Tab in the box to its button" "$(cell_of "OK")"
T send-keys -t q Enter
wait_for ! "Host not found."
wait_for ! "Querying"
expect_cursor "the box closed" "$name" $((1 + 18))

key M-Space
wait_for "Restore"
expect_cursor "the system menu open on its first item" "$(cell_of "│ Restore")" 1
key Down
expect_cursor "Down in the system menu" "$(cell_of "│ Move")" 1
key Escape
wait_for ! "Restore"
expect_cursor "the system menu closed" "$name" $((1 + 18))
