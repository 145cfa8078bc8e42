# TERM and DISPLAY set to text that retitles a terminal: the sentences on
# standard error show them escaped, as the screen shows an answer, and no
# escape or bell byte reaches the terminal through them.
hostile=$(printf 'x\033]0;pwned\007')
cat > "$work/run.sh" <<END
#!/bin/sh
export LANG=C.UTF-8 TERM='$hostile' DISPLAY='$hostile'
exec "$quolt" 2>"$work/err"
END
start_script
wait_for "EXIT=1"
if grep -q "$(printf '[\033\007]')" "$work/err"; then fail "an escape or bell byte reached standard error: $(cat -v "$work/err")"; fi
shown='x\x1B]0;pwned\x07'
grep -qF "quolt: no window, since the X display $shown cannot be opened; going on in the terminal." "$work/err" ||
    fail "DISPLAY not said escaped: $(cat -v "$work/err")"
grep -qF "quolt: the terminal cannot be driven (TERM is $shown;" "$work/err" ||
    fail "TERM not said escaped: $(cat -v "$work/err")"
# In a locale whose character set is not UTF-8 the terminal would read a
# UTF-8 letter in its own set: nothing but ASCII then, the rest escaped.
next_server
cat > "$work/run.sh" <<END
#!/bin/sh
unset DISPLAY
export LANG=C LC_ALL=C TERM='xé'
exec "$quolt" 2>"$work/err"
END
start_script
wait_for "EXIT=1"
if LC_ALL=C grep -q "$(printf '[\200-\377]')" "$work/err"; then fail "a byte beyond ASCII reached standard error: $(cat -v "$work/err")"; fi
grep -qF 'quolt: the terminal cannot be driven (TERM is x\u00E9;' "$work/err" || fail "TERM not said escaped: $(cat -v "$work/err")"
