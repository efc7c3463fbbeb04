#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Tarvello developers
# SPDX-License-Identifier: MIT
# The Windows build: cross-compiles both programs and the tests for 64-bit
# Windows with MinGW-w64, against a shared Qt (DLLs a user can replace, as
# Qt's LGPL asks) and ERFA built from Debian's own source packages; runs the
# tests under Wine; makes the zip, the installer and the sources zip.
#   scripts/windows.sh [--sources tarvello-VERSION-windows-x64-sources.zip]
# Qt is built once (minutes on many cores, half an hour on two) into
# ${XDG_CACHE_HOME:-~/.cache}/tarvello/, keyed by its version, configure
# line and toolchain, and reused after. Qt's and ERFA's sources come from
# Debian's archive (apt-get source), or, with --sources, from a sources zip
# this script made, with no network; Qt is then built from the zip's sources,
# once for each zip, never taken from a build of the archive's. It stops at
# the first step that fails, and names it. Two runs on one cache take turns.
set -Eeuo pipefail
shopt -s inherit_errexit
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/setup.sh"

step="reading the arguments"
# Said once, by the script itself: a failing command inside a command
# substitution fails the line that holds it too.
trap 'status=$?; ((BASH_SUBSHELL == 0)) && echo "scripts/windows.sh: stopped: $step failed (status $status)" >&2' ERR
sources_zip=
while [ $# -gt 0 ]; do
  case $1 in
  --sources)
    [ $# -ge 2 ] || { echo "scripts/windows.sh: --sources needs a zip" >&2; exit 2; }
    sources_zip=$(realpath "$2")
    shift 2
    ;;
  *)
    echo "scripts/windows.sh: unknown argument '$1' (usage: scripts/windows.sh [--sources ZIP])" >&2
    exit 2
    ;;
  esac
done

step="installing the packages the Windows build needs"
install_missing "${packages[@]}" "${windows_packages[@]}"

cache=${XDG_CACHE_HOME:-$HOME/.cache}/tarvello
mkdir -p "$cache"
jobs=$(nproc)
# One run at a time on the cache: a second would remove the first one's Qt
# build as it compiles, and the build folder is shared too.
step="waiting for the cache"
exec {cache_lock}>"$cache/.lock"
if ! flock -n "$cache_lock"; then
  echo "scripts/windows.sh: another run is using $cache; waiting for it to end"
  flock "$cache_lock"
fi

# The sources zip's Debian source packages, unpacked once.
if [ -n "$sources_zip" ]; then
  step="unpacking the sources zip $sources_zip"
  from_zip="$cache/sources-zip"
  rm -rf "$from_zip"
  mkdir -p "$from_zip"
  unzip -q "$sources_zip" -d "$from_zip"
fi

