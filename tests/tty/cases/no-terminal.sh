# No terminal and no display: one sentence and a non-zero status.
if env -u DISPLAY "$quolt" </dev/null >/dev/null 2>"$work/err"; then fail "started without a terminal"; fi
grep -q "not a terminal" "$work/err" || fail "no reason given: $(cat "$work/err")"
[ "$(wc -l < "$work/err")" -eq 1 ] || fail "more than one line on standard error"
