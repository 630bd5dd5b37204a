/*
 * Maps the colour target numbers 1..53 to titles and to colour fields, and runs the colour picker
 * for them. openColorTarget finds the field, fills a request and remembers the number in
 * colorTargetType; events then go to the picker until it closes, and applyColorPick looks the
 * field up again by that number and writes the result. The number is thus the only link between
 * opening and applying. A new target needs its entry in the titles, in colorTargetField and, if it
 * lives outside a zone, in targetNeedsZone.
 */
#include "tools/ui_editor/inspector/colour_targets.hpp"

#include "base/localisation.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "ui/runtime/tables/ui_table_view.hpp"

#include <algorithm>
#include <string>

namespace {

// For an entry with a key, the title is the default text handed to tr.
struct ColorTargetInfo {
    const char* key;  // null: the title is shown as it stands
    const char* title;
};

// Titles of targets 1..53.
ColorTargetInfo colorTargetInfo(int target) {
    // The position is the target number less one, so target 37 reads table[36]. Inserting an entry
    // in the middle would shift the titles of all later targets.
    static const ColorTargetInfo table[] = {
        {nullptr, "Цвет фона окна"},
        {nullptr, "Цвет фона зоны"},
        {nullptr, "Цвет шрифта"},
        {nullptr, "Цвет заливки progress_bar"},
        {nullptr, "answer idle bg"},
        {nullptr, "answer hover bg"},
        {nullptr, "answer pressed bg"},
        {"ui.editor.zones.field.hover_bg", "hover_bg"},
        {"ui.editor.zones.field.pressed_bg", "pressed_bg"},
        {"ui.editor.zones.field.player_stats_skill_value_color", "skill_value_color"},
        {"ui.editor.zones.field.player_stats_pending_color", "pending_color"},
        {"ui.editor.zones.field.player_stats_bar_bg_color", "bar_bg_color"},
        {"ui.editor.zones.field.player_stats_selected_row_color", "selected_row_color"},
        {"ui.editor.zones.field.player_stats_hover_row_color", "hover_row_color"},
        {"ui.editor.zones.field.player_stats_value_btn_color", "value_btn_color"},
        {"ui.editor.zones.field.entity_value_name_color", "name_color"},
        {"ui.editor.zones.field.entity_value_sep_color", "separator_color"},
        {"ui.editor.zones.field.entity_value_value_color", "value_color"},
        {"ui.editor.zones.field.entity_value_placeholder_color", "placeholder_color"},
        {"ui.editor.zones.field.team_leader_text_color", "leader_text_color"},
        {"ui.editor.zones.field.friends_online_text_color", "friends_online_text_color"},
        {"ui.editor.zones.field.friends_hover_row_color", "friends_hover_row_color"},
        {"ui.editor.zones.field.forge_craftable_color", "craftable_color"},
        {"ui.editor.zones.field.forge_selected_color", "selected_color"},
        {nullptr, "enum state bg"},
        {"ui.editor.zones.field.mark_fill_color", "mark_fill_color"},
        {"ui.editor.zones.hint.text_color", "hint text color"},
        {"ui.editor.zones.hint.bg_color", "hint background"},
        {"ui.editor.zones.field.table_content_header_bg", "header_bg"},
        {"ui.editor.zones.field.table_content_group_bg", "group_bg"},
        {"ui.editor.zones.field.table_content_header_text", "header_text"},
        {"ui.editor.zones.field.table_content_row_bg", "row_bg"},
        {"ui.editor.zones.field.table_content_row_alt_bg", "row_alt_bg"},
        {"ui.editor.zones.field.table_content_grid_color", "grid_color"},
        {"ui.editor.translation.font_on_color", "ON text color"},
        {"ui.editor.translation.font_off_color", "OFF text color"},
        {"ui.editor.tabs.active_bg", "Фон активной"},
        {"ui.editor.tabs.active_text", "Текст активной"},
    };
    constexpr int count = static_cast<int>(sizeof(table) / sizeof(table[0]));
    if (target >= 1 && target <= count) return table[target - 1];
    // The table ends at 38, so the perks targets 39..53 all share this one title.
    return {"ui.editor.zones.field.perks_color", "Цвет"};
}

std::string colorTargetTitle(int target) {
    const ColorTargetInfo info = colorTargetInfo(target);
    return info.key ? tr(info.key, info.title) : std::string(info.title);
}

// These five targets are fields of the editor itself and work with no zone selected. The list must
// agree with the first switch of colorTargetField: a target missing here would be refused by
// openColorTarget until some zone is selected.
bool targetNeedsZone(int target) { return target != 1 && target != 27 && target != 28 && target != 35 && target != 36; }

// The reference points into the zone itself, so writing through it edits the style of the state
// being edited, on or off.
KivaUiStateStyle& editedToggleStyle(KivaUiWindowSettingsEditor& e, KivaUiZoneDefinition& z) {
    return e.editingOnState ? z.on.style : z.off.style;
}

// Every colour field of a zone, for the picker's swatches.
template <typename Fn>
void forEachZoneColor(const KivaUiZoneDefinition& z, Fn&& fn) {
    for (const KivaUiColor* c : {&z.text_color,
                                 &z.bg_color,
                                 &z.fill_color,
                                 &z.answer_idle_bg,
                                 &z.answer_hover_bg,
                                 &z.answer_pressed_bg,
                                 &z.hover_bg,
                                 &z.pressed_bg,
                                 &z.forge_craftable_color,
                                 &z.forge_selected_color,
                                 &z.on.style.text_color,
                                 &z.on.style.bg_color,
                                 &z.on.mark_fill,
                                 &z.off.style.text_color,
                                 &z.off.style.bg_color,
                                 &z.off.mark_fill,
                                 &z.team_leader.text_color,
                                 &z.friends_online.text_color,
                                 &z.friends_hover_row_color,
                                 &z.player_stats_value_btn_color,
                                 &z.player_stats_bar_bg_color,
                                 &z.player_stats_skill_value_color,
                                 &z.player_stats_pending_color,
                                 &z.player_stats_selected_row_color,
                                 &z.player_stats_hover_row_color,
                                 &z.perks_section.text_color,
                                 &z.perks_level.text_color,
                                 &z.perks_chosen.text_color,
                                 &z.perks_option.text_color,
                                 &z.perks_apply.text_color,
                                 &z.perks_section_locked_color,
                                 &z.perks_section_selected_color,
                                 &z.perks_section_selected_bg,
                                 &z.perks_level_locked_color,
                                 &z.perks_option_selected_color,
                                 &z.perks_option_selected_bg,
                                 &z.perks_hover_bg,
                                 &z.perks_checkbox_color,
                                 &z.perks_checkbox_mark_color,
                                 &z.perks_apply_bg,
                                 &z.entity_value_name.text_color,
                                 &z.entity_value_sep.text_color,
                                 &z.entity_value_value.text_color,
                                 &z.entity_value_placeholder.text_color,
                                 &z.hint.text_color,
                                 &z.hint.bg_color,
                                 &z.table_content_header_bg,
                                 &z.table_content_group_bg,
                                 &z.table_content_header_text,
                                 &z.table_content_row_bg,
                                 &z.table_content_row_alt_bg,
                                 &z.table_content_grid_color,
                                 &z.tab_active_bg,
                                 &z.tab_active_text})
        fn(*c);
    // The chat colours and the enum states are collections, so they are walked here and not named
    // in the pointer list above. The number of enum states differs from zone to zone.
    for (const KivaUiColor& c : z.chat_color) fn(c);
    for (const KivaUiEnumState& s : z.enum_states) {
        fn(s.style.text_color);
        fn(s.style.bg_color);
    }
}

// Keeps the swatches free of repeats by comparing with every entry so far. The first occurrence
// wins, so the order of the calls is the order of the swatches, and unset fields add nothing.
void addUsedColor(std::vector<KivaPickedColor>& list, const KivaUiColor& c) {
    if (!c.set) return;
    for (const KivaPickedColor& have : list)
        if (colorEquals(have.color, c)) return;
    list.push_back({c, c.a, false});
}

// The window's own background comes first, then the zones in their stored order.
void addWindowColors(std::vector<KivaPickedColor>& list, const KivaUiWindowDefinition& w) {
    addUsedColor(list, w.bg_color);
    for (const KivaUiZoneDefinition& z : w.zones)
        forEachZoneColor(z, [&](const KivaUiColor& c) { addUsedColor(list, c); });
}

}  // namespace

