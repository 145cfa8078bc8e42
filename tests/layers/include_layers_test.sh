#!/bin/sh
# The include check catches each kind of include across the layers, and
# passes those the layers allow, each in a scratch tree of one file:
#   include_layers_test.sh include_layers.sh
set -eu
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# case caught|allowed FILE INCLUDE-LINE
case_of() {
    want=$1 file=$2 line=$3
    tree=$scratch/tree
    rm -rf "$tree"
    mkdir -p "$tree/$(dirname "$file")"
    printf '%s\n' "$line" >"$tree/$file"
    if out=$("$check" "$tree" 2>&1); then got=allowed; else got=caught; fi
    if [ "$got" != "$want" ]; then
        echo "FAIL: $file with '$line' was $got, not $want: $out"
        failed=1
    elif [ "$want" = caught ] && ! printf '%s\n' "$out" | grep -qF "$file:1 includes"; then
        echo "FAIL: $file with '$line' was caught without naming the file and line: $out"
        failed=1
    fi
}

case_of caught  app/ui/user/paint.cpp            '#include "app/ui/display/x11/x11_look.h"'
case_of caught  app/ui/user/controls/edit.cpp    '#include "app/ui/display/tty/tty_driver.h"'
case_of caught  app/ui/framework/wnd.cpp         '  #  include "app/ui/display/headless/headless_driver.h"'
case_of caught  app/ui/user/window.cpp           '#include <X11/Xlib.h>'
case_of caught  app/ui/user/window.cpp           '#include <ncurses.h>'
case_of caught  lookup/lookup_dlg.cpp            '#include "app/ui/display/grid/grid_look.h"'
case_of caught  app/main.cpp                     '#include "app/ui/display/pixel/pixel_look.h"'
case_of caught  app/ui/display/pixel/bidi.cpp    '#include "app/ui/display/x11/x11_fonts.h"'
case_of caught  app/ui/display/pixel/shaping.h   '#include <X11/Xft/Xft.h>'
case_of caught  app/ui/display/grid/cell_grid.h  '#include "app/ui/display/pixel/density.h"'
case_of caught  app/ui/display/look.h            '#include "app/ui/user/window.h"'
case_of caught  app/ui/text/text.cpp             '#include "app/ui/display/geometry.h"'
case_of caught  net/winsock/startup.cpp          '#include "app/ui/user/dialog.h"'
case_of allowed app/ui/display/x11/x11_look.h    '#include "app/ui/display/pixel/pixel_look.h"'
case_of allowed app/ui/display/x11/x11_driver.h  '#include <X11/Xlib.h>'
case_of allowed app/ui/user/paint.cpp            '#include "app/ui/display/look.h"'
case_of allowed app/ui/user/controls/edit.cpp    '#include "app/ui/text/text.h"'
case_of allowed app/ui/display/pixel/paragraph.cpp '#include "app/ui/text/text.h"'
case_of allowed app/ui/display/tty/tty_driver.cpp '#include <ncurses.h>'

[ "$failed" = 0 ] || exit 1
echo "Each include across the layers is caught."
