/*
 * Builds standard zones and windows in code, gives zones the settings of a kind, fills gaps in
 * loaded definitions and answers small queries about them. A kind change goes through
 * zoneKindPreset, which finds the preset function in the row of the kind table; window builders
 * assemble zones from the make functions and append them to the window. The gap fillers write only
 * where something is unset, so settings from the profile survive them. Queries that return a
 * pointer point into the window or profile they were given, so the result must not be kept while
 * its lists change.
 */
#include "ui/model/zone_presets.hpp"

#include "ui/model/profile_values.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "world/item_instance.hpp"

#include <algorithm>

namespace {

// Callers fill either the command or the window to open and pass {} for the other. Settings not
// named here keep the binding's defaults.
KivaUiClickBinding bindingWith(KivaUiMouseButton mouse, bool alt, const std::string& cmd, const std::string& open) {
    KivaUiClickBinding b;
    b.mouse = mouse;
    b.alt = alt;
    b.act.client_cmd = cmd;
    b.act.open_window = open;
    return b;
}

// Changes the hue but keeps how see-through the colour was: a fill with alpha 128 that becomes
// 190, 40, 40 still has alpha 128.
void setColorKeepAlpha(KivaUiColor& c, int r, int g, int b) {
    // Has to be read first, since the next assignment replaces the whole colour, alpha included.
    const std::uint8_t a = c.a;
    c = makeUiColor(r, g, b);
    c.a = a;
}

}  // namespace

// Overwrites look and scrolling without asking, but adds clicks only to a zone that has none. The
// other kind presets that add clicks keep the same rule, so a zone's own bindings survive a change
// of kind.
void applyAutolootItemTablePreset(KivaUiZoneDefinition& z) {
    z.kind = KivaUiZoneKind::autoloot_item_table;
    z.interactive = true;
    z.text_scroll = true;
    z.list_row_height = 22;
    z.answer_item_gap = 1;
    z.answer_hover_bg = makeUiColor(70, 90, 130);
    z.forge_selected_color = makeUiColor(70, 90, 130);
    z.text_color = makeUiColor(230, 235, 240);
    if (z.clicks.empty()) {
        z.clicks.push_back(bindingWith(KivaUiMouseButton::left, false, "game:autoloot_open_rarity_popup", {}));
        // Both this binding and the one before it use the left button; only the alt flag tells
        // opening the item window from sending the rarity command.
        z.clicks.push_back(bindingWith(KivaUiMouseButton::left, true, {}, "show_item"));
        z.clicks.push_back(bindingWith(KivaUiMouseButton::right, false, "game:autoloot_open_rarity_popup", {}));
    }
}

// Adds no click bindings, unlike the other list presets here; whatever the zone already has stays.
void applyForgeRecipeListPreset(KivaUiZoneDefinition& z) {
    z.kind = KivaUiZoneKind::forge_recipe_list;
    z.interactive = true;
    z.text_scroll = true;
    z.text_color = makeUiColor(225, 225, 225);
    z.forge_craftable_color = makeUiColor(100, 255, 100);
    z.forge_selected_color = makeUiColor(100, 100, 255);
}

void applyNpcTalkAnswersPreset(KivaUiZoneDefinition& z) {
    z.kind = KivaUiZoneKind::npc_talk_answers;
    // Assigning a default colour drops any idle background left over from the zone's former kind.
    z.answer_idle_bg = KivaUiColor{};
    z.answer_hover_bg = makeUiColor(210, 215, 230);
    z.answer_pressed_bg = makeUiColor(170, 180, 210);
    z.answer_item_gap = 2;
    z.answer_list_style = 1;
    z.interactive = true;
    z.text_scroll = true;
    if (z.clicks.empty()) z.clicks.push_back(bindingWith(KivaUiMouseButton::left, false, "game:npc_talk_select", {}));
}

