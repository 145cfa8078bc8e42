#!/bin/sh
# One Wayland case: the real binary under a headless sway of its own, driven
# through the compositor (wtype for keys, swaymsg's seat commands for the
# pointer, wl-clipboard for the selections) and looked at with grim; windows
# are compared with reference screenshots made under the same compositor and
# fonts, with a small tolerance. The first failure ends the case with its
# reason.
# Usage: wayland_case.sh CASE_FILE QUOLT SILENT_UDP SCREENS_DIR IN_NAMESPACE [--record]
# A case is a script run with the helpers below. A line "# Scale: N" sets the
# output's scale (1); the output is 1024x768 logical pixels at any scale,
# unless a line "# Output: WxH" gives another size.
#
# sway refuses to start where it could take root back, as root and as the
# root of a user namespace; so it runs outside the tests' namespace, as
# nobody when this runs as root, and everything else runs inside it (Quolt,
# wtype, grim, swaymsg), reaching the compositor's sockets by their path.
set -u
here=$(cd "$(dirname "$0")" && pwd)
case_file=$1 quolt=$2 silent=$3 screens=$4 in_namespace=$5 record=${6:-}
case_name=$(basename "$case_file" .sh)
[ -f "$case_file" ] || { echo "no case $case_file" >&2; exit 2; }
header() { sed -n "s/^# $1: \\(.*\\)\$/\\1/p" "$case_file" | head -n 1; }

if [ "${QUOLT_WAYLAND_INNER:-}" != 1 ]; then
    for tool in sway swaymsg wtype grim wl-copy wl-paste jq setpriv compare convert; do
        command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed" >&2; exit 77; }
    done
    seat_tool="$(dirname "$silent")/quolt_wayland_seat"
    [ -x "$seat_tool" ] || { echo "no $seat_tool" >&2; exit 2; }
    output=$(header Output) scale=$(header Scale)
    resolution=$(echo "${output:-1024x768}" | awk -F x -v s="${scale:-1}" '{printf "%dx%d", $1 * s + 0.5, $2 * s + 0.5}')
    # As root, under /tmp where the caller's TMPDIR is out of nobody's reach:
    # the compositor runs as nobody, in a folder of this run.
    if [ "$(id -u)" = 0 ] && ! setpriv --reuid=nobody --regid="$(id -gn nobody)" --clear-groups test -x "${TMPDIR:-/tmp}"; then
        outer=$(mktemp -d -p /tmp) || exit 1
    else
        outer=$(mktemp -d) || exit 1
    fi
    sway_pid= seat_pid= inner_pid=
    cleanup() {
        # The namespace's first process ends everything inside on SIGTERM.
        [ -z "$inner_pid" ] || { kill "$inner_pid" 2>/dev/null; wait "$inner_pid" 2>/dev/null; }
        for p in $seat_pid $sway_pid; do kill "$p" 2>/dev/null; done
        [ -n "$sway_pid" ] && wait "$sway_pid" 2>/dev/null
        rm -rf "$outer"
    }
    trap cleanup EXIT
    trap 'exit 143' TERM
    trap 'exit 129' HUP
    trap 'exit 130' INT
    # The compositor's runtime folder is its user's alone (as root, nobody's,
    # reached through this run's folder); the tests' fonts configuration for
    # its title bars is copied there, as the source tree may be out of reach.
    rt="$outer/runtime"
    mkdir -m 700 "$rt" && mkdir "$rt/cache" && cp "$here/../fonts/fonts.conf" "$rt/fonts.conf" || exit 1
    as_user=
    if [ "$(id -u)" = 0 ]; then
        chmod 711 "$outer"
        chown -R nobody:"$(id -gn nobody)" "$rt"
        as_user="setpriv --reuid=nobody --regid=$(id -gn nobody) --clear-groups"
        $as_user test -r "$rt/fonts.conf" -a -w "$rt" || {
            echo "skipped: nobody cannot reach $rt, so the compositor cannot start" >&2; exit 77; }
    fi
    # One output of a fixed size, no bar, no wallpaper, no gaps, title bars
    # in the tests' own font; its start-up command says which sockets it made.
    cat >"$rt/config" <<EOF
