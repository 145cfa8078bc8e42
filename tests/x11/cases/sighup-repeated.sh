# Hang-ups that keep coming while Quolt ends, run after run: every run ends
# through the clean exit with 129, never by a later SIGHUP's default action.
for run in 1 2 3 4 5 6 7 8; do
    rm -f "$work/status"
    start_watched
    ( while kill -s HUP "$quolt_pid" 2>/dev/null; do :; done ) &
    expect_ended_with "SIGHUP after SIGHUP (run $run)" 129
    wait $!
    wait_count 0
done
