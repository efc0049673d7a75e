#!/usr/bin/env bash
# Builds and runs the consumer project against an installed copy of the
# engine, once through the CMake package and once through pkg-config.
#   run.sh <build folder>   installs that (optimised) build into a temporary
#                           prefix first;
#   run.sh --deb <file>     unpacks the libmatchwright-dev package instead.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if [ "$1" = "--deb" ]; then
    dpkg-deb -x "$2" "$tmp/root"
    prefix=$tmp/root/usr
else
    prefix=$tmp/prefix
    cmake --install "$1" --prefix "$prefix" --component dev >/dev/null
fi
cmake -S "$here" -B "$tmp/cmake-build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$tmp/cmake-build" >/dev/null
"$tmp/cmake-build/consumer"

export PKG_CONFIG_PATH="$prefix/lib/pkgconfig:$prefix/lib/x86_64-linux-gnu/pkgconfig"
# shellcheck disable=SC2046
c++ -o "$tmp/consumer-pc" "$here/consumer.cpp" $(pkg-config --cflags --libs matchwright)
"$tmp/consumer-pc"
echo "The installed engine ($(pkg-config --modversion matchwright)) works from CMake and from pkg-config."
