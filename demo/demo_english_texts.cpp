/*
 * Fills in missing English texts of a UI profile from a fixed Russian to English table. The public
 * function walks the windows and their zones and hands their text pairs to one helper, which
 * leaves a pair alone if it already has English, has no Cyrillic or isn't in the table. The match
 * is on the whole text, byte for byte, so a label changed in the profile needs the same change in
 * the table. A second run over the same profile changes nothing.
 */
#include "demo/demo_english_texts.hpp"

#include <string>
#include <string_view>

namespace {

struct English {
    const char* ru;
    const char* en;
};

// Lookup takes the first equal row, so a repeated Russian key would hide its later row. Different
// keys may share one English text, as Ковать and Кузница both give Forge. Endings count too: Бан
// and Бан… need a row each.
constexpr English kEnglish[] = {
    {"Автодобыча", "Autoloot"},
    {"Администратор", "Administrator"},
    {"Акк", "Acct"},
    {"Бан", "Ban"},
    {"Бан…", "Ban…"},
    {"Боковая панель", "Side panel"},
    {"Ветер", "Wind"},
    {"Воскреснуть", "Rise"},
    {"Вы не можете выйти во время боя!", "You cannot leave during a fight!"},
    {"Вы погибли", "You died"},
    {"Выйти", "Leave"},
    {"Выставить", "List"},
    {"Выход из боя", "Leaving the fight"},
    {"Добавить", "Add"},
    {"Добыча", "Loot"},
    {"Друзья", "Friends"},
    {"Если вы выйдете сейчас, ваш персонаж останется в игре на 1 мин.",
     "If you leave now, your character stays in the game for 1 min."},
    {"Забанить", "Ban"},
    {"Заменить", "Replace"},
    {"Запись", "Record"},
    {"Заткнуть", "Silence"},
    {"Земля", "Ground"},
    {"Карта", "Map"},
    {"Книга заклинаний", "Spellbook"},
    {"Книга", "Book"},
    {"Ковать", "Forge"},
    {"Кузница", "Forge"},
    {"Купить", "Buy"},
    {"Лавка", "Shop"},
    {"Макросы", "Macros"},
    {"Молчание", "Silence"},
    {"Молчание…", "Silence…"},
    {"Назначить", "Assign"},
    {"Настр", "Setup"},
    {"Настройки игры", "Game settings"},
    {"Настройки панели заклинаний", "Spell panel settings"},
    {"Новый друг", "New friend"},
    {"Новый", "New"},
    {"Обмен: вы", "Trade: you"},
    {"Обмен: партнёр", "Trade: partner"},
    {"Окна", "Windows"},
    {"Основать гильдию", "Found a guild"},
    {"Основная игровая область", "Main game area"},
    {"Отмена", "Cancel"},
    {"Очистить", "Clear"},
    {"Нижняя панель", "Bottom panel"},
    {"Отображение", "Display"},
    {"Имена игроков", "Player names"},
    {"Гильдии игроков", "Player guilds"},
    {"Здоровье всех", "Everyone's health"},
    {"Слова заклинаний", "Spell words"},
    {"Частицы магии", "Magic particles"},
    {"Прозрачный верхний слой", "Transparent upper layer"},
    {"Рамка обзора", "View frame"},
    {"Звук", "Sound"},
    {"Музыка", "Music"},
    {"Звук кнопок", "Button sounds"},
    {"Звук заклинаний", "Spell sounds"},
    {"Звук ударов", "Hit sounds"},
    {"Звук рыбалки", "Fishing sounds"},
    {"Панели заклинаний", "Spell panels"},
    {"Панель заклинаний", "Spell panel"},
    {"Паузы 10", "Pauses 10"},
    {"Паузы", "Pauses"},
    {"Переим.", "Rename"},
    {"Повтор", "Repeat"},
    {"Покупка", "Purchase"},
    {"Продать", "Sell"},
    {"Пуск", "Run"},
    {"Разговор", "Talk"},
    {"Разделить", "Split"},
    {"Сброс цели", "Drop target"},
    {"Сбросить окно", "Reset window"},
    {"Сбросить", "Reset"},
    {"Склад гильдии", "Guild depot"},
    {"Склад", "Depot"},
    {"Смерть", "Death"},
    {"Снять", "Remove"},
    {"Сохранить", "Save"},
    {"Стат", "Stats"},
    {"Стоп зап.", "Stop rec."},
    {"Стоп", "Stop"},
    {"Строк вокруг", "Rows around"},
    {"Сумка", "Bag"},
    {"Схема", "Layout"},
    {"Табличка", "Sign"},
    {"Торг", "Trade"},
    {"Уд. шаг", "Del. step"},
    {"Удалить", "Delete"},
    {"Управление", "Controls"},
    {"Установить характеристику", "Set a stat"},
    {"Установить", "Set"},
    {"Характеристика", "Stat"},
    {"Характеристики", "Stats"},
    {"Характеристики…", "Stats…"},
    {"Чат", "Chat"},
    {"Экип", "Equip"},
    {"Значение", "Value"},
    {"Экипировка", "Equipment"},
};

// One matching byte is enough. Later bytes of a UTF-8 character are 0x80 to 0xBF, so they can't be
// taken for a lead byte. The cast matters where char is signed: 0xD0 would be -48 there and miss
// the range.
bool hasCyrillic(std::string_view text) {
    // Cyrillic letters are encoded with a lead byte of 0xD0 to 0xD3.
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0xD0 && static_cast<unsigned char>(c) <= 0xD3) return true;
    return false;
}

// Null means the table has no such text, and the caller then leaves the pair as it was. Otherwise
// the result points at a string literal, which stays valid for the whole run.
const char* englishFor(std::string_view russian) {
    for (const English& e : kEnglish)
        if (russian == e.ru) return e.en;
    return nullptr;
}

// Sets the English text of a pair from its Russian one (or the plain text) when the table knows it.
void giveEnglish(KivaLocalizedText& texts, const std::string& plain) {
    if (!texts.en.empty()) return;
    const std::string& russian = texts.ru.empty() ? plain : texts.ru;
    // Every key in the table contains Cyrillic, so this test only saves the scan for texts such as
    // "+" or an empty one.
    if (!hasCyrillic(russian)) return;
    if (const char* en = englishFor(russian)) {
        // A pair that borrowed the plain text also stores it as its Russian, so it ends up with
        // both languages.
        if (texts.ru.empty()) texts.ru = plain;
        texts.en = en;
    }
}

}  // namespace

namespace tavri::demo {

void giveEnglishTexts(KivaUiProfile& profile) {
    for (KivaUiWindowDefinition& w : profile.windows) {
        giveEnglish(w.display_name_texts, w.display_name);
        for (KivaUiZoneDefinition& z : w.zones) {
            giveEnglish(z.display_name_texts, z.display_name);
            giveEnglish(z.label_texts, z.label);
            giveEnglish(z.on.style.label_texts, z.on.style.label);
            giveEnglish(z.off.style.label_texts, z.off.style.label);
            for (KivaUiEnumState& s : z.enum_states) giveEnglish(s.style.label_texts, s.style.label);
            // Hints and tab titles are given no plain text to fall back on, so one without Russian
            // is left untouched.
            giveEnglish(z.hint.text, std::string());
            for (KivaUiTabPage& page : z.tab_pages) giveEnglish(page.title, std::string());
        }
    }
}

}  // namespace tavri::demo
