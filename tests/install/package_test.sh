#!/bin/sh
# The Debian packages of this build tree, quolt, quolt-x11 and quolt-wayland:
# built with CPack, then checked.
# Usage: package_test.sh build BUILD_DIR OUT_DIR    build the packages into OUT_DIR
#        package_test.sh lintian OUT_DIR [hardened] no lintian error; with hardened, no hardening tag
#        package_test.sh depends OUT_DIR            each package's dependencies
#        package_test.sh split OUT_DIR              installed and removed one way and the other
#        package_test.sh reproducible BUILD_DIR     two builds give the same packages
set -u
fail() { echo "FAIL: $*" >&2; exit 1; }
deb() { ls "$1/$2"_*.deb 2>/dev/null | head -n 1; }
build() {
    rm -rf "$2" && mkdir -p "$2"
    cpack -G DEB --config "$1/CPackConfig.cmake" -B "$2" >"$2/cpack.log" 2>&1 || { cat "$2/cpack.log" >&2; fail "cpack failed"; }
    [ -n "$(deb "$2" quolt)" ] || fail "no package quolt in $2"
}
# Whether a Depends or Recommends field names a package.
names() { printf '%s\n' "$1" | tr ',' '\n' | grep -q "^ *$2\( \|$\)"; }
x11=
case $1 in
build)
    command -v dpkg-shlibdeps >/dev/null 2>&1 || { echo "skipped: dpkg-dev is not installed" >&2; exit 77; }
    build "$2" "$3" ;;
