# A driver module that others than its owner may write, in a folder others
# may write, or that belongs to another user is refused in one sentence and
# never loaded; the same copy with sound permissions loads.
from=$(dirname "$quolt")
# Each row: what is done to a fresh copy of the program, then what it says.
row() {
    n=$1 how=$2 said=$3
    dir="$work/row$n/bin"
    mkdir -p "$dir" && cp "$quolt" "$from/quolt-tty.so" "$dir/" || fail "cannot copy the program"
    chmod 755 "$dir"
    (cd "$dir" && eval "$how") || fail "cannot set up: $how"
    env -u DISPLAY LANG=C.UTF-8 "$dir/quolt" </dev/null >/dev/null 2>"$work/err" && fail "$how: it started"
    expect_one_sentence "$(printf "$said" "$(cd "$dir" && pwd -P)")"
}
row 1 true "quolt: standard input and output are not a terminal"
row 2 "chmod g+w quolt-tty.so" "quolt: the driver quolt-tty.so is refused: %s/quolt-tty.so may be written by others than its owner."
row 3 "chmod o+w quolt-tty.so" "quolt: the driver quolt-tty.so is refused: %s/quolt-tty.so may be written by others than its owner."
row 4 "chmod 777 ." "quolt: the driver quolt-tty.so is refused: its folder %s may be written by others than its owner."
row 5 "mv quolt-tty.so elsewhere.so && chmod o+w elsewhere.so && ln -s elsewhere.so quolt-tty.so" \
    "quolt: the driver quolt-tty.so is refused: %s/elsewhere.so may be written by others than its owner."
# Only where files can be given away (root, not root of a user namespace).
touch "$work/probe"
if id nobody >/dev/null 2>&1 && chown nobody "$work/probe" 2>/dev/null; then
    row 6 "chown nobody quolt-tty.so" "quolt: the driver quolt-tty.so is refused: %s/quolt-tty.so belongs to another user."
fi
# The X11 module refused the same way: the sentence on why there is no
# window names it, and the terminal is tried next.
if [ -e "$from/quolt-x11.so" ]; then
    dir="$work/x11/bin"
    mkdir -p "$dir" && cp "$quolt" "$from/quolt-tty.so" "$from/quolt-x11.so" "$dir/" || fail "cannot copy the program"
    chmod 755 "$dir" && chmod o+w "$dir/quolt-x11.so"
    DISPLAY=:999 LANG=C.UTF-8 "$dir/quolt" </dev/null >/dev/null 2>"$work/err" && fail "started without a terminal"
    said="quolt: no window, since the driver quolt-x11.so is refused: $(cd "$dir" && pwd -P)/quolt-x11.so may be written by others than its owner; going on in the terminal."
    grep -qxF "$said" "$work/err" || fail "not said: $said; standard error: $(cat "$work/err")"
fi
