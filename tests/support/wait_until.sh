# Sourced by the test scripts. Waits for a shell condition, polling it every
# 10 ms for at most SECONDS (3 when not given); false when it never held.
# Usage: wait_until CONDITION [SECONDS]
wait_until() {
    _wait_tries=$(( ${2:-3} * 100 ))
    _wait_i=0
    until eval "$1"; do
        _wait_i=$((_wait_i + 1)); [ "$_wait_i" -gt "$_wait_tries" ] && return 1
        sleep 0.01
    done
}
