#!/usr/bin/env bash
# Configures and builds into build/ (Ninja, ccache when present).
set -euo pipefail
cd "$(dirname "$0")/.."
# Paths relative to the checkout, so a fresh clone (CI) hits the objects another checkout put in the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
# ccache can reuse objects built with precompiled headers only when told to overlook these.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# Unity batches: a cold build (CI, a fresh clone) takes about half the compiler time. Debug information
# of lines and functions only (-g1: backtraces name the file and line): full -g made the libraries' compile
# about a third longer. Pass -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g -DNDEBUG" to step through locals.
# VALDORA_BENCH_IN_ALL=OFF (scripts/test.sh) leaves the benchmarks to be built by name.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVALDORA_UNITY=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DVALDORA_BENCH_IN_ALL="${VALDORA_BENCH_IN_ALL:-ON}" \
    "$@" >/dev/null
# VALDORA_ALVOS (targets separated by blanks) builds only those, with what they need: run.sh builds the
# program and the stand-ins it starts, and leaves the tests to the test command.
# shellcheck disable=SC2086
cmake --build build ${VALDORA_ALVOS:+--target $VALDORA_ALVOS}
