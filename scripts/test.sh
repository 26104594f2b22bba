#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest (what CI runs, on a fresh clone).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The benchmarks are not built (optimised code and a link each, for programs run by hand); the includes
# check (scripts/includes.sh, run before a change lands: about ten minutes on two cores, a third of this
# run's budget) compiles their sources, syntax only, and each source a unity batch hides on its own.
VALDORA_BENCH_IN_ALL=OFF bash scripts/build.sh
# Release flags on the test support that once crashed GCC 12 (its sources used the tests' precompiled
# header, precompiled with other options than theirs): two objects, not a second build.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVALDORA_UNITY=ON -DVALDORA_BENCH=OFF >/dev/null
objects=$(ninja -C build-release -t targets all | grep -oE '^tests/CMakeFiles/valdora_conferencia\.dir/[^:]+\.o')
ninja -C build-release $objects
export QT_QPA_PLATFORM=offscreen
# Twice as many tests as cores: most of a test's time is waiting for the disk's syncs and the program.
ctest --test-dir build --output-on-failure -j "$(( $(nproc) * 2 ))" --timeout 600
# Each fuzz target for a few seconds: enough to catch a parser that crashes on what it once crashed on.
bash scripts/fuzz.sh
