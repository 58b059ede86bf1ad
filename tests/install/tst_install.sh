#!/usr/bin/env bash
# scripts/install.sh and scripts/uninstall.sh into a temporary HOME and a program folder whose name
# needs quoting: the menu entry and catalogue entry pass the desktop's own validators, the menu
# entry starts the installed program, the icons are there, a second install keeps every archive's
# bytes, a folder with a link under a program file name is refused, and uninstall keeps the data.
# Then, under Xvfb, the installed program's window carries the class the menu entry names and our
# icon. Checkers that are missing are skipped, saying so.
set -uo pipefail
src=${QUADRIVO_SOURCE:?} built=${QUADRIVO_BUILT:?} app_id=${QUADRIVO_APP_ID:?}
export QUADRIVO_BUILT=$built

work=$(mktemp -d)
program_pid="" xvfb_pid=""
cleanup()
{
    [ -z "$program_pid" ] || kill "$program_pid" 2> /dev/null
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2> /dev/null
    wait 2> /dev/null
    rm -rf -- "$work"
}
trap cleanup EXIT
export HOME=$work/home
unset XDG_DATA_HOME
mkdir -p "$HOME"
share=$HOME/.local/share
entry=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml

failures=0
pass() { echo "PASS: $*"; }
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
check() {
    local what=$1
    shift
    if "$@"; then pass "$what"; else fail "$what"; fi
}
# A step the rest depends on: its failure ends the test, with the script's output.
run_script() {
    local what=$1
    shift
    if "$@" > "$install_log" 2>&1; then
        pass "$what"
    else
        cat "$install_log"
        echo "FAIL: $what"
        exit 1
    fi
}

if ! command -v desktop-file-install > /dev/null; then
    echo "SKIP: desktop-file-install is missing (Debian package desktop-file-utils): the install cannot run"
    exit 77
fi

# Quotes, a dollar, a backquote, a backslash, a percent, an ampersand and spaces: every escape the
# menu entry's Exec and Path need.
dir="$work/Dati ditta & \"prove\" \$HOME \`x\` 50% a\\b"
install_log=$work/install.log

# An icon cache already kept in the user's folder must learn of the icon (and forget it again).
icon_cache=""
if command -v gtk-update-icon-cache > /dev/null; then
    # Another program's icon, so that there is a cache to keep.
    mkdir -p "$share/icons/hicolor/48x48/apps"
    cp "$built/desktop/icons/hicolor/48x48/apps/$app_id.png" "$share/icons/hicolor/48x48/apps/altro.png"
    gtk-update-icon-cache -q -t -f "$share/icons/hicolor"
    icon_cache=$share/icons/hicolor/icon-theme.cache
else
    echo "SKIP: gtk-update-icon-cache is missing: the icon cache is not checked"
fi

echo "--- first install"
run_script "install into a new folder" "$src/scripts/install.sh" "$dir"

if command -v desktop-file-validate > /dev/null; then
    check "desktop-file-validate accepts the menu entry" desktop-file-validate "$entry"
else
    echo "SKIP: desktop-file-validate is missing (desktop-file-utils)"
fi
if command -v appstreamcli > /dev/null; then
    check "appstreamcli validate --no-net accepts the catalogue entry" appstreamcli validate --no-net "$metainfo"
else
    echo "SKIP: appstreamcli is missing (Debian package appstream)"
fi

