#!/usr/bin/env bash
# Installs the Debian package on a fresh Debian system and starts the game from its desktop
# entry: a clean chroot (mmdebstrap, from this machine's own apt sources) under
# build/package-test/, `apt-get install ./shatterhouse_*.deb` pulling in what the game needs,
# then the Exec line of the installed .desktop entry under xvfb-run with --frames appended and
# a screenshot of the last frame, which is copied out as build/package-test/first-frames.png.
#   scripts/package-test.sh [DEB]   (default: the package scripts/package.sh makes)
# Needs root (the chroot) and the network to this machine's Debian mirrors. Takes about a
# minute and a half once the package is built; the chroot is removed afterwards.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
deb=${1:-$("$root/scripts/package.sh" | tail -n 1)}
deb=$(realpath "$deb")
out="$root/build/package-test"
rm -rf --one-file-system "$out"
mkdir -p "$out"

# The mirrors this machine already uses, and no others.
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [[ -s "$file" ]] && sources+=("$file")
done
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")

# Run inside the chroot once the package is installed: the desktop entry's Exec line (its
# field codes dropped), as a player would start it, with a frame count so it ends.
cat >"$out/start-from-desktop-entry.sh" <<'EOF'
#!/bin/sh
set -eu
entry=/usr/share/applications/shatterhouse.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry" | sed 's/ %[a-zA-Z]//g')
echo "package-test: Exec line: $exec_line"
export HOME=/root PATH=/usr/local/bin:/usr/bin:/bin
unset XDG_DATA_HOME
status=0
xvfb-run -a -s "-screen 0 1280x720x24" $exec_line --frames 30 --fixed-dt 0.02 --verbose \
  --screenshot /root/first-frames.png >/root/console.txt 2>&1 || status=$?
cat /root/console.txt
echo "package-test: the game exited with status $status"
test "$status" -eq 0
test -s /root/first-frames.png
test -s /root/.local/share/shatterhouse/settings.sqlite
grep -q "assets folder /usr/share/shatterhouse" /root/console.txt
EOF

start=$(date +%s)
mmdebstrap --variant=apt --include=xvfb,xauth --skip=cleanup/apt/lists \
  --customize-hook="copy-in '$deb' /tmp" \
  --customize-hook="copy-in '$out/start-from-desktop-entry.sh' /tmp" \
  --customize-hook='chroot "$1" sh -c "DEBIAN_FRONTEND=noninteractive apt-get install -y -q /tmp/$(basename '"'$deb'"')"' \
  --customize-hook='chroot "$1" sh /tmp/start-from-desktop-entry.sh' \
  --customize-hook="copy-out /root/first-frames.png '$out'" \
  --customize-hook="copy-out /root/console.txt '$out'" \
  "$suite" "$out/root" "${sources[@]}" >"$out/mmdebstrap.log" 2>&1 && status=0 || status=$?
grep -E '^package-test:|newly installed|^E:|error' "$out/mmdebstrap.log" || true
echo "package-test: $(( $(date +%s) - start )) s for the chroot, the install and the start"
# The chroot is only needed for the run; its size would crowd the shared disk.
rm -rf --one-file-system "$out/root"
if [[ $status -ne 0 ]]; then
  echo "package-test: FAILED (see $out/mmdebstrap.log)" >&2
  exit 1
fi
echo "package-test: installed and started from its desktop entry; last frame in $out/first-frames.png"
