#!/bin/sh
# Builds every generated asset:
#   fonts      -> <source>/data/fonts/   (merged from Debian font packages)
#   images     -> <binary>/img/, <binary>/assets/
#   sounds     -> <binary>/sfx/
# The binary directory doubles as the assets directory: it holds img/ beside
# the executable, as an installed copy of the game does.
set -eu
SRC="$1"
BIN="$2"
PY=/usr/bin/python3
HERE="$SRC/tools/assets"
for step in make_fonts make_images make_sfx; do
  if [ -f "$HERE/$step.py" ]; then
    "$PY" "$HERE/$step.py" "$SRC" "$BIN"
  fi
done