# The menu entry's keys, each value read as the desktop reads it: the file's escapes, then for Exec
# the quoting of its arguments.
key() {
    python3 - "$entry" "$1" << 'PY'
import sys
path, wanted = sys.argv[1], sys.argv[2]
escapes = {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}
for line in open(path, encoding="utf-8").read().splitlines():
    name, sep, raw = line.partition("=")
    if not sep or name != wanted.split(":")[0]:
        continue
    value, i = "", 0
    while i < len(raw):
        if raw[i] == "\\" and i + 1 < len(raw) and raw[i + 1] in escapes:
            value += escapes[raw[i + 1]]
            i += 2
        else:
            value += raw[i]
            i += 1
    if wanted.endswith(":program"):
        # The first argument: quoted, with \" \` \$ \\ inside the quotes, or up to a space.
        value = value.replace("%%", "%")
        if value.startswith('"'):
            arg, i = "", 1
            while i < len(value) and value[i] != '"':
                if value[i] == "\\" and i + 1 < len(value) and value[i + 1] in '"`$\\':
                    i += 1
                arg += value[i]
                i += 1
            value = arg
        else:
            value = value.split(" ")[0]
    print(value, end="")
    break
PY
}
exec_target=$(key Exec:program)
check "Exec names the installed program ($exec_target)" test "$exec_target" = "$dir/quadrivo"
check "Exec's program is executable" test -x "$exec_target" -a -f "$exec_target"
check "Path is the program folder" test "$(key Path)" = "$dir"
check "Icon is the application id" test "$(key Icon)" = "$app_id"
check "Categories" test "$(key Categories)" = "Office;Finance;Qt;"
check "Italian name and comment" grep -q '^Comment\[it\]=' "$entry"
wm_class=$(key StartupWMClass)
check "StartupWMClass is set" test -n "$wm_class"

check "scalable icon" cmp -s "$src/assets/quadrivo.svg" "$share/icons/hicolor/scalable/apps/$app_id.svg"
# Each PNG decoded (8-bit RGBA, as the build writes them): its size, and our picture drawn to the
# full square: a see-through rounded corner, the blue quarter, the yellow centre.
for size in 48 128 256; do
    png=$share/icons/hicolor/${size}x$size/apps/$app_id.png
    got=$(python3 - "$png" << 'PY' 2>&1
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        assert (depth, colour, interlace) == (8, 6, 0), "not 8-bit RGBA"
    elif kind == b"IDAT":
        idat += body
    pos += 12 + length
raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
for y in range(height):
    kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 4] if i >= 4 else 0
        b, c = prev[i], prev[i - 4] if i >= 4 else 0
        if kind == 1: line[i] = (line[i] + a) & 255
        elif kind == 2: line[i] = (line[i] + b) & 255
        elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    prev = line
pixel = lambda x, y: tuple(rows[y][x * 4:x * 4 + 4])
corner, blue, centre = pixel(0, 0), pixel(width // 4, height // 4), pixel(width // 2, height // 2)
near = lambda p, q: all(abs(a - b) <= 8 for a, b in zip(p, q))
print("%dx%d" % (width, height) if corner[3] == 0 and near(blue, (0x2F, 0x80, 0xED, 255))
      and near(centre, (0xF2, 0xC9, 0x4C, 255)) else "%dx%d corner %s blue %s centre %s" % (width, height, corner, blue, centre))
PY
)
    check "$size pixel icon: our picture on ${size}x$size ($got)" test "$got" = "${size}x$size"
done

[ -z "$icon_cache" ] || check "the icon cache lists the icon" grep -q "$app_id" "$icon_cache"

for name in quadrivo quadrivo-tool quadrivo-tool-pdf Guida.pdf Avviso.mp3 unins000.dll; do
    check "$name is in the program folder as built" cmp -s "$built/Quadrivo/$name" "$dir/$name"
done
check "the folder holds no archives of the build folder" test -z "$(cd "$dir" && ls -- *.pro *.pre *.sca 2> /dev/null)"

echo "--- second install over a folder with data"
printf 'CLIENTI\0\1\2\377' > "$dir/Clienti.pro"
head -c 4096 /dev/urandom > "$dir/Magazzino.pro"
head -c 999 /dev/urandom > "$dir/2024.pre"
head -c 777 /dev/urandom > "$dir/2024.sca"
printf '[Ditta]\r\nNome=Prova\r\n' > "$dir/Taccuino.ini"
head -c 500 /dev/urandom > "$dir/Logo.bmp"
printf 'own password' > "$dir/unins000.dll"
printf 'export' > "$dir/Clienti.xlsx"
printf 'old guide' > "$dir/Guida.pdf"
data=(Clienti.pro Magazzino.pro 2024.pre 2024.sca Taccuino.ini Logo.bmp unins000.dll Clienti.xlsx)
before=$(cd "$dir" && sha256sum -- "${data[@]}") || exit 1
run_script "second install" "$src/scripts/install.sh" "$dir"
check "the second install leaves every archive, the ini, the logo, the password and exports as they were" \
    test "$before" = "$(cd "$dir" && sha256sum -- "${data[@]}")"
