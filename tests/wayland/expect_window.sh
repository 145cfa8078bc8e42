# Sourced by the Wayland harnesses, which give shoot WINDOW FILE, fail,
# keep_failed, $screens, $work and $record. Compares a window with its
# reference $screen_prefix NAME.png, retrying while it is still being painted.
# Usage: expect_window NAME WINDOW
expect_window() {
    name=${screen_prefix:-}$1 wid=$2
    if [ "$record" = "--record" ]; then sleep 0.5; shoot "$wid" "$screens/$name.png"; return; fi
    [ -f "$screens/$name.png" ] || fail "no reference screen $name.png"
    i=0
    while :; do
        shoot "$wid" "$work/$name.png" 2>/dev/null
        diff=$(compare -metric AE -fuzz 8% "$screens/$name.png" "$work/$name.png" null: 2>&1)
        case $diff in ''|*[!0-9]*) diff=999999;; esac
        [ "$diff" -le 150 ] && return 0
        i=$((i + 1))
        [ $i -le 30 ] || fail "$name differs from its reference in $diff pixels (shown: $(keep_failed "$work/$name.png"))"
        sleep 0.1
    done
}
