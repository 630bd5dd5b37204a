// The known-spell reply from any bytes: the list is loaded, every entry it
// keeps was accepted, and its texts are valid UTF-8 whatever the
// Windows-1251 bytes were.
#include "game/spells/spell_catalog.hpp"
#include "tests/support/utf8_check.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

using tavri::test::validUtf8;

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