// Covers targets 39..53 and gives null for any other number. colorTargetField falls through to it
// for numbers its own switch does not know, which makes this null its final answer too.
KivaUiColor* perksColorField(KivaUiZoneDefinition& z, int target) {
    switch (target) {
        case 39:
            return &z.perks_section.text_color;
        case 40:
            return &z.perks_level.text_color;
        case 41:
            return &z.perks_chosen.text_color;
        case 42:
            return &z.perks_option.text_color;
        case 43:
            return &z.perks_apply.text_color;
        case 44:
            return &z.perks_section_locked_color;
        case 45:
            return &z.perks_section_selected_color;
        case 46:
            return &z.perks_section_selected_bg;
        case 47:
            return &z.perks_level_locked_color;
        case 48:
            return &z.perks_option_selected_color;
        case 49:
            return &z.perks_option_selected_bg;
        case 50:
            return &z.perks_hover_bg;
        case 51:
            return &z.perks_checkbox_color;
        case 52:
            return &z.perks_checkbox_mark_color;
        case 53:
            return &z.perks_apply_bg;
        default:
            return nullptr;
    }
}

// Returns a pointer into the editor's working data, or null when the number is out of range, no
// zone is selected or the zone has no enum states. The pointer is good only while the zones and
// their states stay in place, so use it at once and keep the target number instead.
KivaUiColor* colorTargetField(KivaUiWindowSettingsEditor& e, int target) {
    if (target < 1 || target > 53) return nullptr;
    // The editor's own fields are settled before the selection is asked for, since the zone lookup
    // below would turn them into null when nothing is selected.
    switch (target) {
        case 1:
            return &e.workingWindow.bg_color;
        case 27:
            return &e.hintWorking.text_color;
        case 28:
            return &e.hintWorking.bg_color;
        case 35:
            return &e.translationOnStyle.text_color;
        case 36:
            return &e.translationOffStyle.text_color;
        default:
            break;
    }
    KivaUiZoneDefinition* zp = selectedZoneDef(e);
    if (!zp) return nullptr;
    KivaUiZoneDefinition& z = *zp;
    // For a toggle zone, targets 2 and 3 mean the style of the state being edited; the zone's
    // plain bg_color and text_color stay untouched.
    const bool toggle = zoneKindIs(z.kind, KivaZoneKindTrait::toggle);
    switch (target) {
        case 2:
            return toggle ? &editedToggleStyle(e, z).bg_color : &z.bg_color;
        case 3:
            return toggle ? &editedToggleStyle(e, z).text_color : &z.text_color;
        case 4:
            return &z.fill_color;
        case 5:
            return &z.answer_idle_bg;
        case 6:
            return &z.answer_hover_bg;
        case 7:
            return &z.answer_pressed_bg;
        case 8:
            return &z.hover_bg;
        case 9:
            return &z.pressed_bg;
        case 10:
            return &z.player_stats_skill_value_color;
        case 11:
            return &z.player_stats_pending_color;
        case 12:
            return &z.player_stats_bar_bg_color;
        case 13:
            return &z.player_stats_selected_row_color;
        case 14:
            return &z.player_stats_hover_row_color;
        case 15:
            return &z.player_stats_value_btn_color;
        case 16:
            return &z.entity_value_name.text_color;
        case 17:
            return &z.entity_value_sep.text_color;
        case 18:
            return &z.entity_value_value.text_color;
        case 19:
            return &z.entity_value_placeholder.text_color;
        case 20:
            return &z.team_leader.text_color;
        case 21:
            return &z.friends_online.text_color;
        case 22:
            return &z.friends_hover_row_color;
        case 23:
            return &z.forge_craftable_color;
        case 24:
            return &z.forge_selected_color;
        case 25: {
            // This test must come before the clamp: with no states the upper bound would be -1,
            // below the lower bound 0, which std::clamp does not allow.
            if (z.enum_states.empty()) return nullptr;
            // The corrected index is written back, so even a lookup can change the editor. With
            // three states a selection of 7 becomes 2, and -1 becomes 0.
            e.selectedEnumState = std::clamp(e.selectedEnumState, 0, static_cast<int>(z.enum_states.size()) - 1);
            return &z.enum_states[static_cast<std::size_t>(e.selectedEnumState)].style.bg_color;
        }
        case 26:
            // Follows editingOnState as targets 2 and 3 do, but without asking whether the zone is
            // a toggle.
            return e.editingOnState ? &z.on.mark_fill : &z.off.mark_fill;
        case 29:
            return &z.table_content_header_bg;
        case 30:
            return &z.table_content_group_bg;
        case 31:
            return &z.table_content_header_text;
        case 32:
            return &z.table_content_row_bg;
        case 33:
            return &z.table_content_row_alt_bg;
        case 34:
            return &z.table_content_grid_color;
        case 37:
            return &z.tab_active_bg;
        case 38:
            return &z.tab_active_text;
        default:
            return perksColorField(z, target);
    }
}

