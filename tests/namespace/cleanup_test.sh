#!/bin/sh
# in_namespace.sh ended from outside leaves nothing behind: neither its
# dnsmasq nor its folder. Runs inside the tests' own namespace itself, so the
# tmux it starts and the namespace under test are nested in it.
# Usage: cleanup_test.sh IN_NAMESPACE sigterm|pane-closed|unprivileged
set -u
in_namespace=$1 how=$2
unset QUOLT_IN_NAMESPACE
# In the machine's /tmp, not the enclosing namespace's private one, which a
# user without root cannot enter.
work=$(mktemp -d /tmp/quolt-cleanup-test.XXXXXX)
chmod 1777 "$work"  # the unprivileged case writes its report here
# Its own tmux socket folder: a PID namespace makes process ids, and so any
# name made from them, the same in every parallel run.
export TMUX_TMPDIR="$work"
trap 'tmux -L cleanup-test kill-server 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$(dirname "$0")/../support/wait_until.sh"
inside_running() { grep -lsF "$1" /proc/[0-9]*/cmdline >/dev/null 2>&1; }
# The user this runs as outside every user namespace: inside the one that the
# suite makes for a user without root, id -u says 0.
real_uid() {
    awk -v u="$(id -u)" '$1 <= u && u < $1 + $3 { print $2 + u - $1; exit }' /proc/self/uid_map
}

report="$work/dir"
inner="echo \"\$QUOLT_NAMESPACE_DIR\" > $report.tmp && mv $report.tmp $report; exec sleep 60"
case $how in
sigterm)
    "$in_namespace" sh -c "$inner" &
    pid=$! ;;
unprivileged)
    [ "$(real_uid)" = 0 ] && command -v setpriv >/dev/null 2>&1 || { echo "skipped: needs root to become nobody" >&2; exit 77; }
    # On a copy of the namespace's files: nobody may not reach the clone (a
    # clone in /root).
    mkdir "$work/resolver"
    cp "$(dirname "$in_namespace")"/in_namespace.sh "$(dirname "$in_namespace")"/*hosts "$(dirname "$in_namespace")"/dnsmasq.conf "$work/resolver/"
    chmod -R a+rX "$work/resolver"
    setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work" TMPDIR=/tmp TMUX_TMPDIR=/tmp "$work/resolver/in_namespace.sh" sh -c "$inner" &
    pid=$! ;;
pane-closed)
    command -v tmux >/dev/null 2>&1 || { echo "skipped: tmux is not installed" >&2; exit 77; }
    tmux -L cleanup-test -f /dev/null new-session -d -x 80 -y 24 -s q "$in_namespace sh -c '$inner'" ;;
*) fail "unknown case $how" ;;
esac

wait_until '[ -s "$report" ] || { [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; }' 5
if [ ! -s "$report" ] && [ -n "${pid:-}" ] && ! kill -0 "$pid" 2>/dev/null; then
    # The namespace script said why it cannot run here (a chroot refuses
    # the user namespace a user without root needs).
    wait "$pid"; status=$?
    [ "$status" = 77 ] && { echo "skipped: the namespace is not allowed for this user here" >&2; exit 77; }
    fail "the namespace script ended with status $status before the command ran"
fi
[ -s "$report" ] || fail "the command never ran inside the namespace"
dir=$(cat "$report")
[ -d "$dir" ] || fail "no folder $dir while running"
wait_until 'inside_running "$dir/dnsmasq.conf"' 5 || fail "no dnsmasq running for $dir"

case $how in
pane-closed) tmux -L cleanup-test kill-pane -t q ;;
*) kill -s TERM "$pid"
   wait_until '! kill -0 "$pid" 2>/dev/null' 5 || fail "still running after SIGTERM" ;;
esac

wait_until '[ ! -e "$dir" ]' 5 || fail "its folder $dir is left behind"
wait_until '! inside_running "$dir"' 5 || fail "a process of $dir is left running"
echo "ok: $how"
