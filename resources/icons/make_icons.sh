#!/bin/sh
# Draws the application's icon at the sizes of the hicolor theme, <size>.png, from the
# scalable io.github.vantrel.Vantrel.svg beside this script. Needs rsvg-convert
# (librsvg2-bin). The results are kept in the repository, so the build needs neither.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" "$here/io.github.vantrel.Vantrel.svg" -o "$here/$size.png"
done
