#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install_deps.sh
scripts/build.sh
scripts/clang_check.sh "${VOREL_BUILD_DIR:-build}"
cd "${VOREL_BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)"
