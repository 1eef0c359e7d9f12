#!/usr/bin/env bash
# ./check --arm64: installs the cross compiler, qemu-user and the arm64 builds of our libraries
# (tools/packages-arm64.txt), cross-builds into build/arm64 and runs the headless suite under
# qemu-user. GL and window tests skip themselves there, saying why.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
cd "$arena_root"

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "Adding the arm64 architecture to dpkg"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo dpkg --add-architecture arm64
  $sudo apt-get update -qq
fi
arena_install_packages "$arena_root/tools/packages-arm64.txt"
# Header-only and host tools (cmake, ninja) come from the host's list.
arena_install_packages

arena_build arm64 -j 4
echo "GL and window tests skip under emulation: they need the device's own GL driver (qemu-user runs"
echo "the CPU, not a GPU); everything headless runs."
# Under emulation every program runs some ten times slower: give ctest fewer, longer jobs.
ARENA_EMULATED=qemu-aarch64 ctest --preset arm64
