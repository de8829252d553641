#!/usr/bin/env bash
# Makes the Debian package in the build folder, installs it with dpkg into an empty root (as
# root) or unpacks it there, and runs the installed executables from that root.
set -euo pipefail
build=$1 version=$2
root=$(mktemp -d)
trap 'rm -rf "$root" "$build/_package_test"' EXIT
cd "$build"
cpack -G DEB -B "$build/_package_test" >/dev/null
deb="$build/_package_test/matchwright_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "no package at $deb"; exit 1; }

# The package must name what it needs, as dpkg-shlibdeps found it.
depends=$(dpkg-deb -f "$deb" Depends)
libs=(libqt6core6 libqt6widgets6 libyaml-0-2)
# QScintilla is linked in unless the build uses the system library.
if grep -q '^MATCHWRIGHT_BUNDLED_QSCINTILLA:BOOL=OFF' "$build/CMakeCache.txt"; then
  libs+=(libqscintilla2-qt6)
elif grep -q libqscintilla2 <<<"$depends"; then
  echo "Depends names the system QScintilla although the program has its own: $depends"
  exit 1
fi
for lib in "${libs[@]}"; do
  grep -q "$lib" <<<"$depends" || { echo "Depends lacks $lib: $depends"; exit 1; }
done

if [ "$(id -u)" -eq 0 ]; then
  mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
  touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
  # The root holds no libraries, so its dependencies cannot be met there; the host's are used.
  dpkg --root="$root" --force-depends --force-not-root -i "$deb" >/dev/null
  dpkg --root="$root" -L matchwright | grep -qx /usr/bin/matchwright-cli
else
  dpkg-deb -x "$deb" "$root"
fi

for file in usr/bin/matchwright usr/bin/matchwright-cli usr/share/applications/matchwright.desktop \
  usr/share/metainfo/io.github.matchwright.Matchwright.metainfo.xml \
  usr/share/icons/hicolor/scalable/apps/matchwright.svg usr/share/icons/hicolor/48x48/apps/matchwright.png \
  usr/share/man/man1/matchwright-cli.1.gz usr/share/man/man1/matchwright.1.gz \
  usr/share/bash-completion/completions/matchwright-cli \
  usr/share/zsh/vendor-completions/_matchwright-cli usr/share/fish/vendor_completions.d/matchwright-cli.fish \
  usr/share/matchwright/docs/index.html usr/share/doc/matchwright/copyright; do
  [ -e "$root/$file" ] || { echo "not installed: /$file"; exit 1; }
done

out=$("$root/usr/bin/matchwright-cli" --version)
[ "$out" = "matchwright-cli $version" ] || { echo "matchwright-cli --version said: $out"; exit 1; }
# The window's --version answers without a display.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/matchwright" --version)
[ "$out" = "matchwright $version" ] || { echo "matchwright --version said: $out"; exit 1; }
echo "installed and ran matchwright $version from $root"
