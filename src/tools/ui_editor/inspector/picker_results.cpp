#include "tools/ui_editor/inspector/picker_results.hpp"

#include "base/text_util.hpp"
#include "tools/ui_editor/dialogs/click_sync_dialog.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "ui/model/button_enum_options.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "widgets/fonts.hpp"
#include "widgets/list_box.hpp"

#include <algorithm>
#include <cctype>
#include <climits>
#include <functional>

namespace {

using E = KivaUiWindowSettingsEditor;
using Z = KivaUiZoneDefinition;

constexpr int kFontSizes[13] = {10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 28, 32};

bool inRange(int index, int count) { return index >= 0 && index < count; }

void forEachSelected(E& e, const std::function<void(Z&)>& apply) {
    for (int i : validSelectedZoneIndices(e)) apply(e.workingWindow.zones[static_cast<std::size_t>(i)]);
}

const char* fontIdAt(int index) {
    const auto& table = uiFontTable();
    if (!inRange(index, static_cast<int>(table.size()))) return nullptr;
    return table[static_cast<std::size_t>(index)].id;
}

bool pickKeyAt(const KivaEditorChoices& c, int index, std::string& out) {
    if (!inRange(index, static_cast<int>(c.keys.size()))) return false;
    out = c.keys[static_cast<std::size_t>(index)];
    return true;
}

// Click binding fields of a two-state zone offer the sync with the other state.
void setClickAction(E& e, Z& z, int index) {
    KivaUiClickBinding* b = editedClickBinding(e);
    if (!b) return;
    const KivaUiClickBinding before = *b;
    b->act.action = static_cast<KivaUiStandardAction>(index >= 0 && index <= 4 ? index : 0);
    if (zoneKindIs(z.kind, KivaZoneKindTrait::toggle)) offerClickActionSync(e, e.editedClickIndex, before, *b);
}

bool applyZonePick(E& e, Z& z, int type, int index) {
    if (KivaUiTextStyle* block = textBlockOfType(z, type)) {
        if ((type >= 19 && type <= 24) || (type >= 31 && type <= 35)) {
            if (const char* id = fontIdAt(index)) block->font_id = id;
        } else if (type >= 43 && type <= 46) {
            if (inRange(index, 9)) {
                block->align = index;
                block->align_set = true;
            }
        } else if (inRange(index, 13)) {
            block->font_px = kFontSizes[index];
        }
        return true;
    }
    KivaUiStateStyle* state =
        zoneKindIs(z.kind, KivaZoneKindTrait::toggle) ? (e.editingOnState ? &z.on.style : &z.off.style) : nullptr;
    switch (type) {
        case 6:
            if (inRange(index, 3)) z.inventory_source = index;
            return true;
        case 7:
            if (inRange(index, 3)) z.sprite_kind = index;
            return true;
        case 8:
            if (inRange(index, 2)) z.answer_list_style = index;
            return true;
        case 9:
            if (const char* id = fontIdAt(index)) (state ? state->font_id : z.font_id) = id;
            return true;
        case 10:
            if (inRange(index, 13)) (state ? state->font_px : z.font_px) = kFontSizes[index];
            return true;
        case 11:
            if (!inRange(index, 9)) return true;
            if (state) {
                state->align = index;
            } else if (zoneKindIs(z.kind, KivaZoneKindTrait::enumStates) && !z.enum_states.empty()) {
                e.selectedEnumState = std::clamp(e.selectedEnumState, 0, static_cast<int>(z.enum_states.size()) - 1);
                z.enum_states[static_cast<std::size_t>(e.selectedEnumState)].style.align = index;
            } else {
                z.align = index;
            }
            return true;
        case 12:
            if (inRange(index, static_cast<int>(wearSlotChoices(z.kind).size())))
                z.wear_slot = clampWearSlotChoice(z.kind, index);
            return true;
        case 13:
            setClickAction(e, z, index);
            return true;
        case 14: {
            KivaUiClickBinding* b = editedClickBinding(e);
            std::string key;
            if (b && pickKeyAt(buildSetZoneChoices(e), index, key)) b->act.set_zone_id = key;
            return true;
        }
        case 15: {
            std::string key;
            if (pickKeyAt(buildToggleZoneChoices(e), index, key)) z.depend_of_button_on_off = key;
            return true;
        }
        case 17:
            if (inRange(index, 3)) z.entity_value_layout = index;
            return true;
        case 18:
            if (!inRange(index, 3)) return true;
            forEachSelected(e, [index, &owners = editorEditableOwners(e)](Z& s) {
                s.entity_value_edit_mode = index;
                if (index == 0) resetEntityValueEditDefaults(owners, s);
            });
            return true;
        case 41:
            if (inRange(index, 3)) z.perks_checkbox_mark = index;
            return true;
        case 42:
            if (inRange(index, 2)) forEachSelected(e, [index](Z& s) { s.friends_chat_click = index == 1; });
            return true;
        case 47:
            if (inRange(index, 2)) forEachSelected(e, [index](Z& s) { s.step_direction = index; });
            return true;
        case 48:
            if (inRange(index, 3)) forEachSelected(e, [index](Z& s) { s.enum_display = index; });
            return true;
        case 49:
            if (!inRange(index, 3)) return true;
            forEachSelected(e, [index](Z& s) {
                s.button_on_off_display = index;
                if (index != 0) applyToggleMarkColorDefaults(s);
            });
            return true;
        case 50:
            if (inRange(index, 3)) forEachSelected(e, [index](Z& s) { s.button_on_off_checkbox_mark = index; });
            return true;
        case 53:
            if (!inRange(index, 6)) return true;
            z.table_content_source = index;
            if (index == 2 && z.table_content_hidden.empty()) z.table_content_hidden = "group";
            return true;
        case 54:
            if (inRange(index, 2)) z.table_content_filter_layout = index;
            return true;
        case 55:
            if (inRange(index, 2)) z.table_content_match_ui = index;
            return true;
        case 71:
            if (!inRange(index, 4)) return true;
            // A trapezoid strip only sits on top.
            z.tab_placement = z.tab_style == KivaUiTabStyle::trapezoid ? KivaUiTabPlacement::top
                                                                       : static_cast<KivaUiTabPlacement>(index);
            return true;
        case 72:
            if (!inRange(index, 6)) return true;
            z.tab_style = static_cast<KivaUiTabStyle>(index);
            if (z.tab_style == KivaUiTabStyle::trapezoid) {
                z.tab_placement = KivaUiTabPlacement::top;
                if (e.dropdownFocusType == 71) e.dropdownFocusType = 0;
            }
            return true;
        default:
            break;
    }
    if (type >= 56 && type <= 67) {
        applyAnchorChoice(e, type, index);
        return true;
    }
    return false;
}

bool applyWindowPick(E& e, int type, int index) {
    KivaUiWindowDefinition& w = e.workingWindow;
    switch (type) {
        case 1:
            if (!inRange(index, 26)) return true;
            w.type = static_cast<KivaUiWindowType>(index);
            if (index == 4) w.interface_default = false;
            if (index == 1) w.interface_default = true;
            if (index == 11) {
                w.modal = true;
                w.resizable = false;
            }
            return true;
        case 2:
            if (!inRange(index, 3)) return true;
            w.reopen = static_cast<KivaUiReopenPolicy>(index);
            if (index != 2) w.max_copies = std::max(w.max_copies, 1);
            return true;
        case 3: {
            KivaEditorChoices c;
            if (buildEditorChoices(e, 3, c) && inRange(index, static_cast<int>(c.texts.size())))
                w.preview_rarity = index;
            return true;
        }
        case 4:
            if (inRange(index, 15)) w.placement = static_cast<KivaUiWindowPlacement>(index);
            return true;
        case 16: {
            std::string key;
            if (pickKeyAt(buildFocusZoneChoices(e), index, key)) w.focus_zone = key;
            return true;
        }
        case 51:
            if (const char* id = fontIdAt(index)) e.hintWorking.font_id = id;
            return true;
        case 52:
            if (inRange(index, 13)) e.hintWorking.font_px = kFontSizes[index];
            return true;
        case 68:
            w.band_flow = index == 1 ? KivaUiBandFlow::vertical : KivaUiBandFlow::horizontal;
            return true;
        case 69: {
            std::string key;
            if (pickKeyAt(buildBandFollowChoices(e), index, key)) w.band_follow = key;
            return true;
        }
        case 70:
            w.game_pad_mode = static_cast<KivaUiGamePadMode>(std::clamp(index, 0, 2));
            return true;
        default:
            return false;
    }
}

KivaUiZoneAnchor& anchorOfType(Z& z, int type) {
    const int side = type <= 61 ? type - 58 : type - 64;
    return side == 0 ? z.anchor_l : side == 1 ? z.anchor_r : side == 2 ? z.anchor_t : z.anchor_b;
}

}  // namespace