// Gathers the swatches from the profile's windows, then from the window being edited, so that
// colours not yet in the profile are offered too. Colours found in both appear once. The list is
// cleared first, so whatever the caller had in it is lost.
void collectUsedColors(const KivaUiWindowSettingsEditor& e, std::vector<KivaPickedColor>& list) {
    list.clear();
    if (e.profileWindows)
        for (const KivaUiWindowDefinition& w : *e.profileWindows) addWindowColors(list, w);
    addWindowColors(list, e.workingWindow);
    // These eight come last, so they give a choice even when no window holds a colour yet; one
    // already in use is not added again.
    static const int fixed[][3] = {{32, 36, 48},   {42, 48, 60}, {40, 44, 54},  {70, 76, 107},
                                   {90, 100, 120}, {48, 54, 68}, {60, 100, 70}, {90, 60, 60}};
    for (const auto& c : fixed) addUsedColor(list, makeUiColor(c[0], c[1], c[2]));
}

// Does nothing, and leaves an open drop-down as it is, when the target is out of range, its zone
// is not selected or it has no field. Once past these checks it replaces whatever pop-up was open.
void openColorTarget(KivaUiWindowSettingsEditor& e, int target) {
    if (target < 1 || target > 53) return;
    // This also guards the later dereference of selectedZoneDef for target 30.
    if (targetNeedsZone(target) && !selectedZoneDef(e)) return;
    KivaUiColor* field = colorTargetField(e, target);
    if (!field) return;
    KivaColorPickerRequest request;
    collectUsedColors(e, request.usedColors);
    // A copy, so that the start colour can be replaced below without writing to the field before
    // the user has chosen anything.
    KivaUiColor start = *field;
    // The group row starts from the colour it is drawn with.
    if (target == 30) start = tableGroupRowColor(*selectedZoneDef(e));
    request.color = start;
    // An unset field starts opaque, whatever alpha it happens to hold.
    request.alpha = start.set ? start.a : 255;
    // Must stay a named variable: the request takes only a pointer to its characters, and a
    // temporary string would be gone before openColorPicker reads it.
    const std::string title = colorTargetTitle(target);
    request.title = title.c_str();
    request.alphaAllowed = false;
    // The drop-down and the reference picker are closed with their type numbers reset, so neither
    // stays open beside the colour picker.
    closeListBox(e.dropdown);
    e.dropdownOpenType = e.dropdownFocusType = 0;
    e.refPickerOpen = false;
    e.refPickerType = 0;
    // applyColorPick finds the field again through this number, so it has to stay unchanged while
    // the picker is open.
    e.colorTargetType = target;
    openColorPicker(e.colorPicker, request);
    // Clear is offered only for a field that holds a colour.
    e.colorPicker.clearAllowed = field->set;
    e.colorPickerOpen = true;
}

