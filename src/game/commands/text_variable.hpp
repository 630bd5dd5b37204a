#pragma once
// The texts zones show for their bound value keys: what the game holds
// under each key, or nothing for a key it does not know (the interface then
// asks its other sources).

#include <optional>
#include <string>
#include <string_view>

struct KivaGame;

std::optional<std::string> textVariable(KivaGame& game, std::string_view key);
