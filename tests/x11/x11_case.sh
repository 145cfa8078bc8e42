#!/bin/sh
# One X11 case: the real binary under an Xvfb and a small window manager of
# its own, driven with xdotool; windows are compared with reference
# screenshots made under the same Xvfb and fonts, with a small tolerance. The
# first failure ends the case with its reason.
# Usage: x11_case.sh CASE QUOLT SILENT_UDP SCREENS_DIR [--record]
# A case is cases/CASE.sh, a script run with the helpers below.
set -u
here=$(cd "$(dirname "$0")" && pwd)
case_name=$1 quolt=$2 silent=$3 screens=$4 record=${5:-}
for tool in Xvfb openbox xdotool import compare xclip xrdb; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed" >&2; exit 77; }
done
work=$(mktemp -d)
pids=""
xvfb=
cleanup() {
    for p in $pids; do kill "$p" 2>/dev/null; done
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL ($case_name): $*" >&2
    if [ -s "$work/quolt.err" ]; then echo "--- Quolt's standard error:" >&2; cat "$work/quolt.err" >&2; fi
    exit 1
}
. "$here/../support/wait_until.sh"
. "$here/../fonts/use_fonts.sh"
. "$here/../support/keep_failed.sh"

# The server states 96 dpi as its physical size, the density the references
# are drawn at, unless the case has a line "# Xvfb dpi: N". It gets a /tmp and
# a keymap folder of its own: in a PID namespace it would take another
# namespace's lock for stale and share its display number, sockets and
# compiled keymap. Clients reach it through its abstract socket, which
# belongs to this network namespace.
dpi=$(sed -n 's/^# Xvfb dpi: \([0-9][0-9]*\)$/\1/p' "$here/cases/$case_name.sh" 2>/dev/null)
mkfifo "$work/ready"
unshare -m sh -c 'mount -t tmpfs -o mode=1777 quolt-x11 /tmp &&
    { [ ! -d /var/lib/xkb ] || mount -t tmpfs quolt-xkb /var/lib/xkb; } &&
    exec Xvfb :73 -displayfd 3 -screen 0 1024x768x24 -dpi "$1" -noreset -nolisten tcp' sh "${dpi:-96}" \
    3>"$work/ready" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r number < "$work/ready" || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
export DISPLAY=":$number"
# A compositor named by the caller's session would be chosen before X11.
unset WAYLAND_DISPLAY
wait_until 'xdotool getmouselocation >/dev/null 2>&1' || fail "Xvfb did not answer"
probe="$(dirname "$silent")/quolt_x11_probe"
# The window manager is openbox unless the case has a line "# Window
# manager: none" (a bare server) or "# Window manager: twm".
wm=$(sed -n 's/^# Window manager: \([a-z][a-z]*\)$/\1/p' "$here/cases/$case_name.sh" 2>/dev/null)
case ${wm:=openbox} in
openbox)
    # It runs its start-up command once it manages windows.
    openbox --startup "touch $work/wm-ready" >"$work/wm.log" 2>&1 & pids="$pids $!"
    wait_until '[ -e "$work/wm-ready" ]' || fail "openbox did not start: $(cat "$work/wm.log")"
    ;;
twm)
    command -v twm >/dev/null 2>&1 || { echo "skipped: twm is not installed" >&2; exit 77; }
    # twm has no start-up command: it manages windows once it redirects the root's.
    # Its fonts are the server's own "fixed", which every server has.
    for f in TitleFont ResizeFont MenuFont IconFont IconManagerFont; do echo "$f \"fixed\""; done >"$work/twmrc"
    LC_ALL=C twm -display "$DISPLAY" -f "$work/twmrc" >"$work/wm.log" 2>&1 & pids="$pids $!"
    wait_until '"$probe" managed root' ||
        fail "twm did not start: $(cat "$work/wm.log")"
    ;;
none) ;;
*) fail "no window manager $wm" ;;
esac

