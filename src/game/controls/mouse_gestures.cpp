/*
 * Holds the fixed table of mouse gestures and works out which kind of action a button with
 * modifiers means on a given target. resolveMouseGestureKind takes each gesture's texts from
 * gestureBindingCombo, compares them with the input and then tests the target mask. Which texts
 * apply depends on the target scheme and, in the custom scheme, on the stored bindings and the
 * current profession. gestureConflictLabels uses the same lookup, so the clash list follows the
 * bindings in force.
 */
#include "game/controls/mouse_gestures.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/controls/key_combo.hpp"

namespace {

// Scheme 1, the default one, has no constant here.
constexpr int kClassic = 0;
constexpr int kCustom = 2;

// The custom scheme shares the default scheme's target masks: it changes which buttons trigger a
// gesture, not what the gesture can be aimed at.
int normalMask(const KivaMouseGesture& g, int scheme) { return scheme == kClassic ? g.masks[0] : g.masks[1]; }
int combatMask(const KivaMouseGesture& g, int scheme) { return scheme == kClassic ? g.masks[2] : g.masks[3]; }

bool comboMatches(std::string_view text, int button, bool ctrl, bool alt, bool shift) {
    const KivaMouseCombo c = parseMouseCombo(text);
    // An empty or unknown text parses to button 0; the first test keeps such a slot from matching
    // an input that also carries 0.
    return c.button != 0 && c.button == button && c.ctrl == ctrl && c.alt == alt && c.shift == shift;
}

bool isWalking(int kind) { return kind == 1 || kind == 2; }

}  // namespace

const std::vector<KivaMouseGesture>& mouseGestures() {
    // Row order matters, because resolveMouseGestureKind keeps the first match that does not walk.
    // The masks are bit sets, so walk's 7 accepts bits 1, 2 and 4. The ids are part of the
    // translation keys and the binding keys, so renaming one loses both. The vector is built once
    // and never changed, which keeps the pointers from findGesture valid.
    static const std::vector<KivaMouseGesture> gestures{
        {"walk", "Идти", 1, {7, 5, 7, 1}, {"LMB", "", "LMB", "LMB", "", "LMB"}},
        {"walk_through", "Идти сквозь цель", 2, {0, 6, 0, 6}, {"", "", "", "Shift+LMB", "", "Shift+LMB"}},
        {"attack_monster", "Физически: монстр", 3, {2, 2, 2, 2}, {"Shift+LMB", "", "Shift+LMB", "RMB", "", "RMB"}},
        {"attack_player", "Физически: игрок", 3, {4, 4, 4, 4}, {"Shift+LMB", "", "Shift+LMB", "Ctrl+RMB", "", "RMB"}},
        {"spell_monster",
         "Заклинание: монстр",
         4,
         {2, 2, 2, 2},
         {"Ctrl+LMB", "", "Ctrl+LMB", "LMB", "Ctrl+LMB", "LMB"}},
        {"spell_player", "Заклинание: игрок", 4, {4, 4, 4, 4}, {"Ctrl+LMB", "", "Ctrl+LMB", "Ctrl+LMB", "", "LMB"}},
        {"spell_self", "Заклинание: себя", 4, {8, 8, 8, 8}, {"Ctrl+LMB", "", "Ctrl+LMB", "Ctrl+LMB", "", "LMB"}},
        {"ground_empty", "Земля: пустая", 5, {1, 1, 1, 1}, {"RMB", "", "RMB", "Shift+RMB", "", "Shift+RMB"}},
        {"ground_items", "Земля: вещи", 5, {16, 16, 16, 16}, {"RMB", "", "RMB", "RMB", "Shift+RMB", "RMB"}},
        {"ground_under",
         "Земля: под существом",
         5,
         {32, 32, 32, 32},
         {"Shift+RMB", "", "Shift+RMB", "Shift+RMB", "", "Shift+RMB"}},
        {"inspect", "Осмотр игрока", 6, {4, 4, 4, 4}, {"Alt+LMB", "", "Alt+LMB", "Alt+LMB", "", "Alt+LMB"}},
        {"repeat_spell", "Повторить заклинание", 7, {0, 63, 0, 63}, {"", "", "", "WheelUp", "", "WheelUp"}},
    };
    return gestures;
}

const KivaMouseGesture* findGesture(std::string_view id) {
    for (const KivaMouseGesture& g : mouseGestures())
        if (g.id == id) return &g;
    return nullptr;
}

std::string gestureLabel(const KivaMouseGesture& gesture) {
    return tr("game.controls.gesture." + std::string(gesture.id), gesture.label);
}

const std::array<std::string_view, 4>& gestureProfessions() {
    static constexpr std::array<std::string_view, 4> names{"warrior", "mage", "archer", "blacksmith"};
    return names;
}

std::string currentProfessionKey(const KivaControlBindings& controls) {
    // setCurrentProfession stores the index unchecked, so the range is tested here: 1 can give
    // "mage", while -1 or 4 gives "shared".
    const int p = controls.profession;
    if (getTargetScheme(controls) == kCustom && getTargetPerProfession() && p >= 0 && p < 4)
        return std::string(gestureProfessions()[static_cast<std::size_t>(p)]);
    return "shared";
}

