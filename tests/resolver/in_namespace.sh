#!/bin/sh
# Runs a command inside a private network, mount, PID and host-name namespace
# whose name service is the tests' own: hosts file, resolver configuration and
# dnsmasq, and a machine name of its own that the hosts file knows.
# Everything started inside ends with it, however it ends (its own end, a
# SIGTERM, its terminal closed). Exits 77 (skipped) with a reason where
# namespaces are not allowed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

if [ "${QUOLT_IN_NAMESPACE:-}" != 1 ]; then
    if ! command -v dnsmasq >/dev/null 2>&1 && [ ! -x /usr/sbin/dnsmasq ]; then
        echo "skipped: dnsmasq is not installed" >&2; exit 77
    fi
    export QUOLT_IN_NAMESPACE=1
    # Inside, TMPDIR is a folder that ends with the namespace; what a test
    # keeps for a look after it (a failed screenshot) goes here.
    export QUOLT_OUTER_TMPDIR="${TMPDIR:-/tmp}"
    if [ "$(id -u)" = 0 ] && unshare -nmpuf --mount-proc true 2>/dev/null; then flags=-nmpuf
    elif unshare -Urnmpuf --mount-proc true 2>/dev/null; then flags=-Urnmpuf
    else
        echo "skipped: private network, mount, PID and host-name namespaces are not allowed here" >&2
        exit 77
    fi
    # unshare holds SIGTERM back while its child runs, so a signal that ends
    # this script is passed on to the namespace's first process, which cleans
    # up and ends; unshare then ends with it. Should unshare itself die first,
    # the same SIGTERM reaches that process through --kill-child.
    unshare $flags --mount-proc --kill-child=SIGTERM -- "$0" "$@" <&0 &
    child=$!
    stop() {
        trap - TERM HUP INT
        first=$(cat "/proc/$child/task/$child/children" 2>/dev/null || true)
        kill -s TERM $first 2>/dev/null || kill -s KILL "$child" 2>/dev/null || true
        wait "$child" 2>/dev/null || true
        exit "$1"
    }
    trap 'stop 143' TERM
    trap 'stop 129' HUP
    trap 'stop 130' INT
    set +e
    wait "$child"
    exit $?
fi

# Here this script is process 1 of the namespace: when it ends, the kernel
# ends every process left inside, and the cleanup below waits for them first
# so that nothing writes into the folder while it is removed.
work=$(mktemp -d)
cleanup() {
    trap - EXIT TERM HUP INT
    kill -s KILL -- -1 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 129' HUP
trap 'exit 130' INT
export QUOLT_NAMESPACE_DIR="$work"
# Process numbers repeat from one namespace to the next, so names made of
# them (temporary files, tmux sockets) are kept apart in this folder.
mkdir "$work/tmp"
export TMPDIR="$work/tmp" TMUX_TMPDIR="$work/tmp"

mount --make-rprivate /
ip link set lo up
# The machine's own name, as an empty query asks for it; its line is in the
# tests' hosts file.
hostname quolt-self
cp "$here/hosts" "$work/hosts"
cp "$here/zone.hosts" "$work/zone.hosts"
printf 'nameserver 127.0.0.1\noptions timeout:1 attempts:1\n' > "$work/resolv.conf"
printf 'hosts: files dns\n' > "$work/nsswitch.conf"
sed "s|@DIR@|$work|" "$here/dnsmasq.conf" > "$work/dnsmasq.conf"
for f in hosts resolv.conf nsswitch.conf; do
    [ -e "/etc/$f" ] || touch "/etc/$f"
    mount --bind "$work/$f" "/etc/$f"
done

dnsmasq=$(command -v dnsmasq || echo /usr/sbin/dnsmasq)
"$dnsmasq" --conf-file="$work/dnsmasq.conf" --pid-file="$work/dnsmasq.pid" \
    --user="$(id -un)" --group= --log-facility=- 2>"$work/dnsmasq.log" || {
    cat "$work/dnsmasq.log" >&2; exit 1; }

# In the background so that a signal's trap runs at once, not after the
# command; its standard input stays the caller's.
set +e
"$@" <&0 &
wait $!