windows() { xdotool search --onlyvisible --name '^Quolt$' 2>/dev/null; }
count() { windows | wc -l; }
wait_count() { wait_until '[ "$(count)" -eq '"$1"' ]' || fail "waiting for $1 window(s), $(count) shown"; }
focused() { xdotool getwindowfocus; }
# Compares a window with its reference, retrying while it is still being painted.
expect_window() {
    name=$1 wid=$2
    if [ "$record" = "--record" ]; then sleep 0.5; import -window "$wid" "$screens/$name.png"; return; fi
    i=0
    while :; do
        # import waits on a window that is gone: fail at once instead.
        xdotool getwindowname "$wid" >/dev/null 2>&1 || fail "$name: the window is gone"
        import -window "$wid" "$work/$name.png" 2>/dev/null
        diff=$(compare -metric AE -fuzz 8% "$screens/$name.png" "$work/$name.png" null: 2>&1)
        case $diff in ''|*[!0-9]*) diff=999999;; esac
        [ "$diff" -le 150 ] && return 0
        i=$((i + 1))
        if [ $i -gt 30 ]; then
            fail "$name differs from its reference in $diff pixels (shown: $(keep_failed "$work/$name.png"))"
        fi
        sleep 0.1
    done
}
# Starts Quolt; its standard error goes to $work/quolt.err.
start() {
    "$quolt" "$@" 2>"$work/quolt.err" & quolt_pid=$!
    pids="$pids $quolt_pid"
    wait_count 1
    main=$(windows)
}
# Waits for Quolt to end by itself and checks its status.
wait_ended() {
    wait_until '! kill -0 "$quolt_pid" 2>/dev/null' || { kill "$quolt_pid"; fail "$1 did not end Quolt"; }
    wait "$quolt_pid" || fail "Quolt ended with status $? after $1"
}
# Starts Quolt as a foreground program would be, under a watcher that writes
# how it ended to $work/status: its exit status, or "killed by N" when a
# signal's default action ended it.
start_watched() {
    python3 -c 'import signal, subprocess, sys
def foreground():
    # A job started with & ignores SIGINT and SIGQUIT; one in the foreground does not.
    for s in (signal.SIGINT, signal.SIGQUIT): signal.signal(s, signal.SIG_DFL)
r = subprocess.run(sys.argv[2:], preexec_fn=foreground).returncode
open(sys.argv[1], "w").write(str(r) if r >= 0 else "killed by %d" % -r)' "$work/status" "$quolt" "$@" 2>"$work/quolt.err" &
    watcher_pid=$!
    pids="$pids $watcher_pid"
    wait_count 1
    main=$(windows)
    quolt_pid=$(pgrep -P "$watcher_pid" | head -n 1)
}
# Waits for the watched Quolt to end and checks how.
expect_ended_with() {
    wait_until '[ -s "$work/status" ]' || { kill -9 "$quolt_pid"; fail "$1 did not end Quolt"; }
    [ "$(cat "$work/status")" = "$2" ] || fail "Quolt ended with $(cat "$work/status") after $1, not $2"
}
# A signal ends Quolt through its clean exit, with 128 + the signal's number.
expect_ended_by() {
    start_watched
    kill -s "$1" "$quolt_pid"
    expect_ended_with "SIG$1" "$2"
    wait_count 0
}
# An owner of a selection that holds every request until it gets SIGUSR1:
# slow_owner SELECTION TEXT starts it and waits until it owns the selection
# (x11_slow_owner.cpp); its process id is then $slow_pid.
slow_owner() {
    rm -f "$work/owned"
    "$(dirname "$silent")/quolt_x11_slow_owner" "$1" "$2" "$work/owned" & slow_pid=$!
    pids="$pids $slow_pid"
    wait_until '[ -e "$work/owned" ]' || fail "the slow owner did not take $1"
}
# A window's client area on the screen: sets X, Y, WIDTH and HEIGHT. (xdotool
# adds the frame to the position.)
geometry() { set -- $("$probe" where "$1"); X=$1 Y=$2 WIDTH=$3 HEIGHT=$4; }
# A property of a window (or of root), its values on one line.
prop() { "$probe" prop "$1" "$2"; }
# The window that owns a selection (CLIPBOARD, PRIMARY), or 0.
owner() { "$probe" owner - "$1"; }
# What the window manager puts around a window: sets FL, FR, FT and FB. A
# window manager that states no frame extents has its frame read from the
# window tree.
frame() {
    set -- $(prop "$1" _NET_FRAME_EXTENTS || "$probe" frame "$1")
    FL=${1:-0} FR=${2:-0} FT=${3:-0} FB=${4:-0}
}
# The managed windows, bottom first.
stacking() { prop root _NET_CLIENT_LIST_STACKING | tr ' ' '\n'; }
top_window() { stacking | tail -n 1; }
# The density the desktop states, as the Xft.dpi resource, for the clients
# started after it.
set_dpi() { echo "Xft.dpi: $1" | xrdb -nocpp -merge || fail "xrdb could not set Xft.dpi"; }
. "$here/../support/silent_server.sh"

[ -f "$here/cases/$case_name.sh" ] || { echo "no case $case_name" >&2; exit 2; }
. "$here/cases/$case_name.sh"
echo "X11 case $case_name passed"
