#!/usr/bin/env bash
# Installs what is missing, builds the optimised program and starts the window.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
mw_install_packages
mw_build build-release -DCMAKE_BUILD_TYPE=Release -DMW_TESTS=OFF
exec "$mw_root/build-release/bin/matchwright" "$@"
