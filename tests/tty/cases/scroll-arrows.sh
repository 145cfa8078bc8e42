# A click on a scroll mark of the address list scrolls it a row, found where
# it is drawn; the list shows three rows.
# The cell (0-based column and row) of the first mark on the screen.
mark_at() {
    row=$(screen | grep -n -m 1 -F -- "$1" | cut -d: -f1)
    [ -n "$row" ] || fail "no $1 on the screen"
    prefix=$(screen | sed -n "${row}p" | sed "s/$1.*//")
    mark_x=$(printf '%s' "$prefix" | LC_ALL=C.UTF-8 wc -m) mark_y=$((row - 1))
}
start
wait_for "Name or Address"
T send-keys -t q "scroll.quolt.test" Enter
wait_for "10.30.1.3"
mark_at "▼"
click "$mark_x" "$mark_y"
wait_for "10.30.1.4"
refute_on_screen "10.30.1.1" "the down mark did not scroll the list"
mark_at "▲"
click "$mark_x" "$mark_y"
wait_for "10.30.1.1"
refute_on_screen "10.30.1.4" "the up mark did not scroll the list back"
