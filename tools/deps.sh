#!/bin/sh
# Installs the Debian 12 packages the game needs, only when some are missing.
set -eu
PKGS="build-essential clang-19 libclang-rt-19-dev lld-19 cmake ninja-build pkg-config ccache \
libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev \
nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev \
libcurl4-openssl-dev libssl-dev liblz4-dev \
python3 python3-fonttools python3-pil \
fonts-wqy-microhei fonts-symbola fonts-dejavu-core fonts-arphic-ukai fonts-ipafont-gothic"
missing=""
for p in $PKGS; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  echo "[setup] installing:$missing"
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
fi
