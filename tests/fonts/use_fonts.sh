# Sourced by the pixel tests' case scripts, after $work is made and fail()
# defined: their programs take the suite's own fonts and rendering
# (fonts.conf here), not the machine's, with a font cache of their own.
fonts_conf=$(cd "$(dirname "$here")/fonts" && pwd)/fonts.conf
# Each named file with its package: "<glob>FILE</glob><!-- PACKAGE -->".
missing=$(sed -n 's|.*<glob>\(/[^<]*\)</glob><!-- \([^ ]*\) -->.*|\1 \2|p' "$fonts_conf" |
    while read -r file package; do [ -f "$file" ] || echo "$file (from $package)"; done)
[ -z "$missing" ] || fail "the tests' fonts are missing: $missing; scripts/install-deps.sh test installs them"
export FONTCONFIG_FILE="$fonts_conf" XDG_CACHE_HOME="$work/cache"
