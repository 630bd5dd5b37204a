#!/usr/bin/env bash
# Lists every include of a higher layer under src/ and fails on one.
# Layers, bottom to top; a file may include its own layer and those below.
# Inside src/game, a folder (commands, events, features, items, macros,
# spells, ...) includes only itself, game/core and game/game.hpp; core
# includes only itself and game/game.hpp, which gathers the features' state.
set -euo pipefail
cd "$(dirname "$0")/.."
LAYERS=(platform base world net widgets ui/model ui/runtime render game tools app)

# Both helpers answer in a variable, not on standard output: a subshell per
# include made the check take minutes.
# rank: the layer index of a path under src/, or -1.
layer_rank() {
  local path="$1" i
  rank=-1
  for i in "${!LAYERS[@]}"; do
    case "$path" in
      "${LAYERS[$i]}"/*) rank="$i"; return ;;
    esac
  done
}

# folder: the folder of a path under game/, "game.hpp" for the game record,
# or empty outside game/.
game_folder() {
  case "$1" in
    game/game.hpp) folder="game.hpp" ;;
    game/*/*) local rest="${1#game/}"; folder="${rest%%/*}" ;;
    *) folder="" ;;
  esac
}

mapfile -t files < <(find src -name '*.hpp' -o -name '*.cpp' -o -name '*.h' | sort)
# Every quoted include, one "file<TAB>include" line each, read in one pass.
includes=()
if [ "${#files[@]}" -gt 0 ]; then
  mapfile -t includes < <(awk '
    /^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"/ {
      s = $0; sub(/^[^"]*"/, "", s); sub(/".*$/, "", s); print FILENAME "\t" s
    }' "${files[@]}")
fi

status=0
next=0
for file in "${files[@]}"; do
  rel="${file#src/}"
  layer_rank "$rel"; own="$rank"
  outside=0
  if [ "$own" -lt 0 ]; then
    echo "outside every layer: $file"
    status=1
    outside=1
  fi
  game_folder "$rel"; from="$folder"
  while [ "$next" -lt "${#includes[@]}" ] && [ "${includes[$next]%%$'\t'*}" = "$file" ]; do
    inc="${includes[$next]#*$'\t'}"
    next=$((next + 1))
    [ "$outside" -eq 0 ] || continue
    [ -n "$inc" ] || continue
    layer_rank "$inc"; target="$rank"
    if [ "$target" -lt 0 ]; then
      continue # a system or third-party header
    fi
    if [ "$target" -gt "$own" ]; then
      echo "$file includes $inc (${LAYERS[$own]} -> ${LAYERS[$target]})"
      status=1
      continue
    fi
    game_folder "$inc"; to="$folder"
    if [ -n "$from" ] && [ -n "$to" ] && [ "$from" != "game.hpp" ] && [ "$to" != "game.hpp" ] &&
      [ "$to" != "core" ] && [ "$to" != "$from" ]; then
      echo "$file includes $inc (game/$from -> game/$to)"
      status=1
    fi
  done
done

if [ "$status" -eq 0 ]; then
  echo "layers: no upward include, no include between game folders"
fi
exit "$status"
