#!/bin/sh
# Runs a command as on a machine without the system's manual pages (a minimal
# Debian drops them): an empty folder over /usr/share/man, in a mount
# namespace of its own. Usage: without_manuals.sh COMMAND...
set -u
unshare -rm true 2>/dev/null || { echo "skipped: mount namespaces are not allowed here" >&2; exit 77; }
empty=$(mktemp -d)
trap 'rmdir "$empty"' EXIT
unshare -rm sh -c 'mount --bind "$0" /usr/share/man && exec "$@"' "$empty" "$@"
