#!/bin/sh
# Renders the application icon into the PNG sizes of the hicolor theme. Run after changing
# matchwright.svg; needs rsvg-convert (librsvg2-bin).
set -eu
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256 512; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" matchwright.svg -o "hicolor/${size}x${size}/apps/matchwright.png"
done
