#!/bin/sh
# The layers' includes, which the shared include root cannot keep apart:
#   include_layers.sh SOURCE_ROOT
# Each rule names the folders (or files) it holds for, what they may not
# include (an extended regular expression over the included path, quoted or
# bracketed), and why. Every include that breaks a rule is printed with its
# file, line and the rule's reason; any such include fails the check.
set -eu
root=$1
cd "$root"

broken=0
# rule "PATHS" 'FORBIDDEN' "why"
rule() {
    paths=$1 forbidden=$2 why=$3
    # Only what exists: app/*.h may match nothing.
    set --
    for p in $paths; do [ -e "$p" ] && set -- "$@" "$p"; done
    [ $# -gt 0 ] || return 0
    hits=$(find "$@" -type f \( -name '*.cpp' -o -name '*.h' \) -exec grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' {} + |
        sed -E 's/^([^:]*):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"].*/\1:\2 \3/' |
        FORBIDDEN=$forbidden WHY=$why awk '$2 ~ ENVIRON["FORBIDDEN"] { print $1 " includes " $2 ": " ENVIRON["WHY"] }')
    if [ -n "$hits" ]; then
        printf '%s\n' "$hits"
        broken=1
    fi
}

drivers='^app/ui/display/(x11|tty|grid|pixel|headless)/'
host_screen='^X11/|^(n?curses|term|curses)\.h$|^ncurses|^ft2build\.h$|^fribidi|^xkbcommon/|^wayland-'

rule "app/ui/user app/ui/framework app/ui/access lookup $(find app -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \) | tr '\n' ' ')" \
    "$drivers|$host_screen" \
    "nothing above app/ui/display knows which driver runs, nor the host's screen libraries"
rule "app/ui/display/pixel" '^app/ui/display/(x11|tty|grid|headless)/|^X11/|^(n?curses|term|curses)\.h$|^ncurses' \
    "pixel drivers share nothing of one protocol's driver"
rule "app/ui/display/grid app/ui/display/headless app/ui/display/tty" '^app/ui/display/(x11|pixel)/|^X11/' \
    "the grid drivers know nothing of pixels"
rule "app/ui/display app/ui/text" '^app/ui/(user|framework|access)/|^lookup/|^app/[^/]*$' \
    "dependencies point down: the screen knows no window, dialog or program"
rule "app/ui/text" '^app/ui/display/' \
    "the controls' text code lies beneath the drivers"
rule "net/winsock" '^app/' \
    "the sockets layer knows no user interface"

if [ "$broken" != 0 ]; then
    echo "FAIL: includes across the layers above" >&2
    exit 1
fi
echo "The layers' includes keep to their rules."