// Ends a picker session: result 1 stores the chosen colour, 2 clears the field, and anything else
// leaves it as it was. The closing steps run in every case, even when the field can no longer be
// found, so the picker cannot stay open for a lost target.
void applyColorPick(KivaUiWindowSettingsEditor& e) {
    // Read before closeColorPicker is called at the end, so the outcome does not depend on what
    // closing does to the picker's state.
    const int result = e.colorPicker.result;
    KivaUiColor* field = colorTargetField(e, e.colorTargetType);
    if (field && result == 1) {
        *field = e.colorPicker.resultColor.color;
        // The picker hands over colour and alpha separately. Both set and a are written after the
        // copy, because the copy has just overwritten them.
        field->set = true;
        field->a = e.colorPicker.resultColor.alpha;
    } else if (field && result == 2) {
        // Clearing gives the hint and translation colours a concrete default, light for the texts
        // 27, 35 and 36 and dark for the background 28. Other targets become unset with alpha 255,
        // so addUsedColor skips them from then on.
        const int t = e.colorTargetType;
        if (t == 27 || t == 35 || t == 36)
            *field = makeUiColor(230, 235, 245);
        else if (t == 28)
            *field = makeUiColor(20, 24, 34);
        else
            *field = KivaUiColor{0, 0, 0, false, 255};
    }
    closeColorPicker(e.colorPicker);
    e.colorPickerOpen = false;
    // Zero means no target. It may be reset only after colorTargetField has used the number above.
    e.colorTargetType = 0;
    // The graphic dialog ends together with the colour picker, whatever the result was.
    closeGraphicDialog(e.graphicDialog);
    e.graphicDialogOpen = false;
    e.graphicTargetType = 0;
}

