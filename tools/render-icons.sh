#!/usr/bin/env bash
# Renders the program icon's PNG sizes from its SVG into resources/icons/hicolor/.
# The PNGs are committed, so a build needs no SVG renderer; run this after changing the SVG
# (the pkg tests fail while a committed PNG no longer matches the SVG).
set -euo pipefail
cd "$(dirname "$0")/.."
svg=resources/icons/org.callnote.Callnote.svg
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing: run 'make deps'" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
  dir=resources/icons/hicolor/${size}x${size}/apps
  mkdir -p "$dir"
  rsvg-convert --width "$size" --height "$size" --format png "$svg" --output "$dir/org.callnote.Callnote.png"
done
echo "Rendered $svg at 16, 22, 24, 32, 48, 64, 128 and 256 pixels."
