#!/usr/bin/env bash
# Every unit includes what it uses. A unity batch compiles several sources as one, so a source that leans
# on a neighbour's include still builds there and fails in a one-object-per-file build. This compiles
# each source of every batch of the build folder on its own, syntax only, with its batch's flags and the
# headers it reads first: a few minutes on two cores, against a second full build. (Tests are
# built one object per source, so only the libraries have batches.) The benchmarks' sources are checked
# too when the build left them out.
#   scripts/includes.sh [build folder]     (default build/, configured and built by scripts/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
db=$build/compile_commands.json
[ -f "$db" ] || { echo "no $db: build first (scripts/build.sh)" >&2; exit 2; }

jobs=$(mktemp)
trap 'rm -f "$jobs"' EXIT
# One line per source of a batch: the folder, the batch's command without its output, the source.
# Benchmarks left out of the build (VALDORA_BENCH_IN_ALL=OFF) are checked here instead.
benchout=0
grep -q '^VALDORA_BENCH_IN_ALL:[A-Z]*=OFF$' "$build/CMakeCache.txt" && benchout=1
awk -v q='"' -v benchout=$benchout '
    /^  "directory": / { dir = $0; sub(/^  "directory": "/, "", dir); sub(/",?$/, "", dir) }
    /^  "command": /   { cmd = $0; sub(/^  "command": "/, "", cmd); sub(/",?$/, "", cmd) }
    /^  "file": /      {
        file = $0; sub(/^  "file": "/, "", file); sub(/",?$/, "", file)
        bench = file ~ /\/bench\/[^\/]+\.cpp$/
        if (file !~ /\/Unity\/unity_[0-9]+_cxx\.cxx$/ && !bench) next
        # The command as JSON holds it: an escaped backslash first, then an escaped quote.
        gsub(/\\\\/, "\001", cmd); gsub(/\\"/, q, cmd); gsub(/\001/, "\\\\", cmd)
        sub(/ -o [^ ]+ -c [^ ]+$/, "", cmd)
        if (bench) {
            if (benchout) print dir "\t" cmd "\t" file
            next
        }
        # The first source of a batch is compiled there as on its own: only the others are checked.
        first = 1
        while ((getline line < file) > 0)
            if (line ~ /^#include "/) {
                src = line; sub(/^#include "/, "", src); sub(/"$/, "", src)
                if (!first) print dir "\t" cmd "\t" src
                first = 0
            }
        close(file)
    }' "$db" >"$jobs"
[ -s "$jobs" ] || { echo "no unity batches in $build: nothing to check" >&2; exit 0; }
# A precompiled header, where a batch uses one, is read as text: for one source, syntax only, loading a
# 120 MB precompiled header cost more CPU than parsing what it holds. The source sees the same declarations.
text=$(mktemp -d)
trap 'rm -rf "$jobs" "$text"' EXIT
i=0
for pch in $(grep -o -- '-include [^ ]*/cmake_pch\.hxx' "$jobs" | sort -u | cut -d' ' -f2); do
    i=$((i + 1))
    cp "$pch" "$text/pch$i.hxx"
    sed -i "s|-include $pch\([[:space:]]\)|-include $text/pch$i.hxx\1|" "$jobs"
done

check() {
    local dir cmd src
    IFS=$'\t' read -r dir cmd src <<<"$1"
    if ! out=$(cd "$dir" && eval "$cmd -fsyntax-only $(printf '%q' "$src")" 2>&1); then
        printf '%s\n%s\n' "--- $src does not compile on its own:" "$out"
        return 1
    fi
}
export -f check
n=$(wc -l <"$jobs")
echo "Checking that each of $n sources of the unity batches (and unbuilt benchmarks) compiles on its own..."
if ! tr '\n' '\0' <"$jobs" | xargs -0 -P "${CHECK_JOBS:-$(nproc)}" -I{} bash -c 'check "$1"' _ {}; then
    echo "Some sources use what only their batch's neighbours include: add the missing includes." >&2
    exit 1
fi
echo "Every source compiles on its own."