lintian)
    command -v lintian >/dev/null 2>&1 || { echo "skipped: lintian is not installed" >&2; exit 77; }
    for pkg in "$2"/*.deb; do
        [ -e "$pkg" ] || fail "no package in $2"
        # Informational tags too: the hardening ones are among them.
        out=$(lintian --fail-on error --display-info "$pkg" 2>&1); status=$?
        printf '%s\n' "$out" | grep -v "running with root privileges"
        [ "$status" = 0 ] || fail "lintian reports errors for $pkg"
        [ "${3:-}" != hardened ] || ! printf '%s\n' "$out" | grep -q "hardening-" || fail "lintian finds $pkg not hardened"
    done ;;
depends)
    pkg=$(deb "$2" quolt); [ -n "$pkg" ] || fail "no package quolt in $2"
    depends=$(dpkg-deb -f "$pkg" Depends)
    echo "quolt Depends: $depends"
    for p in libc6 libidn2-0 libtinfo6; do names "$depends" $p || fail "quolt does not depend on $p"; done
    # The terminal is driven at the terminfo level: no curses library.
    for p in libncursesw6 libx11-6 libxft2 libxrender1 libfontconfig1 libfribidi0 libharfbuzz0b quolt-x11 \
             libwayland-client0 libwayland-cursor0 libxkbcommon0 quolt-wayland; do
        ! names "$depends" $p || fail "quolt depends on $p"
    done
    dpkg-deb -c "$pkg" | grep -q "quolt-x11.so" && fail "quolt holds the X11 module"
    dpkg-deb -c "$pkg" | grep -q "quolt-wayland.so" && fail "quolt holds the Wayland module"
    wayland=$(deb "$2" quolt-wayland)
    if [ -n "$wayland" ]; then
        names "$(dpkg-deb -f "$pkg" Recommends)" quolt-wayland || fail "quolt does not recommend quolt-wayland"
        depends=$(dpkg-deb -f "$wayland" Depends)
        echo "quolt-wayland Depends: $depends"
        for p in "quolt (= $(dpkg-deb -f "$pkg" Version))" libwayland-client0 libxkbcommon0 libfribidi0 libharfbuzz0b; do
            names "$depends" "$p" || fail "quolt-wayland does not depend on $p"
        done
        # The terminal is driven at the terminfo level: no curses library.
    for p in libncursesw6 libx11-6 libxft2 quolt-x11; do ! names "$depends" $p || fail "quolt-wayland depends on $p"; done
        names "$(dpkg-deb -f "$wayland" Recommends)" libx11-data ||
            fail "quolt-wayland does not recommend libx11-data, whose compose tables its dead keys need"
        dpkg-deb -c "$wayland" | grep -q "/quolt-wayland.so$" || fail "quolt-wayland does not hold the Wayland module"
        [ "$(dpkg-deb -c "$wayland" | grep -c '/usr/bin/\|quolt-tty.so\|quolt-x11.so')" = 0 ] ||
            fail "quolt-wayland holds another package's files"
    fi
    x11=$(deb "$2" quolt-x11)
    if [ -n "$x11" ]; then
        names "$(dpkg-deb -f "$pkg" Recommends)" quolt-x11 || fail "quolt does not recommend quolt-x11"
        depends=$(dpkg-deb -f "$x11" Depends)
        echo "quolt-x11 Depends: $depends"
        for p in "quolt (= $(dpkg-deb -f "$pkg" Version))" libx11-6 libxft2 libfribidi0 libharfbuzz0b; do
            names "$depends" "$p" || fail "quolt-x11 does not depend on $p"
        done
        dpkg-deb -c "$x11" | grep -q "/quolt-x11.so$" || fail "quolt-x11 does not hold the X11 module"
        [ "$(dpkg-deb -c "$x11" | grep -c '/usr/bin/\|quolt-tty.so')" = 0 ] || fail "quolt-x11 holds the program's files"
    fi ;;
split)
    command -v dpkg >/dev/null 2>&1 || { echo "skipped: dpkg is not installed" >&2; exit 77; }
    main=$(deb "$2" quolt)
    [ -n "$main" ] || fail "no package quolt in $2"
    windows=
    for window in quolt-x11 quolt-wayland; do [ -z "$(deb "$2" $window)" ] || windows="$windows $window"; done
    [ -n "$windows" ] || { echo "skipped: built without a window driver" >&2; exit 77; }
    root=$(mktemp -d)
    trap 'rm -rf "$root"' EXIT
    # The libraries the packages depend on are this machine's, outside the
    # scratch root's database: only what is said about quolt counts.
    # A user without root installs there as its own, as dpkg allows; dpkg
    # wants ldconfig and start-stop-daemon on the PATH, which a plain user's
    # PATH leaves out.
    dpkg_() {
        PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin \
            dpkg --force-not-root --root="$root" --log=/dev/null "$@" >"$root/dpkg.log" 2>&1
    }
    # A refused removal leaves the package installed, marked for removal.
    installed() { dpkg --root="$root" -s "$1" 2>/dev/null | grep -q "^Status: [a-z]* ok installed$"; }
    for window in $windows; do
        rm -rf "$root"/* && mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
        touch "$root/var/lib/dpkg/status"
        pkg=$(deb "$2" $window)
        module=$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)/quolt/$window.so
        # One way: the program, then its window; the window goes, then the program.
        dpkg_ --force-depends -i "$main" || { cat "$root/dpkg.log" >&2; fail "quolt alone did not install"; }
        [ -x "$root/usr/bin/quolt" ] && [ ! -e "$module" ] || fail "quolt alone did not install the program without $window's module"
        dpkg_ --force-depends -i "$pkg" || { cat "$root/dpkg.log" >&2; fail "$window did not install over quolt"; }
        grep -q "depends on quolt" "$root/dpkg.log" && fail "$window missed quolt: $(cat "$root/dpkg.log")"
        [ -e "$module" ] || fail "$window did not install the module"
        dpkg_ -r $window || { cat "$root/dpkg.log" >&2; fail "$window could not be removed"; }
        installed quolt && [ -x "$root/usr/bin/quolt" ] && [ ! -e "$module" ] || fail "removing $window took more or less than the module"
        dpkg_ -r quolt || { cat "$root/dpkg.log" >&2; fail "quolt could not be removed"; }
        [ -z "$(find "$root/usr" -type f 2>/dev/null)" ] || fail "files left: $(find "$root/usr" -type f)"
        # The other way: the window first, which wants the program; the program
        # cannot go while the window stays.
        dpkg_ --force-depends -i "$pkg" || { cat "$root/dpkg.log" >&2; fail "$window did not install alone"; }
        grep -q "depends on quolt " "$root/dpkg.log" || fail "$window installed alone without wanting quolt: $(cat "$root/dpkg.log")"
        dpkg_ --force-depends -i "$main" || { cat "$root/dpkg.log" >&2; fail "quolt did not install under $window"; }
        installed quolt && installed $window || fail "the two are not both installed"
        dpkg_ -r quolt && fail "quolt was removed while $window needs it"
        installed quolt || fail "a refused removal of quolt took it away"
        dpkg_ -r quolt $window || { cat "$root/dpkg.log" >&2; fail "the two could not be removed together"; }
        [ -z "$(find "$root/usr" -type f 2>/dev/null)" ] || fail "files left: $(find "$root/usr" -type f)"
    done ;;
reproducible)
    command -v dpkg-shlibdeps >/dev/null 2>&1 || { echo "skipped: dpkg-dev is not installed" >&2; exit 77; }
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
    build "$2" "$out/first"
    # A second later, with every file installed afresh and dated now.
    sleep 1.1
    build "$2" "$out/second"
    for pkg in "$out"/first/*.deb; do
        # Members in sorted order, so that no file system's order shows.
        dpkg-deb --fsys-tarfile "$pkg" | tar -t >"$out/members"
        LC_ALL=C sort -c "$out/members" || fail "the members of $(basename "$pkg") are not sorted"
        again=$out/second/$(basename "$pkg")
        [ -e "$again" ] || fail "the second build has no $(basename "$pkg")"
        cmp "$pkg" "$again" || fail "$(basename "$pkg") differs between two builds"
    done
    echo "the same: $(cd "$out/first" && ls *.deb | tr '\n' ' ')" ;;
*) fail "unknown step $1" ;;
esac