// Replaces the value ids as well as the colours, so callers first check that the bar has no fill
// colour of its own.
void applyHpBarPreset(KivaUiZoneDefinition& z) {
    z.entity_id = "hp";
    z.entity_max_id = "max_hp";
    setColorKeepAlpha(z.fill_color, 190, 40, 40);
    setColorKeepAlpha(z.bg_color, 30, 30, 36);
}

// The pressed and the selected colour are the same on purpose of a uniform look; change them
// together if a pressed row should keep matching a selected one.
void applyRarityLootListPreset(KivaUiZoneDefinition& z) {
    z.kind = KivaUiZoneKind::rarity_loot_list;
    z.interactive = true;
    z.text_scroll = true;
    z.answer_idle_bg = KivaUiColor{};
    z.answer_hover_bg = makeUiColor(154, 150, 135);
    z.answer_pressed_bg = makeUiColor(134, 130, 115);
    z.forge_selected_color = makeUiColor(134, 130, 115);
    z.answer_item_gap = 0;
    z.list_row_height = 15;
    z.text_color = makeUiColor(230, 235, 240);
    if (z.clicks.empty())
        z.clicks.push_back(bindingWith(KivaUiMouseButton::left, false, "game:autoloot_set_rarity", {}));
}

// Leaves position, size and names alone, so a caller may set the geometry before or after it.
void applySpellPanelSettingsPreset(KivaUiZoneDefinition& z) {
    z.kind = KivaUiZoneKind::spell_panel_settings;
    z.interactive = true;
    z.font_px = 12;
    z.text_color = makeUiColor(200, 205, 215);
    z.bg_color = makeUiColor(32, 34, 44);
    z.show_borders = true;
}

// Resets the table source, the column widths and all colours, so running it again on a configured
// table would lose that setup. zoneKindPreset prevents this by returning early when the kind does
// not change.
void applyTableContentPreset(KivaUiZoneDefinition& z) {
    z.kind = KivaUiZoneKind::table_content;
    z.interactive = true;
    z.text_scroll = true;
    z.list_row_height = 36;
    z.table_content_source = 0;
    z.table_content_show_header = true;
    z.table_content_col_resize = true;
    z.table_content_filter = false;
    z.table_content_row_drag = true;
    z.horizontal_scroll = false;
    z.column_width_clamp = true;
    // One width per column, in order: five columns here, the second with width 0.
    z.table_content_col_widths = "36,0,108,52,44";
    z.text_color = makeUiColor(230, 235, 240);
    z.answer_idle_bg = makeUiColor(40, 46, 58);
    z.answer_hover_bg = makeUiColor(70, 90, 130);
    z.answer_pressed_bg = makeUiColor(36, 42, 52);
    z.table_content_header_bg = makeUiColor(45, 52, 68);
    z.table_content_group_bg = makeUiColor(24, 28, 37);
    z.table_content_header_text = makeUiColor(210, 215, 225);
    // Plain rows repeat the idle background and alternate rows the pressed one, so a change to
    // either colour above usually has to be made here too.
    z.table_content_row_bg = makeUiColor(40, 46, 58);
    z.table_content_row_alt_bg = makeUiColor(36, 42, 52);
    z.table_content_grid_color = makeUiColor(60, 68, 82);
    if (z.clicks.empty()) z.clicks.push_back(bindingWith(KivaUiMouseButton::left, true, {}, "show_item"));
}

// Does not write the kind; zoneKindPreset does that after the call. With a fill colour already set
// it changes nothing, which is what allows it to run on repeated choices.
void applyProgressBarPreset(KivaUiZoneDefinition& z) {
    if (!z.fill_color.set) applyHpBarPreset(z);
}

// The kind must still be the old one on entry, because the comparison with it decides whether the
// preset runs. A value outside the enum has no preset, so only the kind is stored.
void zoneKindPreset(KivaUiZoneDefinition& zone, KivaUiZoneKind kind) {
    const KivaUiZoneKindInfo& row = zoneKindInfo(kind);
    // Choosing table_content for a zone that is already a table stops here and keeps its widths.
    // Choosing progress_bar again goes on, since that kind carries presetRefills.
    if (zone.kind == kind && !row.traits.has(KivaUiZoneKindTrait::presetRefills)) return;
    if (row.preset) row.preset(zone);
    // Still needed after a preset: many kinds have none, and the progress bar preset leaves the
    // kind untouched.
    zone.kind = kind;
}

