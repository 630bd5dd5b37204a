// The spell catalog file from any bytes: every line is read or skipped
// without a fault, and each lookup finds what the entries say.
#include "game/spells/spell_catalog.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KivaSpellCatalog catalog;
    parseSpellCatalogText(std::string_view(reinterpret_cast<const char*>(data), size), catalog);
    if (catalog.loaded != !catalog.entries.empty()) __builtin_trap();
    for (const KivaSpellCatalogEntry& e : catalog.entries) {
        if (e.words.find('\n') != std::string::npos) __builtin_trap();
        const KivaSpellCatalogEntry* byWords = findCatalogSpellByWords(catalog, e.words);
        if (!byWords || byWords->words != e.words) __builtin_trap();
        const int kind = catalogSpellTargetKind(catalog, e.words);
        if (kind < 0 || kind > 2) __builtin_trap();
        if (!findCatalogSpellById(catalog, e.id)) __builtin_trap();
    }
    return 0;
}
