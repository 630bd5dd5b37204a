/*
 * Holds the captions of the controls, the registry of who owns which key combination, and the
 * rules on keys that may not be taken over. Bindings enter the registry under an owner key such as
 * "controls.sit.combat"; clash searches read the entries, and a takeover empties them and tells
 * the listeners. onControlBindingStolen turns such a message back into a change of
 * controls.hotkeys and registers the bindings again. Combinations are compared as plain strings
 * throughout, so the same keys must be spelled in the same order everywhere.
 */
#include "game/controls/hotkey_registry.hpp"

#include "base/localisation.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/controls/control_tables.hpp"
#include "game/controls/key_combo.hpp"

#include <array>

namespace {

// The label is the fallback text handed to tr, and the group selects both the translation key and
// the fallback in groupDefault.
struct KivaControlText {
    std::string_view id;
    std::string_view group;
    std::string_view label;
};

// The size is written out: a row beyond 38 does not compile, and a removed row without a lower
// count leaves an entry with an empty id.
constexpr std::array<KivaControlText, 38> kTexts{{
    {"move_n", "move", "Шаг на север"},
    {"move_ne", "move", "Шаг на северо-восток"},
    {"move_e", "move", "Шаг на восток"},
    {"move_se", "move", "Шаг на юго-восток"},
    {"move_s", "move", "Шаг на юг"},
    {"move_sw", "move", "Шаг на юго-запад"},
    {"move_w", "move", "Шаг на запад"},
    {"move_nw", "move", "Шаг на северо-запад"},
    {"show_player_names", "map", "Имена игроков"},
    {"show_guild_names", "map", "Имена гильдий"},
    {"show_all_hp", "map", "Жизни у всех"},
    {"show_spell_words", "map", "Слова заклинаний"},
    {"show_magic_particles", "map", "Партиклы магии"},
    {"map_overlay_transparent", "map", "Прозрачный верхний слой"},
    {"chat_expand", "chat", "Развернуть чат"},
    {"chat_clear", "chat", "Очистить вкладку чата"},
    {"equip", "windows", "Экипировка"},
    {"inventory", "windows", "Инвентарь"},
    {"spellbook", "windows", "Книга заклинаний"},
    {"settings", "windows", "Настройки"},
    {"stats", "windows", "Характеристики"},
    {"fullscreen", "windows", "Полный экран без рамки"},
    {"sit", "move", "Сесть / встать"},
    {"mouse_follow", "move", "Следование за курсором"},
    {"fish", "harvest", "Рыбачить"},
    {"fish_filter", "harvest", "Рыбачить с фильтром"},
    {"mine", "harvest", "Копать"},
    {"mine_filter", "harvest", "Копать с фильтром"},
    {"harvest_stop", "harvest", "Остановить рыбалку или копку"},
    {"combat_mode", "combat", "Боевой режим"},
    {"attack_0", "combat", "Режим атаки: в атаку"},
    {"attack_1", "combat", "Режим атаки: нейтраль"},
    {"attack_2", "combat", "Режим атаки: защита"},
    {"scheme_next", "combat", "Следующая схема управления"},
    {"macro_record_start", "macros", "Запись макроса"},
    {"macro_record_stop", "macros", "Остановить запись"},
    {"macro_run", "macros", "Запустить макрос"},
    {"macro_stop", "macros", "Остановить макрос"},
}};

const KivaControlText* findText(std::string_view id) {
    for (const KivaControlText& t : kTexts)
        if (t.id == id) return &t;
    return nullptr;
}

// Every group not named above the last line gets the macros text, so a new group needs its own
// test here.
std::string_view groupDefault(std::string_view group) {
    if (group == "map") return "Карта";
    if (group == "chat") return "Чат";
    if (group == "windows") return "Окна";
    if (group == "move") return "Движение";
    if (group == "harvest") return "Добыча";
    if (group == "combat") return "Бой";
    return "Макросы";
}

// Searches keyboard actions only, so a step id always gives false.
bool hasDefaultCombatKey(std::string_view id) {
    for (const KivaKeyboardAction& a : keyboardActions())
        if (a.id == id) return !a.defaultCombatKey.empty();
    return false;
}

}  // namespace

