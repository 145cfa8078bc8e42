#!/bin/sh
# Quolt installed into a scratch root, then one terminal or X11 case run on
# the installed executable: it must find its X11 module and its help file
# from where it was installed, whatever the prefix.
# Usage: installed_test.sh cmake-install BUILD_DIR RUNNER CASE SILENT_UDP SCREENS
#        installed_test.sh package PACKAGE_DIR RUNNER CASE SILENT_UDP SCREENS
set -u
how=$1 from=$2 runner=$3 case_name=$4 silent=$5 screens=$6
fail() { echo "FAIL: $*" >&2; exit 1; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
case $how in
cmake-install)
    # A prefix no build uses, so nothing is found by chance.
    cmake --install "$from" --prefix "$root/opt/quolt-scratch" >"$root/install.log" 2>&1 ||
        { cat "$root/install.log" >&2; fail "cmake --install failed"; }
    quolt=$root/opt/quolt-scratch/bin/quolt ;;
package)
    command -v dpkg >/dev/null 2>&1 || { echo "skipped: dpkg is not installed" >&2; exit 77; }
    # The terminal needs the program's package alone; the window, quolt-x11 too.
    wanted=quolt
    [ "$(basename "$runner")" = x11_case.sh ] && wanted="quolt quolt-x11"
    # A dpkg database of its own; the libraries it depends on are this
    # machine's, outside the scratch root.
    mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
    touch "$root/var/lib/dpkg/status"
    for name in $wanted; do
        pkg=$(ls "$from/${name}"_*.deb 2>/dev/null | head -n 1)
        [ -n "$pkg" ] || fail "no package $name in $from"
        # As a plain user too: dpkg allows that in a root of one's own, and
        # wants ldconfig and start-stop-daemon, which such a user's PATH leaves out.
        PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin \
            dpkg --force-not-root --root="$root" --force-depends --log=/dev/null -i "$pkg" >"$root/dpkg.log" 2>&1 ||
            { cat "$root/dpkg.log" >&2; fail "dpkg could not install $pkg"; }
        dpkg --root="$root" -s "$name" | grep -q "^Status: install ok installed" || fail "dpkg does not list $name as installed"
    done
    quolt=$root/usr/bin/quolt ;;
*) fail "unknown way to install: $how" ;;
esac
[ -x "$quolt" ] || fail "no executable at $quolt"
beside=$(ls "$(dirname "$quolt")")
[ "$beside" = quolt ] || fail "the executable's folder holds more than the executable: $beside"
exec "$runner" "$case_name" "$quolt" "$silent" "$screens"
