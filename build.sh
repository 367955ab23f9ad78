#!/usr/bin/env bash
# Set up a Debian machine, configure and build the project, then run what was asked.
#   ./build.sh          install what is missing, configure and build the programs,
#                       plug-ins and benchmarks (build/)
#   ./build.sh run      install what is missing, configure and build the programs and
#                       plug-ins (not the benchmarks), then run the main program (build/bin/halvoran) on the world
#                       made from xplanet's Earth on OpenGL (in a window, or offscreen without a display)
#                       until its window is closed: the world's clips and its content
#                       (build/world) served on 127.0.0.1 by zdemoplanet_server, its
#                       application database build/data/world.z2, the settings kept in
#                       build/world/app-home
#   ./build.sh run demo
#                       ... the same on the procedural demo planet (build/demoplanet,
#                       build/data/halvoran.z2)
#   ./build.sh run <frames>
#                       ... then show the demo planet in its own program (zdemoplanet),
#                       the camera descending from orbit to the surface over that many
#                       frames (600 for 0)
#   ./build.sh run <scene>.zml2 [frames]
#                       ... then show that scene database (scene/demo/demo.zml2: the
#                       demo scene) in the run mode until the window is closed, or for
#                       that many frames
#   ./build.sh run [arguments]
#                       ... then run the shell host with the arguments
#   ./build.sh test     install what is missing, build everything with the tests and the
#                       benchmarks under AddressSanitizer, UBSan and LeakSanitizer (build-test/) and run
#                       every test there, check the layout and that clang compiles every
#                       file too, then the task library's tests under ThreadSanitizer
#                       (build-tsan/)
set -euo pipefail
cd "$(dirname "$0")"
top=$(pwd)

