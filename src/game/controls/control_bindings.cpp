/*
 * Turns key presses into steps, actions or windows by laying the user's entries in the hotkeys map
 * over built-in defaults. A missing entry means the default applies, while an entry with empty
 * text replaces the default with no combination. applyControlsSetting fills the map while settings
 * are read, setControlsWindowDefinitions trims it once the windows are known, and
 * writeControlsSettings puts it out again. The peace keys of the auto actions may instead come
 * from the shared registry, and resolveKeyBinding leaves those to their owner.
 */
#include "game/controls/control_bindings.hpp"

#include "game/controls/control_settings.hpp"
#include "base/settings.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "game/controls/key_combo.hpp"
#include "game/controls/mouse_gestures.hpp"
#include "platform/input_event.hpp"
#include "ui/model/window_definition.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <array>
#include <unordered_set>

namespace {

// A settings file can name any number of entries; the tables are small.
constexpr std::size_t kMaxBindingEntries = 1024;
// No key combination is longer.
constexpr std::size_t kComboTextLimit = 64;

// An action or a step the client has, in peace or in combat.
bool isKnownBindingName(std::string_view name) {
    // Peace and combat share one id list: "move_n.combat" loses its seven-character suffix and is
    // looked up as "move_n", so both forms pass.
    if (name.ends_with(".combat")) name.remove_suffix(7);
    for (const KivaKeyboardAction& a : keyboardActions())
        if (a.id == name) return true;
    for (const KivaStepAction& s : stepActions())
        if (s.id == name) return true;
    return false;
}

constexpr std::string_view kWindowBindingPrefix = "win.";

bool isWindowBindingName(std::string_view name) {
    // Something must follow the prefix: "win." alone has 4 characters, fails 4 > 4 and is treated
    // like any other name.
    return name.size() > kWindowBindingPrefix.size() && name.starts_with(kWindowBindingPrefix);
}

bool namesAWindow(const std::vector<KivaUiWindowDefinition>& definitions, std::string_view name) {
    if (!isWindowBindingName(name)) return false;
    name.remove_prefix(kWindowBindingPrefix.size());
    // Archived windows count here, so their bindings are admitted even though windowForHotkey
    // passes those windows over.
    for (const KivaUiWindowDefinition& w : definitions)
        if (w.system_name == name) return true;
    return false;
}

// Once the windows are known, the names no window has give up their room
// beyond the cap; the file keeps their lines.
void trimUncheckedWindowBindings(KivaControlBindings& controls) {
    // Cleared before the size test, so one unchecked read leads to one trim even when the map
    // already fits. The window list is dereferenced below, so the caller must have ruled out null.
    controls.windowBindingsUnchecked = false;
    auto& bindings = controls.hotkeys;
    if (bindings.size() <= kMaxBindingEntries) return;
    std::unordered_set<std::string_view> windows;
    for (const KivaUiWindowDefinition& w : *controls.windowDefinitions) windows.insert(w.system_name);
    // The walk stops once the size is back at the cap: with 1030 entries at most six unknown names
    // go, and which six depends on the map's iteration order. Window and client names are passed
    // over, so the map may end up larger than the cap.
    for (auto it = bindings.begin(); it != bindings.end() && bindings.size() > kMaxBindingEntries;) {
        const std::string_view name = it->first;
        const bool window = isWindowBindingName(name) && windows.count(name.substr(kWindowBindingPrefix.size()));
        if (window || isKnownBindingName(name))
            ++it;
        else
            it = bindings.erase(it);
    }
}

// harvest_stop is not in this group, so resolveKeyBinding still resolves it like an ordinary
// action.
bool isHarvestAction(KivaControlAction action) {
    return action == KivaControlAction::fish || action == KivaControlAction::fish_filter ||
           action == KivaControlAction::mine || action == KivaControlAction::mine_filter;
}

// The pointer leads into the static step table and stays valid as long as that table does; null
// means the id is not a step.
const KivaStepAction* findStep(std::string_view id) {
    for (const KivaStepAction& s : stepActions())
        if (s.id == id) return &s;
    return nullptr;
}

// Only these bare keys turn the character when Ctrl is added. A step rebound to "W" is left out,
// so Ctrl+W still reaches attack_1 by its default key.
bool isStepKeyName(std::string_view text) {
    return text == "Up" || text == "Down" || text == "Left" || text == "Right" || text == "Home" || text == "End" ||
           text == "PageUp" || text == "PageDown";
}

bool isControlsHotkey(const KivaControlBindings& controls, std::string_view combo) {
    // Unbound actions have an empty combination too, so without this test an empty text would
    // compare equal to them and count as taken.
    if (combo.empty()) return false;
    // Peace and combat keys are both compared whatever the current mode: "Q", the default combat
    // key of attack_0, is refused to windows in peace as well.
    for (const KivaStepAction& s : stepActions())
        if (currentHotkeyCombo(controls, s.id, false) == combo || currentHotkeyCombo(controls, s.id, true) == combo)
            return true;
    for (const KivaKeyboardAction& a : keyboardActions())
        if (currentHotkeyCombo(controls, a.id, false) == combo || currentHotkeyCombo(controls, a.id, true) == combo)
            return true;
    return false;
}

bool usableWindowCombo(const KivaControlBindings& controls, const std::string& combo) {
    return !combo.empty() && !isChatKeyCombo(combo) && !isControlsHotkey(controls, combo);
}

}  // namespace

