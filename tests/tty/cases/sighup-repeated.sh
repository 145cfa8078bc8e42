# Hang-ups that keep coming while Quolt ends, run after run: every run ends
# through the clean exit with 129, never by a later SIGHUP's default action.
for run in 1 2 3 4 5 6 7 8; do
    next_server
    start_watched
    # Until it has gone.
    ( while kill -s HUP "$watched_pid" 2>/dev/null; do :; done ) &
    expect_watched_status "SIGHUP after SIGHUP (run $run)" 129
    wait
done
