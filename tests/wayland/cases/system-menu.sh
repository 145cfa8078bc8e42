# The system menu, which the dialog draws itself where the compositor offers
# none: Alt+Space opens it over the dialog, Esc closes it and leaves the
# keyboard with the dialog; a click on its last item, Close, ends Quolt as
# Exit does, and so does its mnemonic C.
# The output's picture with the query box painted over, so that its blinking
# caret is not taken for a change.
menu_shot() {
    shoot_output "$1"
    unit_point "$main" 73 20 205 173
    convert "$1" -fill black -draw "$(awk -v s="$(output_scale)" -v x="$PX" -v y="$PY" \
        -v w=$((WIDTH * 117 / 205)) -v h=$((HEIGHT * 13 / 173)) \
        'BEGIN {printf "rectangle %d,%d %d,%d", (x - 2) * s, (y - 2) * s, (x + w + 2) * s, (y + h + 2) * s}')" "$1"
}
start
menu_shot "$work/before.png"
key alt+space
wait_until 'menu_shot "$work/menu.png"; [ -n "$(changed_area "$work/before.png" "$work/menu.png")" ]' ||
    fail "Alt+Space opened no menu"
geometry "$main"
set -- $(changed_area "$work/before.png" "$work/menu.png" | tr 'x+' '  ')
scale=$(output_scale)
mw=$(awk -v v="$1" -v s="$scale" 'BEGIN {printf "%d", v / s}') mh=$(awk -v v="$2" -v s="$scale" 'BEGIN {printf "%d", v / s}')
mx=$(awk -v v="$3" -v s="$scale" 'BEGIN {printf "%d", v / s}') my=$(awk -v v="$4" -v s="$scale" 'BEGIN {printf "%d", v / s}')
# Six items (Restore, Move, Size, Minimize, Maximize, Close) with a line
# between the last two: taller than wide is not a menu of these.
[ "$mh" -gt 60 ] && [ "$mw" -gt 40 ] || fail "what opened is ${mw}x$mh at $mx,$my: not the system menu"
[ $mx -lt $((X + WIDTH)) ] && [ $my -lt $((Y + HEIGHT)) ] && [ $((mx + mw)) -gt $X ] && [ $((my + mh)) -gt $((Y - 40)) ] ||
    fail "the menu (${mw}x$mh at $mx,$my) is not by the dialog at $X,$Y"
key Escape
wait_until 'menu_shot "$work/after.png"; [ -z "$(changed_area "$work/before.png" "$work/after.png")" ]' ||
    fail "Esc left the menu open"
[ "$(focused)" = "$main" ] && [ "$(count)" -eq 1 ] || fail "Esc on the menu took the dialog's keyboard or the dialog"
# Open again: Up from the first item wraps to the last, Close, which the
# pointer then clicks where its highlight is.
key alt+space
wait_until 'menu_shot "$work/menu.png"; [ -n "$(changed_area "$work/before.png" "$work/menu.png")" ]' ||
    fail "Alt+Space opened no menu the second time"
highlight() {
    convert "$work/menu.png" -fill red -opaque "rgb(0,0,128)" -fill black +opaque red -trim -format '%wx%h%X%Y' info: |
        tr 'x+' '  '
}
key Up
wait_until 'menu_shot "$work/menu.png"; set -- $(highlight); [ $# -eq 4 ] && [ $(($4 / ${scale%.*})) -gt $((my + mh / 2)) ]' ||
    fail "Up did not move the highlight to the menu's last item"
set -- $(highlight)
click $(( ($3 + $1 / 2) / ${scale%.*} )) $(( ($4 + $2 / 2) / ${scale%.*} ))
wait_ended "a click on the system menu's Close"
# By the keyboard: Alt+Space, then C.
start
key alt+space
wait_until 'menu_shot "$work/menu.png"; [ -n "$(changed_area "$work/before.png" "$work/menu.png")" ]' ||
    fail "Alt+Space opened no menu in the second run"
key c
wait_ended "the system menu's Close chosen by its mnemonic"