output HEADLESS-1 resolution $resolution position 0 0 scale ${scale:-1}
swaybg_command -
xwayland disable
font pango:DejaVu Sans 10
default_border normal 2
default_floating_border normal 2
titlebar_padding 5 2
gaps inner 0
gaps outer 0
focus_follows_mouse no
focus_on_window_activation focus
exec sh -c 'echo "\$WAYLAND_DISPLAY \$SWAYSOCK" >"$rt/sockets.new" && mv "$rt/sockets.new" "$rt/sockets"'
EOF
    [ -z "$as_user" ] || chown nobody "$rt/config"
    # Killed with this script, however it ends (the second setpriv sets that
    # after the change of user, which would clear it).
    $as_user setpriv --pdeathsig KILL env -i PATH=/usr/bin:/bin HOME="$rt" XDG_RUNTIME_DIR="$rt" \
        XDG_CONFIG_HOME="$rt" XDG_CACHE_HOME="$rt/cache" FONTCONFIG_FILE="$rt/fonts.conf" \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman LC_ALL=C.UTF-8 \
        sway -c "$rt/config" >"$outer/sway.log" 2>&1 &
    sway_pid=$!
    . "$here/../support/wait_until.sh"
    wait_until '[ -s "$rt/sockets" ] || ! kill -0 "$sway_pid" 2>/dev/null' 10
    if [ ! -s "$rt/sockets" ]; then
        echo "skipped: the compositor did not start: $(grep -v -e drm -e DRM "$outer/sway.log" | tail -n 5)" >&2
        exit 77
    fi
    read -r display swaysock <"$rt/sockets"
    export XDG_RUNTIME_DIR="$rt" WAYLAND_DISPLAY="$display" SWAYSOCK="$swaysock"
    "$seat_tool" "$outer/seat-ready" 2>"$outer/seat.log" & seat_pid=$!
    wait_until '[ -e "$outer/seat-ready" ] || ! kill -0 "$seat_pid" 2>/dev/null' 5
    [ -e "$outer/seat-ready" ] || { echo "FAIL ($case_name): no keyboard or pointer: $(cat "$outer/seat.log")" >&2; exit 1; }
    # A case that kills the compositor asks for it with a file, read here
    # while the case runs: the compositor's process is not to be seen from
    # inside the namespace.
    export QUOLT_WAYLAND_KILL="$outer/kill-compositor"
    QUOLT_WAYLAND_INNER=1 "$in_namespace" "$0" "$@" </dev/null & inner_pid=$!
    running() { [ -r "/proc/$1/stat" ] && ! grep -q '^[0-9]* (.*) Z' "/proc/$1/stat" 2>/dev/null; }
    while running "$inner_pid"; do
        if [ -e "$QUOLT_WAYLAND_KILL" ]; then kill -s KILL "$sway_pid"; rm -f "$QUOLT_WAYLAND_KILL"; fi
        sleep 0.02
    done
    wait "$inner_pid"
    status=$? inner_pid=
    if [ "$status" != 0 ] && [ "$status" != 77 ]; then
        said=$(grep -v -e drm -e DRM -e '^$' "$outer/sway.log" | tail -n 15)
        [ -z "$said" ] || printf '%s\n%s\n' "--- the compositor's log:" "$said" >&2
    fi
    exit "$status"
fi

# Inside the namespace.
work=$(mktemp -d)
pids=""
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL ($case_name): $*" >&2
    if [ -s "$work/quolt.err" ]; then echo "--- Quolt's standard error:" >&2; cat "$work/quolt.err" >&2; fi
    exit 1
}
. "$here/../support/wait_until.sh"
# A poll here costs a round trip to the compositor or a screenshot: its bound
# is in seconds of the clock, not in tries.
wait_until() {
    _wait_end=$(( $(date +%s%N) / 1000000 + ${2:-3} * 1000 ))
    until eval "$1"; do
        [ $(( $(date +%s%N) / 1000000 )) -ge "$_wait_end" ] && return 1
        sleep 0.01
    done
}
. "$here/../fonts/use_fonts.sh"
. "$here/../support/keep_failed.sh"
# Quolt picks the Wayland driver from WAYLAND_DISPLAY; no X display is named.
unset DISPLAY
app_id=org.quolt.Quolt

