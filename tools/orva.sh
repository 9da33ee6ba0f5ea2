#!/usr/bin/env bash
# Set-up, build and run for a Debian 12 machine.
#   bash tools/orva.sh play   install what is missing, build, start the game
#   bash tools/orva.sh test   install what is missing, build, run every test headless
#   bash tools/orva.sh bench  install what is missing, build, run the benchmarks
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  cmake g++ make pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libfreetype-dev
  liblua5.1-0-dev libyaml-cpp-dev libpng-dev
  libgl1-mesa-dev libgl1-mesa-dri
  fonts-proggy xvfb xauth
  libgtest-dev libbenchmark-dev
  libvorbis-dev libogg-dev
)

# Installs the packages that are not installed yet, through sudo when not root.
install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

# The font ships with Debian's fonts-proggy; the game reads it from data/fonts.
copy_font() {
  local font
  font=$(dpkg -L fonts-proggy 2>/dev/null | grep -i -E 'proggy.*\.ttf$' | head -n 1 || true)
  if [ -n "$font" ] && [ ! -f data/fonts/proggy.ttf ]; then
    mkdir -p data/fonts
    cp "$font" data/fonts/proggy.ttf
  fi
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)"
}

install_missing
copy_font
build

case "${1:-play}" in
  play)
    exec ./build/orva
    ;;
  test)
    export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
      ctest --test-dir build --output-on-failure --timeout 600
    ;;
  bench)
    export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ./build/bench/orva_bench
    ;;
  *)
    echo "usage: bash tools/orva.sh [play|test|bench]" >&2
    exit 2
    ;;
esac
