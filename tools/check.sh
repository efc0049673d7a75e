#!/usr/bin/env bash
# Installs what is missing, builds everything under AddressSanitizer and
# UndefinedBehaviorSanitizer into build/ and runs every test; then checks that
# the optimised builds are warning-free as well: clang++ for everything, and
# g++ for the programs tools/start.sh builds (the optimiser warns of things a
# debug build does not see); that the code is formatted and clang-tidy clean;
# that threads sharing one pattern race on nothing (ThreadSanitizer); that an
# installed copy and the Debian packages serve another project; last, each
# fuzz target runs for a short while.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
mw_install_packages

mw_build build -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=g++ -DMW_SANITIZE=ON
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
(cd "$mw_root/build" && ctest --output-on-failure -j "$(nproc)")

mw_build build-clang -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++
bash "$mw_root/tools/lint.sh" "$mw_root/build-clang"

# ThreadSanitizer: only the engine, the facade and the threads test.
cmake -S "$mw_root" -B "$mw_root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=g++ -DMW_TSAN=ON
cmake --build "$mw_root/build-tsan" --target threads_tests
TSAN_OPTIONS=halt_on_error=1 "$mw_root/build-tsan/bin/threads_tests"

mw_build build-release -DCMAKE_BUILD_TYPE=Release -DMW_TESTS=OFF
bash "$mw_root/tests/install/run.sh" "$mw_root/build-release"
bash "$mw_root/tests/install/packages.sh" "$mw_root/build-release"

# The fuzz targets, a short smoke run each (tools/fuzz.sh runs long ones).
"$mw_root/tools/fuzz.sh" 50
echo "All tests passed; no data race; clang++ and optimised g++ builds clean; packages valid;" \
     "fuzz targets found nothing."