const std::vector<KivaKeyboardAction>& keyboardActions() {
    // Order matters: resolveKeyBinding returns the first row that matches, so of two actions on
    // one combination the upper one wins. An empty default leaves the action unbound until the
    // user gives it a key.
    static const std::vector<KivaKeyboardAction> actions{
        {"show_player_names", "Alt+N", "", KivaControlAction::show_player_names},
        {"show_guild_names", "Alt+G", "", KivaControlAction::show_guild_names},
        {"show_all_hp", "Alt+K", "", KivaControlAction::show_all_hp},
        {"show_spell_words", "", "", KivaControlAction::show_spell_words},
        {"show_magic_particles", "Alt+P", "", KivaControlAction::show_magic_particles},
        {"map_overlay_transparent", "Alt+T", "", KivaControlAction::map_overlay_transparent},
        {"chat_expand", "Alt+H", "", KivaControlAction::chat_expand},
        {"chat_clear", "", "", KivaControlAction::chat_clear},
        {"equip", "Alt+E", "", KivaControlAction::equip},
        {"inventory", "Alt+I", "", KivaControlAction::inventory},
        {"spellbook", "Alt+B", "", KivaControlAction::spellbook},
        {"settings", "Alt+O", "", KivaControlAction::settings},
        {"stats", "Alt+C", "", KivaControlAction::stats},
        {"fullscreen", "Alt+Enter", "", KivaControlAction::fullscreen},
        {"sit", "Alt+S", "", KivaControlAction::sit},
        {"mouse_follow", "Alt+R", "", KivaControlAction::mouse_follow},
        {"fish", "Alt+F", "", KivaControlAction::fish},
        {"fish_filter", "Ctrl+F", "", KivaControlAction::fish_filter},
        {"mine", "Alt+D", "", KivaControlAction::mine},
        {"mine_filter", "Ctrl+D", "", KivaControlAction::mine_filter},
        {"harvest_stop", "", "", KivaControlAction::harvest_stop},
        {"combat_mode", "Ctrl+B", "", KivaControlAction::combat_mode},
        {"attack_0", "Ctrl+Q", "Q", KivaControlAction::attack_0},
        {"attack_1", "Ctrl+W", "W", KivaControlAction::attack_1},
        {"attack_2", "Ctrl+E", "E", KivaControlAction::attack_2},
        {"scheme_next", "", "", KivaControlAction::scheme_next},
        {"macro_record_start", "", "", KivaControlAction::macro_record_start},
        {"macro_record_stop", "", "", KivaControlAction::macro_record_stop},
        {"macro_run", "", "", KivaControlAction::macro_run},
        {"macro_stop", "", "", KivaControlAction::macro_stop},
    };
    return actions;
}