std::string controlLabel(std::string_view id) {
    const KivaControlText* t = findText(id);
    // An id missing from the table is shown as it is; controlGroupLabel gives an empty text for it
    // instead.
    if (!t) return std::string(id);
    return tr("game.controls.action." + std::string(id), t->label);
}

std::string controlGroupLabel(std::string_view id) {
    const KivaControlText* t = findText(id);
    if (!t) return {};
    return tr("game.controls.group." + std::string(t->group), groupDefault(t->group));
}

int harvestActionIndex(std::string_view id) {
    if (id == "fish") return 0;
    if (id == "fish_filter") return 1;
    if (id == "mine") return 2;
    if (id == "mine_filter") return 3;
    return -1;
}

std::string_view harvestOwnerKey(int index) {
    // The order must follow harvestActionIndex: "mine" is 2 and so "auto.mine.plain". Any index
    // outside 0 to 3, including the -1 for other ids, gives an empty key.
    static constexpr std::array<std::string_view, 4> kOwners{"auto.fish.plain", "auto.fish.filter", "auto.mine.plain",
                                                             "auto.mine.filter"};
    return index >= 0 && index < 4 ? kOwners[static_cast<std::size_t>(index)] : std::string_view();
}

void registerExternalHotkey(KivaHotkeyBindingRegistry& registry, std::string_view ownerKey, std::string label,
                            std::string combo, std::function<void(const std::string&)> assign) {
    for (KivaHotkeyBinding& r : registry.records) {
        if (r.ownerKey != ownerKey) continue;
        r.label = std::move(label);
        r.combo = std::move(combo);
        // An empty assign keeps the one already stored, so an owner can refresh its caption and
        // combination without losing its setter.
        if (assign) r.assign = std::move(assign);
        return;
    }
    registry.records.push_back({std::string(ownerKey), std::move(label), std::move(combo), std::move(assign)});
}

const KivaHotkeyBinding* findExternalHotkey(const KivaHotkeyBindingRegistry& registry, std::string_view ownerKey) {
    for (const KivaHotkeyBinding& r : registry.records)
        if (r.ownerKey == ownerKey) return &r;
    return nullptr;
}

void assignExternalHotkey(KivaHotkeyBindingRegistry& registry, std::string_view ownerKey, const std::string& combo) {
    const KivaHotkeyBinding* row = findExternalHotkey(registry, ownerKey);
    if (!row || !row->assign) return;
    // The owner registers its entry again, which may replace assign: call a copy.
    const auto assign = row->assign;
    assign(combo);
}

std::vector<KivaSpellHotkeyConflict> findExternalHotkeyConflicts(const KivaHotkeyBindingRegistry& registry,
                                                                 std::string_view combo, std::string_view skipOwner) {
    std::vector<KivaSpellHotkeyConflict> out;
    if (combo.empty()) return out;
    for (const KivaHotkeyBinding& r : registry.records)
        if (r.ownerKey != skipOwner && r.combo == combo) out.push_back({r.label});
    return out;
}

void clearExternalHotkeyConflicts(KivaHotkeyBindingRegistry& registry, std::string_view combo,
                                  std::string_view skipOwner) {
    if (combo.empty()) return;
    // Works in two passes: all matching entries are emptied and their owner keys copied, and only
    // then are listeners called. A listener therefore sees none of the taken combinations still
    // held, and may add entries without disturbing the loop over the records.
    std::vector<std::string> stolen;
    for (KivaHotkeyBinding& r : registry.records) {
        if (r.ownerKey == skipOwner || r.combo != combo) continue;
        r.combo.clear();
        stolen.push_back(r.ownerKey);
    }
    // A listener may register again (and grow the lists): walk copies.
    const auto listeners = registry.listeners;
    for (const auto& listener : listeners) {
        // Calling an empty std::function would throw.
        if (!listener) continue;
        for (const std::string& owner : stolen) listener(owner);
    }
}

void addExternalHotkeyListener(KivaHotkeyBindingRegistry& registry, std::function<void(const std::string&)> listener) {
    registry.listeners.push_back(std::move(listener));
}