// All four sides get the same anchor, with everything but its kind left at the defaults.
void setZonePctAnchors(KivaUiZoneDefinition& zone) {
    KivaUiZoneAnchor pct;
    pct.kind = KivaUiAnchorKind::pct;
    zone.anchor_l = zone.anchor_r = zone.anchor_t = zone.anchor_b = pct;
}

// Leaves the label unset for the caller to fill. builtinTitleStyle takes its reference look from
// here, so a new font size or colour also changes which title zones count as customised.
KivaUiZoneDefinition makeTitleZone(float width) {
    KivaUiZoneDefinition z;
    z.system_name = "title_bar";
    z.display_name = "title_bar";
    z.kind = KivaUiZoneKind::title;
    z.x = 0;
    z.y = 0;
    z.w = width;
    z.h = 24;
    z.font_px = 13;
    setColorKeepAlpha(z.text_color, 230, 225, 210);
    setColorKeepAlpha(z.bg_color, 50, 58, 72);
    z.interactive = true;
    setZonePctAnchors(z);
    return z;
}

KivaUiZoneDefinition makeCloseButtonZone(float width) {
    KivaUiZoneDefinition z;
    z.system_name = "btn_close";
    z.display_name = "btn_close";
    z.kind = KivaUiZoneKind::button;
    // Keeps 8 units free at the right edge: for width 320 the button starts at 290 and ends at
    // 312. For a window narrower than 34 the position stays at 4 instead of moving off to the
    // left.
    z.x = std::max(width - 30.f, 4.f);
    z.y = 4;
    z.w = 22;
    z.h = 18;
    z.label = "X";
    z.interactive = true;
    // Works on the binding inside the zone's own list, so the changes below need no copying back.
    KivaUiClickBinding& b = findOrAddUnmodifiedBinding(z.clicks, KivaUiMouseButton::left);
    b.click_sound = true;
    b.act.action = KivaUiStandardAction::close;
    setZonePctAnchors(z);
    return z;
}

// Window, command and action all go onto the one unmodified left click and may be combined.
// Arguments left empty, or none for the action, keep the binding's defaults, and the click sound
// is on in either case.
KivaUiZoneDefinition makeButtonZone(const std::string& name, float x, float y, float w, float h,
                                    const std::string& label, const std::string& openWindow,
                                    const std::string& clientCmd, KivaUiStandardAction action) {
    KivaUiZoneDefinition z;
    z.system_name = name;
    z.display_name = name;
    z.kind = KivaUiZoneKind::button;
    z.x = x;
    z.y = y;
    z.w = w;
    z.h = h;
    z.label = label;
    z.interactive = true;
    KivaUiClickBinding& b = findOrAddUnmodifiedBinding(z.clicks, KivaUiMouseButton::left);
    b.click_sound = true;
    if (!openWindow.empty()) {
        b.act.open_window = openWindow;
        // Raising makes sense only together with a window to open, so it is set in this branch
        // alone.
        b.act.raise_opened = true;
    }
    if (!clientCmd.empty()) b.act.client_cmd = clientCmd;
    if (action != KivaUiStandardAction::none) b.act.action = action;
    setZonePctAnchors(z);
    return z;
}

// Sets only the kind, not the settings that belong to it. Calling zoneKindPreset afterwards with
// the same kind would usually return early, so a caller who wants the preset should call that
// kind's apply function directly.
KivaUiZoneDefinition makeZone(const std::string& name, float x, float y, float w, float h, KivaUiZoneKind kind,
                              const std::string& label) {
    KivaUiZoneDefinition z;
    z.system_name = name;
    z.display_name = name;
    z.kind = kind;
    z.x = x;
    z.y = y;
    z.w = w;
    z.h = h;
    z.interactive = true;
    if (!label.empty()) z.label = label;
    setZonePctAnchors(z);
    return z;
}

