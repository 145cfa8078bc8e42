# Under a limit of open files too low for what a layer needs, Quolt either
# answers (a window it cannot hold back is shown at once) or ends with one
# sentence that says what failed; never a dialog that waits for ever, never
# a sentence that blames TERM.
# Below 4 the dynamic loader itself cannot open the C library.
for limit in 4 5 6 7 8 9 10 11 12 16; do
    next_server
    cat > "$work/run.sh" <<END
#!/bin/sh
exec 2>"$work/err"
unset DISPLAY
export LANG=C.UTF-8
ulimit -n $limit || exit 100
exec "$quolt" files
END
    start_script
    i=0
    until screen | grep -qE "EXIT=|files\.quolt\.test"; do
        i=$((i + 1)); [ $i -gt 500 ] && fail "limit $limit: neither answered nor ended; standard error: $(cat "$work/err")"
        sleep 0.01
    done
    # UndefinedBehaviorSanitizer's type check opens a pipe to look at memory:
    # without a descriptor it reports every type it checks as wrong (an
    # invalid vptr, or one of another type), which its report shows beside
    # the vptr it read, or says it cannot show the memory, which is ours and
    # readable. Such a run says nothing of Quolt.
    if grep -qE "object has invalid vptr|^ *vptr for '" "$work/err" ||
        { grep -qF "does not point to an object of type" "$work/err" &&
            grep -qF "<memory cannot be printed>" "$work/err"; }; then
        echo "limit $limit: too low for the sanitizer's own type check"
        continue
    fi
    if screen | grep -qF "files.quolt.test"; then
        T send-keys -t q Escape
        wait_for "EXIT=0"
    else
        wait_for "EXIT=1"
        grep -qF "TERM" "$work/err" && fail "limit $limit: TERM blamed: $(cat "$work/err")"
        expect_one_sentence "Too many open files"
    fi
    echo "limit $limit: $(cat "$work/err")"
done
