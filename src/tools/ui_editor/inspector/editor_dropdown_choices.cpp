/*
 * Turns a drop-down type number and the current state of the editor into a list of texts and the
 * index of the value now stored. Both the opening of the list and the index query go through
 * buildEditorChoices, which tries the window fields first and then the fields of the selected
 * zone. Most lists are positional, so the index stands for the stored number; lists of zones and
 * windows carry parallel keys, and anchor references carry parallel anchors. The builders read the
 * edited values without changing them, while opening a list records its type, index and rectangle
 * in the editor. The anchor presets at the end work in both directions: one function recognises a
 * preset in a pair of anchors and the other writes it.
 */
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"

#include "base/localisation.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/inspector/inspector_small_widgets.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "widgets/fonts.hpp"
#include "widgets/list_box.hpp"
#include "widgets/styled_text.hpp"
#include "world/item_values.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

using E = KivaUiWindowSettingsEditor;

// Ascending order matters: nearestFontSizePreset keeps the first of two equally near sizes, which
// is the smaller one only while the table is sorted. Index 4 (size 14) is the fallback there and
// in sizeIndexOf, and the loop in sizeIndexOf repeats the count 13.
constexpr int kFontSizes[13] = {10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 28, 32};
constexpr int kVisibleRows = 12;

// The inner max keeps the upper bound at 0 for an empty list, because std::clamp needs a low bound
// not above the high one. With count 3, the value 7 gives 2 and -1 gives 0; with count 0 the
// result is 0, which is then not a valid index.
int clampIndex(int value, int count) { return std::clamp(value, 0, std::max(count - 1, 0)); }

// The shown name of a zone in the content language, a space and its system
// name in parentheses.
std::string zoneChoiceText(const E& e, const KivaUiZoneDefinition& z) {
    const std::string& shown = localizedTextFor(z.display_name_texts, e.contentLanguage);
    // An empty shown name is replaced by the system name, so a zone "hp" without one reads "hp
    // (hp)".
    return (shown.empty() ? z.system_name : shown) + " (" + z.system_name + ")";
}

// Puts the empty key at index 0, so an unset reference matches "(none)". Callers must append to
// keys and texts together, since pickKey finds the index in one and the list shows the other.
void startZoneList(KivaEditorChoices& c) {
    c.keys.assign(1, std::string());
    c.texts.assign(1, tr("ui.editor.choice.none", "(none)"));
    c.current = 0;
}

// The first equal key wins. A key that is not in the list falls back to index 0, so a reference to
// a zone that is gone is shown as "(none)" although the stored name stays as it was.
void pickKey(KivaEditorChoices& c, const std::string& key) {
    c.current = 0;
    for (std::size_t i = 0; i < c.keys.size(); ++i)
        if (c.keys[i] == key) {
            c.current = static_cast<int>(i);
            return;
        }
}

// Fills a positional list: keys stay untouched, and an out-of-range value is held to the nearest
// end. With three texts a stored 5 selects index 2; fields that need another fallback must choose
// it before calling.
void setTexts(KivaEditorChoices& c, std::vector<std::string> texts, int current) {
    c.texts = std::move(texts);
    c.current = clampIndex(current, static_cast<int>(c.texts.size()));
}

// Looks the texts up again on each call, so nothing here is kept from an earlier language. The
// order of the pairs is the order of the stored values.
std::vector<std::string> trTexts(std::initializer_list<std::pair<const char*, const char*>> items) {
    std::vector<std::string> out;
    for (const auto& [key, fallback] : items) out.push_back(tr(key, fallback));
    return out;
}

// Keeps the order of the font table, because callers select the current entry with the index from
// fontIndexOf.
std::vector<std::string> fontChoices() {
    std::vector<std::string> out;
    for (const KivaFontEntry& f : uiFontTable()) out.emplace_back(fontLabelOf(f.id));
    return out;
}

std::vector<std::string> sizeChoices() {
    std::vector<std::string> out;
    for (int s : kFontSizes) out.push_back(std::to_string(s));
    return out;
}

// Zero means an unset size and is replaced by whenZero before the search; otherwise it would land
// on 10, the nearest preset. For example 0 with whenZero 11 gives index 1, and 17 lies between 16
// and 18, goes to 16 and gives index 6.
int sizeIndexOf(int size, int whenZero) {
    const int preset = nearestFontSizePreset(size == 0 ? whenZero : size);
    for (int i = 0; i < 13; ++i)
        if (kFontSizes[i] == preset) return i;
    // nearestFontSizePreset returns an entry of the same table, so the loop normally finds it; 4
    // is the index of 14.
    return 4;
}

