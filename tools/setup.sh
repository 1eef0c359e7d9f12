# Shared by ./play and ./check: installs the Debian packages in tools/packages.txt that are
# missing, then configures and builds a preset. Sourced, not run.

arena_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

arena_missing_packages() {
  local pkg missing=()
  while read -r pkg; do
    pkg="${pkg%%#*}"
    pkg="${pkg//[[:space:]]/}"
    [ -z "$pkg" ] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$pkg")
  done <"$arena_root/tools/packages.txt"
  echo "${missing[@]}"
}

arena_install_packages() {
  local missing
  missing="$(arena_missing_packages)"
  [ -z "$missing" ] && return 0
  echo "Installing missing packages: $missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo="sudo"
    else
      echo "These Debian packages are missing and this user cannot install them: $missing" >&2
      return 1
    fi
  fi
  # shellcheck disable=SC2086
  $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
}

arena_build() {
  local preset="$1"
  shift
  cmake --preset "$preset" >/dev/null || cmake --preset "$preset" || return 1
  cmake --build --preset "$preset" "$@"
}
