#include "game/features/features_leave.hpp"

#include "game/features/autoloot_rules.hpp"
#include "game/game.hpp"

void leavePlayerFeatures(KivaGame& game, const std::filesystem::path& root, std::string_view character) {
    if (!character.empty()) (void)writeAutolootFile(game.autoloot, root, character);
    resetFriendsState(game.friends);
    resetAutoloot(game.autoloot);
}