// The nine captions are collected on the first call and kept for the rest of the run; each call
// returns a copy that the caller may move from.
std::vector<std::string> alignChoices() {
    static const std::vector<std::string> captions = [] {
        std::vector<std::string> out;
        for (int i = 0; i < 9; ++i) out.emplace_back(anchorCaption(i));
        return out;
    }();
    return captions;
}

// These ranges must agree with textBlockOfType, which maps the same numbers to blocks. Types 9 and
// 51 are font lists too, but they edit the zone or state itself and the hint, so they are handled
// separately.
bool isFontType(int t) { return (t >= 19 && t <= 24) || (t >= 31 && t <= 35); }
// Types 10 and 52 are the size lists outside these ranges, for the same reason as the font types 9
// and 51.
bool isSizeType(int t) { return (t >= 25 && t <= 30) || (t >= 36 && t <= 40); }

// The text look a two-state zone edits is the state's; other zones their own.
KivaUiStateStyle* editedStateStyle(E& e, KivaUiZoneDefinition& z) {
    // Null tells the caller to fall back to the fields of the zone itself.
    if (!zoneKindIs(z.kind, KivaZoneKindTrait::toggle)) return nullptr;
    return e.editingOnState ? &z.on.style : &z.off.style;
}

// The selection is clamped because it may point past the states of this zone: with three states, a
// selected 7 edits the last one. The pointer leads into the zone's vector and must not be kept
// across a change of that vector.
KivaUiEnumState* editedEnumState(E& e, KivaUiZoneDefinition& z) {
    if (!zoneKindIs(z.kind, KivaZoneKindTrait::enumStates) || z.enum_states.empty()) return nullptr;
    const int i = clampIndex(e.selectedEnumState, static_cast<int>(z.enum_states.size()));
    return &z.enum_states[static_cast<std::size_t>(i)];
}

