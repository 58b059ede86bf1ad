#!/usr/bin/env bash
# Removes what scripts/install.sh added for the current user: the applications menu entry, the icon,
# the catalogue entry and the program's own files in the program folder. The folder's data stay:
# archives, Taccuino.ini, Logo.bmp, exports, PDF files and the password file.
#
#   scripts/uninstall.sh [DIR]
#
# Without DIR, the program folder is the one the installed menu entry names (else ~/Quadrivo).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/program-files.sh
source "$here/program-files.sh"

if [ $# -gt 1 ] || [ "${1:-}" = "-h" ] || [ "${1:-}" = "--help" ]; then
    echo "Usage: scripts/uninstall.sh [DIR]   (DIR: the program folder)" >&2
    exit 2
fi

dir=${1:-}
if [ -z "$dir" ] && [ -f "$desktop_entry" ]; then
    # The Path value, its escapes undone (the install writes only \\ there).
    path_value=$(sed -n 's/^Path=//p' "$desktop_entry" | head -n 1)
    dir=${path_value//\\\\/\\}
fi
dir=${dir:-$HOME/Quadrivo}

rm -f -- "$desktop_entry" "$metainfo_file"
for f in "${icon_files[@]}"; do
    rm -f -- "$icon_theme/$f"
done
refresh_desktop_caches

if [ -d "$dir" ]; then
    for name in "${program_files[@]}"; do
        # Only the regular files the install puts there; anything else under these names is not ours.
        if [ -f "$dir/$name" ] && [ ! -L "$dir/$name" ]; then rm -f -- "$dir/$name"; fi
    done
    if rmdir -- "$dir" 2> /dev/null; then
        echo "Quadrivo is removed, with its empty program folder $dir"
    else
        echo "Quadrivo is removed; the data in $dir stay where they are"
    fi
else
    echo "Quadrivo is removed from the applications menu; there is no program folder $dir"
fi
