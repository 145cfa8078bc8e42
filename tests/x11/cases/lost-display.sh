# Losing the display ends Quolt with one sentence.
start
kill "$xvfb"; wait "$xvfb" 2>/dev/null; xvfb=
wait_until '! kill -0 "$quolt_pid" 2>/dev/null' || { kill -9 "$quolt_pid"; fail "Quolt hung on a lost display"; }
grep -q "connection to the X display was lost" "$work/quolt.err" ||
    fail "no sentence for the lost display: $(cat "$work/quolt.err")"