const std::vector<KivaStepAction>& stepActions() {
    // Directions run clockwise from north, 0 to 7, with y growing downwards: move_se is direction
    // 3 with a delta of (1, 1). The direction and the delta of a row must agree, as both are
    // handed out together.
    static const std::vector<KivaStepAction> steps{
        {"move_n", "Up", 0, 0, -1},       {"move_ne", "PageUp", 1, 1, -1}, {"move_e", "Right", 2, 1, 0},
        {"move_se", "PageDown", 3, 1, 1}, {"move_s", "Down", 4, 0, 1},     {"move_sw", "End", 5, -1, 1},
        {"move_w", "Left", 6, -1, 0},     {"move_nw", "Home", 7, -1, -1},
    };
    return steps;
}

std::string currentHotkeyCombo(const KivaControlBindings& controls, std::string_view id, bool combat) {
    std::string key(id);
    if (combat) key += ".combat";
    const auto& bindings = controls.hotkeys;
    // The user's entry wins even when its text is empty, which is how a default key is switched
    // off.
    if (auto it = bindings.find(key); it != bindings.end()) return it->second;
    // Steps have no default combat key, so the combat form stays empty until the user sets one.
    if (const KivaStepAction* step = findStep(id)) return combat ? std::string() : std::string(step->defaultKey);
    // Without an entry, the peace key of an auto action is read from its registry record, provided
    // the record has an assign function; otherwise the table default below is used. The combat
    // form skips the registry.
    if (const int harvest = harvestActionIndex(id); harvest >= 0 && !combat)
        if (const KivaHotkeyBinding* row = findExternalHotkey(controls.registry, harvestOwnerKey(harvest));
            row && row->assign)
            return row->combo;
    for (const KivaKeyboardAction& a : keyboardActions())
        if (a.id == id) return std::string(combat ? a.defaultCombatKey : a.defaultKey);
    return {};
}

KivaKeyBindingHit resolveKeyBinding(const KivaControlBindings& controls, const KivaInputEvent& key) {
    KivaKeyBindingHit hit;
    // Peace steps are tried before everything else, in combat mode too, so a combination given to
    // a step hides any action that has the same one.
    for (const KivaStepAction& s : stepActions()) {
        if (keyEventMatchesCombo(currentHotkeyCombo(controls, s.id, false), key)) {
            hit.stepMatched = true;
            hit.direction = s.direction;
            hit.dx = s.dx;
            hit.dy = s.dy;
            return hit;
        }
    }
    // Second chance for Ctrl plus a bare step key. Ctrl+Up matches no default step above; with
    // Ctrl taken off the copy it matches "Up", giving direction 0 and withCtrl set. A step bound
    // to Ctrl+Up itself was already caught above as a plain step.
    if (key.control && !key.alt && !key.shift) {
        KivaInputEvent plain = key;
        plain.control = false;
        for (const KivaStepAction& s : stepActions()) {
            const std::string combo = currentHotkeyCombo(controls, s.id, false);
            if (isStepKeyName(combo) && keyEventMatchesCombo(combo, plain)) {
                hit.stepMatched = true;
                hit.withCtrl = true;
                hit.direction = s.direction;
                hit.dx = s.dx;
                hit.dy = s.dy;
                return hit;
            }
        }
    }
    // Combat keys come before the peace actions but do not replace them: with the defaults, Q
    // gives attack_0 only in combat mode, while Ctrl+Q falls through to the loop below and works
    // in both modes.
    if (isCombatMode(controls)) {
        for (const KivaStepAction& s : stepActions()) {
            if (keyEventMatchesCombo(currentHotkeyCombo(controls, s.id, true), key)) {
                hit.stepMatched = true;
                hit.direction = s.direction;
                hit.dx = s.dx;
                hit.dy = s.dy;
                return hit;
            }
        }
        for (const KivaKeyboardAction& a : keyboardActions()) {
            if (keyEventMatchesCombo(currentHotkeyCombo(controls, a.id, true), key)) {
                hit.actionId = std::string(a.id);
                hit.action = a.action;
                return hit;
            }
        }
    }
    for (const KivaKeyboardAction& a : keyboardActions()) {
        if (isHarvestAction(a.action)) continue;  // the auto actions own those keys
        if (keyEventMatchesCombo(currentHotkeyCombo(controls, a.id, false), key)) {
            hit.actionId = std::string(a.id);
            hit.action = a.action;
            return hit;
        }
    }
    return hit;
}

