#!/bin/sh
# A snapshot and a restore of a program folder with 100,000 customers (about 315 MB), against `cp`
# of the same files measured in the same run, and a snapshot when nothing changed. The program
# syncs every copied file before renaming it into place; `cp` does not, so `cp` followed by `sync`
# of the copies is shown as well. Each figure is the best of three runs (warm page cache), as
# elapsed time and as processor time (user + system): on a busy machine the second is the steadier.
# `cp` copies in the kernel (copy_file_range), as the program does; the SHA-256 of the archive
# alone (openssl, on one core) is shown too: no snapshot or restore can be quicker than it, since
# every byte copied is hashed.
# On a machine shared with other work, REALTIME=1 runs each timed command at a real-time priority
# (as root), so that it gets the processors it asks for as on a quiet machine.
#   bench/run-backup.sh [BUILD_DIR]   (default: build; RUNS=N for the best of N instead of 3)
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
time_cmd() { # "elapsed processor" seconds of one command
    /usr/bin/time -f '%e %U %S' -o "$work/time" ${REALTIME:+chrt -f 10} "$@" >/dev/null
    awk '{printf "%s %.2f\n", $1, $2 + $3}' "$work/time"
}

runs=$(seq "${RUNS:-3}")
cp_plain=$(for r in $runs; do rm -rf "$work/cp"; mkdir "$work/cp"; time_cmd cp "$prog/Clienti.pro" "$prog/Taccuino.ini" "$work/cp/"; done | best)
cp_sync=$(for r in $runs; do rm -rf "$work/cp"; mkdir "$work/cp"
    time_cmd sh -c "cp '$prog/Clienti.pro' '$prog/Taccuino.ini' '$work/cp/' && sync '$work/cp/Clienti.pro'"; done | best)
rm -rf "$work/cp"
hash=$(for r in $runs; do time_cmd openssl dgst -sha256 "$prog/Clienti.pro"; done | best)
snap=$(for r in $runs; do rm -rf "$prog/Backup"; time_cmd "$tool" backup "$prog"; done | best)
# Timed with the clock rather than time(1), whose hundredths of a second are too coarse here.
unchanged=$(for r in $runs; do a=$(now); "$tool" backup "$prog" --if-changed >/dev/null; b=$(now)
    echo "$b - $a" | bc -l; done | best)
newest() { "$tool" backups "$prog" | tail -1 | sed 's/.*"name": "\([^"]*\)".*/\1/'; }
# Right after a snapshot, the state before the restore is the snapshot's (its files are linked);
# after a change it is a full copy of its own, made while the restore's copy is made. A restore
# leaves a new file, so each run of the first kind starts from a new snapshot.
restore=$(for r in $runs; do rm -rf "$prog/Backup"; touch -d "1 hour ago" "$prog/Clienti.pro"; "$tool" backup "$prog" >/dev/null
    time_cmd "$tool" restore "$prog" "$(newest)" Clienti.pro; done | best)
name=$("$tool" backups "$prog" | head -1 | sed 's/.*"name": "\([^"]*\)".*/\1/')
# Each run's snapshot of the state before is removed after it, so that the runs find as much free
# memory for the page cache as the first one (filling it makes every later copy slower).
restore_changed=$(for r in $runs; do touch "$prog/Clienti.pro"; time_cmd "$tool" restore "$prog" "$name" Clienti.pro
    rm -rf "$prog/Backup/$(newest)"; done | best)
"$tool" verify-backup "$prog/Backup/$name" >/dev/null

printf 'Clienti.pro: 100000 customers, %s MB\n' "$size"
show() { # name, "elapsed processor" of it
    set -- "$1" $2
    printf '%-24s %6.2f s elapsed (%5.2fx cp, %5.2fx cp + sync)  %5.2f s processor (%5.2fx cp)\n' "$1" "$2" \
        "$(echo "$2 / ${cp_plain% *}" | bc -l)" "$(echo "$2 / ${cp_sync% *}" | bc -l)" "$3" \
        "$(echo "$3 / ${cp_plain#* }" | bc -l)"
}
show cp "$cp_plain"
show "cp + sync" "$cp_sync"
show "SHA-256 alone" "$hash"
show snapshot "$snap"
show restore "$restore"
show "restore after a change" "$restore_changed"
printf 'snapshot, unchanged      %6.1f ms elapsed (the whole tool run)\n' "$(echo "$unchanged * 1000" | bc -l)"
