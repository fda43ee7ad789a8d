#!/usr/bin/env bash
# Builds the Release game and packs it as a Debian package with CPack.
#   scripts/package.sh   writes build/release/shatterhouse_<version>_<arch>.deb and prints its path
# The package's Depends are read off the executable's shared libraries (dpkg-shlibdeps).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=$("$root/scripts/build.sh" --release shatterhouse | tail -n 1)
rm -f "$dir"/shatterhouse_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/shatterhouse_*.deb)
dpkg-deb --field "$deb" Package Version Section Depends >&2
echo "$deb"
