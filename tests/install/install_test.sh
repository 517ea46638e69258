#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and uses the program from there.
# install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR=$dest cmake --install "$build" --prefix /usr --strip >/dev/null

expected=(
  usr/bin/wattora
  usr/bin/wattora-cli
  usr/libexec/wattora/wattora-cli-documents
  usr/share/applications/io.github.vantrel.wattora.desktop
  usr/share/metainfo/io.github.vantrel.wattora.metainfo.xml
  usr/share/mime/packages/wattora.xml
  usr/share/icons/hicolor/scalable/apps/wattora.svg
  usr/share/man/man1/wattora.1.gz
  usr/share/man/man1/wattora-cli.1.gz
  usr/share/doc/wattora/copyright
  usr/share/doc/wattora/changelog.gz
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/wattora.png")
done
status=0
for f in "${expected[@]}"; do
  [ -f "$dest/$f" ] || { echo "missing: $f"; status=1; }
done
# Nothing else, and nothing that points back at the source or build folder.
actual=$(cd "$dest" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
  echo "installed files differ:"; diff <(echo "$wanted") <(echo "$actual") || true; status=1
fi
for bin in bin/wattora bin/wattora-cli libexec/wattora/wattora-cli-documents; do
  if grep -qF -e "$source" -e "$(cd "$build" && pwd)" "$dest/usr/$bin"; then
    echo "$bin refers to the source or build folder"; status=1
  fi
done

# The installed companion works from where it is.
export XDG_CONFIG_HOME=$dest/config XDG_RUNTIME_DIR=$dest/run HOME=$dest/home
mkdir -p "$XDG_RUNTIME_DIR" "$HOME" && chmod 700 "$XDG_RUNTIME_DIR"
cli=$dest/usr/bin/wattora-cli
"$cli" --version | grep -q . || { echo "no version"; status=1; }
"$cli" new fan -o "$dest/projet.KVE" >/dev/null
"$cli" estimate "$dest/projet.KVE" | grep -q . || { echo "no estimate"; status=1; }
"$cli" report -o "$dest/rapport.pdf" "$dest/projet.KVE" >/dev/null
head -c 5 "$dest/rapport.pdf" | grep -q '%PDF-' || { echo "no report"; status=1; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$dest/usr/share/applications/io.github.vantrel.wattora.desktop" || status=1
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$dest/usr/share/metainfo/io.github.vantrel.wattora.metainfo.xml" >/dev/null || {
    appstreamcli validate --no-net "$dest/usr/share/metainfo/io.github.vantrel.wattora.metainfo.xml"; status=1; }
fi
exit $status