// Appends without looking for an existing window of that name, so a second call with the same
// arguments adds a second window.
void addSimpleWindow(KivaUiProfile& profile, const std::string& name, const std::string& displayName, float x, float y,
                     float width, float height, int order) {
    KivaUiWindowDefinition w;
    w.system_name = name;
    w.display_name = displayName;
    w.type = KivaUiWindowType::user_window;
    w.placement = KivaUiWindowPlacement::fixed;
    w.placement_full_window = true;
    w.fixed_x = x;
    w.fixed_y = y;
    w.width = width;
    w.height = height;
    w.order = order;
    w.zones.push_back(makeTitleZone(width));
    // Places a wider button than makeCloseButtonZone does: for width 300 it spans 264 to 292,
    // again 8 units from the edge.
    w.zones.push_back(makeButtonZone("btn_close", width - 36, 4, 28, 18, "X", {}, {}, KivaUiStandardAction::close));
    profile.windows.push_back(std::move(w));
}

// Zones are appended to whatever the window already holds, so pass one with an empty zone list.
void makeCombatQuitWindow(KivaUiWindowDefinition& w) {
    w.system_name = "combat_quit";
    w.display_name = "Выход из боя";
    w.type = KivaUiWindowType::combat_quit;
    w.modal = true;
    w.draggable = false;
    w.placement = KivaUiWindowPlacement::center;
    w.placement_full_window = true;
    w.width = 600;
    w.height = 240;
    w.order = 80;
    w.bg_color = makeUiColor(36, 28, 28);
    // The title spans the window only while this number equals the width set above.
    w.zones.push_back(makeTitleZone(600));

    KivaUiZoneDefinition msg;
    msg.system_name = msg.display_name = "combat_msg";
    msg.kind = KivaUiZoneKind::label;
    msg.x = 20;
    msg.y = 32;
    msg.w = 560;
    msg.h = 28;
    msg.label = "Вы не можете выйти во время боя!";
    // Zones for plain messages are made non-interactive, unlike those from the make functions,
    // which switch it on.
    msg.interactive = false;
    msg.font_px = 17;
    msg.text_color = makeUiColor(255, 210, 170);
    w.zones.push_back(msg);

    KivaUiZoneDefinition msg2;
    msg2.system_name = msg2.display_name = "combat_msg2";
    msg2.kind = KivaUiZoneKind::label;
    msg2.x = 20;
    msg2.y = 62;
    msg2.w = 560;
    msg2.h = 48;
    msg2.label = "Если вы выйдете сейчас, ваш персонаж останется в игре на 1 мин.";
    msg2.interactive = false;
    msg2.font_px = 15;
    msg2.text_color = makeUiColor(230, 220, 200);
    w.zones.push_back(msg2);

    // The two buttons mirror each other in the 600 wide window: this one spans 40 to 240 and the
    // other 360 to 560, which leaves 40 at both sides.
    KivaUiZoneDefinition yes = makeButtonZone("btn_yes", 40, 168, 200, 44, "Выйти", {}, "game:combat_quit_confirm");
    yes.bg_color = makeUiColor(140, 60, 50);
    w.zones.push_back(yes);
    KivaUiZoneDefinition no = makeButtonZone("btn_no", 360, 168, 200, 44, "Отмена", {}, "game:combat_quit_cancel");
    no.bg_color = makeUiColor(60, 90, 120);
    w.zones.push_back(no);
}

