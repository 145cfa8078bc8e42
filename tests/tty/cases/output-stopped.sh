# The terminal's output stopped from outside (tcflow, as Ctrl+S does where
# flow control is on): SIGTERM still ends Quolt within moments, with its
# status and the shell's modes, whether it was idle or held writing a
# repaint the terminal does not take; a crash's rescue does not wait on it
# either.
flow() {
    python3 -c 'import os, sys, termios
fd = os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY)
termios.tcflow(fd, getattr(termios, sys.argv[2]))' "$tty" "$1" || fail "tcflow $1 failed"
}
for row in idle:TERM repainting:TERM idle:SEGV; do
    how=${row%:*} sig=${row#*:}
    next_server
    start_checked "2>$work/err"
    wait_for "Name or Address"
    pid=$(program_pid)
    tty=$(T display-message -p -t q '#{pane_tty}')
    flow TCOOFF
    if [ "$how" = repainting ]; then
        T send-keys -t q -l "typed while stopped"
        # Until it is held in a write, where /proc tells (it may not, to a
        # plain user).
        i=0
        while call=$(cut -d' ' -f1 "/proc/$pid/syscall" 2>/dev/null) && [ "$call" != 1 ]; do
            i=$((i + 1)); [ $i -gt 200 ] && fail "never wrote the repaint"
            sleep 0.01
        done
    fi
    kill -s "$sig" "$pid"
    i=0
    while kill -0 "$pid" 2>/dev/null; do
        i=$((i + 1)); [ $i -gt 500 ] && { flow TCOON; fail "$how: SIG$sig did not end Quolt while the output was stopped"; }
        sleep 0.01
    done
    flow TCOON
    if [ "$sig" = TERM ]; then wait_for "EXIT=143"; else wait_for "EXIT="; refute_on_screen "EXIT=0" "a crash reported success"; fi
    wait_for "MODES="
    refute_on_screen "MODES=changed" "$how: the terminal's modes were not put back"
done
