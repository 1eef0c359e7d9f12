#!/usr/bin/env bash
# Checks the #include lines under src/ against the folder dependency rules, and those inside
# src/platform against its module table, so a wrong include fails ./check with the file and line
# instead of quietly growing a cycle.
#   tools/check_includes.sh           one line "file:line: folder X may not include Y" per offence
#   tools/check_includes.sh --graph   the folder graph as it stands (folder -> folders it includes),
#                                     with platform's modules as platform/<module>
#
# The rules are the tables under "## Dependency rules" and "## Modules inside platform" in
# docs/architecture.md; this script reads them from there, so the document and the check cannot
# drift apart. Device library headers (SDL, GL, epoxy, Bullet, SQLite) are allowed only in
# src/platform's backend folders listed below.
# Plain bash and awk: nothing to install.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mode=check
case "${1:-}" in
  "") ;;
  --graph) mode=graph ;;
  *) echo "usage: tools/check_includes.sh [--graph]" >&2; exit 2 ;;
esac

find src -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inl' \) | LC_ALL=C sort |
  awk -v rules=docs/architecture.md -v mode="$mode" '
function fail(msg) { print msg; bad++ }

# Which backend folders may include which device library. A header name matches a library by
# its leading path; everything else (the standard library, glm, nlohmann, ...) is free.
function deviceLibrary(header) {
  if (header ~ /^SDL2?\// || header ~ /^SDL(_[a-z]+)?\.h$/) return "SDL"
  if (header ~ /^(GL|GLES[0-9]*|EGL|epoxy)\//) return "GL"
  if (header ~ /^(bt[A-Za-z]*\.h|BulletCollision\/|BulletDynamics\/|LinearMath\/|BulletSoftBody\/)/)
    return "Bullet"
  if (header ~ /^sqlite3(ext)?\.h$/) return "SQLite"
  return ""
}
function backendAllows(path, library) {
  if (library == "SDL")
    return path ~ /^src\/platform\/(window\/sdl|input\/sdl|audio\/mixer|device\/sdl|files\/sdl|render\/gl)\//
  if (library == "GL") return path ~ /^src\/platform\/render\/gl\//
  if (library == "Bullet") return path ~ /^src\/platform\/physics\/bullet\//
  if (library == "SQLite") return path ~ /^src\/platform\/prefs\/sqlite\//
  return 1
}

# The module of a path under src/platform: its first folder (a backend folder such as
# window/sdl belongs to its module), or "root" for the files directly in src/platform.
function platformModule(rest) {
  return index(rest, "/") ? substr(rest, 1, index(rest, "/") - 1) : "root"
}

BEGIN {
  # Two tables: "## Dependency rules" for the folders under src/, "## Modules inside platform"
  # for the modules of src/platform. Rows read the same way into their own arrays.
  section = ""
  while ((getline line < rules) > 0) {
    if (line ~ /^## /) {
      section = line ~ /^## Dependency rules/ ? "folders" : line ~ /^## Modules inside platform/ ? "modules" : ""
      continue
    }
    if (section == "" || line !~ /^\| *`[a-z]+`/) continue
    n = split(line, cell, "|")
    if (n < 4) continue
    name = cell[2]; gsub(/[ `]/, "", name)
    if (section == "folders") { if (!(name in known)) rows++; known[name] = 1 }
    else { if (!(name in knownModule)) moduleRows++; knownModule[name] = 1 }
    rest = cell[3]
    while (match(rest, /`[a-z]+`/)) {
      target = substr(rest, RSTART + 1, RLENGTH - 2)
      if (section == "folders") allowed[name, target] = 1
      else allowedModule[name, target] = 1
      rest = substr(rest, RSTART + RLENGTH)
    }
  }
  close(rules)
  if (rows == 0) { print rules ": no \"## Dependency rules\" table found"; exit 2 }
  if (moduleRows == 0) { print rules ": no \"## Modules inside platform\" table found"; exit 2 }
}

{
  path = $0
  split(path, part, "/")
  from = part[2]
  if (!(from in known)) fail(path ": folder " from " has no row in the dependency rules of " rules)
  fromModule = ""
  if (from == "platform") {
    fromModule = platformModule(substr(path, length("src/platform/") + 1))
    if (!(fromModule in knownModule))
      fail(path ": platform module " fromModule " has no row in the module table of " rules)
  }
  lineNo = 0
  while ((getline text < path) > 0) {
    lineNo++
    if (text !~ /^[ \t]*#[ \t]*include[ \t]*[<"]/) continue
    header = text
    sub(/^[ \t]*#[ \t]*include[ \t]*[<"]/, "", header)
    quoted = (text ~ /#[ \t]*include[ \t]*"/)
    sub(/[>"].*$/, "", header)
    library = deviceLibrary(header)
    if (library != "" && !backendAllows(path, library)) {
      fail(path ":" lineNo ": folder " from " may not include <" header "> (" library \
           " stays in src/platform backends)")
      continue
    }
    # Quoted includes name a path from src/; one without a folder is a file beside this one.
    if (!quoted || index(header, "/") == 0) continue
    to = substr(header, 1, index(header, "/") - 1)
    if (to == from && fromModule != "") {
      toModule = platformModule(substr(header, length("platform/") + 1))
      if (toModule == fromModule) continue
      uses["platform/" fromModule, "platform/" toModule] = 1
      if (mode == "check" && (fromModule in knownModule) && !((fromModule, toModule) in allowedModule))
        fail(path ":" lineNo ": platform module " fromModule " may not include " toModule " (" header ")")
      continue
    }
    if (to == from) continue
    uses[from, to] = 1
    if (mode == "check" && (from in known) && !((from, to) in allowed))
      fail(path ":" lineNo ": folder " from " may not include " to " (" header ")")
  }
  close(path)
}

END {
  if (mode == "graph") {
    for (k in uses) { split(k, p, SUBSEP); out[p[1]] = out[p[1]] " " p[2] }
    for (f in out) {
      m = split(substr(out[f], 2), list, " ")
      # A small insertion sort: POSIX awk has no sort function.
      for (i = 2; i <= m; i++) { v = list[i]; for (j = i - 1; j > 0 && list[j] > v; j--) list[j + 1] = list[j]; list[j + 1] = v }
      s = ""; for (i = 1; i <= m; i++) s = s (i > 1 ? " " : "") list[i]
      print f " -> " s
    }
    exit 0
  }
  if (bad) { print bad " include(s) break the folder or module rules (see " rules ")"; exit 1 }
}' | if [ "$mode" = graph ]; then LC_ALL=C sort; else cat; fi