// Looks for the panel zone, not for a window name, so a renamed window that still shows the panel
// counts. Archived windows and archived zones do not, and then a new window is added.
void ensureSpellPanelSettingsWindow(KivaUiProfile& profile) {
    for (const auto& w : profile.windows)
        if (!w.archived && windowHasZoneKind(w, KivaUiZoneKind::spell_panel_settings)) return;
    KivaUiWindowDefinition w;
    w.system_name = "spell_panel_settings";
    w.display_name = "Настройки панели заклинаний";
    w.display_name_texts.ru = "Настройки панели заклинаний";
    w.display_name_texts.en = "Spell panel settings";
    w.type = KivaUiWindowType::user_window;
    // Taken before the window is added, so with seven windows in the profile the new one gets
    // order 7.
    w.order = static_cast<int>(profile.windows.size());
    w.reopen = KivaUiReopenPolicy::toggle;
    w.placement = KivaUiWindowPlacement::center;
    w.width = 320;
    w.height = 460;
    w.draggable = true;
    w.resizable = false;
    w.modal = false;
    w.chat_access = true;
    w.game_access = true;
    w.opacity = 235;
    KivaUiZoneDefinition title = makeTitleZone(320);
    title.label = "Настройки панели заклинаний";
    title.label_texts.ru = "Настройки панели заклинаний";
    title.label_texts.en = "Spell panel settings";
    w.zones.push_back(title);
    w.zones.push_back(makeCloseButtonZone(320));
    KivaUiZoneDefinition panel;
    panel.system_name = "panel";
    // Leaves a margin of 8 at the left, right and bottom: 8 + 304 is 312 of 320, and 28 + 424 is
    // 452 of 460. The top sits 4 below the title bar, which is 24 high.
    panel.x = 8;
    panel.y = 28;
    panel.w = 304;
    panel.h = 424;
    applySpellPanelSettingsPreset(panel);
    w.zones.push_back(panel);
    // Must follow the last push, so that title, close button and panel get 0, 1 and 2.
    renumberZoneOrder(w);
    profile.windows.push_back(std::move(w));
}

// The window's width has to be set before the call, because both zones are laid out from it. They
// go after existing zones: with three zones present the title gets order 3 and the close button 4.
void addTitleAndCloseZones(KivaUiWindowDefinition& window, const std::string& label) {
    KivaUiZoneDefinition title = makeTitleZone(window.width);
    title.label = label;
    window.zones.push_back(std::move(title));
    window.zones.push_back(makeCloseButtonZone(window.width));
    renumberZoneOrder(window);
}

// Archived zones count as well, so their names stay taken. The new zone keeps the order value it
// came with; call renumberZoneOrder if it should follow its position.
bool addZoneIfNameUnique(KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone) {
    for (const auto& z : window.zones)
        if (z.system_name == zone.system_name) return false;
    window.zones.push_back(zone);
    return true;
}

// Works in two steps: a bar without a fill colour gets a complete mana or hit points look, value
// ids included; then a bar that still lacks a maximum id gets the one matching its value.
void applyProgressBarDefaults(KivaUiZoneDefinition& z) {
    if (z.kind != KivaUiZoneKind::progress_bar) return;
    if (!z.fill_color.set) {
        // The name test matches "mp" at any position, as in "bar_mp". Whichever test succeeds, the
        // value id is written as "mana".
        if (z.system_name.find("mp") != std::string::npos || z.entity_id == "mana" || z.entity_id == "mp") {
            z.entity_id = "mana";
            z.entity_max_id = "max_mana";
            setColorKeepAlpha(z.fill_color, 60, 90, 220);
            setColorKeepAlpha(z.bg_color, 30, 30, 36);
        } else {
            applyHpBarPreset(z);
        }
    }
    // Matters for bars with their own fill colour, which skipped the step above. Such a bar on
    // "mp" keeps that id and gets "max_mana"; an id not named here keeps its maximum empty.
    if (z.entity_max_id.empty() && !z.entity_id.empty()) {
        if (z.entity_id == "hp")
            z.entity_max_id = "max_hp";
        else if (z.entity_id == "mana" || z.entity_id == "mp")
            z.entity_max_id = "max_mana";
    }
}

// Overwrites the state's full look and its clicks, so callers check first that the state is still
// blank. A look setting added to the style has to be copied here too.
void seedToggleState(const KivaUiZoneDefinition& z, KivaUiToggleState& state) {
    KivaUiStateStyle& s = state.style;
    s.label = z.label;
    s.label_texts = z.label_texts;
    s.font_px = z.font_px;
    s.text_color = z.text_color;
    s.text_bold = z.text_bold;
    s.text_italic = z.text_italic;
    s.text_underline = z.text_underline;
    s.align = z.align;
    s.font_id = z.font_id;
    s.graphic = z.graphic;
    s.bg_color = z.bg_color;
    state.clicks = z.clicks;
}

