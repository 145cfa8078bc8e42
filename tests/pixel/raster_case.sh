#!/bin/sh
# The memory-buffer canvas's painting of one scene (tests/pixel/pixel_paint.cpp)
# against the reference recorded for its scale, pixel for pixel, or against
# the same scene painted on X11 under an Xvfb of its own. Both take the
# suite's fonts.
# Usage: raster_case.sh reference|x11 SCALE PAINT SCREENS_DIR [--record]
set -u
here=$(cd "$(dirname "$0")" && pwd)
against=$1 scale=$2 paint=$3 screens=$4 record=${5:-}
case_name=raster-${scale}x-$against
for tool in compare convert; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed" >&2; exit 77; }
done
work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL ($case_name): $*" >&2
    exit 1
}
# A picture that differs is kept for a look, in a folder made for this run.
keep_failed() {
    [ -n "${failed_dir:-}" ] || failed_dir=$(mktemp -d "${TMPDIR:-/tmp}/quolt-$case_name.XXXXXX") ||
        fail "no folder for $1"
    convert "$1" "$failed_dir/$(basename "$1" .ppm).png" && echo "$failed_dir/$(basename "$1" .ppm).png"
}
. "$here/../fonts/use_fonts.sh"

# Painted twice: the second opens the face the first remembered in this
# run's cache folder, and must paint the same pixels.
again() {
    [ -f "$XDG_CACHE_HOME/quolt/face-$1" ] || fail "the $1 painting remembered no face"
    "$paint" "$1" "$scale" "$work/$1-again.ppm" || fail "the $1 painting with the remembered face failed"
    cmp -s "$work/$1.ppm" "$work/$1-again.ppm" ||
        fail "the $1 painting with the remembered face differs (shown: $(keep_failed "$work/$1-again.ppm"))"
}
"$paint" raster "$scale" "$work/raster.ppm" || fail "the raster painting failed"
again raster
reference=$screens/raster-${scale}x.png
case $against in
reference)
    if [ "$record" = "--record" ]; then convert "$work/raster.ppm" "$reference"; exit 0; fi
    [ -f "$reference" ] || fail "no reference $reference"
    diff=$(compare -metric AE "$reference" "$work/raster.ppm" null: 2>&1)
    [ "$diff" = 0 ] || fail "differs from $reference in $diff pixels (painted: $(keep_failed "$work/raster.ppm"))"
    ;;
x11)
    command -v Xvfb >/dev/null 2>&1 || { echo "skipped: Xvfb is not installed" >&2; exit 77; }
    mkfifo "$work/ready"
    Xvfb -displayfd 3 -screen 0 800x600x24 -dpi 96 -noreset -nolisten tcp 3>"$work/ready" >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    read -r number < "$work/ready" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$number"
    "$paint" x11 "$scale" "$work/x11.ppm" || fail "the X11 painting failed"
    again x11
    # The same shapes, and FreeType's masks loaded as Xft loads them and
    # blended as Xrender blends them: the same pixels.
    diff=$(compare -metric AE "$work/x11.ppm" "$work/raster.ppm" null: 2>&1)
    [ "$diff" = 0 ] ||
        fail "differs from the X11 painting in $diff pixels (raster: $(keep_failed "$work/raster.ppm"), X11: $(keep_failed "$work/x11.ppm"))"
    ;;
*) fail "no comparison $against" ;;
esac
