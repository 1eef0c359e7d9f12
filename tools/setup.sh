# Shared by ./play and ./check: installs the Debian packages in tools/packages.txt (or another
# list given) that are missing, then configures and builds a preset. Sourced, not run.

arena_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Both take an optional list file (default tools/packages.txt).
arena_missing_packages() {
  local list="${1:-$arena_root/tools/packages.txt}"
  local pkg wanted=() missing=()
  while read -r pkg; do
    pkg="${pkg%%#*}"
    pkg="${pkg//[[:space:]]/}"
    [ -n "$pkg" ] && wanted+=("$pkg")
  done <"$list"
  # One query for all of them: one per package costs a quarter of a second. Both names count,
  # so "libsdl2-dev:arm64" (a foreign architecture's build) is found as well as "cmake".
  local installed
  installed="$(dpkg-query -W -f='${Package} ${binary:Package} ${Status}\n' "${wanted[@]}" 2>/dev/null |
    awk '/install ok installed/ {print $1; print $2}')"
  for pkg in "${wanted[@]}"; do
    grep -qx -- "$pkg" <<<"$installed" || missing+=("$pkg")
  done
  echo "${missing[@]}"
}

arena_install_packages() {
  local missing
  missing="$(arena_missing_packages "$@")"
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

# Configures only a build folder that has never been configured (the build itself re-runs
# CMake when a CMakeLists or the set of sources changes), then builds, showing ninja's progress
# and every compiler error; an up-to-date tree prints nothing.
arena_build() {
  local preset="$1"
  shift
  local dir="$arena_root/build/$preset"
  # Compiled objects are cached outside the checkout, so that CI's fresh clone and the several
  # build folders (default, asan, tsan, fuzz) reuse each other's unchanged work.
  local launcher=()
  if command -v ccache >/dev/null 2>&1; then
    local home="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
    export CCACHE_DIR="${CCACHE_DIR:-$home/.cache/ccache}"
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$arena_root}"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  if [ ! -f "$dir/build.ninja" ]; then
    echo "Configuring build/$preset ..."
    local log="$arena_root/build/configure-$preset.log"
    mkdir -p "$arena_root/build"
    if ! cmake --preset "$preset" "${launcher[@]}" >"$log" 2>&1; then
      cat "$log" >&2
      echo "Configuring build/$preset failed (log: ${log#"$arena_root"/})" >&2
      return 1
    fi
  fi
  local status pipe
  set +e
  cmake --build --preset "$preset" "$@" 2>&1 | grep -v --line-buffered \
    -e '^ninja: no work to do\.$' -e '^\[0/[0-9]*\] Re-checking globbed directories\.\.\.$'
  pipe=("${PIPESTATUS[@]}")
  set -e
  status="${pipe[0]}"
  if [ "$status" -ne 0 ]; then
    echo "The build failed: the errors are above." >&2
    return "$status"
  fi
}

# Runs the suite with its whole output in build/<preset>/ctest.log and prints a short account:
# every failure's output in full, why each skipped test was skipped, and ctest's closing line.
arena_test() {
  local preset="$1"
  local log="$arena_root/build/$preset/ctest.log"
  local status=0
  ctest --preset "$preset" -V >"$log" 2>&1 || status=$?
  local failed skipped n
  failed="$(sed -n '/^The following tests FAILED:/,/^$/p' "$log" | awk '$2 == "-" {print $1}')"
  skipped="$(sed -n '/^The following tests did not run:/,/^$/p' "$log" | awk '$2 == "-" {print $1}')"
  for n in $failed; do
    echo "==== FAILED: $(awk -v n="$n" '$1 == n && $2 == "-" {$1 = $2 = ""; print; exit}' \
      <(sed -n '/^The following tests FAILED:/,/^$/p' "$log"))"
    grep "^$n: " "$log" | sed "s/^$n: //"
  done
  for n in $skipped; do
    local name reason
    name="$(sed -n '/^The following tests did not run:/,/^$/p' "$log" |
      awk -v n="$n" '$1 == n {print $3; exit}')"
    reason="$(grep "^$n: " "$log" | sed "s/^$n: //" | awk 'found {print; exit} /: Skipped$/ {found = 1}')"
    echo "skipped: $name: ${reason:-no reason given}"
  done
  grep -E '^[0-9]+% tests passed|^Total Test time|^No tests were found' "$log" || true
  [ "$status" -eq 0 ] || echo "Whole test output: ${log#"$arena_root"/}" >&2
  return "$status"
}
