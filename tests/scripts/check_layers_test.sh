#!/usr/bin/env bash
# The layer check on small planted trees: each case writes a few files into
# a fresh root, runs the check there and compares its verdict and its report.
# Usage: check_layers_test.sh <path of scripts/check_layers.sh>
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# plant <root> <path> <text>: one file of the case.
plant() {
  mkdir -p "$(dirname "$1/$2")"
  printf '%b' "$3" >"$1/$2"
}

# expect <name> <want status 0|1> <text the report must hold, or empty> <root>
expect() {
  local name="$1" want="$2" needle="$3" root="$4" out status
  out="$("$check" "$root" 2>&1)"
  status=$?
  [ "$status" -eq 0 ] || status=1
  if [ "$status" -ne "$want" ]; then
    echo "FAIL $name: status $status, wanted $want"
    echo "$out"
    failures=$((failures + 1))
  elif [ -n "$needle" ] && ! grep -qF -- "$needle" <<<"$out"; then
    echo "FAIL $name: the report lacks \"$needle\""
    echo "$out"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

# Every case starts from a tree whose calls all go down: features calls the
# core's bag refresh, declared and defined in core.
base() {
  local root="$work/$1"
  plant "$root" src/game/core/bag.hpp '#pragma once\nvoid refreshBag();\n'
  plant "$root" src/game/core/bag.cpp '#include "game/core/bag.hpp"\nvoid refreshBag() {}\n'
  plant "$root" src/game/features/trade.hpp '#pragma once\nvoid dropFromShowcase(int slot);\n'
  plant "$root" src/game/features/trade.cpp \
    '#include "game/features/trade.hpp"\n#include "game/core/bag.hpp"\nvoid dropFromShowcase(int slot) { refreshBag(); }\n'
  echo "$root"
}

root="$(base clean)"
expect "calls down only" 0 "every function defined where it is declared" "$root"

# The call up hidden behind a lower header: core declares what features defines.
root="$(base planted_call)"
plant "$root" src/game/core/showcase_hook.hpp '#pragma once\nvoid dropListedSlot(int slot);\n'
plant "$root" src/game/core/bag_apply.cpp \
  '#include "game/core/showcase_hook.hpp"\nvoid applyBag() { dropListedSlot(3); }\n'
plant "$root" src/game/features/listed.cpp \
  '#include "game/core/showcase_hook.hpp"\nvoid dropListedSlot(int slot) {}\n'
expect "a call up declared in a lower header" 1 \
  "dropListedSlot is declared in game/core and defined in game/features" "$root"

# The same, declared inside the lower source file itself.
root="$(base local_declaration)"
plant "$root" src/game/core/bag_apply.cpp 'void dropListedSlot(int slot);\nvoid applyBag() { dropListedSlot(3); }\n'
plant "$root" src/game/features/listed.cpp 'void dropListedSlot(int slot) {}\n'
expect "a call up declared in the lower source" 1 "dropListedSlot is declared in game/core" "$root"

# Across layers: the interface runtime declares what the game defines.
root="$(base across_layers)"
plant "$root" src/ui/runtime/hooks.hpp '#pragma once\nvoid runGameCommand();\n'
plant "$root" src/game/core/commands.cpp '#include "ui/runtime/hooks.hpp"\nvoid runGameCommand() {}\n'
expect "a layer declaring what a higher layer defines" 1 \
  "runGameCommand is declared in ui/runtime and defined in game/core" "$root"

# A member of a record may share a free function's name elsewhere.
root="$(base member_name)"
plant "$root" src/game/core/refresher.hpp '#pragma once\nstruct KivaRefresher {\n    void dropFromShowcase(int slot);\n};\n'
expect "a member sharing a name" 0 "" "$root"

root="$(base upward_include)"
plant "$root" src/game/core/bag_apply.cpp '#include "game/features/trade.hpp"\n'
expect "an include of a higher game folder" 1 \
  "src/game/core/bag_apply.cpp includes game/features/trade.hpp (game/core, rank 0 -> game/features, rank 5)" "$root"

root="$(base sideways_include)"
plant "$root" src/game/events/team.cpp '#include "game/features/trade.hpp"\n'
expect "an include of a folder of the same rank" 1 "(game/events, rank 5 -> game/features, rank 5)" "$root"

# A call up that no include shows: the game record brings the trade's header
# into core, which calls it; the same name in a text or comment is no call.
root="$(base call_through_record)"
plant "$root" src/game/game.hpp '#pragma once\n#include "game/features/trade.hpp"\nstruct KivaGame {};\n'
plant "$root" src/game/core/bag_apply.cpp \
  '#include "game/game.hpp"\n// then dropFromShowcase(slot)\nvoid applyBag() {\n    dropFromShowcase(2);\n}\n'
expect "a call up through the game record's includes" 1 \
  "src/game/core/bag_apply.cpp:4: game/core (rank 0) calls dropFromShowcase of game/features (rank 5)" "$root"

# State: the game record holds the trade's record; core may not touch it,
# the trade's own folder may, and a word in a comment or a text is no use.
state_root() {
  local root
  root="$(base "$1")"
  plant "$root" src/game/features/trade_state.hpp '#pragma once\nstruct KivaTradeState {\n    bool open = false;\n};\n'
  plant "$root" src/game/game.hpp \
    '#pragma once\n#include "game/features/trade_state.hpp"\nstruct KivaGame {\n    KivaTradeState trade;  // the showcase\n};\n'
  plant "$root" src/game/features/trade_open.cpp \
    '#include "game/game.hpp"\nbool tradeOpen(KivaGame& game) { return game.trade.open; }\n'
  echo "$root"
}
root="$(state_root state_own)"
plant "$root" src/game/core/notice.cpp \
  '#include "game/game.hpp"\n// game.trade is not ours\nconst char* k = "game.trade.msg";\n'
expect "state touched by its own folder only" 0 "" "$root"

root="$(state_root state_up)"
plant "$root" src/game/core/bag_apply.cpp \
  '#include "game/game.hpp"\nvoid applyBag(KivaGame* g) {\n    g->trade.open = false;\n}\n'
expect "a lower folder writing a higher folder's state" 1 \
  "src/game/core/bag_apply.cpp:3: game/core (rank 0) touches trade, the state of game/features (rank 5)" "$root"

if [ "$failures" -gt 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