void registerControlBinding(KivaControlBindings& controls, std::string_view id, bool combat) {
    const std::string combo = currentHotkeyCombo(controls, id, combat);
    // The normal key of a harvest action has its owner key under "auto."; a second entry here
    // would report the same binding twice.
    if (!combat && harvestActionIndex(id) >= 0) return;
    // A combat binding with no combination, no stored entry and no default has nothing to
    // register. When an entry or a default exists, the empty combination is registered, so an
    // older one in the registry is replaced.
    if (combat && combo.empty() && !controls.hotkeys.count(std::string(id) + ".combat") && !hasDefaultCombatKey(id))
        return;
    std::string owner = "controls." + std::string(id);
    if (combat) owner += ".combat";
    registerExternalHotkey(controls.registry, owner, controlLabel(id), combo);
}

void onControlBindingStolen(KivaControlBindings& controls, std::string_view ownerKey) {
    constexpr std::string_view prefix = "controls.";
    if (!ownerKey.starts_with(prefix)) return;
    // The rest of the owner key is the map key: "controls.sit.combat" empties "sit.combat" and
    // "controls.win.bag" empties "win.bag". The entry is created if missing and kept empty, which
    // marks the binding as unbound instead of leaving it unset.
    controls.hotkeys[std::string(ownerKey.substr(prefix.size()))].clear();
    notifyBindingsChanged(controls);
    registerDefaultHotkeyBindings(controls);
}

// False means either that another binding owns the combination or that it is not in the list.
// isProtectedCombo asks only about the same six, so both lists must change together; one added
// only there would be refused to every binding.
bool ownsAttackModeCombo(std::string_view editedOwnerKey, std::string_view combo) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kOwners{{
        {"Q", "controls.attack_0.combat"},
        {"W", "controls.attack_1.combat"},
        {"E", "controls.attack_2.combat"},
        {"Ctrl+Q", "controls.attack_0"},
        {"Ctrl+W", "controls.attack_1"},
        {"Ctrl+E", "controls.attack_2"},
    }};
    for (const auto& [c, owner] : kOwners)
        if (c == combo) return owner == editedOwnerKey;
    return false;
}

bool isProtectedCombo(const KivaControlBindings& controls, std::string_view combo, std::string_view editedOwnerKey) {
    if (combo.empty()) return false;
    for (std::string_view attack : {"Q", "W", "E", "Ctrl+Q", "Ctrl+W", "Ctrl+E"})
        if (combo == attack) return !ownsAttackModeCombo(editedOwnerKey, combo);
    // These keys are protected only while a step holds them as its normal key. If move_n holds
    // "Up", only "controls.move_n" may be given it; once no step holds "Up", anyone may.
    const bool stepKey = combo == "Up" || combo == "Down" || combo == "Left" || combo == "Right" || combo == "Home" ||
                         combo == "End" || combo == "PageUp" || combo == "PageDown";
    if (!stepKey) return false;
    for (const KivaStepAction& s : stepActions())
        if (currentHotkeyCombo(controls, s.id, false) == combo)
            return editedOwnerKey != "controls." + std::string(s.id);
    return false;
}

void controlsHotkeyConflicts(const KivaControlBindings& controls, std::string_view combo, std::string_view skipOwner,
                             std::vector<std::string>& out) {
    if (combo.empty()) return;
    // The owner key is built as in registerControlBinding, so skipOwner leaves out just one of an
    // action's two bindings. An action holding the combination in both modes adds its label twice.
    auto visit = [&](std::string_view id) {
        for (const bool combat : {false, true}) {
            std::string owner = "controls." + std::string(id);
            if (combat) owner += ".combat";
            if (currentHotkeyCombo(controls, id, combat) == combo && owner != skipOwner)
                out.push_back(controlLabel(id));
        }
    };
    for (const KivaStepAction& s : stepActions()) visit(s.id);
    for (const KivaKeyboardAction& a : keyboardActions()) visit(a.id);
}

void windowHotkeyConflicts(const KivaControlBindings& controls, std::string_view combo, std::string_view skipWindowName,
                           std::vector<std::string>& out) {
    if (!controls.windowDefinitions || combo.empty()) return;
    // windowHotkey gives the hotkey in effect, so a default clashes as well and a cleared override
    // does not. Matches are appended, and names already in the list stay.
    for (const KivaUiWindowDefinition& w : *controls.windowDefinitions)
        if (!w.archived && w.system_name != skipWindowName && windowHotkey(controls, w) == combo)
            out.push_back(windowLabel(w));
}
