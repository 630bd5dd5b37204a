#pragma once
// The autoloot rules of a character: per standard item the rarity from which
// the server picks it up, kept in autoloot/<character>.cfg under the root.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>

struct KivaAutolootTable;
struct KivaItemInstance;

std::filesystem::path autolootPath(const std::filesystem::path& root, std::string_view character);
// Empties the rarities, then reads the file; false when it cannot be opened.
bool readAutolootFile(KivaAutolootTable& table, const std::filesystem::path& root, std::string_view character);
// The whole file anew; false when it cannot be written.
bool writeAutolootFile(const KivaAutolootTable& table, const std::filesystem::path& root, std::string_view character);
// Ids below 1 are ignored; the rarity is clamped to 0..10 and 0 removes.
void setAutolootRarity(KivaAutolootTable& table, std::int32_t stdId, std::int32_t rarity);
std::int32_t autolootRarityFor(const KivaAutolootTable& table, std::int32_t stdId);
// The bag's items carry their autoloot rarity as property 81.
void seedAutolootFromBag(KivaAutolootTable& table, const std::array<KivaItemInstance, 30>& bag);
// Every switch and rarity back to its start.
void resetAutoloot(KivaAutolootTable& table);
