#!/usr/bin/env bash
# Fetches the four interface fonts that Debian does not ship (Philosopher,
# Spectral, Cormorant, Merriweather) from the npm registry into a cache folder
# outside the repository: ${TAVRI_FONT_DIR:-build/fonts}. The demo data
# generator copies them into the demo root when they are there; without them
# the client shows its "UI font: missing" path. Needs npm and the network;
# does nothing when all four are already cached.
set -euo pipefail
cd "$(dirname "$0")/.."
DEST="${TAVRI_FONT_DIR:-${TAVRI_BUILD_DIR:-build}/fonts}"
mkdir -p "$DEST"
DEST="$(cd "$DEST" && pwd)"
WANTED=(Philosopher-Regular.ttf Spectral-Regular.ttf Cormorant-Regular.ttf Merriweather-Regular.ttf)
missing=0
for f in "${WANTED[@]}"; do [ -s "$DEST/$f" ] || missing=1; done
[ "$missing" -eq 0 ] && exit 0
if ! command -v npm >/dev/null; then
  # Only the demo needs npm, so the test command never installs it.
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO=sudo; fi
  { $SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq npm; } >/dev/null 2>&1 || true
fi
if ! command -v npm >/dev/null; then
  echo "fonts.sh: npm not found; the interface fonts stay missing (apt-get install npm)" >&2
  exit 0
fi
WORK="$DEST/npm"
mkdir -p "$WORK"
echo "Fetching the interface fonts into $DEST"
npm install --prefix "$WORK" --no-save --no-audit --no-fund --loglevel=error \
  @expo-google-fonts/spectral@0.4.1 @expo-google-fonts/cormorant@0.4.2 \
  @expo-google-fonts/merriweather@0.4.2 @fontsource/philosopher@5.3.0
M="$WORK/node_modules"
cp "$M/@expo-google-fonts/spectral/400Regular/Spectral_400Regular.ttf" "$DEST/Spectral-Regular.ttf"
cp "$M/@expo-google-fonts/cormorant/400Regular/Cormorant_400Regular.ttf" "$DEST/Cormorant-Regular.ttf"
cp "$M/@expo-google-fonts/merriweather/400Regular/Merriweather_400Regular.ttf" "$DEST/Merriweather-Regular.ttf"
# Only split subsets are published; the interface is Russian first, so the
# Cyrillic one. FreeType reads WOFF whatever the file is called.
cp "$M/@fontsource/philosopher/files/philosopher-cyrillic-400-normal.woff" "$DEST/Philosopher-Regular.ttf"
# The licences travel with the fonts.
for p in spectral cormorant merriweather; do
  cp "$M/@expo-google-fonts/$p/LICENSE_FONT" "$DEST/LICENSE-$p.txt" 2>/dev/null || true
done
cp "$M/@fontsource/philosopher/LICENSE" "$DEST/LICENSE-philosopher.txt" 2>/dev/null || true
rm -rf "$WORK"
