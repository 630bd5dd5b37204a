#pragma once
// The autoloot switches, the team autoloot and the per-item rarity chooser.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct KivaGame;
struct KivaAutolootTable;
struct KivaUiRuntime;

// One autoloot command; false when it needed the session and had none.
bool runAutolootCommand(KivaGame& game, const std::string& command);

// Rarity 0 removes the item's entry; above 10 counts as 10.
void setAutolootRarity(KivaAutolootTable& autoloot, std::int32_t item, std::int32_t rarity);
// autoloot/<character>.cfg under the root: one "item=rarity" line each.
// False for a name that is not one path component, or a failed write.
bool writeAutolootFile(const KivaAutolootTable& autoloot, const std::filesystem::path& root,
                       std::string_view character);

// The rarity choice zone draws its eleven rows.
void installRarityChoice(KivaUiRuntime& runtime);
