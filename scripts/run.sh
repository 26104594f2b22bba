#!/usr/bin/env bash
# Sets up, builds and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# The program and the outside programs' stand-ins it starts (the Yanco printer program, the card-payment
# client, the NF-e and boleto programs); the tests are built by scripts/test.sh, a benchmark by its name.
VALDORA_BENCH_IN_ALL=OFF VALDORA_ALVOS="valdora y8000 valdora-tef valdora-integracao" bash scripts/build.sh
# "run.sh instala": the program in the desktop's menu with its icon, as a Linux desktop program is.
if [ "${1:-}" = instala ]; then
    dados=${XDG_DATA_HOME:-$HOME/.local/share}
    install -Dm644 src/app/valdora.png "$dados/icons/hicolor/256x256/apps/valdora.png"
    mkdir -p "$dados/applications"
    sed "s|@VALDORA@|$PWD/build/src/valdora|" src/app/valdora.desktop >"$dados/applications/valdora.desktop"
    echo "Valdora instalado no menu: $dados/applications/valdora.desktop"
    exit 0
fi
exec build/src/valdora "$@"
