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

# The same headless run on both architectures: which values of the final state differ, and by
# how much (physics floats, the movement controller's rounding).
echo "== x86-64 and aarch64 on one scenario (tools/arm64_scenario.json, GamePlay, seed 3)"
arena_build default -j 4 >/dev/null
compare="$(mktemp -d)"
trap 'rm -rf "$compare"' EXIT
for arch in default arm64; do
  runner=""
  [ "$arch" = arm64 ] && runner="qemu-aarch64"
  $runner "build/$arch/monster-arena" --headless --seed 3 --scene GamePlay \
    --data-dir "$compare/data-$arch" --scenario tools/arm64_scenario.json \
    --dump-state "$compare/$arch.json" 2>/dev/null
done
total=$(wc -l <"$compare/default.json")
differing=$(diff "$compare/default.json" "$compare/arm64.json" | grep -c '^<' || true)
echo "  $differing of $total lines of the state document differ"
diff "$compare/default.json" "$compare/arm64.json" | head -12 || true
