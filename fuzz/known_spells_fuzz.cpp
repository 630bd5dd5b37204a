// The known-spell reply from any bytes: the list is loaded, every entry it
// keeps was accepted, and its texts are valid UTF-8 whatever the
// Windows-1251 bytes were.
#include "game/spells/spell_catalog.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

bool validUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    KivaKnownSpellList list;
    if (!parseKnownSpells(std::string_view(reinterpret_cast<const char*>(data), size), list) || !list.loaded)
        __builtin_trap();
    for (const KivaKnownSpell& s : list.spells) {
        if (s.words.empty() && s.description.empty() && s.item <= 0) __builtin_trap();
        if (!validUtf8(s.words) || !validUtf8(s.description)) __builtin_trap();
    }
    return 0;
}
