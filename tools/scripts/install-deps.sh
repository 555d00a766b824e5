#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# With "oracle": those the Windows oracle needs instead (Wine and the MinGW compiler).
set -euo pipefail

if [[ "${1:-}" == "oracle" ]]; then
  packages=(wine64 g++-mingw-w64-x86-64)
else
  packages=(
    g++ cmake ninja-build pkg-config make
    libgtest-dev libgmock-dev libbenchmark-dev
    libxml2-dev nlohmann-json3-dev libcli11-dev libicu-dev jq
    libfreetype-dev libfontconfig-dev libpng-dev fonts-liberation
    qt6-base-dev libgl-dev
    clang clang-14 libclang-rt-14-dev
    xvfb icewm openbox xdotool x11-utils dbus-x11
    dpkg-dev fakeroot lintian file
  )
fi

missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo -n)
else
  echo "error: these Debian packages are missing and cannot be installed without root:" >&2
  echo "       ${missing[*]}" >&2
  echo "       run as root, or install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
