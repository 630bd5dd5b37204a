/*
 * Reads, writes, matches, merges and prunes the click bindings of zones. On loading,
 * parseClickBindingKey turns one key and value into a change to one list, and writeClickBindings
 * emits the same indexed form. For a press, zoneClickList picks the list by zone kind and toggle
 * side, and modifiersMatch filters its bindings. Position in a list matters: it is the index in
 * the file, it decides which match comes first, and merging pairs bindings by it. Pointers and
 * references handed out here mostly lead into the vectors, so growing or pruning a list can leave
 * them stale.
 */
#include "ui/model/click_binding.hpp"
#include "ui/model/definition_fields.hpp"

#include "ui/model/profile_values.hpp"
#include "ui/model/zone_definition.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/model/zone_presets.hpp"

namespace {

// A binding without modifiers needs a press without modifiers, but one that requires some accepts
// extra keys. Ctrl+Shift therefore matches a Ctrl binding and does not match a plain one.
bool modifiersMatch(const KivaUiClickBinding& b, KivaUiModifiers pressed) {
    const bool anyPressed = pressed.ctrl || pressed.alt || pressed.shift;
    const bool anyRequired = b.ctrl || b.alt || b.shift;
    if (!anyPressed) return !anyRequired;
    if (!anyRequired) return false;
    if (b.ctrl && !pressed.ctrl) return false;
    if (b.alt && !pressed.alt) return false;
    if (b.shift && !pressed.shift) return false;
    return true;
}

// Static, so the reference zoneClickBindingFor returns stays valid after the call.
const KivaUiClickBinding& sharedDefaultBinding() {
    static const KivaUiClickBinding binding{};
    return binding;
}

}  // namespace

// An unknown or empty name falls back to left. Three spellings of the double click are read, while
// mouseButtonName writes only dbl_left.
KivaUiMouseButton parseMouseButtonName(std::string_view text) {
    const std::string v = toLowerCopy(text);
    if (v == "dbl_left" || v == "double_left" || v == "dblleft") return KivaUiMouseButton::dbl_left;
    if (v == "right") return KivaUiMouseButton::right;
    if (v == "middle") return KivaUiMouseButton::middle;
    return KivaUiMouseButton::left;
}

const char* mouseButtonName(KivaUiMouseButton button) {
    switch (button) {
        case KivaUiMouseButton::dbl_left:
            return "dbl_left";
        case KivaUiMouseButton::right:
            return "right";
        case KivaUiMouseButton::middle:
            return "middle";
        default:
            return "left";
    }
}

// The result tells whether the field name is known, not whether the value was usable.
// parseClickBindingKey relies on that when it tests a name on a throwaway binding.
bool parseClickBindingField(KivaUiClickBinding& b, std::string_view field, std::string_view value) {
    if (field == "mouse") {
        b.mouse = parseMouseButtonName(value);
        return true;
    }
    if (field == "ctrl") {
        b.ctrl = parseUiBool(value);
        return true;
    }
    if (field == "alt") {
        b.alt = parseUiBool(value);
        return true;
    }
    if (field == "shift") {
        b.shift = parseUiBool(value);
        return true;
    }
    if (field == "close_after") {
        b.act.close_after = parseUiBool(value);
        return true;
    }
    if (field == "repeat_hold") {
        b.repeat_hold = parseUiBool(value);
        return true;
    }
    if (field == "click_sound") {
        b.click_sound = parseUiBool(value);
        return true;
    }
    if (field == "open_window") {
        b.act.open_window = unescapeUiText(value);
        return true;
    }
    if (field == "client_cmd") {
        b.act.client_cmd = unescapeUiText(value);
        return true;
    }
    if (field == "set_entity_id") {
        b.act.set_entity_id = unescapeUiText(value);
        return true;
    }
    if (field == "set_zone_id") {
        b.act.set_zone_id = unescapeUiText(value);
        return true;
    }
    if (field == "hotkey") {
        b.hotkey = unescapeUiText(value);
        return true;
    }
    if (field == "action" || field == "left_standard") {
        // A value that is not a number is taken and ignored.
        int v = 0;
        if (readLeadingInt(value, v)) b.act.action = static_cast<KivaUiStandardAction>(v);
        return true;
    }
    if (field == "repeat_initial_ms") {
        int v = 0;
        // Zero and negative numbers give 0, and large ones are capped at kUiRepeatMsMax. Text
        // without a number leaves the previous delay in place.
        if (readLeadingInt(value, v)) b.repeat_initial_ms = v < 1 ? 0 : std::min(v, kUiRepeatMsMax);
        return true;
    }
    if (field == "repeat_interval_ms") {
        int v = 0;
        // The lower limit is 1 here, not 0, so a value such as 0 or -5 is stored as an interval of
        // 1.
        if (readLeadingInt(value, v)) b.repeat_interval_ms = v < 2 ? 1 : std::min(v, kUiRepeatMsMax);
        return true;
    }
    return false;
}