std::string windowForHotkey(const KivaControlBindings& controls, const KivaInputEvent& key) {
    // Three passes give the user's choices priority over the windows' defaults; within a pass the
    // first window in list order wins.
    const std::vector<KivaUiWindowDefinition>* definitions = controls.windowDefinitions;
    if (!definitions) return {};
    const auto& bindings = controls.hotkeys;
    auto skipped = [](const KivaUiWindowDefinition& w) { return w.archived || w.system_name.empty(); };
    auto overrideOf = [&](const KivaUiWindowDefinition& w) { return bindings.find("win." + w.system_name); };
    for (const KivaUiWindowDefinition& w : *definitions) {
        if (skipped(w)) continue;
        if (auto it = overrideOf(w);
            it != bindings.end() && usableWindowCombo(controls, it->second) && keyEventMatchesCombo(it->second, key))
            return w.system_name;
    }
    for (const KivaUiWindowDefinition& w : *definitions) {
        if (skipped(w)) continue;
        // An override that may not open a window still keeps the key from the defaults.
        if (auto it = overrideOf(w); it != bindings.end() && keyEventMatchesCombo(it->second, key)) return {};
    }
    for (const KivaUiWindowDefinition& w : *definitions) {
        // Any entry, even an empty one, takes the window out of the defaults, so clearing a
        // window's key does not bring its default hotkey back.
        if (skipped(w) || overrideOf(w) != bindings.end()) continue;
        if (usableWindowCombo(controls, w.default_hotkey) && keyEventMatchesCombo(w.default_hotkey, key))
            return w.system_name;
    }
    return {};
}

void setControlsWindowDefinitions(KivaControlBindings& controls,
                                  const std::vector<KivaUiWindowDefinition>* definitions) {
    // Only the pointer is kept, so the list must outlive its use here or be replaced by another
    // call, with null when there is none.
    controls.windowDefinitions = definitions;
    if (definitions && controls.windowBindingsUnchecked) trimUncheckedWindowBindings(controls);
}

void resetControlsToDefaults(KivaControlBindings& controls) {
    setShowPlayerNames(true);
    setShowGuildNames(true);
    setShowAllHp(true);
    setShowSpellWords(true);
    setShowMagicParticles(true);
    setMapOverlayTransparent(false);
    setTargetPerProfession(false);
    controls.combatMode = false;
    controls.targetScheme = 1;
    auto& bindings = controls.hotkeys;
    // The defaults are written as explicit entries instead of erasing the map, so from here on
    // currentHotkeyCombo finds them in its first lookup.
    for (const KivaKeyboardAction& a : keyboardActions()) {
        bindings[std::string(a.id)] = std::string(a.defaultKey);
        bindings[std::string(a.id) + ".combat"] = std::string(a.defaultCombatKey);
    }
    for (const KivaStepAction& s : stepActions()) bindings[std::string(s.id)] = std::string(s.defaultKey);
    for (const KivaMouseGesture& g : mouseGestures()) {
        // Five profession names times three slots make 15 entries for each gesture.
        for (std::string_view profession : {"shared", "warrior", "mage", "archer", "blacksmith"})
            for (std::string_view slot : {"1", "2", "combat"})
                controls.gestures[gestureBindingKey(profession, g.id, slot)] = defaultGestureCombo(g, 1, slot);
    }
    // Window entries are erased, not overwritten, because their defaults live in the window
    // definitions and windowForHotkey uses those only when no entry exists. The settings key is
    // noted before the erase, while the iterator is still valid.
    for (auto it = bindings.begin(); it != bindings.end();) {
        if (it->first.starts_with("win.")) {
            controls.droppedSettingKeys.push_back("hotkey." + it->first);
            it = bindings.erase(it);
        } else
            ++it;
    }
    // These repeat the peace defaults of the four harvest rows in keyboardActions, so a change
    // there has to be made here too.
    constexpr std::array<std::string_view, 4> kAutoKeys{"Alt+F", "Ctrl+F", "Alt+D", "Ctrl+D"};
    for (int slot = 0; slot < 4; ++slot)
        assignExternalHotkey(controls.registry, harvestOwnerKey(slot), std::string(kAutoKeys[slot]));
    registerDefaultHotkeyBindings(controls);
    // This notice comes after all tables are rebuilt, so a callback that saves sees the finished
    // state.
    notifyBindingsChanged(controls);
}

