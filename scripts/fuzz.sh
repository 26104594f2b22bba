#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz/ and runs each for FUZZ_SECONDS (default 5) from its
# seed corpus; a crash, a leak or a sanitizer report fails the run and leaves the input in build-fuzz/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-5}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# The libraries with lines and functions only, as scripts/build.sh builds them; the fuzz targets keep -g.
CC=/usr/bin/clang CXX=/usr/bin/clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DVALDORA_UNITY=ON -DVALDORA_FUZZ=ON \
    -DVALDORA_BENCH=OFF >/dev/null
cmake --build build-fuzz --target fuzz_gif fuzz_filter fuzz_sql
mkdir -p build-fuzz/crashes
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
run() { # target, seed folder
    local corpus="$work/$1"
    mkdir -p "$corpus"
    cp "$2"/* "$corpus"/
    echo "fuzzing $1 for ${seconds}s"
    QT_QPA_PLATFORM=offscreen "build-fuzz/tests/fuzz/$1" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=8192 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/crashes/$1-" "$corpus" 2>"$work/$1.log" || {
        tail -n 60 "$work/$1.log"
        echo "fuzz target $1 failed; the input is in build-fuzz/crashes/" >&2
        return 1
    }
    grep -E '^stat::number_of_executed_units' "$work/$1.log" || true
}
run fuzz_gif tests/core/controls/data
run fuzz_filter tests/fuzz/corpus/filter
run fuzz_sql tests/fuzz/corpus/sql
