#!/bin/sh
# One case under weston, which frames no window itself: the real binary
# draws its own frames there. Weston runs with its X11 backend in an Xvfb of
# its own, one output of a fixed size; xdotool's keys and pointer go into
# weston's X window, which weston turns into Wayland input for Quolt, and the
# X screen shows what weston draws. Where windows are comes from weston's
# own account of its scene (weston-debug). Everything runs inside the tests'
# namespace: weston, unlike sway, starts there as its root.
# Usage: weston_case.sh CASE_FILE QUOLT SILENT_UDP SCREENS_DIR [--record]
# Run by resolver/in_namespace.sh. The first failure ends the case with its
# reason. A line "# Scale: N" (a whole number) sets the output's scale (1);
# the output is 1024x768 logical pixels at any scale. The helpers below take
# and give logical pixels; pictures are in the output's.
set -u
here=$(cd "$(dirname "$0")" && pwd)
case_file=$1 quolt=$2 silent=$3 screens=$4 record=${5:-}
case_name=weston-$(basename "$case_file" .sh)
[ -f "$case_file" ] || { echo "no case $case_file" >&2; exit 2; }
for tool in weston weston-debug Xvfb xdotool import compare convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed" >&2; exit 77; }
done
scale=$(sed -n 's/^# Scale: \([1-9]\)$/\1/p' "$case_file" | head -n 1)
scale=${scale:-1}
work=$(mktemp -d)
pids="" xvfb="" weston_pid=""
cleanup() {
    for p in $pids $weston_pid $xvfb; do kill "$p" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL ($case_name): $*" >&2
    if [ -s "$work/quolt.err" ]; then echo "--- Quolt's standard error:" >&2; cat "$work/quolt.err" >&2; fi
    if [ -s "$work/weston.log" ]; then
        echo "--- weston's log:" >&2; grep -v -e '^ ' -e '^\[[0-9:.]*\] *$' "$work/weston.log" | tail -n 8 >&2
    fi
    exit 1
}
. "$here/../support/wait_until.sh"
. "$here/../fonts/use_fonts.sh"
. "$here/../support/keep_failed.sh"

# The X server gets a /tmp and a keymap folder of its own, as in the X11
# cases. Weston's window lies at 0,0 on the bare server, where X and output
# coordinates are the same; the screen is larger, so that the pointer can
# leave the window (see point below).
mkfifo "$work/ready"
unshare -m sh -c 'mount -t tmpfs -o mode=1777 quolt-x11 /tmp &&
    { [ ! -d /var/lib/xkb ] || mount -t tmpfs quolt-xkb /var/lib/xkb; } &&
    exec Xvfb :74 -displayfd 3 -screen 0 "$1" -dpi 96 -noreset -nolisten tcp' \
    sh "$((1024 * scale + 76))x$((768 * scale + 82))x24" 3>"$work/ready" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r number <"$work/ready" || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$number"
wait_until 'xdotool getmouselocation >/dev/null 2>&1' || fail "Xvfb did not answer"

# Weston's runtime folder is this run's; a plain grey ground, no panel, no
# screen lock; the debug protocol gives its scene.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR" || fail "no runtime folder"
cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
background-color=0xff404040
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[keyboard]
keymap_layout=us
EOF
weston --backend=x11-backend.so --width=1024 --height=768 --scale="$scale" --use-pixman --socket=wayland-quolt \
    --config="$work/weston.ini" --idle-time=0 --debug >"$work/weston.log" 2>&1 &
weston_pid=$!
export WAYLAND_DISPLAY=wayland-quolt
wait_until 'weston-debug -l >/dev/null 2>&1 || ! kill -0 "$weston_pid" 2>/dev/null' 10
if ! weston-debug -l >/dev/null 2>&1; then
    echo "skipped: weston did not start: $(grep -v '^ ' "$work/weston.log" | tail -n 5)" >&2
    exit 77
fi
# The output is up once weston's X window is mapped.
output_window() { xwininfo -root -children 2>/dev/null | awk '/"Weston Compositor/ {print $1; exit}'; }
wait_until '[ -n "$(output_window)" ]' 10 || fail "weston's X window did not show"
output_window=$(output_window)
app_id=org.quolt.Quolt

# A poll here costs a round trip or a screenshot: its bound is in seconds.
wait_until() {
    _wait_end=$(( $(date +%s%N) / 1000000 + ${2:-3} * 1000 ))
    until eval "$1"; do
        [ $(( $(date +%s%N) / 1000000 )) -ge "$_wait_end" ] && return 1
        sleep 0.02
    done
}

