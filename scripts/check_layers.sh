#!/usr/bin/env bash
# Lists every include of a higher layer under src/ and fails on one.
# Layers, bottom to top; a file may include its own layer and those below.
# Inside src/game each folder has a rank (GAME_RANKS): a folder includes its
# own files, folders of a lower rank and game/game.hpp, which gathers the
# features' state. Folders of one rank do not include each other. A game
# folder missing from the table fails the check, so a new one gets a rank.
# A function is defined in the folder (layer, or game folder) that declares
# it: a declaration in a lower folder defined in a higher one is a call up
# that no include shows, and fails the check too. Nor does a game folder
# touch a member of the game record that a higher folder's state type fills, nor
# call a function a higher or same-rank folder's header declares.
# Usage: scripts/check_layers.sh [root]   (default: this clone)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
LAYERS=(platform base world net widgets ui/model ui/runtime render game tools app)
# Game folders by rank, lowest first; calls go down as plain calls.
declare -A GAME_RANKS=(
  [core]=0
  [controls]=1
  [chat]=2
  [items]=3
  [admin]=4 [spells]=4
  [features]=5 [events]=5
  [macros]=6
  [commands]=7
)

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
      [ "$to" != "$from" ]; then
      from_rank="${GAME_RANKS[$from]:--1}"
      to_rank="${GAME_RANKS[$to]:--1}"
      if [ "$from_rank" -lt 0 ] || [ "$to_rank" -lt 0 ]; then
        echo "$file includes $inc (a game folder without a rank: game/$from or game/$to)"
        status=1
      elif [ "$to_rank" -ge "$from_rank" ]; then
        echo "$file includes $inc (game/$from, rank $from_rank -> game/$to, rank $to_rank)"
        status=1
      fi
    fi
  done
done

# Declarations against definitions, by universal-ctags: free functions only
# (members live with their record, static ones with their file), names
# compared, since a declaration and its definition may name their parameters
# differently. A declaration inside a source file counts as well.
if ! ctags --version 2>/dev/null | grep -q "Universal Ctags"; then
  echo "universal-ctags is needed to compare declarations with definitions"
  exit 1
fi
tags="$(mktemp)"
trap 'rm -f "$tags"' EXIT
ctags -R --languages=C++ --langmap=C++:+.hpp --kinds-C++=+p --fields=+nKZ --extras=+F -f "$tags" src
if ! python3 -c '
import collections, sys
layers = sys.argv[1].split()
def folder(path):
    rel = path[len("src/"):]
    if rel.startswith("game/") and rel.count("/") >= 2:
        return "game/" + rel.split("/")[1]
    return next((l for l in layers if rel.startswith(l + "/")), None)
defined = collections.defaultdict(set)
declared = []
for line in sys.stdin:
    parts = line.rstrip("\n").split("\t")
    if len(parts) < 4:
        continue
    name, path, kind = parts[0], parts[1], parts[3]
    fields = dict(p.split(":", 1) for p in parts[4:] if ":" in p)
    # A static function or one inside a record or namespace is no free call.
    if "scope" in fields or parts[2].startswith("/^static "):
        continue
    if kind == "function" and "file" not in fields:
        defined[name].add(folder(path))
    elif kind == "prototype":
        declared.append((name, path, fields.get("line", "?"), folder(path)))
status = 0
for name, path, line, where in declared:
    if name in defined and where not in defined[name]:
        homes = ", ".join(sorted(str(f) for f in defined[name]))
        print(f"{path}:{line}: {name} is declared in {where} and defined in {homes}")
        status = 1
sys.exit(status)
' "${LAYERS[*]}" <"$tags"; then
  status=1
fi

# Calls and state against ranks, in each game folder's code (comments and
# string literals left out):
# - a free function a game folder's header declares is called from that
#   folder and from higher ranks only: game/game.hpp brings every feature's
#   state header into every folder, so no include shows such a call up; a
#   call up goes through a row of KivaGameFeatureLinks instead;
# - a member of the game record whose type a game folder's header gives
#   belongs to that folder; a folder of a lower or the same rank neither
#   reads nor writes it (it calls down, or up through a link row).
if ! python3 -c '
import collections, os, re, sys
ranks = {k: int(v) for k, v in (kv.split("=") for kv in sys.argv[1].split())}

