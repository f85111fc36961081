#!/usr/bin/env bash
# Installs and prepares everything the two Windows builds (x86-64 and x86) need
# on a Debian bookworm machine:
#   - the MinGW-w64 cross compilers, MinGW zlib, Wine (64- and 32-bit) and Xvfb,
#     as Debian packages;
#   - libpng and libjpeg-turbo cross-built as static libraries from Debian's own
#     source packages, into <build root>/windows-deps/<arch>/;
#   - a copy of Debian's JUCE module tree (symlinks) with our named patches
#     applied, and a JUCE CMake package that points at it.
# Every step is skipped when its result is already in the build tree, so a
# second run costs seconds.
#
# Usage: tools/windows/setup-windows-deps.sh [--no-packages] [--no-wine32]
#   --no-packages  do not call apt-get (everything is installed already)
#   --no-wine32    leave out the i386 architecture and wine32 (the x86 DLL then
#                  builds but cannot be run here)
# Environment: TANGLO_BUILD_DIR, the Linux build tree that also holds the
# Windows trees (default <repository>/build)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$repo/tools/windows/common.sh"
build_root=${TANGLO_BUILD_DIR:-$repo/build}
deps=$build_root/windows-deps
jobs=${TANGLO_JOBS:-8}

with_packages=1
with_wine32=1
for arg in "$@"; do
    case $arg in
        --no-packages) with_packages=0 ;;
        --no-wine32) with_wine32=0 ;;
        *) echo "unknown option: $arg" >&2; exit 2 ;;
    esac
done

# Debian source packages the target libraries are built from, and the
# upstream version the build expects of each. The newest Debian revision of
# that version that the archive can actually deliver is taken: a security
# update is sometimes listed before its source is published.
libpng_source=(libpng1.6 1.6.39)
libjpeg_source=(libjpeg-turbo 2.1.5)

juce_modules=/usr/share/juce/modules
juce_debian_cmake=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5
juce_patches=(juce-mingw32-uuidof.patch)

packages_missing() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
            return 0
        fi
    done
    return 1
}

install_packages() {
    local packages=(g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix libz-mingw-w64-dev
                    binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
                    wine wine64 xvfb xauth dpkg-dev patch cmake ninja-build)
    local foreign=()
    if (( with_wine32 )); then
        # wine32 recommends these; without the 32-bit GL and X libraries
        # DXGI cannot create a factory under Wine, and JUCE's window code
        # does not survive that.
        foreign=(wine32:i386 libgl1:i386 libgl1-mesa-dri:i386 libxrandr2:i386 libxcomposite1:i386
                 libxcursor1:i386 libxi6:i386 libxinerama1:i386 libxrender1:i386 libxfixes3:i386
                 libxxf86vm1:i386)
    fi
    if ! packages_missing "${packages[@]}" "${foreign[@]}"; then
        echo "== Debian packages: all installed"
        return
    fi
    step "Debian packages"
    if (( with_wine32 )) && ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386
    fi
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
        "${packages[@]}" "${foreign[@]}" >/dev/null
    step_done
}

# apt-get source needs deb-src lines; they go into a sources file of our own
# that mirrors the archives the machine already installs binaries from.
add_source_archives() {
    local ours=/etc/apt/sources.list.d/tanglo-deb-src.sources
    [[ -f $ours ]] && return
    local binaries=/etc/apt/sources.list.d/debian.sources
    if [[ ! -f $binaries ]]; then
        echo "no $binaries to derive the source archives from" >&2
        exit 1
    fi
    sed -e 's/^Types:.*$/Types: deb-src/' "$binaries" > "$ours"
    apt-get update -qq
}

# Unpacks source package $1 at upstream version $2 into $deps/src/$1-$2.
fetch_source() {
    local package=$1 upstream=$2
    local dir=$deps/src/$package-$upstream
    [[ -d $dir ]] && return
    mkdir -p "$deps/src"
    if (( with_packages )); then
        add_source_archives
    fi
    local version
    for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -rV -u); do
        [[ $version == *"$upstream"-* ]] || continue
        if (cd "$deps/src" && apt-get source -qq --only-source "$package=$version" >/dev/null 2>&1); then
            [[ -d $dir ]] && return
        fi
    done
    echo "no source of $package $upstream could be fetched" >&2
    exit 1
}

