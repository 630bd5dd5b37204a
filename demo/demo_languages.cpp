// The two language files of the demo data root, with the keys of the title
// and character screens in both languages.
#include "demo/demo_registry.hpp"
#include "demo/demo_util.hpp"

namespace {

// Keeping both texts beside one key gives the two files the same keys in the same order.
struct LangEntry {
    const char* key;
    const char* ru;
    const char* en;
};

// The two title.lang rows repeat one text in both columns, so a language is listed under its own
// name whichever file is loaded. A %d has to stay in both texts of its row.
constexpr LangEntry kEntries[] = {
    {"title.account_label", "Аккаунт:", "Account:"},
    {"title.password_label", "Пароль:", "Password:"},
    {"title.play", "Играть", "Play"},
    {"title.ui_editor", "Редактор интерфейса", "Interface editor"},
    {"title.particle_editor", "Редактор частиц", "Particle editor"},
    {"title.language", "Язык:", "Language:"},
    {"title.lang.ru", "Русский", "Русский"},
    {"title.lang.en", "English", "English"},
    {"title.scale", "Масштаб:", "Scale:"},
    {"title.loading", "...", "..."},
    {"title.mapimg_loading", "Загрузка карты…", "Loading map…"},
    {"title.error", "Ошибка", "Error"},
    {"title.ok", "OK", "OK"},
    {"title.characters", "Персонажи", "Characters"},
    {"title.enter_game", "Войти в игру", "Enter game"},
    {"title.logout", "Выход", "Log out"},
    {"title.no_characters", "На этом аккаунте нет персонажей", "This account has no characters"},
    {"title.ui_profile.auto", "Авто", "Auto"},
    {"title.ui_profile.screen", "Разрешение", "Resolution"},
    {"title.ui_profile.restore", "Восстановить интерфейс", "Restore interface"},
    {"game.setting.ui_scale.80", "80%", "80%"},
    {"game.setting.ui_scale.100", "100%", "100%"},
    {"game.setting.ui_scale.125", "125%", "125%"},
    {"game.setting.ui_scale.150", "150%", "150%"},
    {"game.setting.ui_scale.175", "175%", "175%"},
    {"game.setting.ui_scale.200", "200%", "200%"},
    {"game.ui_layout.reset_all.title", "Сбросить расположение окон?", "Reset window layout?"},
    {"game.msg.map_load_failed", "Не удалось загрузить карту: %d", "Failed to load map: %d"},
};

// Writes the name and code lines, then one key=text line per entry, such as title.play=Play. The
// flag alone picks the column, so the caller must pass a name and code that agree with it. Texts
// go in as they are, in UTF-8 and with no escaping, so an entry has to fit on one line.
std::string langFile(const char* name, const char* code, bool english) {
    std::string out = "# Demo language file\nname=" + std::string(name) + "\ncode=" + code + "\n";
    for (const auto& e : kEntries) out += std::string(e.key) + "=" + (english ? e.en : e.ru) + "\n";
    return out;
}

}  // namespace

// The Russian file goes first, and if writing it fails the && skips the English one and the writer
// returns false.
TAVRI_DEMO_WRITER(languages) {
    const auto folder = root / "tga" / "menuimg" / "interface" / "lang";
    return tavri::demo::writeDemoFile(folder / "ru.lang", langFile("Русский", "ru", false), error) &&
           tavri::demo::writeDemoFile(folder / "en.lang", langFile("English", "en", true), error);
}