# Debian packages the build needs; only the missing ones are installed.
packages=(
  cmake ninja-build g++ pkg-config ccache mold
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libxml2-dev libqhull-dev libffi-dev libyaml-dev
  libboost-context-dev libsqlite3-dev bison flex
  libsdl2-dev libgl-dev libgl1-mesa-dri libegl-dev libegl-mesa0
  libpng-dev libjpeg-dev libopenjp2-7-dev libfreetype-dev fonts-dejavu-core
  libopenal-dev libsndfile1-dev
  libcurl4-openssl-dev libssl-dev openssl
  nginx-light curl ffmpeg wrk
  libshaderc-dev libspirv-cross-c-shared-dev
  liblua5.4-dev
  qt6-base-dev qt6-base-dev-tools xvfb xdotool
  clang-format clang python3
  xvfb xdotool openbox libx11-dev libxcb1-dev faketime iproute2
  xplanet xplanet-images
  imagemagick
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
# Compiler cache keys relative to the checkout, so clones in other folders share it
# (debug line tables would otherwise tie every entry to the build folder's path).
export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=1
# Precompiled headers are reused only with these relaxations.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

# Ninja's status line ("[done/all] step") on a terminal, so that a person sees the build
# advance; in CI (CI=true) or into a file only what the steps print, so the log stays short.
ninja_output=(--quiet)
[ -t 1 ] && [ "${CI:-}" != true ] && ninja_output=()

# build DIR [ninja arguments...]
build() {
  local dir=$1; shift
  cmake --build "$top/$dir" -j "$jobs" -- "${ninja_output[@]}" "$@"
}

# configure DIR [cmake options...]
configure() {
  local dir=$1; shift
  cmake -S "$top" -B "$top/$dir" -G Ninja "$@" >/dev/null
}

# Line tables are enough for backtraces and sanitizer reports, and compile faster than
# full debug information.
release=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DZ_WERROR=ON -DZ_BUILD_TESTS=OFF
         -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG")
# The tests run once, in one build under AddressSanitizer, UBSan and LeakSanitizer; the
# code under test is optimised a little, so that the sanitizers' checks run fast.
# The benchmarks are built there too, so that the suite "programs" checks every program
# and benchmark that the optimised build makes.
sanitized=(-DCMAKE_BUILD_TYPE=Debug -DZ_SANITIZE=ON -DZ_MALLOC_ALLOCATOR=ON -DZ_BUILD_BENCHMARKS=ON -DZ_WERROR=ON
           -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1")

install_missing

case "${1:-}" in
  "")
    configure build "${release[@]}"
    build build
    ;;
  run)
    # Only what running needs: the programs, plug-ins, registries and data, without the
    # benchmarks.
    configure build "${release[@]}"
    build build programs
    shift
    # Without a display, SDL draws offscreen.
    [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || export SDL_VIDEODRIVER=offscreen
    database=(--database=world)
    demo="$top/build/world"
    if (($# == 1)) && [ "$1" = demo ]; then
      shift
      demo="$top/build/demoplanet"
      database=()
    fi
    if (($# == 0)); then
      # The server names itself as the chunk and content server in the settings the
      # main program then reads.
      export XDG_CONFIG_HOME="$demo/app-home/config"
      mkdir -p "$XDG_CONFIG_HOME"
      coproc server { exec "$top/build/bin/zdemoplanet_server" "$demo/clips" "$demo/access.log" "$demo/content"; }
      # (bash unsets server_PID once it has reaped the server: its number is kept)
      server_pid=$!
      read -r ready <&"${server[0]}" || { echo "The chunk server did not start" >&2; exit 1; }
      echo "Chunk server: ${ready#serving }"
      status=0
      "$top/build/bin/halvoran" --fullscreen=false "${database[@]}" || status=$?
      kill "$server_pid" 2>/dev/null || true
      wait "$server_pid" || true
      exit "$status"
    fi
    if (($# == 1)) && [[ "$1" =~ ^[0-9]+$ ]]; then
      exec "$top/build/bin/zdemoplanet" "$top/build/demoplanet" --extent=1280,720 --frames="$1"
    fi
    if (($# <= 2)) && [[ "$1" == *.zml2 && "${2:-0}" =~ ^[0-9]+$ ]]; then
      set -- "$1" --mode=run --extent=1280,720 --frames="${2:-0}"
    fi
    exec "$top/build/bin/zshellhost" "$@"
    ;;
  test)
    configure build-test "${sanitized[@]}"
    build build-test
    # While the tests run, three jobs that need none of their results go on beside them at
    # the lowest priority, in the processor time the tests leave (many wait on servers,
    # windows and timers): the layout check (formatting, folder sizes, index comments,
    # include prefixes and floors), the clang check (the tree compiles with clang as well as with
    # GCC, and every file compiles on its own, not only in its unity batch; no code made)
    # and the ThreadSanitizer build of the platform layer's and the task library's tests
    # (and what they load) and of the planet's fractal height maps, made on runner
    # threads; its registries name only the plug-ins those programs load, so nothing else
    # is compiled a second time.
    logs=$(mktemp -d)
    trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$logs"' EXIT
    nice -n 19 python3 "$top/cmake/check-layout.py" "$top/build-test" >"$logs/layout" 2>&1 &
    layout_check=$!
    nice -n 19 python3 "$top/cmake/check-clang.py" "$top/build-test" --jobs "$jobs" >"$logs/clang" 2>&1 &
    clang_check=$!
    tsan_programs="zsys23_tests;task_tests;task_threads_tests;planet_threads_tests;kedg_threads_tests"
    (cmake -S "$top" -B "$top/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZ_SANITIZE_THREAD=ON \
       -DZ_BUILD_BENCHMARKS=OFF -DZ_WERROR=ON -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
       -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DZ_REGISTRY_FOR="$tsan_programs" >/dev/null &&
     nice -n 19 cmake --build "$top/build-tsan" -j "$jobs" -- --quiet ${tsan_programs//;/ }) >"$logs/tsan" 2>&1 &
    tsan_build=$!
    status=0
    (cd build-test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
       ctest --output-on-failure --timeout 300 -j "$jobs") || status=$?
    wait "$layout_check" || status=$?
    cat "$logs/layout"
    wait "$clang_check" || status=$?
    cat "$logs/clang"
    wait "$tsan_build" || { cat "$logs/tsan"; echo "The ThreadSanitizer build failed" >&2; exit 1; }
    ((status == 0)) || exit "$status"
    (cd build-tsan && TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
       ctest --output-on-failure --timeout 300 -j "$jobs" -R '^(zsys23|task|task_threads|planet_threads|kedg_threads)(\.|$)')
    ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
