# Cross build for 64-bit ARM Linux with Debian's cross compiler and the arm64 (multiarch) builds
# of our dependencies; tests run under qemu-user. Used by the arm64 preset (./check --arm64).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
# GCC fuses a * b + c into one rounding on aarch64 by default (x86-64 without -mfma cannot):
# transforms and the movement controller then drift from the desktop's by a float step from the
# first frame. Unfused, our code computes what x86 computes; only Debian's Bullet still fuses.
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off")
set(CMAKE_CXX_FLAGS_INIT "-ffp-contract=off")
# Multiarch: arm64 libraries sit in /usr/lib/aarch64-linux-gnu beside the host's, headers are
# shared. Only the arm64 ones may be found.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "")
# Test discovery and ctest run every arm64 program through the emulator; the arm64 loader and
# libc come from the multiarch libc6:arm64 the -dev packages bring.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