// Expects z to be the selected zone, since the click binding and the anchor lists are looked up
// again through the editor. Returns false for types it does not know and for binding fields when
// no binding is edited.
bool zoneChoices(E& e, int type, KivaUiZoneDefinition& z, KivaEditorChoices& c) {
    if (isFontType(type)) {
        const KivaUiTextStyle* block = textBlockOfType(z, type);
        setTexts(c, fontChoices(), block ? fontIndexOf(block->font_id) : 0);
        return true;
    }
    if (isSizeType(type)) {
        const KivaUiTextStyle* block = textBlockOfType(z, type);
        setTexts(c, sizeChoices(), sizeIndexOf(block ? block->font_px : 0, 14));
        return true;
    }
    if (type >= 43 && type <= 46) {
        const KivaUiTextStyle* block = textBlockOfType(z, type);
        // A block without an alignment of its own shows the alignment of the zone, so the list
        // displays the value in effect.
        setTexts(c, alignChoices(), clampAnchor(block && block->align_set ? block->align : z.align));
        return true;
    }
    const KivaUiStateStyle* state = editedStateStyle(e, z);
    switch (type) {
        case 6:
            // The position in the list is the stored number: inventory_source 1 selects
            // "other_player". Reordering these texts would change the meaning of saved values, and
            // the same holds for the other positional lists below.
            setTexts(c, {"own", "other_player", "npc_shop"}, z.inventory_source);
            return true;
        case 7:
            setTexts(c, {spriteKindLabel(0), spriteKindLabel(1), spriteKindLabel(2)},
                     spriteKindChoiceIndex(z.sprite_kind));
            return true;
        case 8:
            setTexts(c, {answerListStyleLabel(0), answerListStyleLabel(1)}, z.answer_list_style);
            return true;
        case 9:
            setTexts(c, fontChoices(), fontIndexOf(state ? state->font_id : z.font_id));
            return true;
        case 10:
            setTexts(c, sizeChoices(), sizeIndexOf(state ? state->font_px : z.font_px, 14));
            return true;
        case 11: {
            const KivaUiEnumState* enumState = editedEnumState(e, z);
            // The state of a two-state zone comes first, then the selected enum state, then the
            // zone itself. Only the alignment looks at the enum state; font and size in types 9
            // and 10 go from the two-state look straight to the zone.
            const int align = state ? state->align : enumState ? enumState->style.align : z.align;
            setTexts(c, alignChoices(), clampAnchor(align));
            return true;
        }
        case 12:
            setTexts(c, wearSlotChoices(z.kind), clampWearSlotChoice(z.kind, z.wear_slot));
            return true;
        case 13: {
            const KivaUiClickBinding* b = editedClickBinding(e);
            if (!b) return false;
            // The action is used directly as the index, so clickActionChoices must list its texts
            // in the numeric order of the action.
            setTexts(c, clickActionChoices(), static_cast<int>(b->act.action));
            return true;
        }
        case 14: {
            const KivaUiClickBinding* b = editedClickBinding(e);
            if (!b) return false;
            // buildSetZoneChoices leaves the index at 0 because the key lives in the binding, not
            // in the window; it is picked here. The assignment replaces the whole list, so pickKey
            // has to come after it.
            c = buildSetZoneChoices(e);
            pickKey(c, b->act.set_zone_id);
            return true;
        }
        case 15:
            c = buildToggleZoneChoices(e);
            pickKey(c, z.depend_of_button_on_off);
            return true;
        case 17:
            // An unknown layout is turned into 0 before the call. Left to setTexts, a stored 5
            // would be clamped to 2 and shown as the last layout; type 18 does the same for its
            // edit mode.
            setTexts(c, {entityValueLayoutLabel(0), entityValueLayoutLabel(1), entityValueLayoutLabel(2)},
                     z.entity_value_layout == 1 || z.entity_value_layout == 2 ? z.entity_value_layout : 0);
            return true;
        case 18:
            setTexts(c, {entityValueEditModeLabel(0), entityValueEditModeLabel(1), entityValueEditModeLabel(2)},
                     z.entity_value_edit_mode >= 0 && z.entity_value_edit_mode < 3 ? z.entity_value_edit_mode : 0);
            return true;
        case 41:
            setTexts(c,
                     trTexts({{"ui.editor.zones.field.perks_mark_check", "галка"},
                              {"ui.editor.zones.field.perks_mark_cross", "крест"},
                              {"ui.editor.zones.field.perks_mark_fill", "заливка"}}),
                     z.perks_checkbox_mark);
            return true;
        case 42:
            setTexts(c, {"double", "single"}, z.friends_chat_click ? 1 : 0);
            return true;
        case 47:
            setTexts(c, {"increment", "decrement"}, z.step_direction == 1 ? 1 : 0);
            return true;
        case 48:
            setTexts(c, {"cycle", "dropdown", "reference"}, z.enum_display);
            return true;
        case 49:
            setTexts(c, {toggleDisplayLabel(0), toggleDisplayLabel(1), toggleDisplayLabel(2)}, z.button_on_off_display);
            return true;
        case 50:
            setTexts(c, {checkboxMarkLabel(0), checkboxMarkLabel(1), checkboxMarkLabel(2)},
                     z.button_on_off_checkbox_mark);
            return true;
        case 53:
            setTexts(c, {"know_spells", "trade_slots", "hotkeys", "target_gestures", "macros", "macro_steps"},
                     z.table_content_source);
            return true;
        case 54:
            setTexts(c,
                     trTexts({{"ui.editor.zones.table.filter_layout.unified", "Unified"},
                              {"ui.editor.zones.table.filter_layout.columns", "Per column"}}),
                     z.table_content_filter_layout);
            return true;
        case 55:
            setTexts(c,
                     trTexts({{"ui.editor.zones.table.match_ui.fixed", "Contains"},
                              {"ui.editor.zones.table.match_ui.choose", "Player chooses"}}),
                     z.table_content_match_ui);
            return true;
        case 71:
            // The cast and the minimum hold the value to the four listed sides before setTexts
            // clamps it again; the bound must grow with the list. Type 72 follows the same pattern
            // with six styles.
            setTexts(c, {tabSideLabel(0), tabSideLabel(1), tabSideLabel(2), tabSideLabel(3)},
                     std::min(static_cast<int>(z.tab_placement), 3));
            return true;
        case 72:
            setTexts(c,
                     {tabStyleLabel(0), tabStyleLabel(1), tabStyleLabel(2), tabStyleLabel(3), tabStyleLabel(4),
                      tabStyleLabel(5)},
                     std::min(static_cast<int>(z.tab_style), 5));
            return true;
        default:
            break;
    }
    // The anchor types form one block of twelve numbers and are decoded by arithmetic in
    // buildAnchorChoices, so they have no cases above.
    if (type >= 56 && type <= 67) return buildAnchorChoices(e, type, c);
    return false;
}

