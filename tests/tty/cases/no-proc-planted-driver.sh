# Without /proc (a sandbox, a chroot) the program cannot know its own folder:
# a driver planted in the current directory is never loaded; only the
# installed folder the build configured is looked in.
unshare -m true 2>/dev/null || { echo "skipped: no mount namespace for the run" >&2; exit 77; }
mkdir "$work/cwd" && cp "$(dirname "$quolt")/quolt-tty.so" "$work/cwd/" || fail "cannot plant the driver"
cat > "$work/run.sh" <<END
#!/bin/sh
cd "$work/cwd" || exit 100
exec unshare -m sh -c 'mount -t tmpfs none /proc && exec env -u DISPLAY LANG=C.UTF-8 "$quolt" 2>"$work/err"'
END
start_script
i=0
until screen | grep -qE "EXIT=|Name or Address"; do
    i=$((i + 1)); [ $i -gt 500 ] && fail "neither ended nor shown"
    sleep 0.01
done
if screen | grep -qF "Name or Address"; then
    # A driver installed on this machine is the one allowed.
    grep -qF "$work/cwd/" "/proc/$(program_pid)/maps" && fail "the planted driver was loaded"
    T send-keys -t q Escape
    wait_for "EXIT=0"
else
    wait_for "EXIT=1"
    expect_one_sentence "quolt: the driver quolt-tty.so is not installed."
fi