# The compositor's tree: one line per window of the application APP (Quolt
# unless given), in stacking order, the top one last, as
#   ID FOCUSED X Y WIDTH HEIGHT TITLE
# with the position and size of the client's own surface in logical pixels.
# The tree lists tiled windows first, then the floating ones from the
# bottom up.
tree() {
    swaymsg -t get_tree -r 2>/dev/null | jq -r --arg app "${1:-$app_id}" '
        .. | objects | select((.type? == "con" or .type? == "floating_con") and .app_id? == $app) |
        select(.visible != false) |
        "\(.id) \(.focused) \(.rect.x + .window_rect.x) \(.rect.y + .window_rect.y) \(.window_rect.width) \(.window_rect.height) \(.name)"'
}
windows() { tree "$@" | cut -d' ' -f1; }
count() { windows "$@" | wc -l; }
# Waits for N windows, each where it stays (see wait_placed).
wait_count() {
    wait_until '[ "$(count)" -eq '"$1"' ]' 5 || fail "waiting for $1 window(s), $(count) shown"
    for w in $(windows); do wait_placed "$w"; done
}
# A new floating window is centred before its title bar is added, and then
# moved down by the bar's height; the tree shows a window before the
# compositor draws it. Its place is settled once the tree gives it twice,
# a tenth of a second apart, and the output shows it drawn there.
place_of() { tree "${2:-$app_id}" | awk -v id="$1" '$1 == id {print $3, $4, $5, $6}'; }
wait_placed() {
    placed_window=$1 placed_app=${2:-$app_id}
    wait_until 'placed_at=$(place_of "$placed_window" "$placed_app"); sleep 0.1
        [ -n "$placed_at" ] && [ "$(place_of "$placed_window" "$placed_app")" = "$placed_at" ] &&
        shoot "$placed_window" "$work/drawn.png" "$placed_app" &&
        [ "$(convert "$work/drawn.png" -format "%k" info:)" -gt 1 ]' 5 ||
        fail "window $1 did not settle drawn in one place"
}
focused() { tree "$@" | awk '$2 == "true" {print $1}'; }
top_window() { windows "$@" | tail -n 1; }
title() { tree "${2:-$app_id}" | awk -v id="$1" '$1 == id' | cut -d' ' -f7-; }
# A window's surface on the screen, in logical pixels: sets X, Y, WIDTH and HEIGHT.
geometry() {
    set -- $(tree "${2:-$app_id}" | awk -v id="$1" '$1 == id {print $3, $4, $5, $6}')
    [ $# -eq 4 ] || fail "window $1 is not shown"
    X=$1 Y=$2 WIDTH=$3 HEIGHT=$4
}
# A point of a window given in its template's dialog units, as a share of
# the window's size: unit_point WINDOW UX UY TEMPLATE_WIDTH TEMPLATE_HEIGHT
# sets PX and PY.
unit_point() { geometry "$1"; PX=$((X + WIDTH * $2 / $4)) PY=$((Y + HEIGHT * $3 / $5)); }
# Whether the compositor floats a window (a dialog) rather than tiling it.
floating() {
    [ "$(swaymsg -t get_tree -r | jq -r --argjson id "$1" '.. | objects | select(.id? == $id) | .type')" = floating_con ]
}
# The whole output's picture, for what no window of the tree holds (a popup
# menu is part of its window's surface tree, not a window of its own).
shoot_output() {
    set -- "$1" $(swaymsg -t get_outputs -r | jq -r '.[0].rect | "\(.width - 1) \(.height - 1)"')
    point "$2" "$3"
    grim "$1"
}
# The rectangle in which two pictures differ, as WxH+X+Y in the pictures'
# pixels, or nothing where they are the same.
changed_area() {
    compare -metric AE -fuzz 8% "$1" "$2" -compose src -highlight-color white -lowlight-color black "$work/changed.png" 2>/dev/null
    convert "$work/changed.png" -threshold 50% -trim -format '%[fx:w>1||h>1 ? 1 : 0] %wx%h%X%Y' info: 2>/dev/null |
        awk '$1 == 1 {print $2}' | sed 's/+-/-/g'
}
# The output's picture with the lookup dialog's query box (73,20 117x13
# dialog units) painted over, so that its blinking caret is not taken for a
# change: for a popup menu over the dialog.
menu_shot() {
    shoot_output "$1"
    unit_point "$main" 73 20 205 173
    convert "$1" -fill black -draw "$(awk -v s="$(output_scale)" -v x="$PX" -v y="$PY" \
        -v w=$((WIDTH * 117 / 205)) -v h=$((HEIGHT * 13 / 173)) \
        'BEGIN {printf "rectangle %d,%d %d,%d", (x - 2) * s, (y - 2) * s, (x + w + 2) * s, (y + h + 2) * s}')" "$1"
}
# Opens the lookup dialog's system menu with Alt+Space and waits until it shows.
open_system_menu() {
    menu_shot "$work/before-menu.png"
    key alt+space
    wait_until 'menu_shot "$work/menu.png"; [ -n "$(changed_area "$work/before-menu.png" "$work/menu.png")" ]' ||
        fail "Alt+Space opened no menu"
}
# The output's scale.
output_scale() { swaymsg -t get_outputs -r | jq -r '.[0].scale'; }
# A window's picture in the output's pixels (twice its logical size at scale
# 2): shoot WINDOW FILE [APP]. The headless output draws the cursor into its
# pictures, so the cursor is parked first in the output's far corner, where
# no window is.
shoot() {
    set -- "$1" "$2" "${3:-$app_id}" $(swaymsg -t get_outputs -r | jq -r '.[0].rect | "\(.width - 1) \(.height - 1)"')
    point "$4" "$5"
    geometry "$1" "$3"
    grim -g "$X,$Y ${WIDTH}x$HEIGHT" "$2"
}
. "$here/expect_window.sh"

# The inside of the lookup dialog's address list (74,110 116x24 dialog
# units, less its edges), shot to a file.
list_shot() {
    shoot_output "$work/output.png"
    unit_point "$main" 76 112 205 173
    scale=$(output_scale)
    crop=$(awk -v s="$scale" -v x="$PX" -v y="$PY" -v w=$((WIDTH * 112 / 205)) -v h=$((HEIGHT * 20 / 173)) \
        'BEGIN {printf "%dx%d+%d+%d", w * s, h * s, x * s, y * s}')
    convert "$work/output.png" -crop "$crop" +repage "$1"
}
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }
# The list shows an answer (text on its ground), not changing any more, and
# differs from the picture named (what it showed before).
list_settled() {
    [ "$(count)" -eq 1 ] && [ "$(focused)" = "$main" ] || return 1
    list_shot "$work/list-now.png"
    [ "$(convert "$work/list-now.png" -format '%k' info:)" -gt 1 ] || return 1
    [ -z "${1:-}" ] || ! same_picture "$1" "$work/list-now.png" || return 1
    sleep 0.05
    list_shot "$work/list-again.png"
    same_picture "$work/list-now.png" "$work/list-again.png"
}
# Runs a command that starts a lookup (key Return, a click on Resolve) and
# waits for its answer: the querying dialog gone, the lookup dialog with the
# keyboard again, its address list changed and still.
looked_up() {
    list_shot "$work/list-before.png"
    "$@"
    wait_until 'list_settled "$work/list-before.png"' 5 || fail "no answer shown after $*"
}

