#!/bin/sh
# A snapshot and a restore of a program folder with 100,000 customers (about 315 MB), against `cp`
# of the same files measured in the same run, and a snapshot when nothing changed. The program
# syncs every copied file before renaming it into place; `cp` does not, so `cp` followed by `sync`
# of the copies is shown as well. Each figure is the best of three runs (warm page cache).
#   bench/run-backup.sh [BUILD_DIR]   (default: build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target quadrivo-tool >/dev/null
tool="$build/Quadrivo/quadrivo-tool"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -fPIC -I"$root/src" "$root/bench/gen-customers.cpp" -o "$work/gen-customers" \
    "$build/src/libquadrivo_model.a" $(pkg-config --cflags --libs Qt6Core)
prog="$work/prog"
mkdir "$prog"
"$work/gen-customers" 100000 "$prog/Clienti.pro" >/dev/null
printf '[Dati]\r\nRagione=Ferramenta Rossi\r\n' > "$prog/Taccuino.ini"
# Old enough that a snapshot tells "unchanged" from the time alone.
touch -d '1 hour ago' "$prog/Clienti.pro" "$prog/Taccuino.ini"
size=$(du -sm "$prog/Clienti.pro" | cut -f1)
cat "$prog/Clienti.pro" > /dev/null

now() { date +%s.%N; }
best() { # best of the timings on standard input
    sort -n | head -1
}
time_cmd() { # seconds one command takes
    s=$(now); "$@" >/dev/null; echo "$(now) - $s" | bc
}

cp_plain=$(for r in 1 2 3; do rm -rf "$work/cp"; mkdir "$work/cp"; time_cmd cp "$prog/Clienti.pro" "$prog/Taccuino.ini" "$work/cp/"; done | best)
cp_sync=$(for r in 1 2 3; do rm -rf "$work/cp"; mkdir "$work/cp"
    s=$(now); cp "$prog/Clienti.pro" "$prog/Taccuino.ini" "$work/cp/"; sync "$work/cp/Clienti.pro" "$work/cp/Taccuino.ini"
    echo "$(now) - $s" | bc; done | best)
rm -rf "$work/cp"
snap=$(for r in 1 2 3; do rm -rf "$prog/Backup"; time_cmd "$tool" backup "$prog"; done | best)
unchanged=$(for r in 1 2 3; do time_cmd "$tool" backup "$prog" --if-changed; done | best)
name=$("$tool" backups "$prog" | tail -1 | sed 's/.*"name": "\([^"]*\)".*/\1/')
# Right after the snapshot, the state before the restore is the snapshot's (its files are linked);
# after a change it is a full copy of its own before the restore's copy.
restore=$(time_cmd "$tool" restore "$prog" "$name" Clienti.pro)
restore_changed=$(for r in 1 2; do touch "$prog/Clienti.pro"; time_cmd "$tool" restore "$prog" "$name" Clienti.pro; done | best)
"$tool" verify-backup "$prog/Backup/$name" >/dev/null

printf 'Clienti.pro: 100000 customers, %s MB\n' "$size"
printf 'cp                    %.3f s\n' "$cp_plain"
printf 'cp + sync             %.3f s\n' "$cp_sync"
printf 'snapshot              %.3f s  (%.2fx cp, %.2fx cp + sync)\n' "$snap" \
    "$(echo "$snap / $cp_plain" | bc -l)" "$(echo "$snap / $cp_sync" | bc -l)"
printf 'restore               %.3f s  (%.2fx cp, %.2fx cp + sync)\n' "$restore" \
    "$(echo "$restore / $cp_plain" | bc -l)" "$(echo "$restore / $cp_sync" | bc -l)"
printf 'restore after a change %.3f s  (%.2fx cp, %.2fx cp + sync; a snapshot of the present state first)\n' \
    "$restore_changed" "$(echo "$restore_changed / $cp_plain" | bc -l)" "$(echo "$restore_changed / $cp_sync" | bc -l)"
printf 'snapshot, unchanged   %.1f ms (the whole tool run)\n' "$(echo "$unchanged * 1000" | bc -l)"