// Both outputs are filled even when the result is false, and the profession part is not checked.
// "mage.walk" splits into "mage" and "walk".
bool parseGestureRowKey(const KivaControlBindings& controls, std::string_view key, std::string& profession,
                        std::string& gesture) {
    const std::size_t dot = key.find('.');
    if (dot == std::string_view::npos) {
        profession = currentProfessionKey(controls);
        gesture = std::string(key);
    } else {
        profession = std::string(key.substr(0, dot));
        gesture = std::string(key.substr(dot + 1));
    }
    return findGesture(gesture) != nullptr;
}

std::string gestureBindingKey(std::string_view profession, std::string_view gesture, std::string_view slot) {
    std::string key(profession);
    key += '.';
    key += gesture;
    key += '.';
    key += slot;
    return key;
}

std::string gestureSlotOfColumn(std::string_view column) {
    if (column == "slot1") return "1";
    if (column == "slot2") return "2";
    if (column == "combat") return "combat";
    return {};
}

// Slot "2" in the default scheme reads index 3 + 1 = 4, which for spell_monster is "Ctrl+LMB". A
// slot other than "1" or "2" reads the combat column.
std::string defaultGestureCombo(const KivaMouseGesture& gesture, int scheme, std::string_view slot) {
    const std::size_t base = scheme == kClassic ? 0 : 3;
    const std::size_t column = slot == "1" ? 0 : slot == "2" ? 1 : 2;
    return std::string(gesture.defaults[base + column]);
}

std::string gestureBindingCombo(const KivaControlBindings& controls, std::string_view profession,
                                const KivaMouseGesture& gesture, std::string_view slot) {
    const int scheme = getTargetScheme(controls);
    if (scheme != kCustom) return defaultGestureCombo(gesture, scheme, slot);
    // A stored empty text is returned as it is and leaves the slot unbound; only a missing entry
    // falls back to the default scheme.
    if (auto it = controls.gestures.find(gestureBindingKey(profession, gesture.id, slot));
        it != controls.gestures.end())
        return it->second;
    return defaultGestureCombo(gesture, 1, slot);
}

// Gives 0 when nothing matches. In the default scheme outside combat, a plain LMB with target mask
// 3 matches walk (5 & 3 = 1) and spell_monster (2 & 3 = 2), so the candidates are kinds 1 and 4,
// and 4 wins.
int resolveMouseGestureKind(const KivaControlBindings& controls, int button, bool ctrl, bool alt, bool shift,
                            int targetMask) {
    const int scheme = getTargetScheme(controls);
    const std::string profession = currentProfessionKey(controls);
    const bool combat = isCombatMode(controls);
    struct Candidate {
        int kind;
        bool combat;
    };
    std::vector<Candidate> candidates;
    bool combatSeen = false;
    for (const KivaMouseGesture& g : mouseGestures()) {
        const bool normal = comboMatches(gestureBindingCombo(controls, profession, g, "1"), button, ctrl, alt, shift) ||
                            comboMatches(gestureBindingCombo(controls, profession, g, "2"), button, ctrl, alt, shift);
        if (normal && (targetMask & normalMask(g, scheme)) != 0) candidates.push_back({g.kind, false});
        if (combat && comboMatches(gestureBindingCombo(controls, profession, g, "combat"), button, ctrl, alt, shift) &&
            (targetMask & combatMask(g, scheme)) != 0) {
            candidates.push_back({g.kind, true});
            combatSeen = true;
        }
    }
    int choice = 0;
    for (const Candidate& c : candidates) {
        // Once a combat binding matches, the normal ones are dropped; in combat they serve only as
        // a fallback.
        if (combatSeen && !c.combat) continue;
        // The first candidate that does not walk wins; walking only when nothing else matches.
        if (choice == 0 || (isWalking(choice) && !isWalking(c.kind))) choice = c.kind;
    }
    return choice;
}

void setCurrentProfession(KivaControlBindings& controls, int profession) { controls.profession = profession; }

std::vector<std::string> gestureConflictLabels(const KivaControlBindings& controls, std::string_view rowKey,
                                               std::string_view combo) {
    std::vector<std::string> labels;
    std::string profession, id;
    if (!parseGestureRowKey(controls, rowKey, profession, id) || combo.empty()) return labels;
    const int scheme = getTargetScheme(controls);
    // The row key was accepted above, so findGesture cannot return null here.
    const int mine = normalMask(*findGesture(id), scheme);
    for (const KivaMouseGesture& g : mouseGestures()) {
        if (g.id == id) continue;
        bool uses = false;
        for (std::string_view slot : {"1", "2", "combat"})
            uses = uses || gestureBindingCombo(controls, profession, g, slot) == combo;
        // Equal texts clash only where targets overlap. For LMB on walk in the default scheme
        // (mask 5), spell_monster also uses LMB but 5 & 2 is 0, while spell_player's combat LMB
        // gives 5 & 4 = 4 and is listed.
        if (uses && ((mine & normalMask(g, scheme)) != 0 || (mine & combatMask(g, scheme)) != 0))
            labels.push_back(gestureLabel(g));
    }
    return labels;
}
