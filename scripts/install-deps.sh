#!/usr/bin/env bash
# Installs the Debian packages listed in scripts/packages.txt (or the list given) that are not
# yet present. Safe to run again and again: quiet and quick when everything is already there.
#   scripts/install-deps.sh [package-list]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
list=${1:-$here/packages.txt}

mapfile -t wanted < <(grep -v -E '^\s*(#|$)' "$list")
missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  as_root=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# A fresh machine may have no package lists yet; update only when an install cannot find a package.
if ! "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >/tmp/shatterhouse-apt.log 2>&1; then
  "${as_root[@]}" apt-get update -q >>/tmp/shatterhouse-apt.log 2>&1
  "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >>/tmp/shatterhouse-apt.log 2>&1 \
    || { cat /tmp/shatterhouse-apt.log >&2; exit 1; }
fi