# Keys as xdotool names them: "Return", "ctrl+a", "shift+Tab", "alt+space",
# all in one wtype run (each run is a keyboard plugged in, and the focused
# window gets the keyboard back from it).
key() {
    set -- $(for k in "$@"; do
        mods=
        while :; do
            case $k in
            ctrl+*|control+*) mods="$mods ctrl"; k=${k#*+} ;;
            shift+*) mods="$mods shift"; k=${k#*+} ;;
            alt+*) mods="$mods alt"; k=${k#*+} ;;
            super+*) mods="$mods logo"; k=${k#*+} ;;
            *) break ;;
            esac
        done
        for m in $mods; do printf ' -M %s' "$m"; done
        printf ' -k %s' "$k"
        for m in $mods; do printf ' -m %s' "$m"; done
    done)
    wtype "$@" || fail "wtype could not send $*"
}
type_text() { wtype -- "$1" || fail "wtype could not type $1"; }
# The pointer, as the compositor's own cursor: moved to X Y (logical
# pixels) and pressed with a button (1 left, 2 middle, 3 right).
point() { swaymsg -q seat seat0 cursor set "$1" "$2" || fail "the cursor could not be moved to $1 $2"; }
click() {
    point "$1" "$2"
    swaymsg -q seat seat0 cursor press "button${3:-1}" && swaymsg -q seat seat0 cursor release "button${3:-1}" ||
        fail "no click at $1 $2"
}
# One notch of the wheel at X Y, up or down: a press of button 4 or 5 is one
# notch (and so would be its release).
wheel() {
    point "$1" "$2"
    case $3 in up) b=4 ;; down) b=5 ;; *) fail "no wheel direction $3" ;; esac
    swaymsg -q seat seat0 cursor press "button$b" || fail "no wheel notch at $1 $2"
}
# What a selection holds: clipboard or primary.
selection() {
    case $1 in primary) timeout 2 wl-paste -n -p 2>/dev/null ;; *) timeout 2 wl-paste -n 2>/dev/null ;; esac
}
wait_selection() {
    sel_which=$1 sel_text=$2
    wait_until '[ "$(selection "$sel_which")" = "$sel_text" ]' 5 || fail "$3 (the $1 holds \"$(selection "$1")\")"
}
# Another client offers TEXT in a selection until it is replaced.
offer() {
    case $1 in primary) flag=-p ;; *) flag= ;; esac
    printf '%s' "$2" | wl-copy $flag -f & pids="$pids $!"
    wait_selection "$1" "$2" "wl-copy did not take the $1"
}
# Ends the compositor with SIGKILL (it runs outside this namespace).
kill_compositor() {
    : >"$QUOLT_WAYLAND_KILL"
    wait_until '! swaymsg -t get_version >/dev/null 2>&1' 5 || fail "the compositor was not killed"
}

