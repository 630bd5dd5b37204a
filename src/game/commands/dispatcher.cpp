#include "game/commands/game_screen.hpp"

#include "game/core/notices.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"

#include <optional>
#include <string_view>

namespace {

bool matches(const KivaCommandKey& key, std::string_view command) {
    return key.prefix ? command.starts_with(key.text) : command == key.text;
}

bool playerDead(const KivaGame& game) { return game.world && game.world->walk.hp <= 0; }

}  // namespace

// The rows come in chain order: the first that takes the command answers.
// A row that does not pass the gate ends the call while the player is dead;
// a stage may decline and hand the command on. Nothing taken: true.
bool dispatchGameCommand(KivaGame& game, const std::string& command) {
    std::optional<bool> dead;
    for (const auto& entry : game.registries.commands.entries) {
        if (!matches(entry.key, command)) continue;
        const KivaCommandRow& row = entry.row;
        if (!row.whileDead) {
            if (!dead) dead = playerDead(game);
            if (*dead) return true;
        }
        if (row.online && !isSessionConnected(game)) {
            // Tried offline, it says why it does nothing.
            showNotConnected(game);
            return false;
        }
        if (!row.stage) return row.run(game, command);
        if (row.run(game, command)) return true;
    }
    return true;
}
