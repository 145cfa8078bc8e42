#!/bin/sh
# The build's options say what they do: QUOLT_X11 with Xlib hidden from
# CMake, QUOLT_WAYLAND with wayland-scanner hidden, QUOLT_ACCESSIBILITY, and
# the C++ runtime linked in by default, and every module binding its own
# imports at load, since the program opens it lazily.
# Usage: configure_test.sh x11-on|x11-auto|x11-off|x11-bad SOURCE_DIR
#        configure_test.sh wayland-on|wayland-auto|wayland-off|wayland-bad SOURCE_DIR
#        configure_test.sh accessibility-off|accessibility-bad SOURCE_DIR
#        configure_test.sh static-runtime QUOLT
#        configure_test.sh binds-now MODULE
set -u
how=$1 arg=$2
fail() { echo "FAIL: $*" >&2; [ -f "${out:-/nonexistent}" ] && cat "$out" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/configure.log
configure() {
    cmake -S "$arg" -B "$work/build" -DQUOLT_TESTS=OFF --log-level=NOTICE "$@" >"$out" 2>&1
}
case $how in
x11-on)
    configure -DQUOLT_X11=ON -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON && fail "configured with QUOLT_X11=ON and no Xlib"
    grep -q "QUOLT_X11=ON needs Xlib" "$out" || fail "no reason given" ;;
x11-auto)
    configure -DQUOLT_X11=AUTO -DCMAKE_DISABLE_FIND_PACKAGE_X11=ON || fail "AUTO without Xlib did not configure"
    grep -q "^Quolt .*: drivers terminal" "$out" || fail "no summary"
    grep -q "^Quolt .*X11 (module" "$out" && fail "the summary names the X11 driver without Xlib" ;;
x11-off)
    configure -DQUOLT_X11=OFF || fail "OFF did not configure"
    grep -q "^Quolt .*: drivers terminal" "$out" || fail "no summary"
    grep -q "^Quolt .*X11 (module" "$out" && fail "the summary names a driver that is off" ;;
x11-bad)
    configure -DQUOLT_X11=maybe && fail "configured with QUOLT_X11=maybe"
    grep -q "QUOLT_X11 is AUTO, ON or OFF" "$out" || fail "no reason given" ;;
wayland-on)
    configure -DQUOLT_WAYLAND=ON -DQUOLT_WAYLAND_SCANNER=/nonexistent/wayland-scanner &&
        fail "configured with QUOLT_WAYLAND=ON and no wayland-scanner"
    grep -q "QUOLT_WAYLAND=ON needs libwayland-client" "$out" || fail "no reason given" ;;
wayland-auto)
    configure -DQUOLT_WAYLAND=AUTO -DQUOLT_WAYLAND_SCANNER=/nonexistent/wayland-scanner ||
        fail "AUTO without wayland-scanner did not configure"
    grep -q "^Quolt .*: drivers terminal" "$out" || fail "no summary"
    grep -q "^Quolt .*Wayland (module" "$out" && fail "the summary names the Wayland driver without wayland-scanner" ;;
wayland-off)
    configure -DQUOLT_WAYLAND=OFF || fail "OFF did not configure"
    grep -q "^Quolt .*: drivers terminal" "$out" || fail "no summary"
    grep -q "^Quolt .*Wayland (module" "$out" && fail "the summary names a driver that is off"
    grep -rqs quolt-wayland "$work/build/app/ui/display/wayland" && fail "the Wayland module is still built" ;;
wayland-bad)
    configure -DQUOLT_WAYLAND=maybe && fail "configured with QUOLT_WAYLAND=maybe"
    grep -q "QUOLT_WAYLAND is AUTO, ON or OFF" "$out" || fail "no reason given" ;;
accessibility-off)
    configure -DQUOLT_ACCESSIBILITY=OFF || fail "OFF did not configure"
    grep -q "^Quolt .*: drivers .*; sanitizers" "$out" || fail "no summary"
    grep -q "accessibility AT-SPI" "$out" && fail "the summary names the accessibility module that is off"
    grep -rqs quolt-atspi "$work/build/app/ui/access" && fail "the accessibility module is still built" ;;
accessibility-bad)
    configure -DQUOLT_ACCESSIBILITY=maybe && fail "configured with QUOLT_ACCESSIBILITY=maybe"
    grep -q "QUOLT_ACCESSIBILITY is AUTO, ON or OFF" "$out" || fail "no reason given" ;;
static-runtime)
    out=$work/readelf.log
    readelf -d "$arg" >"$out" 2>&1 || fail "readelf failed"
    grep -q "NEEDED.*libstdc++" "$out" && fail "the executable loads the shared C++ runtime"
    grep -q "NEEDED.*libc.so" "$out" || fail "no dynamic section read" ;;
binds-now)
    out=$work/readelf.log
    readelf -d "$arg" >"$out" 2>&1 || fail "readelf failed"
    grep -q "NEEDED.*libc.so" "$out" || fail "no dynamic section read"
    grep -E -q "\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW" "$out" || fail "$arg binds its imports only when called" ;;
*) fail "unknown case $how" ;;
esac
echo "ok: $how"
