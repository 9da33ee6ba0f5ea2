#!/usr/bin/env bash
# Set-up, build and run for a Debian 12 machine.
#   bash tools/orva.sh play   install what is missing, build, start the game on
#                             the player's own world (~/.local/share/orva)
#   bash tools/orva.sh edit   the same on the checkout's own data/, in a window,
#                             for level authors: saving writes the checkout
#   bash tools/orva.sh package  build the Debian packages build/orva_*.deb and
#                             build/orva-data_*.deb, checked by lintian when
#                             it is installed
#   bash tools/orva.sh test   install what is missing, build, run every test headless
#   bash tools/orva.sh bench  install what is missing, build, run the benchmarks
#   bash tools/orva.sh sanitize  build into build-asan/ with AddressSanitizer and
#                             UndefinedBehaviorSanitizer, run every test headless;
#                             any sanitizer report fails the run
#   bash tools/orva.sh soak   install what is missing, build, fly the long soak:
#                             30 virtual minutes of whole demo flights and crashes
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
  dpkg-dev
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

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)"
}

# The Debian packages orva and orva-data, built in build-package/ with
# Debian's hardening flags (fortify, stack protector, relro and bindnow; GCC
# builds PIE by default) and put into build/. Debian's checker, lintian, looks
# at them when it is installed.
package() {
  local hardening=(env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get)
  local cppflags
  cppflags=$("${hardening[@]}" CPPFLAGS)
  cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_TESTS=OFF -DORVA_BENCH=OFF \
    -DCMAKE_C_FLAGS="$cppflags $("${hardening[@]}" CFLAGS)" \
    -DCMAKE_CXX_FLAGS="$cppflags $("${hardening[@]}" CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$("${hardening[@]}" LDFLAGS)" >/dev/null
  cmake --build build-package -j"$(nproc)"
  (cd build-package && cpack -G DEB >/dev/null)
  mkdir -p build
  rm -f build/orva_*.deb build/orva-data_*.deb
  mv build-package/orva_*.deb build-package/orva-data_*.deb build/
  ls build/orva_*.deb build/orva-data_*.deb
  if command -v lintian >/dev/null; then
    lintian -EviIL +pedantic build/orva_*.deb build/orva-data_*.deb
  else
    echo "lintian is not installed: the packages are not checked"
  fi
}

# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Any report makes the test program fail: ASan and UBSan abort at the first
# one, and LeakSanitizer reports leaks when a test program exits. Leaks that
# start in Mesa, SDL or X11 (driver and library state kept until exit) are
# suppressed by tools/sanitize/lsan.supp; a leak in our code is never.
# GCC's maybe-uninitialized analysis reports false cases inside libstdc++'s
# <regex> once the sanitizers instrument the code, so this tree leaves that
# one warning out; the normal build keeps it.
# The tree is built with -O1, which the sanitizers' authors recommend, and
# -g1, the line tables their reports need: instrumented code at -O2 -g takes
# twice as long to compile, and no check depends on either.
sanitize() {
  local sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVA_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="$sanitizers -Wno-maybe-uninitialized" \
    -DCMAKE_C_FLAGS="$sanitizers" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
  cmake --build build-asan -j"$(nproc)"
  export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
  export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=86:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=87"
  export LSAN_OPTIONS="suppressions=$PWD/tools/sanitize/lsan.supp:print_suppressions=0:exitcode=88"
  # LeakSanitizer's own tracer sometimes crashes at a program's exit while
  # it walks the dynamic TLS of the GL driver's threads ("Tracer caught
  # signal 11 ... LeakSanitizer has encountered a fatal error"), after every
  # test passed. Only when that crash is in the log are the failed programs
  # run once more; a sanitizer report fails again, and fails the run.
  if ! xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --test-dir build-asan --output-on-failure --timeout 1800 -j"$(nproc)"; then
    grep -q "LeakSanitizer has encountered a fatal error" build-asan/Testing/Temporary/LastTest.log || return 1
    echo "LeakSanitizer's tracer crashed; running the failed test programs again"
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
      ctest --test-dir build-asan --output-on-failure --timeout 1800 --rerun-failed
  fi
}

install_missing
# The sanitizer build and the package's are trees of their own; they do not
# need the normal one.
case "${1:-play}" in sanitize|package) ;; *) build ;; esac

case "${1:-play}" in
  play)
    # Started from a folder that holds no world, the game plays on the
    # player's own, so that playing leaves the checkout as it is.
    game="$PWD/build/orva"
    cd / && exec "$game" "${@:2}"
    ;;
  edit)
    exec ./build/orva --window -C "$PWD" "${@:2}"
    ;;
  package)
    package
    ;;
  test)
    # The test programs are independent (each works in folders of its own
    # under /tmp and shares only the X server), so ctest runs one per core.
    export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
      ctest --test-dir build --output-on-failure --timeout 600 -j"$(nproc)"
    ;;
  bench)
    export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
    # Large enough for the frame benchmarks' 3840 x 2160 window.
    xvfb-run -a -s "-screen 0 3840x2160x24 -noreset" ./build/bench/orva_bench "${@:2}"
    ;;
  sanitize)
    sanitize
    ;;
  soak)
    export SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
    export ORVA_SOAK_MINUTES="${ORVA_SOAK_MINUTES:-30}" ORVA_SOAK_FLIGHT_FRAMES="${ORVA_SOAK_FLIGHT_FRAMES:-0}"
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
      ctest --test-dir build --output-on-failure --verbose -R '^soak$'
    ;;
  *)
    echo "usage: bash tools/orva.sh [play|edit|test|bench|sanitize|soak|package]" >&2
    exit 2
    ;;
esac
