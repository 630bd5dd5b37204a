/*
 * Maps a spell error code to its message through a fixed table, with the Russian text as the
 * default given to the translation lookup.
 */
#include "game/core/spell_error_text.hpp"

#include "base/localisation.hpp"

#include <array>
#include <string_view>

// Code 2 finds the entry with the key "game.spell.error.2" and returns its translation.
std::string spellErrorText(std::int32_t code) {
    struct Entry {
        std::int32_t code;
        std::string_view key;
        std::string_view text;
    };
    // The size must match the number of rows. A larger one would add entries with code 0 and empty
    // texts, which code 0 would then match; a smaller one does not compile.
    static constexpr std::array<Entry, 15> kErrors = {{
        {1, "game.spell.error.1", "Заклинание не работает - слишком далеко"},
        {2, "game.spell.error.2", "Заклинание не работает - нет маны"},
        {3, "game.spell.error.3", "Заклинание не работает - нет места в мешке"},
        {4, "game.spell.error.4", "Заклинание не работает - нет цели"},
        {6, "game.spell.error.6", "Заклинание не работает - вы не знаете как его читать"},
        {8, "game.spell.error.8", "Заклинание не работает - вы под действием заклинания 'Без Магии'"},
        {9, "game.spell.error.9", "Заклинание не работает - здесь запрещена боевая магия"},
        {10, "game.spell.error.10", "Вы не можете атаковать и читать заклинания одновременно"},
        {11, "game.spell.error.11", "Вы не можете произносить заклинания на ходу"},
        {12, "game.spell.error.12", "Это заклинание нельзя записать в камень"},
        {13, "game.spell.error.13", "Магический Камень должен быть в круге магии"},
        {14, "game.spell.error.14", "Вы не имеете достаточно опыта для записи рун"},
        {15, "game.spell.error.15", "Заклинание не сработало"},
        {16, "game.spell.error.16", "Заклинание не работает во время боя"},
        {19, "game.spell.error.19", "Вы записали максимум подобных рун."},
    }};
    for (const Entry& e : kErrors)
        if (e.code == code) return tr(e.key, e.text);
    // Codes without an entry, such as 5, 7 or 17, give an empty string, which pushNotice drops.
    return {};
}
