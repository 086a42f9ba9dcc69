#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds, then starts the game or runs the tests.
#   ./build.sh play    build and start the game
#   ./build.sh test    build and run every test
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libjpeg-dev zlib1g-dev libogg-dev
          libvorbis-dev libsodium-dev libgtest-dev libx11-dev)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update
    $sudo apt-get install -y "${missing[@]}"
}

build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$(nproc)"
}

case "${1:-}" in
    play)
        install_missing
        build
        exec ./build/wordhive
        ;;
    test)
        install_missing
        build
        cd build && ctest --output-on-failure -j "$(nproc)"
        ;;
    *)
        echo "usage: $0 play|test" >&2
        exit 2
        ;;
esac
