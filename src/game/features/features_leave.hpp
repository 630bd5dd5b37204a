#pragma once
// What the player features keep of a character when the game is left.

#include <filesystem>
#include <string_view>

struct KivaGame;

// The character's autoloot rarities go back to its file (when a character
// is named); then the friends list and the autoloot rules start empty.
void leavePlayerFeatures(KivaGame& game, const std::filesystem::path& root, std::string_view character);
// What a connection filled of the player features goes with it: the team,
// the trade windows' contents and the friends list.
void endConnectionFeatures(KivaGame& game);