check "the second install renews the program's own files" cmp -s "$built/Quadrivo/Guida.pdf" "$dir/Guida.pdf"
check "no temporary files are left behind" test -z "$(find "$dir" -name '.*' ! -path "$dir")"

echo "--- a link under a program file name"
other="$work/Altra cartella"
mkdir -p "$other"
printf 'not ours' > "$work/outside"
ln -s "$work/outside" "$other/quadrivo-tool"
if "$src/scripts/install.sh" "$other" > "$install_log" 2>&1; then fail "install over a link is refused"; else
    pass "install over a link is refused: $(tail -n 1 "$install_log")"
fi
check "the link's target is untouched" test "$(cat "$work/outside")" = "not ours"
check "nothing was installed into that folder" test ! -e "$other/quadrivo"
check "the menu entry still names the first folder" test "$(key Path)" = "$dir"

echo "--- uninstall"
run_script "uninstall, the folder taken from the menu entry" "$src/scripts/uninstall.sh"
check "the menu entry is removed" test ! -e "$entry"
check "the catalogue entry is removed" test ! -e "$metainfo"
check "the icons are removed" test -z "$(find "$share/icons" -name "$app_id.*")"
[ -z "$icon_cache" ] || check "the icon cache no longer lists the icon" test -f "$icon_cache" -a -z "$(grep -l "$app_id" "$icon_cache")"
for name in quadrivo quadrivo-tool quadrivo-tool-pdf Guida.pdf Avviso.mp3; do
    check "$name is removed" test ! -e "$dir/$name"
done
check "uninstall keeps the archives, the ini, the logo, the password and exports" \
    test "$before" = "$(cd "$dir" && sha256sum -- "${data[@]}")"

echo "--- the running program's window class under Xvfb"
if ! command -v Xvfb > /dev/null || ! command -v xprop > /dev/null || ! command -v xwininfo > /dev/null; then
    echo "SKIP: Xvfb, xprop or xwininfo is missing (Debian packages xvfb, x11-utils)"
else
    run_script "install again" "$src/scripts/install.sh" "$dir"
    exec 3> "$work/display"
    Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 > "$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    display=:$(head -n 1 "$work/display")
    # Started as the desktop starts it: the Exec program in the Path folder. Under the sanitizers
    # the X keyboard library reads a string past its end while connecting (not our code), so the
    # strict string checks are left out for this one run.
    asan_options=${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}strict_string_checks=0
    (cd "$(key Path)" && exec env -u QT_QPA_PLATFORM DISPLAY="$display" ASAN_OPTIONS="$asan_options" \
        "$exec_target") > "$work/program.log" 2>&1 &
    program_pid=$!
    window=""
    for _ in $(seq 600); do # a minute: sanitizer builds start slowly
        # The password window is the first the program shows.
        window=$(xwininfo -display "$display" -root -tree 2> /dev/null | awk '/" Quadrivo - Accesso"/ { print $1; exit }')
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        cat "$work/program.log"
        fail "the program's password window appears under Xvfb"
    else
        classes=$(xprop -display "$display" -id "$window" WM_CLASS)
        echo "$classes"
        check "WM_CLASS's class equals StartupWMClass ($wm_class)" \
            test "$(sed -n 's/.*= "[^"]*", "\([^"]*\)"$/\1/p' <<< "$classes")" = "$wm_class"
        check "the window carries our icon (_NET_WM_ICON)" \
            grep -q '= ' <<< "$(xprop -display "$display" -id "$window" -notype _NET_WM_ICON | head -c 200)"
    fi
    kill "$program_pid" 2> /dev/null
    wait "$program_pid" 2> /dev/null
    program_pid=""
    "$src/scripts/uninstall.sh" "$dir" > /dev/null 2>&1
fi

echo "--- $failures failed"
[ "$failures" -eq 0 ]
