#!/usr/bin/env bash
# Times the check a customer's Save makes for a tax code, VAT number and IBAN already on file, with
# both archives in the page cache, against a raw read of the same files: 10,000 customers with
# 10,000 suppliers (target 50 ms) and 100,000 customers (target 300 ms).
# Usage: bench/run-repeats.sh [BUILD_DIR]   (an existing build folder keeps its build type)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
runs=${RUNS:-5}

if [ -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -DQUADRIVO_BENCH=ON >/dev/null
else
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUADRIVO_BENCH=ON >/dev/null
fi
cmake --build "$build" --target gen-customers repeats-bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-36s %10s %10s %10s %8s %7s\n' "" "raw ms" "check ms" "x raw" "target" "found"
for sizes in "10000 10000 50" "100000 0 300"; do
    read -r customers suppliers target <<<"$sizes"
    "$build/bench/gen-customers" "$customers" "$work/Clienti.pro"
    read -r raw check found < <("$build/bench/repeats-bench" "$work" "$suppliers" "$runs")
    verdict=$(awk -v c="$check" -v t="$target" 'BEGIN { print (c <= t ? "ok" : "SLOW") }')
    printf '%-36s %10s %10s %10s %8s %7s\n' "$customers customers, $suppliers suppliers" "$raw" "$check" \
        "$(awk -v a="$check" -v b="$raw" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')" "$target $verdict" "$found"
done
