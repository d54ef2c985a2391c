#!/usr/bin/env bash
# Builds the Debian package of the build tree, unpacks it into a scratch root and runs the
# unpacked stratana-cli as an installed program: with a folder it cannot write and no
# XDG_DATA_HOME, its database goes to ~/.local/share/Stratana/db of the (scratch) HOME.
# Usage: deb-package.sh BUILD_DIR [CPACK]
set -euo pipefail

build=$1
cpack=${2:-cpack}
scratch=$(mktemp -d)
cleanup() {
    chmod -R u+w "$scratch" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# The package.
if ! timeout 600 "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" \
    >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    fail "cpack -G DEB"
fi
debs=("$scratch"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "no single .deb in $scratch/out"
deb=${debs[0]}

# Dependencies found by dpkg-shlibdeps from the libraries the programs link.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libsqlite3-0 libxlsxwriter4 libqt6widgets6 fonts-liberation2; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library"
done

# The files under the prefix.
root=$scratch/root
dpkg -x "$deb" "$root"
for file in usr/bin/stratana usr/bin/stratana-cli \
    usr/share/applications/stratana.desktop \
    usr/share/icons/hicolor/scalable/apps/stratana.svg \
    usr/share/man/man1/stratana-cli.1; do
    [[ -e $root/$file ]] || fail "$file is not in the package"
done
desktop-file-validate "$root/usr/share/applications/stratana.desktop" ||
    fail "desktop-file-validate"
warnings=$(groff -t -man -Tutf8 -ww -z "$root/usr/share/man/man1/stratana-cli.1" 2>&1)
[[ -z $warnings ]] || fail "man page: $warnings"

# An installed program: its folder is read-only (also for root, by its permission bits).
chmod a-w "$root/usr/bin"
home=$scratch/home
mkdir -p "$home"
cli=$root/usr/bin/stratana-cli
expected=$home/.local/share/Stratana/db

initialised=$(env -u XDG_DATA_HOME HOME="$home" timeout 120 "$cli" init) ||
    fail "stratana-cli init"
[[ $initialised == "$expected" ]] || fail "init made '$initialised', not '$expected'"
[[ -f $expected/Stratana.mdb ]] || fail "no database in $expected"
[[ ! -e $root/usr/bin/db ]] || fail "a database directory beside the installed program"

info=$(env -u XDG_DATA_HOME HOME="$home" timeout 120 "$cli" info) || fail "stratana-cli info"
grep -qx "directory: $expected" <<<"$info" || fail "info names another directory: $info"
grep -qx "version: 4.2" <<<"$info" || fail "info shows no version 4.2: $info"

# XDG_DATA_HOME, when set, is the base instead.
data=$scratch/daten
initialised=$(HOME="$home" XDG_DATA_HOME="$data" timeout 120 "$cli" init) ||
    fail "stratana-cli init with XDG_DATA_HOME"
[[ $initialised == "$data/Stratana/db" && -f $data/Stratana/db/Stratana.mdb ]] ||
    fail "init with XDG_DATA_HOME made '$initialised'"
echo "package test passed: $(basename "$deb")"
