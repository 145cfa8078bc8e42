# The compositor killed under Quolt ends it with status 1 and one sentence
# on standard error.
start
kill_compositor
expect_ended_with "the compositor's end" 1
[ "$(grep -c "^quolt:" "$work/quolt.err")" -eq 1 ] && [ "$(wc -l <"$work/quolt.err")" -eq 1 ] ||
    fail "not one sentence: $(cat "$work/quolt.err")"
grep -q -i "compositor\|wayland" "$work/quolt.err" || fail "the sentence does not name the compositor: $(cat "$work/quolt.err")"