# Starts Quolt; its standard error goes to $work/quolt.err.
start() {
    "$quolt" "$@" 2>"$work/quolt.err" & quolt_pid=$!
    pids="$pids $quolt_pid"
    wait_until '[ "$(count)" -eq 1 ] || ! kill -0 "$quolt_pid" 2>/dev/null' 5
    if ! kill -0 "$quolt_pid" 2>/dev/null; then wait "$quolt_pid"; fail "Quolt ended with status $? before it showed a window"; fi
    wait_count 1
    main=$(windows)
}
# Starts Quolt with a name to look up at once, and waits for the answer.
start_with_answer() {
    start "$@"
    wait_until list_settled 5 || fail "no answer shown for $*"
}
# Starts another client to test the harness with; its output goes to
# $work/client.out.
start_client() {
    client_app=$1; shift
    "$@" >"$work/client.out" 2>&1 & client_pid=$!
    pids="$pids $client_pid"
    wait_until '[ "$(count "$client_app")" -eq 1 ]' 5 || fail "$1 showed no window: $(cat "$work/client.out")"
    client=$(windows "$client_app")
    wait_placed "$client" "$client_app"
}
# Waits for Quolt to end by itself and checks its status.
expect_ended_with() {
    wait_until '! kill -0 "$quolt_pid" 2>/dev/null' 5 || { kill "$quolt_pid"; fail "$1 did not end Quolt"; }
    wait "$quolt_pid"; st=$?
    [ "$st" = "$2" ] || fail "Quolt ended with status $st after $1, not $2"
}
wait_ended() { expect_ended_with "$1" 0; }
. "$here/../support/silent_server.sh"

. "$case_file"
echo "Wayland case $case_name passed"