# Applies named patches from patches/ (paths relative to the tree, -p1). A
# file that is a symlink into the installed original is first replaced by a
# copy, so the patch changes the copy only.
apply_patches() {
    local tree=$1; shift
    local patch_file target
    for patch_file in "$@"; do
        while read -r target; do
            if [[ -L $tree/$target ]]; then
                cp --remove-destination "$(readlink -f "$tree/$target")" "$tree/$target"
            fi
        done < <(sed -n 's|^+++ b/\([^\t]*\).*$|\1|p' "$repo/patches/$patch_file")
        patch -s -p1 -d "$tree" < "$repo/patches/$patch_file"
    done
}

cross_cmake() {
    local arch=$1 source=$2 build=$3; shift 3
    cmake -S "$source" -B "$build" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchains/windows-$arch.cmake" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$deps/$arch" \
        -DTANGLO_WINDOWS_DEPS_DIR="$deps/$arch" -DTANGLO_WINDOWS_IMAGE_CODECS=OFF \
        "$@" >/dev/null
    cmake --build "$build" -j"$jobs" >/dev/null
    cmake --install "$build" >/dev/null
}

build_libpng() {
    local arch=$1
    [[ -f $deps/$arch/lib/libpng16.a ]] && return
    step "libpng for $arch"
    cross_cmake "$arch" "$deps/src/${libpng_source[0]}-${libpng_source[1]}" "$deps/build/libpng-$arch" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
    step_done
}

build_libjpeg() {
    local arch=$1
    [[ -f $deps/$arch/lib/libjpeg.a ]] && return
    step "libjpeg-turbo for $arch"
    local source=$deps/build/libjpeg-turbo-source
    if [[ ! -d $source ]]; then
        cp -r "$deps/src/${libjpeg_source[0]}-${libjpeg_source[1]}" "$source.tmp"
        apply_patches "$source.tmp" libjpeg-turbo-mingw-boolean.patch
        mv "$source.tmp" "$source"
    fi
    cross_cmake "$arch" "$source" "$deps/build/libjpeg-$arch" \
        -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
        -DWITH_JAVA=OFF -DREQUIRE_SIMD=OFF
    # JUCE's JPEG loader defines JPEG_INTERNALS and so reads jpegint.h, which
    # the library does not install.
    cp "$source/jpegint.h" "$deps/$arch/include/"
    step_done
}

prepare_juce() {
    local juce=$deps/juce
    local stamp=$juce/.prepared
    local wanted
    wanted=$(cd "$repo/patches" && sha256sum "${juce_patches[@]}" "$repo/tools/windows/juce-package/"*)
    if [[ -f $stamp && $(cat "$stamp") == "$wanted" ]]; then
        return
    fi
    step "patched JUCE module tree"
    rm -rf "$juce"
    mkdir -p "$juce/cmake"
    # A tree of symlinks costs nothing; patch(1) replaces each file it changes
    # with a real one, so the installed modules stay untouched.
    cp -rs "$juce_modules" "$juce/modules"
    apply_patches "$juce/modules" "${juce_patches[@]}"
    local file
    for file in "$repo/tools/windows/juce-package/"*; do
        sed -e "s|@JUCE_MODULES_DIR@|$juce/modules|g" \
            -e "s|@JUCE_DEBIAN_CMAKE_DIR@|$juce_debian_cmake|g" \
            "$file" > "$juce/cmake/$(basename "${file%.in}")"
    done
    echo "$wanted" > "$stamp"
    step_done
}

main() {
    if (( with_packages )); then
        install_packages
    fi
    fetch_source "${libpng_source[@]}"
    fetch_source "${libjpeg_source[@]}"
    local arch
    for arch in x64 x86; do
        build_libpng "$arch"
        build_libjpeg "$arch"
    done
    prepare_juce
    echo "Windows dependencies ready in $deps"
}

main
