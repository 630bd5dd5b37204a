// An autoloot rules file from any bytes: it reads without a fault, the rules
// stay within their count and ranges, and what is written from them reads
// back to the same rules.
#include "fuzz_scratch.hpp"
#include "game/features/autoloot_rules.hpp"
#include "game/features/team_state.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& root = fuzzScratchRoot("autoloot_file_fuzz", [](const std::filesystem::path& p) {
        std::filesystem::create_directories(p / "autoloot");
    });
    writeFuzzFile(autolootPath(root, "Hero"), std::string_view(reinterpret_cast<const char*>(data), size));
    KivaAutolootTable table;
    if (!readAutolootFile(table, root, "Hero")) {
        // Only a file past the cap is refused here; it is kept.
        if (!table.fileKept || writeAutolootFile(table, root, "Hero")) __builtin_trap();
        return 0;
    }
    if (table.rarityByItem.size() > 10000) __builtin_trap();
    for (const auto& [id, rarity] : table.rarityByItem)
        if (id < 1 || rarity < 1 || rarity > 10) __builtin_trap();
    if (!writeAutolootFile(table, root, "Hero")) __builtin_trap();
    KivaAutolootTable back;
    if (!readAutolootFile(back, root, "Hero") || back.rarityByItem != table.rarityByItem) __builtin_trap();
    return 0;
}