declared = collections.defaultdict(set)  # name: game folders whose headers declare it
present = collections.defaultdict(set)   # name: game folders that declare or define one anywhere
for line in sys.stdin:
    parts = line.rstrip("\n").split("\t")
    if len(parts) < 4 or not parts[1].startswith("src/game/") or parts[1].count("/") < 3:
        continue
    name, path, kind = parts[0], parts[1], parts[3]
    fields = dict(p.split(":", 1) for p in parts[4:] if ":" in p)
    if kind not in ("prototype", "function"):
        continue
    # A member of the same name in a folder counts as its own name there.
    folder = path.split("/")[2]
    present[name].add(folder)
    if "scope" not in fields and path.endswith(".hpp") and "file" not in fields:
        declared[name].add(folder)

owner_of_member = {}
if os.path.isfile("src/game/game.hpp"):
    record = open("src/game/game.hpp", encoding="utf-8").read()
    owner_of_type = {}
    for folder, header in re.findall(r"#include \"game/([a-z_]+)/([^\"]+)\"", record):
        path = os.path.join("src/game", folder, header)
        if os.path.isfile(path):
            text = open(path, encoding="utf-8").read()
            for name in re.findall(r"^(?:struct|class|enum class|enum)\s+(Kiva\w+)[^;\n]*$", text, re.M):
                owner_of_type[name] = folder
            for name in re.findall(r"^using\s+(Kiva\w+)\s*=", text, re.M):
                owner_of_type[name] = folder
    body = re.search(r"struct KivaGame\s*\{(.*?)\n\};", record, re.S)
    for line in (body.group(1).splitlines() if body else []):
        m = re.match(r"\s*(.*?)\s+(\w+)\s*(?:=[^;]*)?;\s*$", line.split("//")[0])
        owners = [owner_of_type[t] for t in re.findall(r"Kiva\w+", m.group(1)) if t in owner_of_type] if m else []
        if owners:
            owner_of_member[m.group(2)] = owners[0]

def pattern(alternatives, template):
    return re.compile(template % "|".join(sorted(alternatives, key=len, reverse=True))) if alternatives else None
call = pattern(declared, r"(?<![\w.>:])(%s)\s*\(")
use = pattern(owner_of_member, r"\b(?:game|g)\s*(?:\.|->)\s*(%s)\b")
noise = re.compile(r"//[^\n]*|/\*.*?\*/|\"(?:\\.|[^\"\\])*\"|\x27(?:\\.|[^\x27\\])*\x27", re.S)

def at_or_above(folder, owners):
    return all(o in ranks and ranks[o] >= ranks[folder] for o in owners)

status = 0
for folder in sorted(ranks):
    for base, _, files in os.walk(os.path.join("src/game", folder)):
        for name in sorted(files):
            if not name.endswith((".cpp", ".hpp", ".h")):
                continue
            path = os.path.join(base, name)
            text = noise.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), open(path, encoding="utf-8").read())
            line = lambda m: text.count("\n", 0, m.start()) + 1
            for m in call.finditer(text) if call else ():
                called = m.group(1)
                if folder not in present[called] and at_or_above(folder, declared[called]):
                    where = ", ".join(f"game/{h} (rank {ranks.get(h, chr(63))})" for h in sorted(declared[called]))
                    print(f"{path}:{line(m)}: game/{folder} (rank {ranks[folder]}) calls {called} of {where}")
                    status = 1
            for m in use.finditer(text) if use else ():
                owner = owner_of_member[m.group(1)]
                if owner != folder and at_or_above(folder, [owner]):
                    print(f"{path}:{line(m)}: game/{folder} (rank {ranks[folder]}) touches {m.group(1)}, "
                          f"the state of game/{owner} (rank {ranks[owner]})")
                    status = 1
sys.exit(status)
' "$(for k in "${!GAME_RANKS[@]}"; do printf '%s=%s ' "$k" "${GAME_RANKS[$k]}"; done)" <"$tags"; then
  status=1
fi

if [ "$status" -eq 0 ]; then
  echo "layers: no upward include, game folders include only lower ranks, every function defined where it is declared, no call up or sideways, no folder touches a higher folder's state"
fi
exit "$status"
