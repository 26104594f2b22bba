#!/usr/bin/env bash
# Every unit includes what it uses. A unity batch compiles several sources as one, so a source that leans
# on a neighbour's include still builds there and fails in a one-object-per-file build. This compiles
# each source of every batch of the build folder (libraries and tests) on its own, syntax only, with its
# batch's flags and the headers it reads first. The benchmarks' sources are checked too when the build
# left them out.
#   scripts/includes.sh [build folder]     (default build/, configured and built by scripts/build.sh)
# Clang does the checking: with the headers every source reads first precompiled once per target (clang
# loads a precompiled header lazily), a source costs it about half of what it costs GCC.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
db=$build/compile_commands.json
[ -f "$db" ] || { echo "no $db: build first (scripts/build.sh)" >&2; exit 2; }
clang=${CLANGXX:-clang++}
command -v "$clang" >/dev/null || { echo "no $clang: run scripts/setup.sh" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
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
    }' "$db" >"$work/sources"
[ -s "$work/sources" ] || { echo "no unity batches in $build: nothing to check" >&2; exit 0; }

# Clang's command: the compiler swapped, warnings off (GCC's build reports them), and the header read
# first (GCC's precompiled one or the common header) taken out, to be precompiled by clang once for each
# distinct command: a precompiled header is only used with the macros it was made with.
awk -F'\t' -v clang="$clang" -v work="$work" '
    {
        dir = $1; cmd = $2; src = $3; header = ""
        if (match(cmd, / -include [^ ]+/)) {
            header = substr(cmd, RSTART + 10, RLENGTH - 10)
            cmd = substr(cmd, 1, RSTART - 1) substr(cmd, RSTART + RLENGTH)
        }
        sub(/^[^ ]+/, clang " -w", cmd)
        key = dir "\t" cmd "\t" header
        if (!(key in pch)) {
            pch[key] = work "/pch" (++n) ".pch"
            if (header != "") print dir "\t" cmd "\t" header "\t" pch[key] > (work "/headers")
        }
        use = header == "" ? "" : " -include-pch " pch[key]
        print dir "\t" cmd use "\t" src > (work "/checks")
    }' "$work/sources"

precompile() {
    local dir cmd header out
    IFS=$'\t' read -r dir cmd header out <<<"$1"
    if ! msg=$(cd "$dir" && eval "$cmd -x c++-header $(printf '%q' "$header") -o $(printf '%q' "$out")" 2>&1); then
        printf '%s\n%s\n' "--- $header could not be precompiled:" "$msg"
        return 1
    fi
}
check() {
    local dir cmd src
    IFS=$'\t' read -r dir cmd src <<<"$1"
    if ! msg=$(cd "$dir" && eval "$cmd -fsyntax-only $(printf '%q' "$src")" 2>&1); then
        printf '%s\n%s\n' "--- $src does not compile on its own:" "$msg"
        return 1
    fi
}
export -f precompile check
jobs=${CHECK_JOBS:-$(nproc)}
if [ -s "$work/headers" ]; then
    tr '\n' '\0' <"$work/headers" | xargs -0 -P "$jobs" -I{} bash -c 'precompile "$1"' _ {}
fi
n=$(wc -l <"$work/checks")
echo "Checking that each of $n sources of the unity batches (and unbuilt benchmarks) compiles on its own..."
if ! tr '\n' '\0' <"$work/checks" | xargs -0 -P "$jobs" -I{} bash -c 'check "$1"' _ {}; then
    echo "Some sources use what only their batch's neighbours include: add the missing includes." >&2
    exit 1
fi
echo "Every source compiles on its own."
