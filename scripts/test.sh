#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest (what CI runs, on a fresh clone).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The benchmarks are not built (optimised code and a link each, for programs run by hand): the includes
# check compiles their sources, syntax only, so a broken one still fails here (a missing symbol would not).
VALDORA_BENCH_IN_ALL=OFF bash scripts/build.sh
# A unity batch hides a source's missing include: each source is compiled on its own as well.
bash scripts/includes.sh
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
