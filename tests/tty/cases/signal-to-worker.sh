# An ending signal sent to one of Quolt's worker threads, not to the process,
# ends it through the clean exit with 128 + the signal's number, as one sent
# to the process does.
for row in TERM:143 HUP:129 INT:130 USR1:138; do
    sig=${row%:*} status=${row#*:}
    next_server
    start_watched files
    wait_for "files.quolt.test"
    # The lookup's worker stays for the next one. Every thread but the main
    # one: a sanitizer's own may block signals, a worker does not.
    others=$(ls "/proc/$watched_pid/task" | grep -vx "$watched_pid")
    [ -n "$others" ] || fail "no worker thread"
    for tid in $others; do signal_thread "$watched_pid" "$tid" "$sig" || fail "tgkill failed"; done
    expect_watched_status "SIG$sig to a worker" "$status"
done
