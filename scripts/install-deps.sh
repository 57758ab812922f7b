#!/usr/bin/env bash
# Installs what a fresh machine lacks to build and test the project (Debian packages).
set -euo pipefail
packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev python3-ezdxf libdxflib-dev zlib1g-dev librsvg2-bin)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A fresh machine's daily update may hold the package manager's lock: apt-get waits for it (five
# minutes at most, DPkg::Lock::Timeout), and a run that still fails is tried again every 10 s
# within those five minutes before the script gives up.
apt_get() {
  local deadline=$((SECONDS + 300))
  until $SUDO env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 "$@"; do
    if ((SECONDS >= deadline)); then return 1; fi
    echo "install-deps: apt-get failed (another process may hold its lock); trying again in 10 s" >&2
    sleep 10
  done
}
if ((${#missing[@]})); then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  apt_get update -qq
  apt_get install -y -qq "${missing[@]}"
fi
