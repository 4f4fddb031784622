#!/usr/bin/env bash
# Installs the Debian packages railguard builds and runs with. Idempotent and silent when all are present.
set -euo pipefail

packages=(
  cmake ninja-build g++ make pkg-config clang-format
  libsdl2-dev libsdl2-ttf-dev libpng-dev fonts-wqy-microhei
  nlohmann-json3-dev libsqlite3-dev libcli11-dev libspdlog-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libbox2d-dev libtweeny-dev
  clang-14 libclang-rt-14-dev python3
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "setup: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