// Both flags count: colorPickerOpen is the editor's session and colorPicker.open the widget's own
// state. They differ after the widget has closed itself and before applyColorPick has run.
bool isColorPickerOpenFor(const KivaUiWindowSettingsEditor& e, int target) {
    return e.colorPickerOpen && e.colorPicker.open && e.colorTargetType == target;
}

// Modal while the session lasts: every event is reported as handled, and false comes back only
// when no picker session is open.
bool handleEditorColorPickerEvent(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p,
                                  const sf::FloatRect& area, const sf::Font* font) {
    if (!e.colorPickerOpen) return false;
    // The widget is already closed but its result is still waiting, so this event only serves to
    // apply it and is not passed on.
    if (!e.colorPicker.open) {
        applyColorPick(e);
        return true;
    }
    handleColorPickerEvent(e.colorPicker, event, p.x, p.y, area, font);
    // The event just handled may have closed the widget; applying here puts the colour in the
    // field at once and not with the next event.
    if (!e.colorPicker.open) applyColorPick(e);
    return true;
}

// Nothing is drawn for a session whose widget has closed but whose result is not applied yet.
void drawEditorColorPicker(KivaUiWindowSettingsEditor& e, sf::RenderTarget& t, const sf::FloatRect& area,
                           const KivaDrawTextFn& drawText, const sf::Font* font) {
    if (!e.colorPickerOpen || !e.colorPicker.open) return;
    // The field menu is drawn after the picker so that it lies on top of it.
    drawColorPicker(e.colorPicker, t, area, drawText, font);
    drawColorPickerFieldMenu(e.colorPicker, t, drawText, font);
}
