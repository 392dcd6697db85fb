#!/usr/bin/env bash
# Installs what is missing, builds, and runs the engine with the given options.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install_deps.sh >&2
scripts/build.sh >&2
exec bin/vorel.linuxbsd.editor.x86_64 "$@"
