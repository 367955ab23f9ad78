#!/usr/bin/env bash
# Builds every libFuzzer target with Debian's clang (build-fuzz/; clang and its runtimes
# are installed when missing) and runs each on its seed corpus for a while.
#   cmake/run-fuzzers.sh [-t seconds] [-j parallel] [target...]
# -t: how long each target runs (10 s unless told); -j: how many run at once (1 unless
# told; each run is nice'd); the targets: all of them unless named. A run keeps what it
# finds in build-fuzz/fuzz/<target>/: new inputs in corpus/ (the seed folders in the
# checkout are only read), crashes, leaks and time-outs in artifacts/, the output in
# log; cmake/lsan-fuzz.supp names the leaks of the libraries read through that are not
# ours. The exit status is 1 when any target found something, with the names of those
# targets printed.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)

# target | seed corpus folders (space separated) | libFuzzer options of its own
targets=(
  "binary_codec_fuzz|io/fuzz/corpus|"
  "xml_codec_fuzz|io/fuzz/xml_corpus|"
  "filter_stream_fuzz|io/fuzz/filter_corpus|"
  "stored_object_fuzz|io/fuzz/stored_forms/corpus|-rss_limit_mb=4096"
  "volume_open_fuzz||"
  "volume_file_fuzz|store/fuzz/file_corpus|"
  "script_parser_fuzz|scripting/fuzz/corpus|"
  "script_compiler_fuzz|scripting/fuzz/corpus scripting/tests/scripts|-timeout=10 -detect_leaks=0"
  "bytecode_verifier_fuzz|scripting/fuzz/bytecode_corpus|"
  "image_source_fuzz|platform/services/imagetools/fuzz/corpus|-rss_limit_mb=2048"
  "texture_load_fuzz|render/fuzz/corpus|-rss_limit_mb=4096"
  "sample_file_fuzz|audio/samples/fuzz/corpus|"
  "zam_reader_fuzz||"
  "tile_reader_fuzz|code/client/kedg/fuzz/corpus|-rss_limit_mb=2048"
  "clip_unpack_fuzz|code/client/planet/fuzz/corpus|-rss_limit_mb=2048"
  "yaml_reader_fuzz|code/client/yaml/fuzz/corpus|"
  "response_fuzz|net/fuzz/corpus|"
  "request_fuzz|net/fuzz/request_corpus|"
  "rtsp_fuzz|net/fuzz/rtsp_corpus|"
  "netstream_frame_fuzz|net/fuzz/frame_corpus|"
  "appnet_frame_fuzz|code/client/hvnet/fuzz/frame_corpus|"
  "profile_compile_fuzz|tools/render/fuzz/corpus|"
  "header_parser_fuzz|tools/reflection/fuzz/corpus|"
  "tagged_text_fuzz|code/apps/installer/setup/syschecker/fuzz/corpus|"
  "requirements_fuzz|code/apps/installer/setup/syschecker/fuzz/corpus|"
  "issue_pages_fuzz|code/apps/installer/setup/syschecker/fuzz/corpus|-rss_limit_mb=2048"
  "requirement_report_fuzz|code/apps/installer/setup/syschecker/fuzz/corpus|"
  "picture_load_fuzz|code/apps/installer/setup/windows/fuzz/corpus|"
  "project_archive_fuzz|zstudio/host/fuzz/corpus|-rss_limit_mb=2048"
  "desktop_entry_fuzz|code/apps/installer/setup/zsetup/fuzz/corpus|"
)

seconds=10
parallel=1
while getopts "t:j:" option; do
  case $option in
    t) seconds=$OPTARG ;;
    j) parallel=$OPTARG ;;
    *) sed -n '2,10p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

chosen=()
for entry in "${targets[@]}"; do
  name=${entry%%|*}
  if (($# == 0)) || [[ " $* " == *" $name "* ]]; then
    chosen+=("$entry")
  fi
done
if ((${#chosen[@]} == 0)); then
  echo "No such fuzz target: $*" >&2
  exit 2
fi

# Debian's clang and its sanitizer and fuzzer runtimes; only the missing ones are installed.
missing=()
for package in clang libclang-rt-14-dev; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

export CCACHE_BASEDIR="$top"
export CCACHE_NOHASHDIR=1
CC=clang CXX=clang++ cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DZ_FUZZ=ON \
  -DZ_BUILD_BENCHMARKS=OFF >/dev/null
names=()
for entry in "${chosen[@]}"; do
  names+=("${entry%%|*}")
done
cmake --build "$top/build-fuzz" -j "${Z_FUZZ_BUILD_JOBS:-6}" --target "${names[@]}" zio registry_zsdk_zcom \
  -- --quiet

# run_target "name|seeds|options": one run; prints the name when it found something.
run_target() {
  local name seeds options
  IFS='|' read -r name seeds options <<<"$1"
  local out=$top/build-fuzz/fuzz/$name
  mkdir -p "$out/corpus" "$out/artifacts"
  local folders=()
  for seed in $seeds; do
    folders+=("$top/$seed")
  done
  # shellcheck disable=SC2086 # the options are words of their own
  if ! nice -n 10 "$top/build-fuzz/bin/$name" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$out/artifacts/" $options "$out/corpus" "${folders[@]}" >"$out/log" 2>&1; then
    echo "$name"
  fi
}
export -f run_target
export top seconds
export LSAN_OPTIONS="suppressions=$top/cmake/lsan-fuzz.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

echo "Running ${#chosen[@]} fuzz targets for ${seconds} s each, ${parallel} at a time"
found=$(printf '%s\n' "${chosen[@]}" | xargs -P "$parallel" -I{} bash -c 'run_target "$1"' _ {})
if [ -n "$found" ]; then
  echo "Found faults (see build-fuzz/fuzz/<target>/log and artifacts/):" $found
  exit 1
fi
echo "Every fuzz target ran clean"
