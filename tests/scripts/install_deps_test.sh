#!/bin/sh
# install-deps.sh on a machine where nothing is installed yet, with stand-ins
# for dpkg-query, apt-get and sudo so that nothing is really installed.
# Usage: install_deps_test.sh INSTALL_DEPS no-root|root|sudo|sudo-refused
set -u
script=$1 how=$2
# In /tmp and world-readable, with a copy of the script: the user the
# unprivileged cases become may not reach the clone (a clone in /root).
work=$(mktemp -d /tmp/quolt-install-deps.XXXXXX)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "FAIL: $*" >&2; cat "$work/out" >&2; exit 1; }
cp "$script" "$work/install-deps.sh"
mkdir "$work/bin"
# The real tools, not the shell's built-in forms.
for tool in grep id true; do ln -s "$(env which "$tool")" "$work/bin/$tool"; done
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\necho "apt-get $*" >> %s/calls\n' "$work" > "$work/bin/apt-get"
case $how in
# A sudo that serves without a password, and one that refuses this user.
sudo) printf '#!/bin/sh\necho "sudo $*" >> %s/calls\n[ "$1" = -n ] && shift\nexec "$@"\n' "$work" > "$work/bin/sudo" ;;
sudo-refused) printf '#!/bin/sh\necho "sudo $*" >> %s/sudo-calls\necho "sudo: a password is required" >&2\nexit 1\n' "$work" > "$work/bin/sudo" ;;
esac
chmod +x "$work"/bin/*
as_user() {
    if [ "$(id -u)" != 0 ]; then "$@"
    elif command -v setpriv >/dev/null 2>&1; then chmod 1777 "$work"; setpriv --reuid=65534 --regid=65534 --clear-groups "$@"
    else echo "skipped: no way to run as another user" >&2; exit 77
    fi
}
# Each group of packages on a line of its own, with why.
expect_reasons() {
    grep -q "^    to build and run Quolt: build-essential cmake pkg-config" "$work/out" || fail "no line of what building and running need"
    if [ "$1" = test ]; then
        grep -q "^    to build its Debian package: dpkg-dev file$" "$work/out" || fail "no line of what packaging needs"
        grep -q "^    to run its tests and benchmarks: libgtest-dev .* xtrace" "$work/out" || fail "no line of what the tests need"
    else
        grep -q "libgtest-dev" "$work/out" && fail "the run set names a test tool"
    fi
}
# No root: the command to run as root, and nothing called.
expect_root_command() {
    grep -q "^    apt-get update && apt-get install --no-install-recommends build-essential cmake pkg-config" "$work/out" \
        || fail "no apt-get line to run"
    [ -e "$work/calls" ] && fail "something was called: $(cat "$work/calls")"
}

case $how in
no-root|sudo-refused)
    # Standard input from /dev/null: no terminal to ask for a password on.
    as_user env PATH="$work/bin" /bin/sh "$work/install-deps.sh" run >"$work/out" 2>&1 </dev/null && fail "exit status 0 without root"
    expect_reasons run
    expect_root_command
    if [ "$how" = sudo-refused ]; then
        grep -q "sudo cannot serve" "$work/out" || fail "does not say that sudo cannot serve"
        grep -q "^sudo -n true" "$work/sudo-calls" || fail "sudo was not asked without a password first"
    fi ;;
root|sudo)
    if [ "$how" = root ]; then
        [ "$(id -u)" = 0 ] || { echo "skipped: needs root" >&2; exit 77; }
        env PATH="$work/bin" /bin/sh "$work/install-deps.sh" test >"$work/out" 2>&1 || fail "exit status $?"
        grep -q "sudo" "$work/out" && fail "speaks of sudo as root"
    else
        as_user env PATH="$work/bin" /bin/sh "$work/install-deps.sh" test >"$work/out" 2>&1 </dev/null || fail "exit status $?"
        grep -q "through sudo" "$work/out" || fail "does not say that it installs through sudo"
        grep -q "^sudo apt-get" "$work/calls" || fail "apt-get not run through sudo"
    fi
    head -n 1 "$work/out" | grep -q "^Installing the Debian packages Quolt needs" \
        || fail "the first line does not say what it installs"
    expect_reasons test
    grep -q "apt-get install -y -qq --no-install-recommends build-essential .* lintian" "$work/calls" \
        || fail "apt-get was not asked for the missing packages" ;;
*) fail "unknown case $how" ;;
esac
echo "ok: $how"