void seedToggleStateStyles(KivaUiZoneDefinition& z) {
    if (!zoneKindHas(z.kind, KivaUiZoneKindTrait::toggleStates) || z.label.empty()) return;
    // One labelled state is enough to stop, so a pair where only one side was written is left as
    // it is.
    if (!z.on.style.label.empty() || !z.off.style.label.empty()) return;
    // Graphic, alignment, background and clicks are left out here; seedToggleState is the one that
    // copies those.
    for (KivaUiStateStyle* s : {&z.on.style, &z.off.style}) {
        s->label = z.label;
        s->label_texts = z.label_texts;
        s->font_px = z.font_px;
        s->font_id = z.font_id;
        s->text_color = z.text_color;
        s->text_bold = z.text_bold;
        s->text_italic = z.text_italic;
        s->text_underline = z.text_underline;
    }
}

// Fills both states only when the zone has a graphic and neither state has a label or graphic. For
// a zone with both a label and a graphic the order of calls matters: once seedToggleStateStyles
// has given the states labels, this returns early and their graphics and clicks are not copied.
void seedToggleStatesFromBase(KivaUiZoneDefinition& z) {
    if (!zoneKindHas(z.kind, KivaUiZoneKindTrait::toggleStates)) return;
    if (!z.on.style.label.empty() || !z.off.style.label.empty()) return;
    if (!z.on.style.graphic.empty() || !z.off.style.graphic.empty()) return;
    if (z.graphic.empty()) return;
    seedToggleState(z, z.on);
    seedToggleState(z, z.off);
}

// Each side is checked on its own, so a zone that defines just one mark colour keeps it and gets
// the default for the other.
void applyToggleMarkColorDefaults(KivaUiZoneDefinition& z) {
    if (z.button_on_off_display == 0) return;
    if (!z.on.mark_fill.set) z.on.mark_fill = makeUiColor(90, 160, 110);
    if (!z.off.mark_fill.set) z.off.mark_fill = makeUiColor(40, 44, 52);
}

// Gives the tabs of a depot window their switching command, derived from the number in the zone's
// name. A state that already has an effective left click is not touched.
void applyDepotTabBindings(const KivaUiWindowDefinition& window, KivaUiZoneDefinition& zone) {
    if (window.type != KivaUiWindowType::player_depot && window.type != KivaUiWindowType::guild_depot) return;
    if (!zoneKindHas(zone.kind, KivaUiZoneKindTrait::toggleStates) || zone.button_on_off_group != "depot_tabs") return;
    const bool offHas = clickListHasEffectiveLeftBinding(zone.off.clicks);
    const bool onHas = clickListHasEffectiveLeftBinding(zone.on.clicks);
    if (offHas && onHas) return;
    long long n = 0;
    if (!readLeadingInteger(zone.system_name, n)) return;
    // Names count from 1 and commands from 0: a zone numbered 1 sends game:depot_tab_0 and one
    // numbered 10 sends game:depot_tab_9, while 0 and 11 are left without a command.
    if (n < 1 || n > 10) return;
    const std::string cmd = "game:depot_tab_" + std::to_string(n - 1);
    // Reuses the first binding if there is one and replaces just its button and command; its other
    // settings stay.
    auto fill = [&](KivaUiClickList& list) {
        if (list.empty()) list.emplace_back();
        list.front().mouse = KivaUiMouseButton::left;
        list.front().act.client_cmd = cmd;
    };
    if (!offHas) fill(zone.off.clicks);
    if (!onHas) fill(zone.on.clicks);
}

// Visits archived windows and zones too; the choice by window type and tab group is made in the
// called function.
void applyDepotTabBindingsToProfile(KivaUiProfile& profile) {
    for (auto& w : profile.windows)
        for (auto& z : w.zones) applyDepotTabBindings(w, z);
}

