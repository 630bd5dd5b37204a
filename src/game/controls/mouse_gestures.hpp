#pragma once
// The twelve mouse gestures of the playfield with their defaults in the
// classic and default schemes, the custom scheme's bindings (shared or per
// profession) and the clash list shown while one is assigned.

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct KivaControlBindings;

struct KivaMouseGesture {
    std::string_view id;
    std::string_view label;
    int kind = 0;
    // Target masks: classic normal, default normal, classic combat, default combat.
    std::array<int, 4> masks{};
    // Classic slot 1, slot 2, combat; default slot 1, slot 2, combat.
    std::array<std::string_view, 6> defaults{};
};

const std::vector<KivaMouseGesture>& mouseGestures();
const KivaMouseGesture* findGesture(std::string_view id);
std::string gestureLabel(const KivaMouseGesture& gesture);
// The professions with their own gestures, by index.
const std::array<std::string_view, 4>& gestureProfessions();
// "shared", or the profession's name in the custom scheme with per-profession targets.
std::string currentProfessionKey(const KivaControlBindings& controls);
// "warrior.walk" or "walk" (the current profession); true for a known gesture.
bool parseGestureRowKey(const KivaControlBindings& controls, std::string_view key, std::string& profession,
                        std::string& gesture);
std::string gestureBindingKey(std::string_view profession, std::string_view gesture, std::string_view slot);
// "slot1" gives "1", "slot2" "2", "combat" "combat"; others empty.
std::string gestureSlotOfColumn(std::string_view column);
std::string defaultGestureCombo(const KivaMouseGesture& gesture, int scheme, std::string_view slot);
std::string gestureBindingCombo(const KivaControlBindings& controls, std::string_view profession,
                                const KivaMouseGesture& gesture, std::string_view slot);
// The labels of the other gestures that the combination would clash with.
std::vector<std::string> gestureConflictLabels(const KivaControlBindings& controls, std::string_view rowKey,
                                               std::string_view combo);
