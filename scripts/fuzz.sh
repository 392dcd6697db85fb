#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in build-fuzz/, and runs each for the given
# number of seconds (default 60) over a scratch copy of its seed corpus.
#   scripts/fuzz.sh [seconds] [reader...]
# Inputs that fail are left in build-fuzz/artifacts/<reader>/; new inputs
# found on the way in build-fuzz/corpus/<reader>/ (copy the good ones to
# tests/fuzz/seeds/<reader>/ to keep them).
#
#   scripts/fuzz.sh --build-only [reader...]
# only builds the named targets (default: vlscript_parser, which compiles the
# whole engine with clang) and replays each one's seeds once: a quick check
# that the fuzz build still compiles, links and starts.
# VOREL_JOBS sets the build's parallel jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
if [ "${1:-}" = --build-only ]; then
	build_only=1
	shift
	seconds=0
else
	seconds=${1:-60}
	shift || true
fi

readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
	if [ $build_only = 1 ]; then
		readers=(vlscript_parser)
	else
		for src in tests/fuzz/fuzz_*.cpp; do
			name=$(basename "$src" .cpp)
			readers+=("${name#fuzz_}")
		done
	fi
fi
targets=()
for reader in "${readers[@]}"; do
	targets+=("fuzz_$reader")
done

scripts/install_deps.sh fuzz
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	-DVOREL_SANITIZE=address,undefined -DVOREL_FUZZ=ON >/dev/null
cmake --build build-fuzz --target "${targets[@]}" -j "${VOREL_JOBS:-$(nproc)}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

if [ $build_only = 1 ]; then
	for reader in "${readers[@]}"; do
		echo "== $reader (seeds once)"
		# With files for arguments libFuzzer runs each once and stops.
		build-fuzz/tests/fuzz/fuzz_"$reader" tests/fuzz/seeds/"$reader"/* >"build-fuzz/$reader.log" 2>&1 || {
			tail -n 40 "build-fuzz/$reader.log"
			echo "Failed: $reader"
			exit 1
		}
	done
	echo "Fuzz build ready: ${targets[*]}"
	exit 0
fi

failed=()
for reader in "${readers[@]}"; do
	corpus=build-fuzz/corpus/$reader
	artifacts=build-fuzz/artifacts/$reader
	mkdir -p "$corpus" "$artifacts"
	cp -n tests/fuzz/seeds/"$reader"/* "$corpus"/ 2>/dev/null || true
	echo "== $reader (${seconds}s)"
	if ! build-fuzz/tests/fuzz/fuzz_"$reader" "$corpus" -max_total_time="$seconds" \
		-rss_limit_mb=4096 -timeout=30 -print_final_stats=1 -artifact_prefix="$artifacts"/ 2>"build-fuzz/$reader.log"; then
		failed+=("$reader")
		tail -n 40 "build-fuzz/$reader.log"
	else
		grep -E '^(stat::number_of_executed_units|Done)' "build-fuzz/$reader.log" || true
	fi
done

if [ ${#failed[@]} -gt 0 ]; then
	echo "Failed: ${failed[*]} (inputs in build-fuzz/artifacts/)"
	exit 1
fi
echo "All fuzz targets ran ${seconds}s without a fault."
