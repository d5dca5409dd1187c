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
  # A fresh machine often runs its own updates at first boot: wait for the
  # package manager's lock (apt says so while it waits) rather than fail.
  LOCK_WAIT="${OV_APT_LOCK_WAIT:-600}"
  APT="$SUDO apt-get -o DPkg::Lock::Timeout=$LOCK_WAIT"
  echo "[setup] another package manager may hold the lock: waiting up to $LOCK_WAIT s for it"
  if ! $APT update -qq || ! DEBIAN_FRONTEND=noninteractive $APT install -y -qq $missing; then
    echo "[setup] could not install the packages (another installer still holding the lock after $LOCK_WAIT s, or apt failed; see above)." >&2
    echo "[setup] run this command again when the other installer has finished." >&2
    exit 1
  fi
fi
