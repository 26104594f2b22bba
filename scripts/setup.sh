#!/usr/bin/env bash
# Installs every Debian package the build, the program and the tests need; skips what is installed.
set -euo pipefail
pkgs=(
    g++ cmake ninja-build ccache pkg-config clang-format
    clang libclang-rt-14-dev lld
    qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql qt6-serialport-dev libgl-dev
    qt6-translations-l10n
    postgresql postgresql-client
    libgtest-dev libgmock-dev libbenchmark-dev
    zlib1g-dev libjpeg-dev libsodium-dev sqlite3 libsqlite3-dev libpq-dev
    # fonts-dejavu-core: the fixed font the print layouts measure and print with
    poppler-utils fonts-dejavu-core
)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
