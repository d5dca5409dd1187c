#!/bin/sh
# Installs what is missing, builds the game and starts it.
set -eu
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
sh "$ROOT/tools/deps.sh"
cmake -S "$ROOT" -B "$ROOT/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORINVALE_TESTS=OFF -DORINVALE_BENCH=OFF >/dev/null
cmake --build "$ROOT/build"
exec "$ROOT/build/orinvale" "$@"
