# The dialog face a run resolved is remembered in the user's cache folder
# and opened by the next run without fontconfig's configuration and caches,
# drawing the same window; once the configuration changes it is resolved
# again. (The configuration is a copy here, so that it can change.)
cp "$FONTCONFIG_FILE" "$work/fonts.conf" || fail "no copy of the fonts' configuration"
export FONTCONFIG_FILE="$work/fonts.conf"
memory="$XDG_CACHE_HOME/quolt/face-x11"
# fontconfig's caches of font folders, mapped once it resolves a font.
caches_mapped() { grep -q 'fontconfig/.*cache-[0-9]' "/proc/$quolt_pid/maps"; }
run() {
    start
    expect_window opened "$main"
    if caches_mapped; then resolved=yes; else resolved=no; fi
    xdotool key Escape
    wait_ended "Esc after $1"
}

run "the first run"
[ "$resolved" = yes ] || fail "the first run did not resolve its font through fontconfig"
[ -f "$memory" ] || fail "the first run remembered no face in $memory"
[ "$(stat -c %a "$memory")" = 600 ] || fail "the memory is mode $(stat -c %a "$memory"), not 600"
inode=$(stat -c %i "$memory")

run "a run with the memory"
[ "$resolved" = no ] || fail "a run with a fresh memory loaded fontconfig's caches"
[ "$(stat -c %i "$memory")" = "$inode" ] || fail "a run with a fresh memory wrote it again"

touch -d '+1 minute' "$FONTCONFIG_FILE"
run "the configuration changed"
[ "$resolved" = yes ] || fail "the memory was trusted after the configuration changed"
[ "$(stat -c %i "$memory")" != "$inode" ] || fail "the face was not remembered anew after the configuration changed"