// With the prefix "on", the key "on_click_2_mouse" becomes the field "click_2_mouse", which sets
// mouse on the binding at index 2. False means that the key does not belong to this list or cannot
// be used, and the list is then unchanged.
bool parseClickBindingKey(std::string_view key, std::string_view value, KivaUiClickList& list,
                          std::string_view prefix) {
    std::string_view field = key;
    if (!prefix.empty()) {
        // The length test comes first because key[prefix.size()] is read afterwards. It also
        // rejects a key such as "on_" that has nothing behind the separator.
        if (key.size() <= prefix.size() + 1 || key.substr(0, prefix.size()) != prefix || key[prefix.size()] != '_')
            return false;
        field = key.substr(prefix.size() + 1);
    }
    // Bare keys apply to the first left binding without modifiers.
    if (field == "open_window" || field == "client_cmd" || field == "left_standard" || field == "action" ||
        field == "close_after" || field == "hotkey") {
        return parseClickBindingField(findOrAddUnmodifiedBinding(list, KivaUiMouseButton::left), field, value);
    }
    if (field.substr(0, 6) != "click_") return false;
    const std::string_view rest = field.substr(6);
    // Only the first underscore ends the index, so "0_open_window" splits into "0" and
    // "open_window" and the field name keeps its own underscore.
    const std::size_t us = rest.find('_');
    if (us == std::string_view::npos) return false;
    long long n = 0;
    if (!readLeadingInteger(rest.substr(0, us), n) || n < 0) return false;
    // Valid indexes run from 0 to 63.
    if (n >= kMaxClickBindingsPerList) return false;
    const std::string_view sub = rest.substr(us + 1);
    // Check the field name before growing the list, so an unknown field
    // leaves no trace.
    KivaUiClickBinding probe;
    if (!parseClickBindingField(probe, sub, value)) return false;
    while (static_cast<long long>(list.size()) <= n) list.emplace_back();
    // The list has been filled up with default bindings as far as n. If click_3 is the first key
    // read, indexes 0 to 2 exist as defaults until their own keys arrive or they are pruned.
    parseClickBindingField(list[static_cast<std::size_t>(n)], sub, value);
    return true;
}

// The index written is the position in the list, so skipping a binding leaves a gap in the
// numbers. If only the second of two bindings has content, just click_1 lines appear, and the
// reader recreates index 0 as a default, which keeps the positions.
void writeClickBindings(std::ostream& out, const KivaUiClickList& list, std::string_view prefix) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const KivaUiClickBinding& b = list[i];
        if (!clickBindingHasContent(b)) continue;
        std::string base;
        if (!prefix.empty()) {
            base.assign(prefix);
            base += '_';
        }
        base += "click_" + std::to_string(i) + "_";
        out << base << "mouse=" << mouseButtonName(b.mouse) << '\n';
        if (b.ctrl) out << base << "ctrl=1\n";
        if (b.alt) out << base << "alt=1\n";
        if (b.shift) out << base << "shift=1\n";
        if (!b.act.open_window.empty()) out << base << "open_window=" << escapeUiText(b.act.open_window) << '\n';
        if (!b.act.client_cmd.empty()) out << base << "client_cmd=" << escapeUiText(b.act.client_cmd) << '\n';
        if (!b.act.set_entity_id.empty()) out << base << "set_entity_id=" << escapeUiText(b.act.set_entity_id) << '\n';
        if (!b.act.set_zone_id.empty()) out << base << "set_zone_id=" << escapeUiText(b.act.set_zone_id) << '\n';
        if (b.act.action != KivaUiStandardAction::none)
            out << base << "action=" << static_cast<int>(b.act.action) << '\n';
        if (b.act.close_after) out << base << "close_after=1\n";
        if (!b.hotkey.empty()) out << base << "hotkey=" << escapeUiText(b.hotkey) << '\n';
        // The repeat times are written only together with repeat_hold. Without it, custom times
        // are not stored and a fresh binding reads back as 450 and 90.
        if (b.repeat_hold) {
            out << base << "repeat_hold=1\n";
            out << base << "repeat_initial_ms=" << b.repeat_initial_ms << '\n';
            out << base << "repeat_interval_ms=" << b.repeat_interval_ms << '\n';
        }
        // Written for both values, unlike the flags above, which appear only when set.
        out << base << "click_sound=" << (b.click_sound ? 1 : 0) << '\n';
    }
}

