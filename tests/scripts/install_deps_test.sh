#!/bin/sh
# install-deps.sh on a machine where nothing is installed yet, with stand-ins
# for dpkg-query, apt-get and sudo so that nothing is really installed.
# Usage: install_deps_test.sh INSTALL_DEPS no-root|root|sudo
set -u
script=$1 how=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; cat "$work/out" >&2; exit 1; }
mkdir "$work/bin"
for tool in grep id; do ln -s "$(command -v $tool)" "$work/bin/$tool"; done
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\necho "apt-get $*" >> %s/calls\n' "$work" > "$work/bin/apt-get"
chmod +x "$work/bin/dpkg-query" "$work/bin/apt-get"
if [ "$how" = sudo ]; then
    printf '#!/bin/sh\necho "sudo $1" >> %s/calls\nexec "$@"\n' "$work" > "$work/bin/sudo"
    chmod +x "$work/bin/sudo"
fi
as_user() {
    if [ "$(id -u)" != 0 ]; then "$@"
    elif command -v setpriv >/dev/null 2>&1; then chmod 1777 "$work"; setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    else echo "skipped: no way to run as another user" >&2; exit 77
    fi
}

case $how in
no-root)
    as_user env PATH="$work/bin" /bin/sh "$script" run >"$work/out" 2>&1 && fail "exit status 0 without root"
    grep -q "^    apt-get update && apt-get install --no-install-recommends build-essential cmake pkg-config" "$work/out" \
        || fail "no apt-get line to run"
    grep -q "libgtest-dev" "$work/out" && fail "the run set names a test tool"
    [ -e "$work/calls" ] && fail "something was called: $(cat "$work/calls")" ;;
root|sudo)
    if [ "$how" = root ]; then
        [ "$(id -u)" = 0 ] || { echo "skipped: needs root" >&2; exit 77; }
        env PATH="$work/bin" /bin/sh "$script" test >"$work/out" 2>&1 || fail "exit status $?"
    else
        as_user env PATH="$work/bin" /bin/sh "$script" test >"$work/out" 2>&1 || fail "exit status $?"
        grep -q "through sudo" "$work/out" || fail "does not say that sudo may ask for a password"
        grep -q "^sudo apt-get" "$work/calls" || fail "apt-get not run through sudo"
    fi
    head -n 1 "$work/out" | grep -q "^Installing to build Quolt and run its tests: build-essential .* libgtest-dev .* lintian" \
        || fail "the first line does not say what is installed and why"
    grep -q "apt-get install -y -qq --no-install-recommends build-essential .* lintian" "$work/calls" \
        || fail "apt-get was not asked for the missing packages" ;;
*) fail "unknown case $how" ;;
esac
echo "ok: $how"
