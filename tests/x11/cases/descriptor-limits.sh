# Under a limit of open files too low for what a layer needs, Quolt either
# answers (a window it cannot hold back is shown at once), or tells in a
# message box that the name service failed, or ends saying what failed;
# never a dialog that waits for ever on an answer, never a sentence that
# blames what the failing call was reading.
# The sanitizer's type check, short of a descriptor, misreports types (an
# invalid vptr, or one of another type beside the vptr it read or beside
# memory of ours it says it cannot show): such a run says nothing of Quolt.
misreported() {
    grep -qE "object has invalid vptr|^ *vptr for '" "$work/quolt.err" ||
        { grep -qF "does not point to an object of type" "$work/quolt.err" &&
            grep -qF "<memory cannot be printed>" "$work/quolt.err"; }
}
answered() {
    # import waits for ever on a window that is gone.
    kill -0 "$quolt_pid" 2>/dev/null || return 1
    timeout 5 import -window "$main" "$work/answer.png" 2>/dev/null
    d=$(compare -metric AE -fuzz 8% "$screens/files.png" "$work/answer.png" null: 2>&1)
    case $d in ''|*[!0-9]*) return 1;; esac
    [ "$d" -le 150 ]
}
for limit in 4 5 6 7 8 9 10 11 12 14 16 20; do
    # Only the standard three open, as a shell would leave them (a limit
    # bounds the numbers of new descriptors, whatever is open above).
    (exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&- && ulimit -n "$limit" && exec "$quolt") </dev/null 2>"$work/quolt.err" &
    quolt_pid=$!
    pids="$pids $quolt_pid"
    wait_until '[ "$(count)" -eq 1 ] || ! kill -0 "$quolt_pid" 2>/dev/null' 5 || fail "limit $limit: neither shown nor ended"
    if misreported; then
        echo "limit $limit: too low for the sanitizer's own type check"
        # Its report may leave the process stuck in the sanitizer's own ending.
        kill -s KILL "$quolt_pid" 2>/dev/null; wait "$quolt_pid"
        continue
    fi
    if [ "$(count)" -eq 1 ]; then
        main=$(windows)
        xdotool type "files"
        xdotool key Return
        wait_until '[ "$(count)" -ge 3 ] || answered || ! kill -0 "$quolt_pid" 2>/dev/null' 5 ||
            fail "limit $limit: neither answered nor told why ($(count) windows)"
        if ! kill -0 "$quolt_pid" 2>/dev/null && misreported; then
            echo "limit $limit: too low for the sanitizer's own type check, at the lookup"
            wait "$quolt_pid"
            continue
        fi
        if [ "$(count)" -ge 3 ]; then
            # The box over the querying dialog: its OK, then the lookup's Exit.
            xdotool key Return
            wait_count 1
            how="a message box"
        else
            how="answered"
        fi
        xdotool key Escape
        wait_until '! kill -0 "$quolt_pid" 2>/dev/null' 5 || fail "limit $limit: Escape did not end Quolt ($how)"
        wait "$quolt_pid" || fail "limit $limit: ended with $? after Escape"
        echo "limit $limit: $how"
    else
        wait "$quolt_pid"; status=$?
        [ "$status" = 1 ] || fail "limit $limit: ended with $status"
        grep -qF "Too many open files" "$work/quolt.err" || fail "limit $limit: the shortage not said: $(cat "$work/quolt.err")"
        grep -qF "TERM is" "$work/quolt.err" && fail "limit $limit: TERM blamed: $(cat "$work/quolt.err")"
        echo "limit $limit: $(grep '^quolt:' "$work/quolt.err" | head -n 1)"
    fi
done
