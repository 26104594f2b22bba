#!/usr/bin/env bash
# Sets up, builds and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
# A unity batch hides a source's missing include: each source is compiled on its own as well.
bash scripts/includes.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600
# Each fuzz target for a few seconds: enough to catch a parser that crashes on what it once crashed on.
bash scripts/fuzz.sh
