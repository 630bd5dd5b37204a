#pragma once
// Click bindings: which press a zone answers and what the press does. A zone
// keeps a general list, one list per toggle state and three enum lists.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct KivaUiZoneDefinition;

enum class KivaUiMouseButton : std::int32_t { left = 0, dbl_left = 1, right = 2, middle = 3 };

enum class KivaUiStandardAction : std::int32_t { none = 0, close = 1, save = 2, cancel = 3, use_zone = 4 };

struct KivaUiClickAction {
    KivaUiStandardAction action = KivaUiStandardAction::none;
    std::string open_window;
    bool raise_opened = true;  // not stored in profile files
    std::string client_cmd;
    bool close_after = false;
    std::string set_entity_id;
    std::string set_zone_id;

    bool operator==(const KivaUiClickAction&) const = default;
};

struct KivaUiClickBinding {
    KivaUiMouseButton mouse = KivaUiMouseButton::left;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    KivaUiClickAction act;
    std::string hotkey;
    bool repeat_hold = false;
    int repeat_initial_ms = 450;
    int repeat_interval_ms = 90;
    bool click_sound = false;

    bool operator==(const KivaUiClickBinding&) const = default;
};

using KivaUiClickList = std::vector<KivaUiClickBinding>;

// Pressed modifier keys of a press.
struct KivaUiModifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// Which state of a toggle a press meets (ignored by other kinds).
enum class KivaUiToggleSide : std::uint8_t { off = 0, on = 1 };

// Indexed click keys beyond this many bindings per list are ignored, so a
// file cannot make the reader allocate without bound.
constexpr int kMaxClickBindingsPerList = 64;

// --- reading and writing ---
bool parseClickBindingKey(std::string_view key, std::string_view value, KivaUiClickList& list, std::string_view prefix);
bool parseClickBindingField(KivaUiClickBinding& binding, std::string_view field, std::string_view value);
KivaUiMouseButton parseMouseButtonName(std::string_view text);
const char* mouseButtonName(KivaUiMouseButton button);
void writeClickBindings(std::ostream& out, const KivaUiClickList& list, std::string_view prefix);

// --- list housekeeping ---
KivaUiClickBinding* clickBindingAt(KivaUiClickList& list, int n);
KivaUiClickBinding& findOrAddUnmodifiedBinding(KivaUiClickList& list, KivaUiMouseButton button);
void ensureDefaultClickBinding(KivaUiClickList& list);
int clickBindingCount(const KivaUiClickList& list);
bool clickActionDoesSomething(const KivaUiClickAction& action);
bool clickBindingHasContent(const KivaUiClickBinding& binding);
void removeEmptyClickBindings(KivaUiClickList& list);
bool hasNoModifiers(bool ctrl, bool alt, bool shift);

// --- choosing a binding for a press ---
const KivaUiClickList& zoneClickList(const KivaUiZoneDefinition& zone, KivaUiToggleSide state);
const KivaUiClickBinding* findClickBinding(const KivaUiClickList& list, KivaUiMouseButton button,
                                           KivaUiModifiers pressed);
void collectMatchingClickBindings(const KivaUiClickList& list, KivaUiMouseButton button, KivaUiModifiers pressed,
                                  std::vector<const KivaUiClickBinding*>& out);
// Never null: a shared default binding when the zone has none for the press.
const KivaUiClickBinding& zoneClickBindingFor(const KivaUiZoneDefinition& zone, KivaUiMouseButton button,
                                              KivaUiModifiers pressed, KivaUiToggleSide state);
std::vector<KivaUiClickAction> matchingClickActions(const KivaUiZoneDefinition& zone, KivaUiMouseButton button,
                                                    KivaUiModifiers pressed, KivaUiToggleSide state);
bool zoneTakesPress(const KivaUiZoneDefinition& zone, KivaUiMouseButton button, KivaUiModifiers pressed,
                    KivaUiToggleSide state);
bool zoneHasClientCmd(const KivaUiZoneDefinition& zone, std::string_view command);

// --- merging, pruning, comparing ---
void mergeClickBinding(KivaUiClickBinding& target, const KivaUiClickBinding& source);
void mergeClickListIntoGeneral(KivaUiZoneDefinition& zone, const KivaUiClickList& list);
void foldStateClickListsIntoGeneral(KivaUiZoneDefinition& zone);
void pruneClickListsForKind(KivaUiZoneDefinition& zone);
void normalizeZoneBindings(KivaUiZoneDefinition& zone);
bool clickBindingsEqual(const KivaUiClickList& a, const KivaUiClickList& b);
KivaUiStandardAction& primaryClickAction(KivaUiZoneDefinition& zone);