// Handles the types that need no selected zone. False means either a type of another group or a
// hint field while the hint dialog is closed; buildEditorChoices then tries zoneChoices, which has
// no entry for types 51 and 52 and refuses them too.
bool windowChoices(E& e, int type, KivaEditorChoices& c) {
    const KivaUiWindowDefinition& w = e.workingWindow;
    switch (type) {
        case 1: {
            std::vector<std::string> names;
            // The count 26 must match the range check in windowTypeChoiceIndex, otherwise a valid
            // type would be shown as entry 0 or an index could miss the list. Placement has the
            // same pairing with 15.
            for (int i = 0; i < 26; ++i) names.emplace_back(windowTypeName(static_cast<KivaUiWindowType>(i)));
            setTexts(c, std::move(names), windowTypeChoiceIndex(w.type));
            return true;
        }
        case 2:
            setTexts(c, {"toggle", "ignore", "copy"}, reopenChoiceIndex(w.reopen));
            return true;
        case 3:
            // Built once: the texts keep the language of the first opening.
            if (e.rarityChoiceTexts.empty())
                for (int i = 0; i < 10; ++i) e.rarityChoiceTexts.push_back(rarityName(i));
            setTexts(c, e.rarityChoiceTexts, w.preview_rarity);
            return true;
        case 4: {
            std::vector<std::string> names;
            for (int i = 0; i < 15; ++i) names.emplace_back(placementName(static_cast<KivaUiWindowPlacement>(i)));
            setTexts(c, std::move(names), placementChoiceIndex(w.placement));
            return true;
        }
        case 16:
            // This builder picks the current key itself from the edited window, as does the one
            // for type 69, so no pickKey follows.
            c = buildFocusZoneChoices(e);
            return true;
        case 51:
            if (!e.hintDialogOpen) return false;
            setTexts(c, fontChoices(), fontIndexOf(e.hintWorking.font_id));
            return true;
        case 52:
            if (!e.hintDialogOpen) return false;
            // An unset hint size counts as 11, not 14 as for zones, so font_px 0 selects index 1.
            setTexts(c, sizeChoices(), sizeIndexOf(e.hintWorking.font_px, 11));
            return true;
        case 68:
            setTexts(c,
                     trTexts({{"ui.editor.settings.field.band_flow.horizontal", "Horizontal"},
                              {"ui.editor.settings.field.band_flow.vertical", "Vertical"}}),
                     w.band_flow == KivaUiBandFlow::vertical ? 1 : 0);
            return true;
        case 69:
            c = buildBandFollowChoices(e);
            return true;
        case 70:
            setTexts(c,
                     trTexts({{"game.ui_layout.pad_mode.window", "From window"},
                              {"game.ui_layout.pad_mode.edge", "From edge"},
                              {"game.ui_layout.pad_mode.both", "From both"}}),
                     static_cast<int>(w.game_pad_mode));
            return true;
        default:
            return false;
    }
}

std::string shownZoneName(const E& e, const KivaUiZoneDefinition& z) {
    return localizedTextFor(z.display_name_texts, e.contentLanguage);
}

}  // namespace

// Clears the output first, so a caller never sees choices from an earlier build, even on failure.
// Window types are tried before the zone is looked up, which lets them work with nothing selected.
bool buildEditorChoices(KivaUiWindowSettingsEditor& e, int type, KivaEditorChoices& out) {
    out = {};
    if (type < 1 || type > 72) return false;
    bool built = windowChoices(e, type, out);
    if (!built) {
        KivaUiZoneDefinition* z = selectedZoneDef(e);
        if (!z) return false;
        built = zoneChoices(e, type, *z, out);
    }
    // An empty list counts as failure, so on success index 0 exists for callers that read it.
    return built && !out.texts.empty();
}

// When the choices cannot be built, the drop-down and its recorded types stay exactly as they
// were.
void editorEnumChoices(KivaUiWindowSettingsEditor& e, int type, const sf::FloatRect& anchor) {
    KivaEditorChoices c;
    if (!buildEditorChoices(e, type, c)) return;
    openListBox(e.dropdown, anchor, c.texts, c.current, e.popupBottomLimit, kVisibleRows);
    // The list box decides whether it really opens. If it did not, only the open type is reset to
    // 0; the focus type, index and rectangle keep their earlier values.
    if (!e.dropdown.open) {
        e.dropdownOpenType = 0;
        return;
    }
    e.dropdownOpenType = e.dropdownFocusType = type;
    e.dropdownFocusIndex = c.current;
    e.dropdownFocusRect = anchor;
}

