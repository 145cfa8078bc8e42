# Sourced by the window-system test scripts, after wait_until.sh and their
# own fail, with $silent (the server), $work and $pids set.
# A server on the zone's slow address that reads and never answers.
start_silent_server() {
    rm -f "$work/silent-ready"
    "$silent" 5399 "$work/silent-ready" & silent_pid=$!
    pids="$pids $silent_pid"
    wait_until '[ -e "$work/silent-ready" ] || ! kill -0 "$silent_pid" 2>/dev/null'
    [ -e "$work/silent-ready" ] || fail "the silent server could not hold its port"
}
# A lookup the silent server holds stays pending for as long as a case looks
# at it: the resolver waits its longest for an answer (the namespace's own
# configuration gives up after a second, which a loaded machine can spend
# before a screenshot). Every other name is answered at once.
export RES_OPTIONS="timeout:30 attempts:1"
