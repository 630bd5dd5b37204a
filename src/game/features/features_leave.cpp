#include "game/features/features_leave.hpp"

#include "game/features/autoloot_rules.hpp"
#include "game/game.hpp"
#include "world/figures.hpp"

#include <string>

// The file is named after the character without its guild, as it was read
// at the login, before the stats added the guild to the name.
void leavePlayerFeatures(KivaGame& game, const std::filesystem::path& root, std::string_view character) {
    if (!character.empty()) saveAutolootRules(game, root, nameWithoutGuild(std::string(character)));
    resetFriendsState(game.friends);
    resetAutoloot(game.autoloot);
}