KivaUiClickBinding* clickBindingAt(KivaUiClickList& list, int n) {
    if (n < 0 || static_cast<std::size_t>(n) >= list.size()) return nullptr;
    return &list[static_cast<std::size_t>(n)];
}

// The first match in list order wins. The returned reference is into the vector, so use it before
// anything else is added to the list.
KivaUiClickBinding& findOrAddUnmodifiedBinding(KivaUiClickList& list, KivaUiMouseButton button) {
    for (auto& b : list)
        if (b.mouse == button && hasNoModifiers(b.ctrl, b.alt, b.shift)) return b;
    list.emplace_back();
    list.back().mouse = button;
    return list.back();
}

void ensureDefaultClickBinding(KivaUiClickList& list) {
    if (list.empty()) list.emplace_back();
}

int clickBindingCount(const KivaUiClickList& list) { return static_cast<int>(list.size()); }

// Texts made only of spaces do not count, and close_after alone is not an action either;
// clickBindingHasContent tests that flag separately.
bool clickActionDoesSomething(const KivaUiClickAction& a) {
    return a.action != KivaUiStandardAction::none || hasNonSpaceChar(a.open_window) || hasNonSpaceChar(a.client_cmd) ||
           hasNonSpaceChar(a.set_entity_id) || hasNonSpaceChar(a.set_zone_id);
}

// The mouse button and the repeat times do not count as content. A binding that only names the
// right button is therefore neither written nor kept by removeEmptyClickBindings.
bool clickBindingHasContent(const KivaUiClickBinding& b) {
    return clickActionDoesSomething(b.act) || hasNonSpaceChar(b.hotkey) || b.ctrl || b.alt || b.shift ||
           b.act.close_after || b.repeat_hold || b.click_sound;
}

// Later bindings move down to fill the gaps: if index 0 is empty, the binding at 1 becomes 0.
// Indexes and pointers taken earlier no longer fit.
void removeEmptyClickBindings(KivaUiClickList& list) {
    KivaUiClickList kept;
    kept.reserve(list.size());
    for (auto& b : list)
        if (clickBindingHasContent(b)) kept.push_back(std::move(b));
    list = std::move(kept);
}

bool hasNoModifiers(bool ctrl, bool alt, bool shift) { return !ctrl && !alt && !shift; }

// For a toggle the general list is not consulted, even when the list of the current side is empty.
const KivaUiClickList& zoneClickList(const KivaUiZoneDefinition& zone, KivaUiToggleSide state) {
    if (zoneKindHas(zone.kind, KivaUiZoneKindTrait::toggleStates))
        return state == KivaUiToggleSide::on ? zone.on.clicks : zone.off.clicks;
    return zone.clicks;
}

// List order decides, not the closest fit. With Ctrl+Shift pressed, a Ctrl binding placed before a
// Ctrl+Shift binding is the one returned.
const KivaUiClickBinding* findClickBinding(const KivaUiClickList& list, KivaUiMouseButton button,
                                           KivaUiModifiers pressed) {
    for (const auto& b : list)
        if (b.mouse == button && modifiersMatch(b, pressed)) return &b;
    return nullptr;
}

// Appends without clearing out, so a caller can gather from several lists. The pointers are valid
// only while those lists stay unchanged.
void collectMatchingClickBindings(const KivaUiClickList& list, KivaUiMouseButton button, KivaUiModifiers pressed,
                                  std::vector<const KivaUiClickBinding*>& out) {
    for (const auto& b : list)
        if (b.mouse == button && modifiersMatch(b, pressed)) out.push_back(&b);
}