# The Debian source package that gives the installed binary package, unpacked
# with Debian's patches under $cache/src; its folder is printed. A private
# deb-src list (the system's own sources, as deb-src) leaves the system's apt
# configuration untouched.
debian_source() {
  local binary=$1
  local source version
  source=$(dpkg-query -W -f='${source:Package}' "$binary")
  version=$(dpkg-query -W -f='${source:Version}' "$binary")
  local folder="$cache/src/$source-$version"
  # The source package's own files (.dsc, tarballs) are kept beside it, for
  # the sources zip.
  local kept="$folder.debian-source"
  if [ -n "$sources_zip" ]; then
    # From the zip: the same version as the one installed here, whose host
    # tools the cross build uses.
    local dsc="$from_zip/$2/${source}_${version#*:}.dsc"
    if [ ! -f "$dsc" ]; then
      echo "scripts/windows.sh: the sources zip has no $2/${source}_${version#*:}.dsc," \
        "the version of $binary installed here (it has: $(cd "$from_zip/$2" && ls ./*.dsc 2>/dev/null | tr '\n' ' '))" >&2
      return 1
    fi
    rm -rf "$kept" "$folder"
    mkdir -p "$kept"
    cp "$from_zip/$2"/* "$kept/"
    touch "$kept/.complete"
    dpkg-source --no-check --no-copy -x "$kept/${source}_${version#*:}.dsc" "$folder" >&2
    touch "$folder/.unpacked"
    echo "$folder"
    return
  fi
  if [ -f "$folder/.unpacked" ] && [ -f "$kept/.complete" ]; then
    echo "$folder"
    return
  fi
  local lists="$cache/apt"
  mkdir -p "$lists/sources.list.d" "$lists/lists/partial"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: .*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >"$lists/sources.list.d/debian.sources"
  fi
  if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$lists/sources.list.d/system.list"
  fi
  mkdir -p "$lists/cache/archives/partial"
  local apt=(apt-get -o Dir::Etc::SourceList=/dev/null
    -o "Dir::Etc::SourceParts=$lists/sources.list.d" -o "Dir::State::Lists=$lists/lists"
    -o "Dir::Cache=$lists/cache")
  "${apt[@]}" update >&2
  rm -rf "$kept"
  mkdir -p "$kept"
  (cd "$kept" && "${apt[@]}" source --download-only "$source=$version" >&2)
  touch "$kept/.complete"
  if [ ! -f "$folder/.unpacked" ]; then
    rm -rf "$folder"
    dpkg-source --no-check --no-copy -x "$kept/${source}_${version#*:}.dsc" "$folder" >&2
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}

qt_configure=(
  -shared -release -nomake tests -nomake examples
  -no-dbus -no-opengl -no-icu -no-zstd -qt-zlib -qt-libpng -qt-freetype -qt-harfbuzz -qt-pcre
  -no-libjpeg -no-feature-sql -no-feature-network -no-feature-printsupport
  -no-feature-concurrent -no-feature-xml -no-feature-tabletevent
  -no-feature-mimetype-database
)
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
# Qt's own source paths are left out of its DLLs.
qt_flags="-ffile-prefix-map=$cache=/qt"
# A Qt built from a sources zip is kept apart, by the zip's Qt sources.
qt_origin=archive
if [ -n "$sources_zip" ]; then
  qt_origin=$(cd "$from_zip/qt6-base" && find . -type f | LC_ALL=C sort | xargs sha256sum | sha256sum)
fi
qt_key=$(printf '%s\n' "$qt_version" "${qt_configure[*]}" "$qt_flags" \
  "$(x86_64-w64-mingw32-g++-posix --version | head -1)" "$(sha256sum <"$root/cmake/mingw-w64.cmake")" \
  "$qt_origin" | sha256sum | cut -c1-12)
qt_prefix="$cache/qt-${qt_version%%+*}-mingw-w64-$qt_key"

# Builds Qt with the command QT-LICENSE-NOTICE.txt gives (the folders aside).
build_qt() {
  local build="$cache/qt-build-$qt_key"
  rm -rf "$build" "$qt_prefix"
  mkdir -p "$build"
  echo "Building Qt $qt_version for Windows into $qt_prefix (once)"
  step="configuring Qt"
  (cd "$build" && "$qt_source/configure" -prefix "$qt_prefix" -xplatform win32-g++ \
    "${qt_configure[@]}" -qt-host-path /usr -- \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
    -DCMAKE_C_FLAGS="$qt_flags" -DCMAKE_CXX_FLAGS="$qt_flags" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
  step="building Qt"
  # Qt's resources say when their files changed: Debian's last upload.
  SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$qt_source/debian/changelog" -STimestamp) \
    cmake --build "$build" --parallel "$jobs"
  step="installing Qt into $qt_prefix"
  cmake --install "$build"
  # Each object file with every source and header it was compiled from, as
  # the compiler reported them: which third-party parts are in, for the notices.
  ninja -C "$build" -t deps | gzip -9 >"$qt_prefix/compiled-inputs.txt.gz"
  rm -rf "$build"
  touch "$qt_prefix/.complete"
}

step="getting Qt's sources"
qt_source=$(debian_source qt6-base-dev qt6-base)
[ -f "$qt_prefix/.complete" ] || build_qt
echo "Qt for Windows: $qt_prefix ($([ -n "$sources_zip" ] && echo "built from $sources_zip" || echo "built from Debian's archive"))"
step="getting ERFA's sources"
erfa_source=$(debian_source liberfa-dev erfa)

# A Wine prefix of the build's own, made once, with Wine's fonts where
# Windows keeps them (else "MS Shell Dlg" falls back to a serif face).
build="$root/build/windows"
wineprefix="$build/wineprefix" # as the windows preset names it
if [ ! -f "$wineprefix/.ready" ]; then
  rm -rf "$wineprefix"
  mkdir -p "$build"
  WINEPREFIX="$wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
    DISPLAY='' wineboot -i
  WINEPREFIX="$wineprefix" wineserver -w
  cp /usr/share/wine/fonts/*.ttf "$wineprefix/drive_c/windows/Fonts/"
  touch "$wineprefix/.ready"
fi

cd "$root"
# Afresh: a Qt built anew is found, not the one the cache last named.
cmake --preset windows --fresh -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DTARVELLO_ERFA_SOURCE="$erfa_source" -DTARVELLO_QT_SOURCE="$qt_source" \
  -DTARVELLO_QT_DEBIAN_VERSION="$qt_version" \
  -DTARVELLO_QT_CONFIGURE="${qt_configure[*]}" >/dev/null
step="building Tarvello for Windows and its packages"
cmake --build --preset windows -j "$jobs"

# Every test, under Wine, with no display: the window's on the offscreen
# platform, linked in. One Wine server for all the tests: started afresh for each, it costs
# seconds a test. Its helper programs start with the first program and stay:
# started here, they hold none of the tests' output pipes open.
WINEPREFIX="$wineprefix" wineserver -p
"$root/cmake/wine-run.sh" "$wineprefix" cmd /c exit </dev/null >/dev/null 2>&1
trap 'WINEPREFIX="$wineprefix" wineserver -k 2>/dev/null || true' EXIT
# A test that fails is run once more: now and then Wine's first program after
# a switch of locale still sees the one before.
step="running the Windows tests"
env -u DISPLAY ctest --test-dir "$build" -j "$jobs" --output-on-failure --no-tests=error \
  --repeat until-pass:2

echo "Windows packages: $(cd "$build" && ls tarvello-*-windows-x64.zip tarvello-*-windows-x64-setup.exe tarvello-*-windows-x64-sources.zip | tr '\n' ' ')"
