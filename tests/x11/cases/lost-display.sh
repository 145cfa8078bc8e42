# Losing the display ends Quolt with one sentence and status 1.
start_watched
kill "$xvfb"; wait "$xvfb" 2>/dev/null; xvfb=
expect_ended_with "the display's loss" 1
grep -q "connection to the X display was lost" "$work/quolt.err" ||
    fail "no sentence for the lost display: $(cat "$work/quolt.err")"
[ "$(grep -c "^quolt:" "$work/quolt.err")" -eq 1 ] || fail "more than one sentence: $(cat "$work/quolt.err")"
