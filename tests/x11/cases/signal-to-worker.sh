# An ending signal sent to one of Quolt's worker threads, not to the process,
# ends it through the clean exit with 128 + the signal's number.
for row in TERM:143 HUP:129; do
    sig=${row%:*} status=${row#*:}
    rm -f "$work/status"
    start_watched files
    # The lookup's worker stays for the next one. Every thread but the main
    # one: a sanitizer's own may block signals, a worker does not.
    wait_until '[ "$(ls "/proc/$quolt_pid/task" | wc -l)" -gt 1 ]' || fail "no worker thread"
    for tid in $(ls "/proc/$quolt_pid/task" | grep -vx "$quolt_pid"); do
        python3 -c 'import ctypes, signal, sys
sys.exit(ctypes.CDLL(None).tgkill(int(sys.argv[1]), int(sys.argv[2]), int(getattr(signal, "SIG" + sys.argv[3]))) != 0)' \
            "$quolt_pid" "$tid" "$sig" || fail "tgkill failed"
    done
    expect_ended_with "SIG$sig to a worker" "$status"
    wait_count 0
done