# Weston's scene: one line per view of Quolt's, top one last, as
#   SURFACE ROLE X Y WIDTH HEIGHT TITLE
# with ROLE toplevel or popup, the place and size of the whole surface
# (the frame Quolt draws included) in output pixels.
scene() {
    timeout 3 weston-debug scene-graph 2>/dev/null | awk -v pid="$quolt_pid" '
        /^\tView [0-9]+ \(role xdg_(toplevel|popup), PID / {
            v = $0; sub(/,$/, "", v)
            ok = (index(v, "PID " pid ",") > 0)
            role = (index(v, "xdg_toplevel") > 0) ? "toplevel" : "popup"
            id = v; sub(/.*surface ID /, "", id); sub(/,.*/, "", id)
            t = v; title = ""
            if (sub(/.*top-level window \047/, "", t)) { sub(/\047 of [^ ]*, 0x[0-9a-f]*\):?$/, "", t); title = t }
            next_pos = ok
            next
        }
        next_pos && /^\t\tposition:/ {
            p = $0; sub(/->/, " ", p); gsub(/[^-0-9]+/, " ", p); split(p, c, " ")
            line[++n] = id " " role " " c[1] " " c[2] " " (c[3] - c[1]) " " (c[4] - c[2]) " " title
            next_pos = 0
        }
        END { for (i = n; i >= 1; i--) print line[i] }'
}
windows() { scene | awk '$2 == "toplevel" {print $1}'; }
count() { windows | wc -l; }
top_window() { windows | tail -n 1; }
popups() { scene | awk '$2 == "popup"'; }
title() { scene | awk -v id="$1" '$1 == id' | cut -d' ' -f7-; }
place_of() { scene | awk -v id="$1" '$1 == id {print $3, $4, $5, $6}'; }
# A view's rectangle: sets X, Y, WIDTH and HEIGHT.
geometry() {
    set -- $(place_of "$1")
    [ $# -eq 4 ] || fail "window $1 is not shown"
    X=$1 Y=$2 WIDTH=$3 HEIGHT=$4
}
# The output's picture, with the pointer (which weston draws into it)
# parked in the far corner first, where no window is.
# Taken once weston has drawn the pointer there and has nothing more to draw.
parked() {
    timeout 3 weston-debug scene-graph 2>/dev/null | awk '
        /repaint status:/ && !/no repaint/ { busy = 1 }
        /role wl_pointer-cursor/ { cursor = 1; next }
        cursor && /position:/ { p = $0; sub(/->.*/, "", p); gsub(/[^-0-9]+/, " ", p); split(p, c, " "); at = c[1] " " c[2]; cursor = 0 }
        END { split(at, c, " "); exit !(!busy && c[1] > 1000 && c[2] > 740) }'
}
shoot_output() {
    point 1023 767
    wait_until parked || fail "weston did not draw the pointer in the corner"
    import -window "$output_window" "$1" 2>/dev/null
}
# A window's picture, its frame included: shoot WINDOW FILE.
shoot() {
    geometry "$1"
    shoot_output "$work/output.png"
    convert "$work/output.png" -crop "$((WIDTH * scale))x$((HEIGHT * scale))+$((X * scale))+$((Y * scale))" +repage "$2"
}
# A pixel of the output's picture as R,G,B: pixel_at FILE X Y.
pixel_at() {
    set -- "$1" $(($2 * scale)) $(($3 * scale))
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}
# The colour of a window's caption ground, right of the middle (past the
# title, short of the minimise box): navy where the window is drawn active.
caption_colour() {
    geometry "$1"
    shoot_output "$work/caption.png"
    pixel_at "$work/caption.png" $((X + WIDTH / 2 + 20)) $((Y + 6))
}
focused() {
    for w in $(windows); do [ "$(caption_colour "$w")" != 0,0,128 ] || echo "$w"; done
}
# Waits for N windows, each drawn and where it stays.
wait_count() {
    wait_until '[ "$(count)" -eq '"$1"' ]' 5 || fail "waiting for $1 window(s), $(count) shown"
    for w in $(windows); do
        wait_until 'a=$(place_of "$w"); sleep 0.1; [ -n "$a" ] && [ "$(place_of "$w")" = "$a" ] &&
            shoot "$w" "$work/drawn.png" && [ "$(convert "$work/drawn.png" -format "%k" info:)" -gt 2 ]' 5 ||
            fail "window $w did not settle drawn in one place"
    done
}
# Its references are named apart from the sway cases'.
screen_prefix=weston-
. "$here/expect_window.sh"
# The pointer and keyboard, through weston's X window. Weston takes the
# pointer's place from X when it enters the window and then follows its
# moves by how far each goes: the pointer is put somewhere by leaving the
# window and entering it there. A move while a button is held (a drag)
# stays inside, with drag_to.
point() {
    xdotool mousemove $((1024 * scale + 50)) $((768 * scale + 50)) mousemove $(($1 * scale)) $(($2 * scale)) ||
        fail "the pointer could not be moved to $1 $2"
}
drag_to() { xdotool mousemove $(($1 * scale)) $(($2 * scale)) || fail "the pointer could not be dragged to $1 $2"; }
click() { point "$1" "$2" && xdotool click "${3:-1}" || fail "no click at $1 $2"; }
key() { xdotool key --delay 20 "$@" || fail "xdotool could not send $*"; }
type_text() { xdotool type --delay 20 -- "$1" || fail "xdotool could not type $1"; }

# Quolt picks the Wayland driver from WAYLAND_DISPLAY: no X display is named
# to it (weston's X server is weston's alone).
start() {
    env -u DISPLAY "$quolt" "$@" 2>"$work/quolt.err" & quolt_pid=$!
    pids="$pids $quolt_pid"
    wait_until '[ "$(count)" -eq 1 ] || ! kill -0 "$quolt_pid" 2>/dev/null' 5
    if ! kill -0 "$quolt_pid" 2>/dev/null; then wait "$quolt_pid"; fail "Quolt ended with status $? before it showed a window"; fi
    wait_count 1
    main=$(windows)
}
expect_ended_with() {
    wait_until '! kill -0 "$quolt_pid" 2>/dev/null' 5 || { kill "$quolt_pid"; fail "$1 did not end Quolt"; }
    wait "$quolt_pid"; st=$?
    [ "$st" = "$2" ] || fail "Quolt ended with status $st after $1, not $2"
}
wait_ended() { expect_ended_with "$1" 0; }
# A server on the zone's slow address that reads and never answers.
start_silent_server() { "$silent" 5399 & pids="$pids $!"; }

. "$case_file"
echo "Wayland case $case_name passed"
