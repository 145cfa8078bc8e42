#!/bin/sh
# The Debian package of this build tree: built with CPack, then checked.
# Usage: package_test.sh build BUILD_DIR OUT_DIR    build the package into OUT_DIR
#        package_test.sh lintian OUT_DIR            no lintian error
#        package_test.sh depends OUT_DIR            dependencies: the libraries and libidn2
set -u
fail() { echo "FAIL: $*" >&2; exit 1; }
deb() { ls "$1"/quolt_*.deb 2>/dev/null | head -n 1; }
case $1 in
build)
    command -v dpkg-shlibdeps >/dev/null 2>&1 || { echo "skipped: dpkg-dev is not installed" >&2; exit 77; }
    rm -rf "$3" && mkdir -p "$3"
    cpack -G DEB --config "$2/CPackConfig.cmake" -B "$3" >"$3/cpack.log" 2>&1 || { cat "$3/cpack.log" >&2; fail "cpack failed"; }
    [ -n "$(deb "$3")" ] || fail "no package in $3" ;;
lintian)
    command -v lintian >/dev/null 2>&1 || { echo "skipped: lintian is not installed" >&2; exit 77; }
    pkg=$(deb "$2"); [ -n "$pkg" ] || fail "no package in $2"
    out=$(lintian --fail-on error "$pkg" 2>&1); status=$?
    printf '%s\n' "$out" | grep -v "running with root privileges"
    [ "$status" = 0 ] || fail "lintian reports errors" ;;
depends)
    pkg=$(deb "$2"); [ -n "$pkg" ] || fail "no package in $2"
    depends=$(dpkg-deb -f "$pkg" Depends)
    echo "Depends: $depends"
    for p in libc6 libidn2-0 libncursesw6; do
        printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$p\( \|$\)" || fail "does not depend on $p"
    done
    if dpkg-deb -c "$pkg" | grep -q "quolt-x11.so"; then
        for p in libx11-6 libxft2; do
            printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$p\( \|$\)" || fail "has the X11 module but does not depend on $p"
        done
    fi ;;
*) fail "unknown step $1" ;;
esac
