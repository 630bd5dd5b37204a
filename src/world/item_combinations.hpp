#pragma once
// Item creation recipes of ITEMCREATIONS.DAT: 62-byte records of a 40-byte
// name and eleven 16-bit numbers.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

constexpr int kItemCombinationsMax = 2000;

struct KivaItemCombination {
    std::string name;  // raw bytes, not converted
    std::array<std::uint16_t, 4> head{};
    std::array<std::uint16_t, 7> values{};
};

struct KivaItemCombinationsCatalog {
    std::vector<KivaItemCombination> entries;
    bool loaded = false;
};

bool loadItemCombinations(KivaItemCombinationsCatalog& recipes, const std::filesystem::path& root);