// Builds the same list as the opening does, so stepping by keyboard and picking from the list
// agree on order and count. On failure count and index are left unwritten.
bool editorEnumChoiceState(KivaUiWindowSettingsEditor& e, int type, int& count, int& index) {
    KivaEditorChoices c;
    if (!buildEditorChoices(e, type, c)) return false;
    count = static_cast<int>(c.texts.size());
    index = c.current;
    return true;
}

KivaEditorChoices buildFocusZoneChoices(const KivaUiWindowSettingsEditor& e) {
    KivaEditorChoices c;
    startZoneList(c);
    for (const auto& z : e.workingWindow.zones) {
        if (z.archived || z.system_name.empty() || !z.editable || z.entity_id.empty()) continue;
        c.keys.push_back(z.system_name);
        c.texts.push_back(zoneChoiceText(e, z));
    }
    pickKey(c, e.workingWindow.focus_zone);
    return c;
}

KivaEditorChoices buildSetZoneChoices(const KivaUiWindowSettingsEditor& e) {
    KivaEditorChoices c;
    startZoneList(c);
    // Without a valid selection the own name is empty and excludes nothing more, since unnamed
    // zones are skipped anyway. The comparison is by name, not by index.
    const std::string own = zoneIndexValid(e, e.selectedZone)
                                ? e.workingWindow.zones[static_cast<std::size_t>(e.selectedZone)].system_name
                                : std::string();
    for (const auto& z : e.workingWindow.zones) {
        if (z.archived || z.system_name.empty() || z.system_name == own) continue;
        c.keys.push_back(z.system_name);
        c.texts.push_back(zoneChoiceText(e, z));
    }
    return c;
}

KivaEditorChoices buildToggleZoneChoices(const KivaUiWindowSettingsEditor& e) {
    KivaEditorChoices c;
    startZoneList(c);
    for (const auto& z : e.workingWindow.zones) {
        // The kind trait is the only filter here. The caller picks the current key, because it
        // belongs to the zone being edited.
        if (!zoneKindIs(z.kind, KivaZoneKindTrait::toggle)) continue;
        c.keys.push_back(z.system_name);
        c.texts.push_back(zoneChoiceText(e, z));
    }
    return c;
}

KivaEditorChoices buildBandFollowChoices(const KivaUiWindowSettingsEditor& e) {
    KivaEditorChoices c;
    c.keys.assign(1, std::string());
    c.texts.assign(1, tr("ui.editor.settings.field.band_follow.none", "—"));
    // With no profile windows at hand the list holds just the "—" entry, which still counts as a
    // valid list.
    if (e.profileWindows)
        for (const auto& w : *e.profileWindows) {
            // The edited window is recognised by its system name and left out, so it cannot be
            // chosen to follow itself.
            if (w.archived || !w.interface_default || w.system_name == e.workingWindow.system_name) continue;
            c.keys.push_back(w.system_name);
            c.texts.push_back(w.display_name.empty() ? w.system_name : w.display_name);
        }
    pickKey(c, e.workingWindow.band_follow);
    return c;
}

