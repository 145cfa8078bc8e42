# A screen reader's view on the AT-SPI bus: a pyatspi client under a session
# bus of its own, with at-spi2-core's bus and registry, reads the lookup
# dialog's tree and follows it while real keys are pressed.
command -v dbus-run-session >/dev/null 2>&1 || { echo "skipped: dbus-run-session is not installed" >&2; exit 77; }
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "skipped: at-spi2-core is not installed" >&2; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed" >&2; exit 77; }
[ -e "$(dirname "$quolt")/quolt-atspi.so" ] || { echo "skipped: Quolt was built without its accessibility module" >&2; exit 77; }
dbus-run-session -- /usr/bin/python3 "$here/../access/atspi_client.py" "$quolt" "$work" >"$work/client.out" 2>&1 ||
    { cat "$work/client.out" >&2; fail "the accessibility client failed"; }
cat "$work/client.out"