// The window with the lowest order wins, not the first in the list.
const KivaUiWindowDefinition* findWindowByType(const KivaUiProfile& profile, KivaUiWindowType type) {
    const KivaUiWindowDefinition* best = nullptr;
    for (const auto& w : profile.windows) {
        if (w.archived || w.type != type) continue;
        // The strict comparison lets the earlier window win a tie: of orders 5, 2 and 2 the second
        // is returned.
        if (!best || w.order < best->order) best = &w;
    }
    return best;
}

int bagGridSlotCount(const KivaUiZoneDefinition& zone) {
    return gridSlotCount(zone.inventory_cols, zone.inventory_rows);
}

// The fallback covers both a missing window and a window without such a zone. Only the window
// chosen by findWindowByType is looked at, even if another of the same type has a ground_items
// zone.
int groundItemsCellCount(const KivaUiProfile& profile, KivaUiWindowType type, int fallback) {
    const KivaUiWindowDefinition* w = findWindowByType(profile, type);
    if (!w) return fallback;
    const KivaUiZoneDefinition* z = firstZoneOfKind(*w, KivaUiZoneKind::ground_items);
    return z ? bagGridSlotCount(*z) : fallback;
}

// The stored opacity counts only while the flag is on, and then 300 becomes 255 and -5 becomes 0.
// The fallback is returned without clamping.
int windowOpacity(const KivaUiWindowDefinition& w, int fallback) {
    return w.transparent ? std::clamp(w.opacity, 0, 255) : fallback;
}

// The graphic has its own flag and value, independent of those for the window.
int windowGraphicOpacity(const KivaUiWindowDefinition& w, int fallback) {
    return w.graphic_transparent ? std::clamp(w.graphic_opacity, 0, 255) : fallback;
}

// First means first in the list; the zones' order field is not consulted.
const KivaUiZoneDefinition* firstZoneOfKind(const KivaUiWindowDefinition& w, KivaUiZoneKind kind) {
    for (const auto& z : w.zones)
        if (!z.archived && z.kind == kind) return &z;
    return nullptr;
}

bool windowHasZoneKind(const KivaUiWindowDefinition& w, KivaUiZoneKind kind) { return firstZoneOfKind(w, kind); }

namespace {

// Goes by the value id alone, so a zone of whatever kind counts.
bool hasSetstatPosZone(const KivaUiWindowDefinition& w) {
    for (const auto& z : w.zones)
        if (!z.archived && z.entity_id == "Client.Admin.SetstatPos") return true;
    return false;
}

}  // namespace

// Together with isAdminSetstatWindow this splits the windows with player stats in two: exactly one
// of them is true for such a window, and both are false for others.
bool hasStatsWithoutSetstatPos(const KivaUiWindowDefinition& w) {
    return windowHasZoneKind(w, KivaUiZoneKind::player_stats) && !hasSetstatPosZone(w);
}

bool isAdminSetstatWindow(const KivaUiWindowDefinition& w) {
    return windowHasZoneKind(w, KivaUiZoneKind::player_stats) && hasSetstatPosZone(w);
}

// A window of type equip_view is ruled out first, even when it holds equip_slot zones.
bool windowShowsEquipment(const KivaUiWindowDefinition& w) {
    if (w.type == KivaUiWindowType::equip_view) return false;
    return windowHasZoneKind(w, KivaUiZoneKind::equip_slot);
}

bool isMainGameChatWindow(const KivaUiWindowDefinition& w) { return w.type == KivaUiWindowType::main_game_chat; }

// An explicit mode on the zone decides before the window type does. With neither word given, a
// zone in an admin_silence window means silence and one in other windows means a ban.
bool punishmentZoneIsBan(const KivaUiWindowDefinition& w, const KivaUiZoneDefinition& z) {
    if (z.punishment_mode == "silence") return false;
    if (z.punishment_mode == "ban") return true;
    return w.type != KivaUiWindowType::admin_silence;
}

