#!/usr/bin/env bash
# Set up a Debian machine, configure and build the project, then run what was asked.
#   ./build.sh          install what is missing, configure and build
#   ./build.sh run      ... then run the main program
#   ./build.sh test     ... then run every test, also under AddressSanitizer and UBSan
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)

# Debian packages the build needs; only the missing ones are installed.
packages=(
  cmake ninja-build g++ pkg-config ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libxml2-dev libqhull-dev libffi-dev libyaml-dev
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

jobs=$(nproc)

# configure_and_build DIR [cmake options...]
configure_and_build() {
  local dir=$1; shift
  cmake -S "$top" -B "$top/$dir" -G Ninja "$@" >/dev/null
  cmake --build "$top/$dir" -j "$jobs"
}

install_missing
configure_and_build build -DCMAKE_BUILD_TYPE=RelWithDebInfo

case "${1:-}" in
  run)
    exec "$top/build/bin/zsys23_bench" --benchmark_min_time=0.2
    ;;
  test)
    (cd build && ctest --output-on-failure -j "$jobs")
    configure_and_build build-asan -DCMAKE_BUILD_TYPE=Debug -DZ_SANITIZE=ON
    (cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
       ctest --output-on-failure -j "$jobs")
    ;;
  "") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