const KivaUiClickBinding& zoneClickBindingFor(const KivaUiZoneDefinition& zone, KivaUiMouseButton button,
                                              KivaUiModifiers pressed, KivaUiToggleSide state) {
    const KivaUiClickBinding* b = findClickBinding(zoneClickList(zone, state), button, pressed);
    return b ? *b : sharedDefaultBinding();
}

std::vector<KivaUiClickAction> matchingClickActions(const KivaUiZoneDefinition& zone, KivaUiMouseButton button,
                                                    KivaUiModifiers pressed, KivaUiToggleSide state) {
    std::vector<KivaUiClickAction> out;
    appendMatchingClickActions(zone, button, pressed, state, out);
    // A double click that finds no action of its own acts as a left click, so a zone with only
    // left bindings still answers it.
    if (out.empty() && button == KivaUiMouseButton::dbl_left)
        appendMatchingClickActions(zone, KivaUiMouseButton::left, pressed, state, out);
    return out;
}

// The tests run from general to specific. The takesAnyPress trait wins even over a zone that is
// not interactive; every later reason needs the interactive flag.
bool zoneTakesPress(const KivaUiZoneDefinition& zone, KivaUiMouseButton button, KivaUiModifiers pressed,
                    KivaUiToggleSide state) {
    const KivaUiZoneKind k = zone.kind;
    if (zoneKindHas(k, KivaUiZoneKindTrait::takesAnyPress)) return true;
    if (!zone.interactive) return false;
    if (zoneKindHas(k, KivaUiZoneKindTrait::interactiveTakesPress) || zone.editable) return true;
    // Graphic zones bound to these three entities take the press even when they have no matching
    // click action.
    if (k == KivaUiZoneKind::graphic && (zone.entity_id == "Character.Race" || zone.entity_id == "PlayerStats.Race" ||
                                         zone.entity_id == "Client.Admin.SetstatValue"))
        return true;
    // This includes the fallback from double to left click in matchingClickActions.
    return !matchingClickActions(zone, button, pressed, state).empty();
}

// Compares the whole command text exactly. For kinds other than toggles both references name the
// same general list, so the second pass finds nothing new; the enum lists are not searched.
bool zoneHasClientCmd(const KivaUiZoneDefinition& zone, std::string_view command) {
    const bool toggle = zoneKindHas(zone.kind, KivaUiZoneKindTrait::toggleStates);
    const KivaUiClickList& first = toggle ? zone.off.clicks : zone.clicks;
    const KivaUiClickList& second = toggle ? zone.on.clicks : zone.clicks;
    for (const auto& b : first)
        if (b.act.client_cmd == command) return true;
    for (const auto& b : second)
        if (b.act.client_cmd == command) return true;
    return false;
}

// Flags are joined, and a window, command, standard action or hotkey already set in the target
// wins over the source. Merging a right binding with a command into a left binding that opens a
// window gives a right binding that does both.
void mergeClickBinding(KivaUiClickBinding& t, const KivaUiClickBinding& s) {
    t.ctrl = t.ctrl || s.ctrl;
    t.alt = t.alt || s.alt;
    t.shift = t.shift || s.shift;
    if (clickActionDoesSomething(s.act)) {
        if (clickActionDoesSomething(t.act)) {
            if (t.act.open_window.empty() && !s.act.open_window.empty()) t.act.open_window = s.act.open_window;
            if (t.act.client_cmd.empty() && !s.act.client_cmd.empty()) t.act.client_cmd = s.act.client_cmd;
            if (t.act.action == KivaUiStandardAction::none) t.act.action = s.act.action;
        } else {
            t.act = s.act;
        }
    }
    if (t.hotkey.empty() && !s.hotkey.empty()) t.hotkey = s.hotkey;
    t.act.close_after = t.act.close_after || s.act.close_after;
    t.repeat_hold = t.repeat_hold || s.repeat_hold;
    t.click_sound = t.click_sound || s.click_sound;
    // The button follows the source only if the source has content, so an empty filler binding
    // cannot reset it to left.
    if (clickBindingHasContent(s)) t.mouse = s.mouse;
}

