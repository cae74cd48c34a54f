#!/usr/bin/env bash
# Checks the include rules of docs/ARCHITECTURE.md ("Where a file goes"): the engine and the
# platform layer include nothing of the game (and the engine nothing of the platform layer), and
# the game's model files include no view or screen header. The model folders and the views named
# otherwise are read from that section, so the rule lives in one place.
# Usage: tools/check-includes.sh [SOURCE_DIR]; exit code 0 when clean, 1 with one line per fault.
set -euo pipefail

root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"
doc=docs/ARCHITECTURE.md
faults=0

fail() {
  echo "$1" >&2
  faults=$((faults + 1))
}

# The backticked words of the one line of the architecture document that starts with `$1`.
listed() { grep -m1 -F -- "$1" "$doc" | grep -o '`[^`]*`' | tr -d '`' || true; }

# "file:line: includes X" for every include of `pattern` (an extended regular expression on the
# included path) in the files given.
includes() {
  local pattern="$1"
  shift
  [ $# -eq 0 ] && return 0
  grep -HnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($pattern)\"" "$@" | sed -E 's/:[[:space:]]*#[[:space:]]*/:#/' || true
}

sources() { find "$@" -type f \( -name '*.h' -o -name '*.cpp' \) | sort; }

# 1. Layers: engine/ and platform/ know nothing of game/; engine/ nothing of platform/.
while IFS= read -r hit; do fail "$hit: the engine and the platform layer include nothing of the game"; done \
  < <(includes 'game/[^"]*' $(sources engine platform))
while IFS= read -r hit; do fail "$hit: the engine includes nothing of the platform layer"; done \
  < <(includes 'platform/[^"]*' $(sources engine))

# 2. Model files include no view or screen header.
mapfile -t folders < <(listed '- Model folders:')
mapfile -t views < <(listed '- Views named otherwise:')
if [ ${#folders[@]} -eq 0 ] || [ ${#views[@]} -eq 0 ]; then
  echo "check-includes: $doc lists no model folders or no views named otherwise" >&2
  exit 1
fi
is_view() {
  local name
  name=$(basename "$1")
  name="${name%.*}"
  [[ "$name" == UI* || "$name" == *Screen* ]] && return 0
  local v
  for v in "${views[@]}"; do [ "$name" = "$v" ] && return 0; done
  return 1
}
models=()
for folder in "${folders[@]}"; do
  if [ ! -d "$folder" ]; then
    fail "$doc: the model folder '$folder' does not exist"
    continue
  fi
  while IFS= read -r f; do is_view "$f" || models+=("$f"); done < <(sources "$folder")
done
for v in "${views[@]}"; do
  found=$(find "${folders[@]}" -name "$v.h" -o -name "$v.cpp" 2>/dev/null | head -1)
  [ -n "$found" ] || fail "$doc: the view '$v' is in no model folder (remove it from the list)"
done
# View and screen headers: the UI toolkit, game headers named UI* or *Screen*, and game/screens/
# but for its vocabularies (the E*.h enumerations).
is_view_header() {
  local path="$1" name
  name=$(basename "$path")
  [[ "$path" == engine/ui/* ]] && return 0
  [[ "$path" == game/* ]] || return 1
  [[ "$name" =~ ^E[A-Z][A-Za-z0-9]*\.h$ ]] && return 1
  [[ "$path" == game/screens/* || "$name" == UI* || "$name" == *Screen* ]]
}
while IFS= read -r hit; do
  path="${hit#*\"}"
  path="${path%%\"*}"
  is_view_header "$path" && fail "${hit%%:#*}: a model file includes the view or screen header '$path'"
done < <(includes '[^"]+' "${models[@]}")

if [ "$faults" -gt 0 ]; then
  echo "check-includes: $faults fault(s); the rules are in $doc, \"Where a file goes\"" >&2
  exit 1
fi
echo "check-includes: ${#models[@]} model files and the engine and platform layers are clean"
