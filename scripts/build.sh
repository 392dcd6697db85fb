#!/usr/bin/env bash
# Configures and builds the engine and its tests in build/.
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${VOREL_BUILD_DIR:-build}
build_type=${VOREL_BUILD_TYPE:-Debug}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
