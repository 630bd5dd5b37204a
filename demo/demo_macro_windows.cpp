/*
 * Builds window definitions in memory and passes them to addUniqueWindow, then searches the
 * profile for the side panel and gives it two opening buttons. Small helpers turn a name, a
 * position and a data key into a zone, so the window functions are mostly lists of coordinates.
 * Zones are tied to macro data by string keys such as "Macro.Name" and buttons to actions by
 * strings such as "game:macro_save", so a misspelt one still compiles. The side panel has to be in
 * the profile before addMacroWindows runs, or its buttons are skipped.
 */
#include "demo/demo_macro_windows.hpp"
#include "demo/demo_windows.hpp"

#include "base/settings_schema.hpp"
#include "ui/model/zone_presets.hpp"

#include <string_view>
#include <utility>

using tavri::demo::addUniqueWindow;
using tavri::demo::closableWindow;
using tavri::demo::kNameValueSeparator;

namespace {

using T = KivaUiWindowType;
using K = KivaUiZoneKind;

// The preset is applied before the source is set, so the caller's source number is what remains.
// Callers set the column widths on the returned zone.
KivaUiZoneDefinition table(const char* name, float x, float y, float w, float h, int source) {
    KivaUiZoneDefinition zone = makeZone(name, x, y, w, h, K::table_content);
    applyTableContentPreset(zone);
    zone.table_content_source = source;
    return zone;
}

KivaUiZoneDefinition value(const char* name, float x, float y, float w, const char* key, bool editable) {
    KivaUiZoneDefinition zone = makeZone(name, x, y, w, 26, K::entity_value);
    zone.entity_id = key;
    zone.entity_value_separator = kNameValueSeparator;
    zone.editable = editable;
    return zone;
}

// A check box beside its label: the plain on/off face would draw the states'
// own labels, and these have none.
KivaUiZoneDefinition toggle(const char* name, float x, float y, float w, const char* label, const char* key) {
    KivaUiZoneDefinition zone = makeZone(name, x, y, w, 28, K::button_on_off, label);
    zone.entity_id = key;
    zone.button_on_off_display = 1;
    applyToggleMarkColorDefaults(zone);
    return zone;
}

// A state word ("запись") shown only while the state holds, not its name.
KivaUiZoneDefinition stateWord(const char* name, float x, float y, float w, const char* key) {
    // Built on value() as a read-only field, then the name is switched off, which leaves the
    // state's own text.
    KivaUiZoneDefinition zone = value(name, x, y, w, key, false);
    zone.entity_value_show_name = false;
    return zone;
}

// A linear search of the settings schema. The default counts as on when its text is exactly "1"; a
// text such as "true" would read as off.
bool settingDefaultOn(std::string_view key) {
    for (const SettingsSchemaEntry& e : settingsSchema())
        if (key == e.key) return std::string_view(e.defaultText) == "1";
    // An unknown key also reads as off, so renaming the setting in the schema changes the result
    // here without an error.
    return false;
}

KivaUiWindowDefinition macroWindow() {
    KivaUiWindowDefinition win = closableWindow("macros", "Макросы", T::user_window, 200, 120, 760, 506, 80);
    // Pairs of label and action. The loop below repeats the count of 11, so a new row needs that
    // limit changed too.
    const char* buttons[][2] = {{"Новый", "game:macro_create"},
                                {"Переим.", "game:macro_rename"},
                                {"Удалить", "game:macro_delete"},
                                {"Сохранить", "game:macro_save"},
                                {"Запись", "game:macro_record_start"},
                                {"Стоп зап.", "game:macro_record_stop"},
                                {"Пуск", "game:macro_run"},
                                {"Стоп", "game:macro_stop"},
                                {"Заменить", "game:macro_replace_step"},
                                {"Уд. шаг", "game:macro_delete_step"},
                                {"Паузы 10", "game:macro_clear_pauses"}};
    KivaUiZoneDefinition list = table("macro_list", 10, 34, 250, 340, 4);
    list.table_content_col_widths = "0,60";  // the name fills, the step count keeps its header whole
    win.zones.push_back(std::move(list));
    KivaUiZoneDefinition steps = table("macro_steps", 270, 34, 480, 300, 5);
    steps.table_content_col_widths = "0,80,80,100";  // the action fills, the numbers keep their headers whole
    win.zones.push_back(std::move(steps));
    // Two rows of buttons wide enough for their labels.
    for (int i = 0; i < 11; ++i) {
        // Six buttons to a row: i = 7 gives column 1 and row 1, so x = 134 and y = 466. The sixth
        // column ends at 750, level with the right edge of the steps table.
        const float x = 10.f + 124.f * static_cast<float>(i % 6);
        const float y = 430.f + 36.f * static_cast<float>(i / 6);
        // The zone name carries the table index, so a row inserted in the middle renames the
        // buttons after it.
        win.zones.push_back(makeButtonZone(std::string("btn_macro_") + std::to_string(i), x, y, 120, 30, buttons[i][0],
                                           {}, buttons[i][1]));
    }
    win.zones.push_back(value("macro_name", 10, 384, 250, "Macro.Name", false));
    // The three state words have separate slots (270 to 420, 430 to 530, 540 to 740), so states
    // that hold together do not overlap.
    win.zones.push_back(stateWord("macro_state", 270, 342, 150, "Macro.Recording"));
    win.zones.push_back(stateWord("macro_dirty", 430, 342, 100, "Macro.Dirty"));
    win.zones.push_back(stateWord("macro_running", 540, 342, 200, "Macro.Running"));
    // Each wide enough for its name and its longest value in either language.
    win.zones.push_back(value("macro_passes", 270, 372, 112, "Macro.Passes", true));
    win.zones.push_back(value("macro_repeat", 386, 372, 100, "Macro.Step.Repeat", true));
    win.zones.push_back(value("macro_pause", 490, 372, 144, "Macro.Step.PauseMs", true));
    win.zones.push_back(value("macro_hp", 638, 372, 112, "Macro.Step.HpPercent", true));
    // The check boxes end at 428, two units above the first button row; a taller row here would
    // run into it.
    win.zones.push_back(toggle("macro_loop", 270, 400, 150, "Повтор", "Macro.Loop"));
    win.zones.push_back(toggle("macro_drop_magic", 430, 400, 150, "Сброс цели", "Macro.DropMagicTarget"));
    // Saved as the game starts: a differing saved state would rewrite the profile at the first start.
    KivaUiZoneDefinition pauses = toggle("macro_pauses", 590, 400, 150, "Паузы", "Macro.RememberPauses");
    // The schema knows this setting as "macro_remember_pauses" and the zone as
    // "Macro.RememberPauses"; the two strings have to keep meaning the same setting.
    pauses.saved_on = settingDefaultOn("macro_remember_pauses");
    win.zones.push_back(std::move(pauses));
    return win;
}

// The zones are stacked without overlap, fishing above mining, and the last one ends at 616 + 56 =
// 672 inside a height of 680.
KivaUiWindowDefinition autoActionWindow() {
    KivaUiWindowDefinition win = closableWindow("auto_action", "Автодобыча", T::user_window, 950, 110, 420, 680, 81);
    win.zones.push_back(makeZone("auto_fish", 10, 34, 400, 84, K::auto_fish_filter));
    win.zones.push_back(makeZone("auto_fish_keys", 10, 122, 400, 56, K::auto_fish_hotkeys));
    win.zones.push_back(makeZone("auto_metal", 10, 184, 400, 196, K::auto_mine_metal));
    win.zones.push_back(makeZone("auto_color", 10, 384, 400, 112, K::auto_mine_crystal_color));
    win.zones.push_back(makeZone("auto_size", 10, 500, 400, 112, K::auto_mine_crystal_size));
    win.zones.push_back(makeZone("auto_mine_keys", 10, 616, 400, 56, K::auto_mine_hotkeys));
    win.height = 680;
    return win;
}

// Filled in field by field instead of through closableWindow, with a fixed position and one zone
// covering the whole 320 x 80 area.
KivaUiWindowDefinition autoActionHud() {
    KivaUiWindowDefinition hud;
    hud.system_name = "auto_action_hud";
    hud.display_name = "Добыча";
    hud.type = T::user_window;
    hud.placement = KivaUiWindowPlacement::fixed;
    hud.fixed_x = 620;
    hud.fixed_y = 60;
    hud.width = 320;
    hud.height = 80;
    hud.order = 82;
    KivaUiZoneDefinition zone = makeZone("auto_hud", 0, 0, 320, 80, K::auto_action_hud);
    zone.fit_content = true;
    hud.zones.push_back(std::move(zone));
    return hud;
}

}  // namespace

namespace tavri::demo {

void addMacroWindows(KivaUiProfile& profile) {
    addUniqueWindow(profile, macroWindow());
    addUniqueWindow(profile, autoActionWindow());
    addUniqueWindow(profile, autoActionHud());
    for (KivaUiWindowDefinition& w : profile.windows)
        if (w.system_name == "side_panel") {
            // The last argument repeats the system name given to closableWindow, here "macros" and
            // below "auto_action"; rename them together. The buttons are 98 wide with a gap of 4
            // between them.
            addZoneIfNameUnique(w, makeButtonZone("btn_macros", 8, 344, 98, 28, "Макросы", "macros"));
            addZoneIfNameUnique(w, makeButtonZone("btn_auto_action", 110, 344, 98, 28, "Добыча", "auto_action"));
        }
}

}  // namespace tavri::demo
