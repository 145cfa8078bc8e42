# Resolve on an empty box looks up this machine's own name (the namespace's,
# which the tests' hosts file knows), as the sockets interface does.
start
wait_for "Name or Address"
T send-keys -t q Enter
wait_for "$(hostname).quolt.test"
wait_for "10.20.0.17"
refute_on_screen "non-recoverable" "the empty name reached the resolver as it is"