// Splits the twelve types into four groups: 56 and 57 are the presets of the horizontal and
// vertical pair, 58..61 the reference of one side, 62 and 63 the limit alignment, and 64..67 the
// point on the reference of one side. The checks for 56, 57, 62, 63 and 64 upwards must come
// before the last part, which takes whatever remains as 58..61.
bool buildAnchorChoices(KivaUiWindowSettingsEditor& e, int type, KivaEditorChoices& c) {
    c = {};
    KivaUiZoneDefinition* z = selectedZoneDef(e);
    if (!z || type < 56 || type > 67) return false;
    if (type == 56 || type == 57) {
        const bool vertical = type == 57;
        for (int i = 0; i < 6; ++i) c.texts.push_back(anchorPresetCaption(i, vertical));
        c.current =
            vertical ? detectAnchorPreset(z->anchor_t, z->anchor_b) : detectAnchorPreset(z->anchor_l, z->anchor_r);
        return true;
    }
    if (type == 62 || type == 63) {
        for (int i = 0; i < 3; ++i) c.texts.push_back(anchorPointCaption(i, type == 63));
        c.current = clampIndex(type == 62 ? z->limit_align_h : z->limit_align_v, 3);
        return true;
    }
    // The order left, right, top, bottom fixes the type numbers of both side groups, and side >= 2
    // means a vertical side. Type 66 gives side 2, the top anchor with vertical captions; type 59
    // gives side 1, the right anchor.
    KivaUiZoneAnchor* anchors[4] = {&z->anchor_l, &z->anchor_r, &z->anchor_t, &z->anchor_b};
    if (type >= 64) {
        const int side = type - 64;
        const KivaUiZoneAnchor& a = *anchors[side];
        for (int i = 0; i < 3; ++i) c.texts.push_back(anchorPointCaption(i, side >= 2));
        const bool zoneRef = a.kind == KivaUiAnchorKind::zone;
        if (zoneRef) c.texts.push_back(tr("ui.editor.zones.anchor.point_fraction", "доля"));
        // The fraction entry exists only for a reference to a zone, so index 3 is used only then.
        // In the other cases the edge value itself is the index, held to 0..2.
        c.current = zoneRef && a.zone_pct ? 3 : clampIndex(static_cast<int>(a.edge), 3);
        return true;
    }
    const int side = type - 58;
    const KivaUiZoneAnchor& own = *anchors[side];
    KivaUiZoneAnchor none, window = makeAnchorRef(0), fraction;
    fraction.kind = KivaUiAnchorKind::pct;
    // Anchors and texts run in parallel from here on: each choice appended below must add one to
    // both, because the index found among the anchors selects the text.
    c.anchors = {none, window, fraction};
    c.texts = {tr("ui.editor.zones.anchor.none", "(нет)"), tr("ui.editor.zones.anchor.window", "окно"),
               tr("ui.editor.zones.anchor.percent", "доля окна (%)")};
    for (std::size_t i = 0; i < e.workingWindow.zones.size(); ++i) {
        const KivaUiZoneDefinition& other = e.workingWindow.zones[i];
        // The selected zone is skipped by index, so a zone cannot be anchored to itself through
        // this list.
        if (static_cast<int>(i) == e.selectedZone || other.system_name.empty()) continue;
        KivaUiZoneAnchor ref;
        ref.kind = KivaUiAnchorKind::zone;
        ref.zone = other.system_name;
        c.anchors.push_back(ref);
        const std::string shown = shownZoneName(e, other);
        c.texts.push_back(shown.empty() ? other.system_name : shown + " (" + other.system_name + ")");
    }
    // Minus one marks "not found yet" and also ends the loop at the first match. Edges are not
    // compared, as types 64..67 edit them: an anchor to any window edge selects entry 1. Zone
    // references must also agree in name.
    c.current = -1;
    for (std::size_t i = 0; i < c.anchors.size() && c.current < 0; ++i)
        if (c.anchors[i].kind == own.kind && (own.kind != KivaUiAnchorKind::zone || c.anchors[i].zone == own.zone))
            c.current = static_cast<int>(i);
    // A reference that matches no entry, such as one to a renamed zone, is added as a last choice
    // marked "?", so the list shows the stored value instead of a wrong one. With two other named
    // zones the list has five entries and this one gets index 5.
    if (c.current < 0) {
        c.anchors.push_back(own);
        c.texts.push_back("? " + formatAnchorRef(own, side >= 2));
        c.current = static_cast<int>(c.anchors.size()) - 1;
    }
    return true;
}

// Builds the full list to read a single text, so the caption beside the field is the same as in
// the opened list.
std::string anchorChoiceName(KivaUiWindowSettingsEditor& e, int type) {
    KivaEditorChoices c;
    if (!buildAnchorChoices(e, type, c) || c.current < 0 || c.current >= static_cast<int>(c.texts.size())) return {};
    return c.texts[static_cast<std::size_t>(c.current)];
}

std::string choiceTextForKey(const KivaEditorChoices& c, const std::string& key) {
    // Positional lists have no keys, so for them the loop does not run and the result is "(none)".
    for (std::size_t i = 0; i < c.keys.size() && i < c.texts.size(); ++i)
        if (c.keys[i] == key) return c.texts[i];
    return tr("ui.editor.choice.none", "(none)");
}

int windowTypeChoiceIndex(KivaUiWindowType type) {
    const int v = static_cast<int>(type);
    return v >= 0 && v < 26 ? v : 0;
}