// Pairs bindings by index, whatever their button or modifiers, and adds defaults when the general
// list is shorter.
void mergeClickListIntoGeneral(KivaUiZoneDefinition& zone, const KivaUiClickList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        while (zone.clicks.size() <= i) zone.clicks.emplace_back();
        mergeClickBinding(zone.clicks[i], list[i]);
    }
}

// For kinds without toggle states, where zoneClickList reads only the general list. The on list is
// merged first, so its window, command or hotkey wins where both sides set one and the general
// list had none.
void foldStateClickListsIntoGeneral(KivaUiZoneDefinition& zone) {
    if (zoneKindHas(zone.kind, KivaUiZoneKindTrait::toggleStates)) return;
    KivaUiClickList onList = std::move(zone.on.clicks);
    KivaUiClickList offList = std::move(zone.off.clicks);
    zone.on.clicks.clear();
    zone.off.clicks.clear();
    mergeClickListIntoGeneral(zone, onList);
    mergeClickListIntoGeneral(zone, offList);
}

namespace {

// Each kind keeps only the lists it uses: toggles the two sides and the general list, enum kinds
// the three enum lists, other clickable kinds the general list. Lists that stay lose their empty
// bindings, which can shift indexes.
void pruneLists(KivaUiZoneDefinition& zone) {
    auto keepContent = [](KivaUiClickList& list) { removeEmptyClickBindings(list); };
    if (!zoneKindHasClickBindings(zone.kind)) {
        zone.clicks.clear();
        zone.on.clicks.clear();
        zone.off.clicks.clear();
        zone.enum_next.clear();
        zone.enum_prev.clear();
        zone.enum_open.clear();
        return;
    }
    if (zoneKindHas(zone.kind, KivaUiZoneKindTrait::toggleStates)) {
        zone.enum_next.clear();
        zone.enum_prev.clear();
        zone.enum_open.clear();
        keepContent(zone.on.clicks);
        keepContent(zone.off.clicks);
        keepContent(zone.clicks);
        return;
    }
    if (zoneKindHas(zone.kind, KivaUiZoneKindTrait::enumStates)) {
        zone.clicks.clear();
        zone.on.clicks.clear();
        zone.off.clicks.clear();
        // With this display value an enum zone keeps no click lists at all.
        if (zone.enum_display == 1) {
            zone.enum_next.clear();
            zone.enum_prev.clear();
            zone.enum_open.clear();
        } else {
            keepContent(zone.enum_next);
            keepContent(zone.enum_prev);
            keepContent(zone.enum_open);
        }
        return;
    }
    zone.on.clicks.clear();
    zone.off.clicks.clear();
    zone.enum_next.clear();
    zone.enum_prev.clear();
    zone.enum_open.clear();
    keepContent(zone.clicks);
}

}  // namespace

void pruneClickListsForKind(KivaUiZoneDefinition& zone) { pruneLists(zone); }

void normalizeZoneBindings(KivaUiZoneDefinition& zone) {
    pruneClickListsForKind(zone);
    if (!zoneKindHas(zone.kind, KivaUiZoneKindTrait::fitsContent)) zone.fit_content = false;
}

// Compares position by position, so the same bindings in another order count as different.
// raise_opened takes part although files do not carry it.
bool clickBindingsEqual(const KivaUiClickList& a, const KivaUiClickList& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto& x = a[i];
        const auto& y = b[i];
        if (x.mouse != y.mouse || x.ctrl != y.ctrl || x.alt != y.alt || x.shift != y.shift || x.hotkey != y.hotkey ||
            x.repeat_hold != y.repeat_hold || x.repeat_initial_ms != y.repeat_initial_ms ||
            x.repeat_interval_ms != y.repeat_interval_ms || x.click_sound != y.click_sound ||
            x.act.action != y.act.action || x.act.open_window != y.act.open_window ||
            x.act.raise_opened != y.act.raise_opened || x.act.client_cmd != y.act.client_cmd ||
            x.act.close_after != y.act.close_after || x.act.set_entity_id != y.act.set_entity_id ||
            x.act.set_zone_id != y.act.set_zone_id)
            return false;
    }
    return true;
}

// Not a pure lookup: if the general list has no plain left binding, one is added. The reference
// lasts only until that list changes.
KivaUiStandardAction& primaryClickAction(KivaUiZoneDefinition& zone) {
    return findOrAddUnmodifiedBinding(zone.clicks, KivaUiMouseButton::left).act.action;
}