void applyReferencePick(KivaUiWindowSettingsEditor& e, int type, int index) {
    if (type < 1 || type > 72) return;
    if (applyWindowPick(e, type, index)) return;
    if (Z* z = selectedZoneDef(e)) applyZonePick(e, *z, type, index);
}

void finishPickerSelection(KivaUiWindowSettingsEditor& e, int row) {
    commitEditorTextField(e);
    const int type = e.dropdownOpenType;
    const sf::FloatRect anchor = e.dropdown.anchorRect;
    const bool wasOpen = e.dropdown.open;
    e.dropdownFocusType = type;
    applyReferencePick(e, type, row);
    e.dropdownFocusIndex = row;
    if (wasOpen) e.dropdownFocusRect = anchor;
    closeListBox(e.dropdown);
    e.dropdownOpenType = 0;
}

void applyAnchorChoice(KivaUiWindowSettingsEditor& e, int type, int index) {
    KivaEditorChoices c;
    if (!buildAnchorChoices(e, type, c) || !inRange(index, static_cast<int>(c.texts.size()))) return;
    for (int i : validSelectedZoneIndices(e)) {
        Z& z = e.workingWindow.zones[static_cast<std::size_t>(i)];
        if (type == 56) {
            applyAnchorPreset(index, z.anchor_l, z.anchor_r);
        } else if (type == 57) {
            applyAnchorPreset(index, z.anchor_t, z.anchor_b);
        } else if (type == 62) {
            z.limit_align_h = static_cast<std::uint8_t>(index);
        } else if (type == 63) {
            z.limit_align_v = static_cast<std::uint8_t>(index);
        } else if (type >= 64) {
            KivaUiZoneAnchor& a = anchorOfType(z, type);
            if (a.kind == KivaUiAnchorKind::zone && index == 3) {
                a.zone_pct = true;
            } else if ((a.kind == KivaUiAnchorKind::win || a.kind == KivaUiAnchorKind::zone) && index < 3) {
                a.zone_pct = false;
                a.edge = static_cast<KivaUiAnchorEdge>(index);
            }
        } else {
            const KivaUiZoneAnchor& chosen = c.anchors[static_cast<std::size_t>(index)];
            if (chosen.kind == KivaUiAnchorKind::zone && chosen.zone == z.system_name) continue;
            KivaUiZoneAnchor& a = anchorOfType(z, type);
            const bool keptEdge = a.kind == KivaUiAnchorKind::win || a.kind == KivaUiAnchorKind::zone;
            const bool farSide = type == 59 || type == 61;
            const KivaUiAnchorEdge edge = keptEdge ? a.edge : farSide ? KivaUiAnchorEdge::end : KivaUiAnchorEdge::start;
            const bool fraction = a.zone_pct && chosen.kind == KivaUiAnchorKind::zone;
            a.kind = chosen.kind;
            a.edge = chosen.edge;
            a.zone = chosen.zone;
            a.zone_pct = fraction;
            if (!fraction && (a.kind == KivaUiAnchorKind::win || a.kind == KivaUiAnchorKind::zone)) a.edge = edge;
        }
    }
}

