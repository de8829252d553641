#!/bin/sh
# Renders the SVG sources into the PNG sizes the toolbars and the gutter use (the Qt build here
# has no SVG support). Run after changing an icon; needs ImageMagick.
set -eu
cd "$(dirname "$0")"
for svg in *.svg; do
  name=${svg%.svg}
  for size in 16 24 32 48; do
    convert -background none -density 768 "$svg" -resize "${size}x${size}" "png/$name-$size.png"
  done
done
