#!/usr/bin/env bash
# Installs the build folder given (an optimised build of the project) into a
# temporary prefix, then builds and runs the consumer project against it,
# once through the CMake package and once through pkg-config.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
cmake -S "$here" -B "$tmp/cmake-build" -G Ninja -DCMAKE_PREFIX_PATH="$tmp/prefix" >/dev/null
cmake --build "$tmp/cmake-build" >/dev/null
"$tmp/cmake-build/consumer"

export PKG_CONFIG_PATH="$tmp/prefix/lib/pkgconfig:$tmp/prefix/lib/x86_64-linux-gnu/pkgconfig"
# shellcheck disable=SC2046
c++ -o "$tmp/consumer-pc" "$here/consumer.cpp" $(pkg-config --cflags --libs matchwright)
"$tmp/consumer-pc"
echo "The installed engine works from CMake and from pkg-config."
