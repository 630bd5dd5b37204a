/*
 * Turns a recipe file into a list, one entry per complete 62-byte record, stopping at the end of
 * the data or at kItemCombinationsMax. A missing file is not reported as an error. Loading
 * succeeds when at least one recipe was read, so an empty file gives the same false as a missing
 * one.
 */
#include "world/item_combinations.hpp"

#include "world/item_catalog.hpp"

#include <fstream>

bool loadItemCombinations(KivaItemCombinationsCatalog& recipes, const std::filesystem::path& root) {
    recipes.entries.clear();
    recipes.loaded = false;
    std::ifstream in;
    if (openItemsDataFile(root, {"itemcreations.dat", "ITEMCREATIONS.DAT"}, "KivaItemCombinationsCatalog", false, in)
            .empty())
        return false;
    recipes.entries.reserve(128);
    while (in.good() && recipes.entries.size() < static_cast<std::size_t>(kItemCombinationsMax)) {
        char name[40];
        if (!in.read(name, sizeof name)) break;
        unsigned char raw[22];
        in.read(reinterpret_cast<char*>(raw), sizeof raw);
        if (!in.good()) break;  // a trailing partial record is dropped
        KivaItemCombination r;
        std::size_t n = 0;
        while (n < sizeof name && name[n] != '\0') ++n;
        r.name.assign(name, n);
        // Numbers 0 to 3 go to head, and 4 to 10 become values 0 to 6; both bytes are joined low
        // byte first.
        for (int i = 0; i < 11; ++i) {
            const auto v = static_cast<std::uint16_t>(raw[2 * i] | (raw[2 * i + 1] << 8));
            if (i < 4)
                r.head[i] = v;
            else
                r.values[i - 4] = v;
        }
        recipes.entries.push_back(std::move(r));
    }
    recipes.loaded = !recipes.entries.empty();
    return recipes.loaded;
}