int reopenChoiceIndex(KivaUiReopenPolicy policy) {
    const int v = static_cast<int>(policy);
    return v >= 0 && v < 3 ? v : 0;
}

int placementChoiceIndex(KivaUiWindowPlacement placement) {
    const int v = static_cast<int>(placement);
    return v >= 0 && v < 15 ? v : 0;
}

// Unlike the other index helpers, an unknown value falls back to 1, not 0.
int spriteKindChoiceIndex(int spriteKind) { return spriteKind >= 0 && spriteKind < 3 ? spriteKind : 1; }

int nearestFontSizePreset(int size) {
    // Distances on unsigned values: a negative size, or one far from every
    // preset, keeps the middle size 14.
    int best = kFontSizes[4];
    // Only a distance below 999 replaces the default: 1030 is 998 away from 32 and gives 32, while
    // 1031 keeps 14. A size of -1 becomes 4294967295 as unsigned and is far from every preset.
    std::uint32_t bestDistance = 999;
    for (int s : kFontSizes) {
        const std::uint32_t a = static_cast<std::uint32_t>(size), b = static_cast<std::uint32_t>(s);
        const std::uint32_t distance = a > b ? a - b : b - a;
        if (distance < bestDistance) {
            best = s;
            bestDistance = distance;
        }
    }
    return best;
}

// The list index is the slot number, which each text also starts with. The lengths 3 and 9 must
// stay in step with the upper bounds 2 and 8 in clampWearSlotChoice.
std::vector<std::string> wearSlotChoices(KivaUiZoneKind kind) {
    if (zoneKindIs(kind, KivaZoneKindTrait::tattooWear)) return {"0 — tattoo 0", "1 — tattoo 1", "2 — tattoo 2"};
    return {"0 LEG — поножи",      "1 BOOT — ботинки",  "2 WEAPON — оружие", "3 SHIELD — щит",   "4 RING — кольцо",
            "5 GLOVES — перчатки", "6 ARMOUR — доспех", "7 HELM — шлем",     "8 AMULET — амулет"};
}

int clampWearSlotChoice(KivaUiZoneKind kind, int value) {
    return std::clamp(value, 0, zoneKindIs(kind, KivaZoneKindTrait::tattooWear) ? 2 : 8);
}

std::string answerListStyleLabel(int style) {
    return style == 1 ? tr("ui.editor.zones.answer_list_style.bullet", "bullet")
                      : tr("ui.editor.zones.answer_list_style.plain", "plain");
}

std::vector<std::string> clickActionChoices() {
    return trTexts({{"ui.editor.click.action.none", "none"},
                    {"ui.editor.click.action.close", "close"},
                    {"ui.editor.click.action.save", "save"},
                    {"ui.editor.click.action.cancel", "cancel"},
                    {"ui.editor.click.action.use_zone", "use zone"}});
}

std::string clickActionLabel(int action) {
    const std::vector<std::string> choices = clickActionChoices();
    // The bound 4 is the last index of the list above; a new action needs both to change.
    return choices[static_cast<std::size_t>(action >= 1 && action <= 4 ? action : 0)];
}

// One block is reached by several types, one for each property: the entity value name has font 19,
// size 25 and alignment 43. The team, friends and perks blocks have only font and size types. The
// pointer leads into the zone, so it is valid only as long as the zone stays in place.
KivaUiTextStyle* textBlockOfType(KivaUiZoneDefinition& z, int type) {
    switch (type) {
        case 19:
        case 25:
        case 43:
            return &z.entity_value_name;
        case 20:
        case 26:
        case 44:
            return &z.entity_value_sep;
        case 21:
        case 27:
        case 45:
            return &z.entity_value_value;
        case 22:
        case 28:
        case 46:
            return &z.entity_value_placeholder;
        case 23:
        case 29:
            return &z.team_leader;
        case 24:
        case 30:
            return &z.friends_online;
        case 31:
        case 36:
            return &z.perks_section;
        case 32:
        case 37:
            return &z.perks_level;
        case 33:
        case 38:
            return &z.perks_chosen;
        case 34:
        case 39:
            return &z.perks_option;
        case 35:
        case 40:
            return &z.perks_apply;
        default:
            return nullptr;
    }
}

