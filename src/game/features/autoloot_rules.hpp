#pragma once
// The autoloot rules of a character: per standard item the rarity from which
// the server picks it up, kept in autoloot/<character>.cfg under the root.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

struct KivaAutolootTable;
struct KivaGame;
struct KivaItemInstance;

std::filesystem::path autolootPath(const std::filesystem::path& root, std::string_view character);
// Empties the rarities, then reads the file; false when it cannot be read.
// A file there but not read marks the table's file as kept.
bool readAutolootFile(KivaAutolootTable& table, const std::filesystem::path& root, std::string_view character);
// The whole file anew, unless it holds these rules already; false when it
// cannot be written or is kept.
bool writeAutolootFile(const KivaAutolootTable& table, const std::filesystem::path& root, std::string_view character);
// The game's rules from the character's file; a file that could not be
// read is told on screen, once.
void loadAutolootRules(KivaGame& game, const std::filesystem::path& root, std::string_view character);
// The game's rules to the character's file; a kept file stays as it is, a
// failed write is told on screen.
void saveAutolootRules(KivaGame& game, const std::filesystem::path& root, std::string_view character);
// Ids below 1 are ignored; the rarity is clamped to 0..10 and 0 removes.
void setAutolootRarity(KivaAutolootTable& table, std::int32_t stdId, std::int32_t rarity);
std::int32_t autolootRarityFor(const KivaAutolootTable& table, std::int32_t stdId);
// The bag's items carry their autoloot rarity as property 81.
void seedAutolootFromBag(KivaAutolootTable& table, const std::array<KivaItemInstance, 30>& bag);
// Every switch and rarity back to its start.
void resetAutoloot(KivaAutolootTable& table);