namespace {

// The key's leading number, its size held to int's; false without one.
bool keyNumber(const std::string& key, long long& out) {
    if (!readLeadingInteger(key, out)) return false;
    out = std::clamp<long long>(out, -INT_MAX, INT_MAX);
    return true;
}

void applyBindingKey(E& e, Z& z, int target, const std::string& key) {
    KivaUiClickBinding* b = editedClickBinding(e);
    if (!b) return;
    const KivaUiClickBinding before = *b;
    std::string& field = target == 4 ? b->act.open_window : target == 5 ? b->act.client_cmd : b->act.set_entity_id;
    field = key;
    if (target != 6 && zoneKindIs(z.kind, KivaZoneKindTrait::toggle))
        offerClickActionSync(e, e.editedClickIndex, before, *b);
}

void applyZoneKey(E& e, Z& z, int target, bool chosen, const std::string& key) {
    switch (target) {
        case 3:
            if (chosen && selectedZonesShareKind(e)) setZoneKind(e, parseZoneKindName(key));
            break;
        case 4:
        case 5:
        case 6:
            applyBindingKey(e, z, target, chosen ? key : std::string());
            break;
        case 7:
            if (!chosen) {
                z.entity_id.clear();
                if (zoneKindShows(z.kind, KivaInspectorRow::editable)) z.editable = false;
                break;
            }
            z.entity_id = key;
            resetEntityValueEditDefaults(editorEditableOwners(e), z);
            if (zoneKindIs(z.kind, KivaZoneKindTrait::enumStates)) {
                syncButtonEnumOptions(z);
                ensureButtonEnumDefaults(z);
            }
            afterEntityIdChange(editorEditableOwners(e), z);
            break;
        case 8:
            z.entity_max_id = chosen ? key : std::string();
            break;
        case 9:
            z.depend_of_entity = chosen ? key : std::string();
            break;
        case 10:
            z.linked_zone = chosen ? key : std::string();
            break;
        case 11: {
            long long value = 0;
            if (!chosen || !keyNumber(key, value)) break;
            for (std::size_t i = 0; i < z.enum_states.size(); ++i)
                if (z.enum_states[i].value == value) {
                    e.selectedEnumState = static_cast<int>(i);
                    break;
                }
            break;
        }
        default:
            break;
    }
}

}  // namespace

void applyRefPickerResult(KivaUiWindowSettingsEditor& e) {
    const int result = e.refPicker.result;
    const bool chosen = result == 1, cleared = result == 2;
    const std::string key = e.refPicker.resultKey;
    const int target = e.refPickerType;
    KivaUiWindowDefinition& w = e.workingWindow;
    if (chosen || cleared) {
        if (target == 1) {
            long long value = 0;
            if (cleared)
                w.preview_std_id = 0;
            else if (keyNumber(key, value))
                w.preview_std_id = static_cast<int>(std::max<long long>(value, 0));
        } else if (target == 2) {
            w.server_command = chosen ? key : std::string();
        } else if (Z* z = selectedZoneDef(e)) {
            applyZoneKey(e, *z, target, chosen, key);
        }
    }
    closeRefPicker(e.refPicker);
    e.refPickerOpen = false;
    e.refPickerType = 0;
}
