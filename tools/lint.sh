#!/usr/bin/env bash
# The project's habits, checked: every C++ file formatted as .clang-format says,
# and clang-tidy's checks of .clang-tidy clean. Needs a configured build folder
# with compile_commands.json (the first argument, build-clang by default).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-clang}
cd "$root"

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# The generated Unicode tables are data, not code to review.
git ls-files 'engine/*.cpp' 'facade/*.cpp' 'unicode/*.cpp' 'app/*.cpp' 'tools/*.cpp' \
             'tools/bench/*.cpp' |
    grep -v '^unicode/unicodetables.cpp$' |
    xargs -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null
echo "Formatting and clang-tidy clean."
