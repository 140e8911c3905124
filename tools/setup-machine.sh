#!/usr/bin/env bash
# Installs everything the build and the tests need on a fresh Debian machine (run as root).
set -euo pipefail
pkgs=(cmake make g++-mingw-w64-x86-64 g++-mingw-w64-i686 googletest wine64 fonts-wine
      fonts-wqy-microhei locales xvfb x11-utils xdotool imagemagick
      qemu-user-static gcc-multilib g++-multilib python3 python3-pil)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# Code page 936 under Wine needs the generated Chinese locale.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN.utf8$'; then
  sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen >/dev/null
fi
