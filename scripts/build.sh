#!/usr/bin/env bash
# Configures and builds the engine and its tests in build/.
# VOREL_SANITIZE=address,undefined builds with those sanitizers in build-asan/,
# VOREL_SANITIZE=thread in build-tsan/. The engine program goes to bin/ (the
# regular build) or to the sanitizer build's own bin/ (build-asan/bin/...).
set -euo pipefail
cd "$(dirname "$0")/.."

sanitize=${VOREL_SANITIZE:-}
case "$sanitize" in
	"") default_dir=build ;;
	thread) default_dir=build-tsan ;;
	*) default_dir=build-asan ;;
esac
build_dir=${VOREL_BUILD_DIR:-$default_dir}
build_type=${VOREL_BUILD_TYPE:-Debug}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DVOREL_SANITIZE="$sanitize" "$@" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
