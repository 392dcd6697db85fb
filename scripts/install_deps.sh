#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing.
# With the argument "fuzz", also the clang runtimes and libFuzzer for scripts/fuzz.sh.
set -euo pipefail

packages=(
	build-essential cmake ninja-build ccache lld git pkg-config
	libgtest-dev libgmock-dev libbenchmark-dev libabsl-dev libglm-dev
	zlib1g-dev libzstd-dev libbrotli-dev libmbedtls-dev libminizip-dev
	libpolyclipping-dev libpng-dev libturbojpeg0-dev libwebp-dev libtinyexr-dev libastcenc-dev librsvg2-dev libfontconfig-dev fonts-dejavu-core libsdl2-dev libasound2-dev libpulse-dev libstb-dev libqhull-dev nlohmann-json3-dev libsimdjson-dev
	lua5.4
	# The clang check of files GCC accepts more loosely (scripts/clang_check.sh).
	clang
	# Windows on X11 and their rendering surfaces; Xvfb for the window tests.
	libx11-dev libxrandr-dev libxi-dev libxcursor-dev libxext-dev libxfixes-dev libxinerama-dev
	libxkbcommon-dev libxkbcommon-x11-dev libx11-xcb-dev libxtst-dev libegl-dev libgles-dev libvulkan-dev
	mesa-vulkan-drivers libegl-mesa0 xvfb xauth x11-utils
)
if [ "${1:-}" = fuzz ]; then
	packages+=(libclang-rt-14-dev libfuzzer-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
	if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
		missing+=("$p")
	fi
done

if [ ${#missing[@]} -gt 0 ]; then
	echo "Installing: ${missing[*]}"
	SUDO=""
	if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
	export DEBIAN_FRONTEND=noninteractive
	$SUDO apt-get update -qq
	$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
