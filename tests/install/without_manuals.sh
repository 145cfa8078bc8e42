#!/bin/sh
# Runs a command as on a machine without the system's manual pages (a minimal
# Debian drops them): an empty folder over /usr/share/man, in a mount
# namespace of its own. Usage: without_manuals.sh COMMAND...
set -u
# Root needs no user namespace (which a chroot refuses); others do.
if [ "$(id -u)" = 0 ] && unshare -m true 2>/dev/null; then flags=-m
elif unshare -rm true 2>/dev/null; then flags=-rm
else echo "skipped: mount namespaces are not allowed here" >&2; exit 77
fi
empty=$(mktemp -d)
trap 'rmdir "$empty"' EXIT
unshare $flags sh -c 'mount --bind "$0" /usr/share/man && exec "$@"' "$empty" "$@"
