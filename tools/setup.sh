# Shared set-up of the two project commands (start.sh, check.sh); sourced,
# not run. Installs the Debian packages the build needs when they are missing.

# Every package the project builds, tests or runs with. The window needs Qt 6
# (qt6-base-dev brings the platform plugins, the offscreen one for its tests
# included; qt6-svg-dev writes the pattern diagram as SVG; qt6-tools-dev and
# qt6-l10n-tools build the interface's translation, qt6-translations-l10n
# holds Qt's own for the standard buttons and dialogs) and fonts: DejaVu for
# the window, a Japanese font for the engine's
# messages. libclang-rt-14-dev holds clang's libFuzzer and sanitizer runtimes
# for the fuzz targets; clang-format and clang-tidy check the code's habits.
# libbenchmark-dev and libre2-dev serve engine-bench (RE2 as a peer only).
# The packages: rsvg-convert (librsvg2-bin) draws the PNG icons, dpkg-dev's
# dpkg-shlibdeps finds the window's library dependencies, desktop-file-utils
# and appstream validate the desktop entry and the metainfo.
MW_PACKAGES=(cmake ninja-build g++ clang clang-format clang-tidy libclang-rt-14-dev libgtest-dev
             qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
             fonts-dejavu-core fonts-ipafont-gothic nlohmann-json3-dev libpcre2-dev libicu-dev
             libbenchmark-dev libre2-dev librsvg2-bin dpkg-dev desktop-file-utils appstream pkg-config)

mw_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

mw_install_packages() {
    local missing=()
    for p in "${MW_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -q && apt-get install -y -q --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. Run this, then try again:"
        echo "  sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
}

# mw_build DIR [cmake options...]: configures DIR with Ninja if needed, then builds.
mw_build() {
    local dir=$1
    shift
    cmake -S "$mw_root" -B "$mw_root/$dir" -G Ninja "$@"
    cmake --build "$mw_root/$dir"
}