bool clickActionIsSet(const KivaUiClickAction& action) { return clickActionDoesSomething(action); }

// Adds to out without clearing it, so the caller can gather several zones into one list. Every
// matching binding contributes, in the order the matches were collected, except those whose action
// does nothing.
void appendMatchingClickActions(const KivaUiZoneDefinition& zone, KivaUiMouseButton button, KivaUiModifiers pressed,
                                KivaUiToggleSide state, std::vector<KivaUiClickAction>& out) {
    std::vector<const KivaUiClickBinding*> matches;
    collectMatchingClickBindings(zoneClickList(zone, state), button, pressed, matches);
    for (const auto* b : matches)
        if (clickActionIsSet(b->act)) out.push_back(b->act);
}

const KivaUiZoneDefinition* findToggleZoneWithClientCmd(const KivaUiWindowDefinition& w, std::string_view command) {
    // An empty command is refused up front, so it cannot be compared with zones that have none.
    if (command.empty()) return nullptr;
    for (const auto& z : w.zones)
        if (!z.archived && zoneKindHas(z.kind, KivaUiZoneKindTrait::toggleStates) && zoneHasClientCmd(z, command))
            return &z;
    return nullptr;
}

// Skips the zone itself by name, not by address, so a copy of the zone works as well as the one in
// the window. An empty group name means no group, and nothing is called.
void forEachOtherToggleInGroup(const KivaUiWindowDefinition& w, const KivaUiZoneDefinition& zone,
                               const std::function<void(const KivaUiZoneDefinition&)>& callback) {
    if (zone.button_on_off_group.empty() || !callback) return;
    for (const auto& z : w.zones) {
        if (z.archived || !zoneKindHas(z.kind, KivaUiZoneKindTrait::toggleStates)) continue;
        if (z.button_on_off_group == zone.button_on_off_group && z.system_name != zone.system_name) callback(z);
    }
}

// Built once, on the first call, and shared from then on. The width of 1 does not matter, because
// users of this zone read only its style fields.
const KivaUiZoneDefinition& builtinTitleStyle() {
    static const KivaUiZoneDefinition style = makeTitleZone(1);
    return style;
}

// Looks at five style fields only; a changed label, position or size is not a custom style. These
// must stay the same fields that applyTitleZoneStyle writes, or resetting a title would not clear
// its custom state.
bool titleZoneHasCustomStyle(const KivaUiZoneDefinition& z) {
    if (!zoneKindHas(z.kind, KivaUiZoneKindTrait::windowTitle)) return false;
    const KivaUiZoneDefinition& s = builtinTitleStyle();
    return z.font_px != s.font_px || z.interactive != s.interactive || z.show_borders != s.show_borders ||
           !colorEquals(z.bg_color, s.bg_color) || !colorEquals(z.text_color, s.text_color);
}

void applyTitleZoneStyle(KivaUiZoneDefinition& z) {
    if (!zoneKindHas(z.kind, KivaUiZoneKindTrait::windowTitle)) return;
    const KivaUiZoneDefinition& s = builtinTitleStyle();
    z.font_px = s.font_px;
    z.text_color = s.text_color;
    z.bg_color = s.bg_color;
    z.interactive = s.interactive;
    z.show_borders = s.show_borders;
}

// Makes each order equal to the list position, so it has to run again after zones are added,
// removed or moved. The returned count is also the next free order value.
int renumberZoneOrder(KivaUiWindowDefinition& window) {
    for (std::size_t i = 0; i < window.zones.size(); ++i) window.zones[i].order = static_cast<int>(i);
    return static_cast<int>(window.zones.size());
}

// Archived zones are included, unlike in most of the zone searches above.
int zoneCount(const KivaUiWindowDefinition& window) { return static_cast<int>(window.zones.size()); }
int windowCount(const std::vector<KivaUiWindowDefinition>& windows) { return static_cast<int>(windows.size()); }

std::string formatSizeLabel(int a, int b) { return std::to_string(a) + "x" + std::to_string(b); }
