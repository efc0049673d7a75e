#!/usr/bin/env bash
# Makes the Debian packages in the optimised build folder given (cpack -G DEB)
# and checks them: Debian's file names with the project version, the window's
# desktop entry (desktop-file-validate) and AppStream metainfo (appstreamcli
# validate), its icons, and the consumer project built against the unpacked
# libmatchwright-dev (run.sh --deb).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
app=$build/matchwright_${version}_${arch}.deb
dev=$build/libmatchwright-dev_${version}_${arch}.deb
for deb in "$app" "$dev"; do
    [ -f "$deb" ] || { echo "missing package: $deb (made: $(ls "$build"/*.deb))"; exit 1; }
done

dpkg-deb -x "$app" "$tmp/app"
share=$tmp/app/usr/share
id=org.matchwright.Matchwright
[ -x "$tmp/app/usr/bin/matchwright" ] || { echo "the package lacks usr/bin/matchwright"; exit 1; }
desktop-file-validate "$share/applications/$id.desktop"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" >/dev/null
grep -q "version=\"$version\"" "$share/metainfo/$id.metainfo.xml"
for icon in scalable/apps/$id.svg 16x16/apps/$id.png 32x32/apps/$id.png 48x48/apps/$id.png \
            64x64/apps/$id.png 128x128/apps/$id.png 256x256/apps/$id.png; do
    [ -s "$share/icons/hicolor/$icon" ] || { echo "the package lacks the icon $icon"; exit 1; }
done
grep -q "MATCHWRIGHT_VERSION \"$version\"" <(dpkg-deb --fsys-tarfile "$dev" | tar -xO --wildcards '*/matchwrightversion.h')

bash "$here/run.sh" --deb "$dev"
echo "Packages $(basename "$app") and $(basename "$dev") made and checked."
