// The forge's recipe list as one keystroke of the search rebuilds it: 1000
// candidates with Cyrillic names, a Cyrillic search text.
#include "game/features/forge_state.hpp"
#include "world/character_items.hpp"
#include "world/item_catalog.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

void forgeListWithCyrillicSearch(benchmark::State& state) {
    auto catalog = std::make_unique<KivaItemCatalog>();
    catalog->loaded = true;
    const char* const words[] = {"Меч", "Щит", "Кольцо", "Шлем", "Доспех", "Амулет", "Посох", "Лук"};
    KivaForgeState forge;
    // Catalogue indices stop below kItemCatalogSize; the 1000 candidates
    // name every entry once and the first one twice.
    for (int i = 1; i < kItemCatalogSize; ++i) {
        KivaItemCatalogEntry& e = catalog->entries[static_cast<std::size_t>(i)];
        e.index = i;
        e.rName = std::string(words[i % 8]) + " мастера " + std::to_string(i);
        e.eName = e.rName;
        e.fields[kItemOnMan] = static_cast<std::uint16_t>(i % 12);
    }
    for (int i = 1; i <= 1000; ++i) forge.recipes.push_back(i % 999 + 1);
    KivaCharacterItems bag;
    forge.searchField.text = "ШЛЕМ МАС";
    for (auto _ : state) benchmark::DoNotOptimize(buildForgeRecipeList(forge, *catalog, bag));
}
BENCHMARK(forgeListWithCyrillicSearch)->Unit(benchmark::kMicrosecond);

}  // namespace
