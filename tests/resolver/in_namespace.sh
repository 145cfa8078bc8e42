#!/bin/sh
# Runs a command inside a private network and mount namespace whose name
# service is the tests' own: hosts file, resolver configuration and dnsmasq.
# Exits 77 (skipped) with a reason where namespaces are not allowed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

if [ "${QUOLT_IN_NAMESPACE:-}" != 1 ]; then
    if ! command -v dnsmasq >/dev/null 2>&1 && [ ! -x /usr/sbin/dnsmasq ]; then
        echo "skipped: dnsmasq is not installed" >&2; exit 77
    fi
    export QUOLT_IN_NAMESPACE=1
    if [ "$(id -u)" = 0 ] && unshare -n -m true 2>/dev/null; then
        exec unshare -n -m -- "$0" "$@"
    elif unshare -Urnm true 2>/dev/null; then
        exec unshare -Urnm -- "$0" "$@"
    fi
    echo "skipped: private network and mount namespaces are not allowed here" >&2
    exit 77
fi

mount --make-rprivate /
ip link set lo up
work=$(mktemp -d)
trap 'kill $(cat "$work/dnsmasq.pid" 2>/dev/null) 2>/dev/null || true; rm -rf "$work"' EXIT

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
    --user="$(id -un)" --group="$(id -gn)" --log-facility=- 2>"$work/dnsmasq.log" || {
    cat "$work/dnsmasq.log" >&2; exit 1; }

set +e
"$@"
status=$?
exit $status
