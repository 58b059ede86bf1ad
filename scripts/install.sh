#!/usr/bin/env bash
# Installs Quadrivo for the current user, without root: builds it as scripts/run.sh does, puts the
# program's own files into the program folder DIR (default ~/Quadrivo), and adds the program to the
# desktop's applications menu with its icon and catalogue entry. Archives, Taccuino.ini, Logo.bmp,
# exports and a password file already in DIR are never touched.
#
#   scripts/install.sh [DIR]
#
# QUADRIVO_BUILT=FOLDER skips the build and installs from an already built build folder (the one
# holding Quadrivo/ and desktop/).
set -euo pipefail
shopt -u patsub_replacement 2> /dev/null || true
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/program-files.sh
source "$here/program-files.sh"

fail()
{
    echo "install.sh: $*" >&2
    exit 1
}

if [ $# -gt 1 ] || [ "${1:-}" = "-h" ] || [ "${1:-}" = "--help" ]; then
    echo "Usage: scripts/install.sh [DIR]   (DIR: the program folder, default ~/Quadrivo)" >&2
    exit 2
fi
dir=${1:-$HOME/Quadrivo}
[ -n "$dir" ] || fail "the program folder has no name"
if [[ $dir == *[[:cntrl:]]* ]]; then fail "the folder name holds a control character; choose another"; fi
if [ -e "$dir" ] && [ ! -d "$dir" ]; then fail "$dir exists and is not a folder"; fi

if [ -n "${QUADRIVO_BUILT:-}" ]; then
    build=$(cd "$QUADRIVO_BUILT" && pwd)
else
    (
        cd "$here/.."
        scripts/install-deps.sh
        cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
        cmake --build build
    )
    build=$(cd "$here/../build" && pwd)
fi
from=$build/Quadrivo
pieces=$build/desktop

# Everything is checked before anything is changed.
command -v desktop-file-install > /dev/null ||
    fail "desktop-file-install is missing (Debian package desktop-file-utils); nothing was installed"
if [ ! -f "$from/quadrivo" ] || [ ! -x "$from/quadrivo" ]; then fail "$from/quadrivo is not built; nothing was installed"; fi
for f in "$app_id.desktop.in" "$app_id.metainfo.xml" "${icon_files[@]/#/icons/hicolor/}"; do
    [ -f "$pieces/$f" ] || fail "$pieces/$f is not built; nothing was installed"
done

dir=$(realpath -ms -- "$dir")
for name in "${program_files[@]}"; do
    target=$dir/$name
    if [ -L "$target" ] || { [ -e "$target" ] && [ ! -f "$target" ]; }; then
        fail "$target is not a regular file (a link, a folder or a device): left as it is, nothing was installed"
    fi
done

tmp=""
tmpdir=$(mktemp -d)
trap 'rm -rf -- "$tmpdir"; [ -z "$tmp" ] || rm -f -- "$tmp"' EXIT

# Exec: the absolute path, quoted, with the characters special inside quotes escaped, then the
# desktop file's own escapes (backslash, percent). Path: a plain string value.
q=${dir%/}/quadrivo
q=${q//\\/\\\\}
q=${q//\"/\\\"}
q=${q//\`/\\\`}
q=${q//\$/\\\$}
exec_value="\"$q\""
exec_value=${exec_value//\\/\\\\}
exec_value=${exec_value//%/%%}
path_value=${dir//\\/\\\\}
entry=$(< "$pieces/$app_id.desktop.in")
entry=${entry//'{{EXEC}}'/"$exec_value"}
entry=${entry//'{{PATH}}'/"$path_value"}
printf '%s\n' "$entry" > "$tmpdir/$app_id.desktop"
if command -v desktop-file-validate > /dev/null && ! desktop-file-validate "$tmpdir/$app_id.desktop" >&2; then
    fail "the menu entry for $dir is not valid; nothing was installed"
fi
mkdir -p -- "$dir"

# A fresh copy beside the final name, on disk, then renamed over it: a running program keeps its
# old file and an interrupted install never leaves a cut one.
for name in "${program_files[@]}"; do
    [ -f "$from/$name" ] || continue
    tmp=$(mktemp "$dir/.$name.XXXXXX")
    cp -- "$from/$name" "$tmp"
    chmod --reference="$from/$name" -- "$tmp"
    sync -- "$tmp"
    mv -fT -- "$tmp" "$dir/$name"
    tmp=""
done
# The supplied password file only where there is none: never over a user's own password.
if [ -f "$from/$password_file" ] && [ ! -e "$dir/$password_file" ] && [ ! -L "$dir/$password_file" ]; then
    tmp=$(mktemp "$dir/.$password_file.XXXXXX")
    cp -- "$from/$password_file" "$tmp"
    chmod --reference="$from/$password_file" -- "$tmp"
    sync -- "$tmp"
    mv -nT -- "$tmp" "$dir/$password_file"
    rm -f -- "$tmp"
    tmp=""
fi

mkdir -p -- "$data_home/applications"
desktop-file-install --dir="$data_home/applications" --mode=644 -- "$tmpdir/$app_id.desktop"
for f in "${icon_files[@]}"; do
    install -D -m 644 -- "$pieces/icons/hicolor/$f" "$icon_theme/$f"
done
install -D -m 644 -- "$pieces/$app_id.metainfo.xml" "$metainfo_file"
refresh_desktop_caches

echo "Quadrivo is installed in $dir"
echo "  applications menu: $desktop_entry"
echo "  icon:              $icon_theme/{scalable,48x48,128x128,256x256}/apps/"
echo "  catalogue entry:   $metainfo_file"
echo "Remove it with scripts/uninstall.sh; the program folder's data stay."