// Returns true when the key belongs to the controls, even if its value was dropped, and false for
// keys another reader should look at. An unknown target_scheme text gives 1.
bool applyControlsSetting(KivaControlBindings& controls, std::string_view key, std::string_view valueText) {
    if (key == "target_scheme") {
        controls.targetScheme = valueText == "classic" ? 0 : valueText == "custom" ? 2 : 1;
        return true;
    }
    // The client's own bindings always go in; other names (keys of older
    // versions, junk) only while there is room, so they cannot crowd the
    // player's bindings out. A window's name can only be checked once the
    // profile's windows are known: until then it goes in, and the names no
    // window has are trimmed back to the cap when they are.
    auto store = [&](std::unordered_map<std::string, std::string>& table, std::string name, bool hotkey) {
        // A text of more than 64 characters is dropped but still reported as handled; an entry
        // already stored under that name keeps its value.
        if (valueText.size() > kComboTextLimit) return true;
        // A name already in the table is admitted when full, since overwriting it adds no entry.
        bool admitted = table.size() < kMaxBindingEntries || table.count(name) || isKnownBindingName(name);
        if (!admitted && hotkey && isWindowBindingName(name)) {
            if (controls.windowDefinitions)
                admitted = namesAWindow(*controls.windowDefinitions, name);
            else
                admitted = controls.windowBindingsUnchecked = true;
        }
        if (admitted) table[std::move(name)] = std::string(valueText);
        return true;
    };
    constexpr std::string_view hotkeyPrefix = "hotkey.";
    constexpr std::string_view gesturePrefix = "target.";
    if (key.starts_with(hotkeyPrefix)) {
        // Holds back the saving callback while the entry goes in.
        controls.loading = true;
        store(controls.hotkeys, std::string(key.substr(hotkeyPrefix.size())), true);
        controls.loading = false;
        return true;
    }
    if (key.starts_with(gesturePrefix))
        return store(controls.gestures, std::string(key.substr(gesturePrefix.size())), false);
    return false;
}

void writeControlsSettings(const KivaControlBindings& controls, std::map<std::string, std::string>& values) {
    const int scheme = getTargetScheme(controls);
    values["target_scheme"] = scheme == 0 ? "classic" : scheme == 2 ? "custom" : "default";
    // emplace leaves a key that is already in values untouched, unlike the target_scheme line
    // above, which overwrites. Empty combinations are written as well, because an empty entry is
    // what keeps a default switched off.
    for (const auto& [name, combo] : controls.hotkeys) values.emplace("hotkey." + name, combo);
    for (const auto& [name, combo] : controls.gestures) values.emplace("target." + name, combo);
}

void registerDefaultHotkeyBindings(KivaControlBindings& controls) {
    // The flag keeps a repeated call, such as the one from resetControlsToDefaults, from adding a
    // second listener. The listener holds a reference to controls, so the object must stay at its
    // address while the registry can call it; a copy would carry a listener that still points to
    // the original.
    if (!controls.registry.controlsListening) {
        controls.registry.controlsListening = true;
        addExternalHotkeyListener(controls.registry,
                                  [&controls](const std::string& owner) { onControlBindingStolen(controls, owner); });
    }
    for (const KivaKeyboardAction& a : keyboardActions()) {
        registerControlBinding(controls, a.id, false);
        registerControlBinding(controls, a.id, true);
    }
    for (const KivaStepAction& s : stepActions()) {
        registerControlBinding(controls, s.id, false);
        registerControlBinding(controls, s.id, true);
    }
}

void setBindingsChangedCallback(KivaControlBindings& controls, std::function<void()> callback) {
    // An empty function is allowed and turns the callback off, since notifyBindingsChanged tests
    // it before the call.
    controls.bindingsChanged = std::move(callback);
}
