# The system menu, which the dialog draws itself where the compositor offers
# none: Alt+Space opens it over the dialog, Esc closes it and leaves the
# keyboard with the dialog; a click on its last item, Close, ends Quolt as
# Exit does, and so does its mnemonic C.
start
open_system_menu
geometry "$main"
scale=$(output_scale)
logical() { awk -v v="$1" -v s="$scale" 'BEGIN {printf "%d", v / s}'; }
set -- $(changed_area "$work/before-menu.png" "$work/menu.png" | tr 'x+' '  ')
mw=$(logical "$1") mh=$(logical "$2") mx=$(logical "$3") my=$(logical "$4")
# Six items (Restore, Move, Size, Minimize, Maximize, Close) and a line
# before the last: far taller than a line of text.
[ "$mh" -gt 60 ] && [ "$mw" -gt 40 ] || fail "what opened is ${mw}x$mh at $mx,$my: not the system menu"
[ $mx -lt $((X + WIDTH)) ] && [ $my -lt $((Y + HEIGHT)) ] && [ $((mx + mw)) -gt $X ] && [ $((my + mh)) -gt $((Y - 40)) ] ||
    fail "the menu (${mw}x$mh at $mx,$my) is not by the dialog at $X,$Y"
key Escape
wait_until 'menu_shot "$work/after.png"; [ -z "$(changed_area "$work/before-menu.png" "$work/after.png")" ]' ||
    fail "Esc left the menu open"
[ "$(focused)" = "$main" ] && [ "$(count)" -eq 1 ] || fail "Esc on the menu took the dialog's keyboard or the dialog"
# Open again: Up from the first item wraps to the last, Close, which the
# pointer then clicks where its highlight (the selection's navy) is.
open_system_menu
highlight() {
    convert "$work/menu.png" -fill red -opaque "rgb(0,0,128)" -fill black +opaque red -trim -format '%wx%h%X%Y' info: |
        tr 'x+' '  '
}
key Up
wait_until 'menu_shot "$work/menu.png"; set -- $(highlight); [ $# -eq 4 ] && [ "$(logical "$4")" -gt $((my + mh / 2)) ]' ||
    fail "Up did not move the highlight to the menu's last item"
set -- $(highlight)
click "$(logical $(($3 + $1 / 2)))" "$(logical $(($4 + $2 / 2)))"
wait_ended "a click on the system menu's Close"
# By the keyboard: Alt+Space, then C.
start
open_system_menu
key c
wait_ended "the system menu's Close chosen by its mnemonic"
