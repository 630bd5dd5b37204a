#!/usr/bin/env bash
# Lists every include of a higher layer under src/ and fails on one.
# Layers, bottom to top; a file may include its own layer and those below.
# Inside src/game, a folder (commands, events, features, items, macros,
# spells, ...) includes only itself, game/core and game/game.hpp; core
# includes only itself and game/game.hpp, which gathers the features' state.
set -euo pipefail
cd "$(dirname "$0")/.."
LAYERS=(platform base world net widgets ui/model ui/runtime render game tools app)

layer_rank() {
  local path="$1" i
  for i in "${!LAYERS[@]}"; do
    case "$path" in
      "${LAYERS[$i]}"/*) echo "$i"; return ;;
    esac
  done
  echo -1
}

# The folder of a path under game/, "game.hpp" for the game record, or
# empty outside game/.
game_folder() {
  case "$1" in
    game/game.hpp) echo "game.hpp" ;;
    game/*/*) local rest="${1#game/}"; echo "${rest%%/*}" ;;
    *) echo "" ;;
  esac
}

status=0
while IFS= read -r file; do
  rel="${file#src/}"
  own="$(layer_rank "$rel")"
  if [ "$own" -lt 0 ]; then
    echo "outside every layer: $file"
    status=1
    continue
  fi
  while IFS= read -r inc; do
    [ -n "$inc" ] || continue
    target="$(layer_rank "$inc")"
    if [ "$target" -lt 0 ]; then
      continue # a system or third-party header
    fi
    if [ "$target" -gt "$own" ]; then
      echo "$file includes $inc (${LAYERS[$own]} -> ${LAYERS[$target]})"
      status=1
      continue
    fi
    from="$(game_folder "$rel")"
    to="$(game_folder "$inc")"
    if [ -n "$from" ] && [ -n "$to" ] && [ "$from" != "game.hpp" ] && [ "$to" != "game.hpp" ] &&
      [ "$to" != "core" ] && [ "$to" != "$from" ]; then
      echo "$file includes $inc (game/$from -> game/$to)"
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find src -name '*.hpp' -o -name '*.cpp' -o -name '*.h' | sort)

if [ "$status" -eq 0 ]; then
  echo "layers: no upward include, no include between game folders"
fi
exit "$status"