// The numbers match the anchor edge values: 0 near, 1 middle, 2 far. Anything else is named as the
// far point.
std::string anchorPointCaption(int point, bool vertical) {
    if (vertical) {
        if (point == 0) return tr("ui.editor.zones.anchor.point_top", "верх");
        if (point == 1) return tr("ui.editor.zones.anchor.point_middle", "середина");
        return tr("ui.editor.zones.anchor.point_bottom", "низ");
    }
    if (point == 0) return tr("ui.editor.zones.anchor.point_left", "лево");
    if (point == 1) return tr("ui.editor.zones.anchor.point_center", "центр");
    return tr("ui.editor.zones.anchor.point_right", "право");
}

// The numbering is shared with detectAnchorPreset and applyAnchorPreset. Stretch, percent and
// custom read the same on both axes, so only the first three depend on the direction.
std::string anchorPresetCaption(int preset, bool vertical) {
    switch (preset) {
        case 0:
            return vertical ? tr("ui.editor.zones.anchor.preset_top", "сверху")
                            : tr("ui.editor.zones.anchor.preset_left", "слева");
        case 1:
            return vertical ? tr("ui.editor.zones.anchor.preset_bottom", "снизу")
                            : tr("ui.editor.zones.anchor.preset_right", "справа");
        case 2:
            return vertical ? tr("ui.editor.zones.anchor.preset_middle", "по середине")
                            : tr("ui.editor.zones.anchor.preset_center", "по центру");
        case 3:
            return tr("ui.editor.zones.anchor.preset_stretch", "растянуть");
        case 4:
            return tr("ui.editor.zones.anchor.preset_percent", "пропорционально");
        default:
            return tr("ui.editor.zones.anchor.preset_custom", "свои настройки");
    }
}

namespace {

KivaUiZoneAnchor windowEdge(int edge) { return makeAnchorRef(edge); }

// The zone name and the fraction flag count for window anchors too, so an anchor made by
// makeAnchorRef equals a stored one only if those fields have their default values there.
bool sameAnchor(const KivaUiZoneAnchor& a, const KivaUiZoneAnchor& b) {
    return a.kind == b.kind && a.edge == b.edge && a.zone == b.zone && a.zone_pct == b.zone_pct;
}

}  // namespace

// The result is always 0..5, with 5 for any pair that fits no preset. Two unset anchors count as
// preset 0, and so does a near anchor on window edge 0 with an unset far one. For percent anchors
// only the kinds are compared; near edge 0 with far edge 2 gives 3, but near edge 1 with far edge
// 0 gives 5.
int detectAnchorPreset(const KivaUiZoneAnchor& n, const KivaUiZoneAnchor& f) {
    const bool nearNone = n.kind == KivaUiAnchorKind::none, farNone = f.kind == KivaUiAnchorKind::none;
    if (farNone && (nearNone || sameAnchor(n, windowEdge(0)))) return 0;
    if (nearNone && sameAnchor(f, windowEdge(2))) return 1;
    if (sameAnchor(n, windowEdge(1)) && sameAnchor(f, windowEdge(1))) return 2;
    if (sameAnchor(n, windowEdge(0)) && sameAnchor(f, windowEdge(2))) return 3;
    if (n.kind == KivaUiAnchorKind::pct && f.kind == KivaUiAnchorKind::pct) return 4;
    return 5;
}

// Each known preset replaces both anchors completely, including any zone reference they held.
// Preset 5 and unknown numbers change nothing, so choosing the custom entry keeps the current
// pair.
void applyAnchorPreset(int preset, KivaUiZoneAnchor& n, KivaUiZoneAnchor& f) {
    KivaUiZoneAnchor pct;
    pct.kind = KivaUiAnchorKind::pct;
    switch (preset) {
        case 0:
            n = f = KivaUiZoneAnchor{};
            break;
        case 1:
            n = KivaUiZoneAnchor{};
            f = windowEdge(2);
            break;
        case 2:
            n = f = windowEdge(1);
            break;
        case 3:
            n = windowEdge(0);
            f = windowEdge(2);
            break;
        case 4:
            n = f = pct;
            break;
        default:
            break;
    }
}

// Out-of-range edges are held to 0..2, so 7 gives the far edge. The remaining fields keep their
// defaults, which the comparisons in detectAnchorPreset rely on.
KivaUiZoneAnchor makeAnchorRef(int edge) {
    KivaUiZoneAnchor a;
    a.kind = KivaUiAnchorKind::win;
    a.edge = static_cast<KivaUiAnchorEdge>(std::clamp(edge, 0, 2));
    return a;
}
