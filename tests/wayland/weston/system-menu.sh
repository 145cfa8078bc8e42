# A press on the system-menu box, at the caption's left, opens the system
# menu below it; Esc closes it; from the menu opened again, a click on its
# last item, Close, ends Quolt.
start
geometry "$main"
wx=$X wy=$Y
system_box() { click $((wx + 11)) $((wy + 12)); }
system_box
wait_until '[ -n "$(popups)" ]' || fail "a click on the system-menu box opened no menu"
set -- $(popups)
menu=$1 mx=$3 my=$4 mw=$5 mh=$6
# Below the box, by the dialog's left edge; six items and a line: far
# taller than a line of text.
[ "$mx" -ge "$wx" ] && [ "$mx" -le $((wx + 10)) ] && [ "$my" -ge $((wy + 20)) ] && [ "$my" -le $((wy + 30)) ] ||
    fail "the menu lies at $mx,$my, not below the system-menu box of the dialog at $wx,$wy"
[ "$mh" -gt 100 ] && [ "$mw" -gt 60 ] || fail "what opened is ${mw}x$mh: not the system menu"
expect_window system-menu "$menu"
key Escape
wait_until '[ -z "$(popups)" ]' || fail "Esc left the menu open"
wait_until '[ "$(focused)" = "$main" ]' || fail "after Esc on the menu the dialog is not active"
# Up from the first item wraps to the last, Close, which the pointer then
# clicks where its highlight (the selection's navy) is.
system_box
wait_until '[ -n "$(popups)" ]' || fail "the second click on the system-menu box opened no menu"
key Up
highlight() {
    convert "$work/output.png" -crop "${mw}x$mh+$mx+$my" +repage -fill red -opaque "rgb(0,0,128)" \
        -fill black +opaque red -trim -format '%wx%h%X%Y' info: 2>/dev/null | tr 'x+' '  '
}
wait_until 'shoot_output "$work/output.png"; set -- $(highlight); [ $# -eq 4 ] && [ "$4" -gt $((mh * 2 / 3)) ]' ||
    fail "Up did not move the highlight to the menu's last item"
set -- $(highlight)
click $((mx + $3 + $1 / 2)) $((my + $4 + $2 / 2))
wait_ended "a click on the system menu's Close"
