/*
 * Decides whether two window or zone definitions hold the same values by and-ing comparisons over
 * lists of members. windowDefEquals compares the window's own members and then its zones by
 * position; zoneDefEquals runs its group checks in turn, and the last of them, tabHostEquals, goes
 * through the tab pages back into zonesEqual and so into zoneDefEquals again. The member lists
 * feed one helper, members, which picks a same overload by each member's type. A member that
 * stands in none of these lists has no effect on the result, so a new field counts as a difference
 * only once it is added to a group here. The definitions passed in are not changed.
 */
#include "tools/ui_editor/definition_equality.hpp"

#include "ui/model/click_binding.hpp"

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Z = KivaUiZoneDefinition;
using W = KivaUiWindowDefinition;

// Limited to numbers, bools and enums of one common type, so a class type needs an overload of its
// own below before it can be listed in members. Floats compare with plain ==, without a tolerance.
template <class T>
requires(std::is_arithmetic_v<T> || std::is_enum_v<T>) bool same(T a, T b) { return a == b; }
bool same(const std::string& a, const std::string& b) { return a == b; }
bool same(const KivaUiColor& a, const KivaUiColor& b) { return colorEquals(a, b); }
// This forwarder and those like it give the named comparisons the common name same, which is the
// one that members and the array overload call.
bool same(const KivaLocalizedText& a, const KivaLocalizedText& b) { return localizedTextEquals(a, b); }
bool same(const KivaUiTextStyle& a, const KivaUiTextStyle& b) { return textStyleEquals(a, b); }
// A binding with nothing in it is dropped on save, so the default one a
// selection adds is no edit.
bool same(const KivaUiClickList& a, const KivaUiClickList& b) {
    // Lists that already match return here, so the two copies below are paid for only when there
    // is a difference to look into.
    if (clickBindingsEqual(a, b)) return true;
    // The trimming works in place and a and b are const, hence the copies. A list holding one
    // empty binding against a list with none differs above, but both are empty after trimming and
    // so count as equal.
    KivaUiClickList x = a, y = b;
    removeEmptyClickBindings(x);
    removeEmptyClickBindings(y);
    return clickBindingsEqual(x, y);
}
bool same(const KivaUiToggleState& a, const KivaUiToggleState& b) { return stateStyleEquals(a, b); }
// Exact comparison of the four sides; a change of one side by any amount is a difference.
bool same(const KivaUiEdges& a, const KivaUiEdges& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// All four fields count whatever kind holds, so two anchors of the same kind still differ when
// only zone or zone_pct does.
bool same(const KivaUiZoneAnchor& a, const KivaUiZoneAnchor& b) {
    return a.kind == b.kind && a.edge == b.edge && a.zone == b.zone && a.zone_pct == b.zone_pct;
}
// The hint keeps its text style as flat members of its own, not as a KivaUiTextStyle, so they are
// compared one by one here. Text and colours go through same to get the localised and set-flag
// rules.
bool same(const KivaUiZoneHint& a, const KivaUiZoneHint& b) {
    return same(a.text, b.text) && a.font_id == b.font_id && a.font_px == b.font_px &&
           same(a.text_color, b.text_color) && a.text_bold == b.text_bold && a.text_italic == b.text_italic &&
           a.text_underline == b.text_underline && same(a.bg_color, b.bg_color) && a.bg_opacity == b.bg_opacity;
}
// N belongs to both parameter types, so arrays of different lengths do not compile instead of
// comparing unequal. Each element uses the overload for its own type, which has to be declared
// above this template.
template <class T, std::size_t N>
bool same(const std::array<T, N>& a, const std::array<T, N>& b) {
    for (std::size_t i = 0; i < N; ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}

// Every listed member equal, stopping at the first difference.
template <class R, class... M>
bool members(const R& a, const R& b, M R::*... m) {
    // The fold expands to same(a.m1, b.m1) && same(a.m2, b.m2) and so on, from left to right. The
    // overload is chosen among those declared above this point, so one for a new member type has
    // to be placed above it too. An empty list of members would give true.
    return (same(a.*m, b.*m) && ...);
}

// The part that toggle states and enum states have in common. What only one of them has is added
// by the callers: stateStyleEquals adds mark_fill and the clicks, enumStatesEqual the value.
bool stateLookEquals(const KivaUiStateStyle& a, const KivaUiStateStyle& b) {
    return members(a, b, &KivaUiStateStyle::label, &KivaUiStateStyle::label_texts, &KivaUiStateStyle::font_px,
                   &KivaUiStateStyle::font_id, &KivaUiStateStyle::text_color, &KivaUiStateStyle::text_bold,
                   &KivaUiStateStyle::text_italic, &KivaUiStateStyle::text_underline, &KivaUiStateStyle::align,
                   &KivaUiStateStyle::graphic, &KivaUiStateStyle::bg_color);
}

// Zones are paired by position, so {A, B} and {B, A} differ even though they hold the same zones.
// It calls zoneDefEquals, which is defined further down and known here through the header, and
// which comes back here for the zones of tab pages.
bool zonesEqual(const std::vector<Z>& a, const std::vector<Z>& b) {
    // Besides being the quick answer, this keeps b[i] within bounds in the loop, which runs to the
    // size of a.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!zoneDefEquals(a[i], b[i])) return false;
    return true;
}

// Covers what places a zone as well as what names it: the rectangle, the four anchors and the size
// limits. order and archived count too, so archiving a zone alone makes it differ.
bool identityAndGeometryEqual(const Z& a, const Z& b) {
    return members(a, b, &Z::system_name, &Z::display_name, &Z::display_name_texts, &Z::order, &Z::archived, &Z::x,
                   &Z::y, &Z::w, &Z::h, &Z::anchor_l, &Z::anchor_r, &Z::anchor_t, &Z::anchor_b, &Z::zone_min_w,
                   &Z::zone_min_h, &Z::zone_max_w, &Z::zone_max_h, &Z::limit_align_h, &Z::limit_align_v,
                   &Z::keep_aspect);
}

// The group is compared in full whatever the zone's kind is. Two zones of the same kind therefore
// differ when they disagree in a value that belongs to another kind.
bool generalAndBindingEqual(const Z& a, const Z& b) {
    return members(a, b, &Z::kind, &Z::max_chars, &Z::text_scroll, &Z::text_allow_copy, &Z::font_id, &Z::font_px,
                   &Z::text_color, &Z::text_bold, &Z::text_italic, &Z::text_underline, &Z::align, &Z::label,
                   &Z::label_texts, &Z::entity_id, &Z::entity_max_id, &Z::linked_zone, &Z::editable,
                   &Z::entity_value_edit_mode, &Z::entity_value_dropdown_to_ref_at, &Z::entity_value_show_name,
                   &Z::entity_value_use_placeholder, &Z::entity_value_multiline, &Z::entity_value_max_chars,
                   &Z::entity_value_edit_offset_x, &Z::entity_value_edit_offset_y, &Z::step_direction, &Z::step_amount);
}

// clicks goes through the overload that drops empty bindings before it judges, while on and off
// are compared as whole states.
bool lookAndClicksEqual(const Z& a, const Z& b) {
    return members(a, b, &Z::graphic, &Z::graphic_figure_dir, &Z::bg_color, &Z::fill_color, &Z::answer_idle_bg,
                   &Z::answer_hover_bg, &Z::answer_pressed_bg, &Z::hover_bg, &Z::pressed_bg, &Z::forge_craftable_color,
                   &Z::forge_selected_color, &Z::filter_graphic, &Z::answer_item_gap, &Z::answer_list_style,
                   &Z::interactive, &Z::fit_content, &Z::clicks, &Z::on, &Z::off);
}

// Gathers settings of several unrelated kinds of zone. None of them is skipped by kind, so for an
// inventory zone a different chat_font_px is still a difference.
bool itemsListsAndChatEqual(const Z& a, const Z& b) {
    return members(a, b, &Z::inventory_cols, &Z::inventory_rows, &Z::inventory_source, &Z::wear_slot, &Z::sprite_kind,
                   &Z::punishment_mode, &Z::punishment_text_header_gap, &Z::punishment_text_wrap_gap,
                   &Z::punishment_text_paragraph_gap, &Z::color_from_rarity, &Z::show_durability, &Z::show_description,
                   &Z::save_state, &Z::saved_on, &Z::button_on_off_group, &Z::button_on_off_display,
                   &Z::button_on_off_checkbox_mark, &Z::button_on_off_mark_size, &Z::button_on_off_mark_offset_x,
                   &Z::team_leader_prefix, &Z::team_leader_prefix_texts, &Z::team_leader, &Z::list_row_height,
                   &Z::friends_online, &Z::friends_row_gap, &Z::friends_text_pad_x, &Z::friends_text_pad_y,
                   &Z::friends_row_hover, &Z::friends_hover_row_color, &Z::friends_chat_click, &Z::show_borders,
                   &Z::label_without_graphic, &Z::border_without_graphic, &Z::depend_of_entity,
                   &Z::depend_of_entity_invert, &Z::depend_of_button_on_off, &Z::depend_of_button_on_off_invert,
                   &Z::system_message_duration_sec, &Z::system_message_max_lines, &Z::system_message_hide_empty,
                   &Z::chat_allow_resize, &Z::chat_stretch_composer, &Z::chat_ctrl_enter, &Z::chat_color,
                   &Z::chat_font_id, &Z::chat_font_px);
}

// Gaps, sizes and fractions are compared as stored, before any layout, so two values that would
// draw alike still count as different.
bool statsAndPerksEqual(const Z& a, const Z& b) {
    return members(a, b, &Z::player_stats_row_gap, &Z::player_stats_section_gap, &Z::player_stats_name_value_gap,
                   &Z::player_stats_name_bar_gap, &Z::player_stats_bar_value_gap, &Z::player_stats_value_bonus_gap,
                   &Z::player_stats_value_btn_gap, &Z::player_stats_value_btn_w, &Z::player_stats_value_btn_h,
                   &Z::player_stats_value_btn_color, &Z::player_stats_dec_graphic, &Z::player_stats_inc_graphic,
                   &Z::player_stats_bar_height, &Z::player_stats_bar_bg_color, &Z::player_stats_skill_value_color,
                   &Z::player_stats_pending_color, &Z::player_stats_selected_row_color, &Z::player_stats_row_hover,
                   &Z::player_stats_hover_row_color, &Z::perks_pad, &Z::perks_sections_fraction, &Z::perks_block_gap,
                   &Z::perks_section_row_gap, &Z::perks_option_row_gap, &Z::perks_checkbox, &Z::perks_checkbox_gap,
                   &Z::perks_show_apply, &Z::perks_show_chosen, &Z::perks_hide_chosen_if_tight, &Z::perks_apply_h,
                   &Z::perks_row_hover, &Z::perks_section, &Z::perks_level, &Z::perks_chosen, &Z::perks_option,
                   &Z::perks_apply, &Z::perks_section_locked_color, &Z::perks_section_selected_color,
                   &Z::perks_section_selected_bg, &Z::perks_level_locked_color, &Z::perks_option_selected_color,
                   &Z::perks_option_selected_bg, &Z::perks_hover_bg, &Z::perks_checkbox_color, &Z::perks_checkbox_mark,
                   &Z::perks_checkbox_mark_color, &Z::perks_apply_bg, &Z::perks_checkbox_graphic,
                   &Z::perks_checkbox_on_graphic, &Z::perks_section_selected_graphic, &Z::perks_apply_graphic);
}

// enum_states is a list of structures with no same overload, so it cannot join the member list and
// is compared by enumStatesEqual after it.
bool valueEnumHintSpellEqual(const Z& a, const Z& b) {
    return members(a, b, &Z::entity_value_layout, &Z::entity_value_name_col_width, &Z::entity_value_value_col_width,
                   &Z::entity_value_separator, &Z::entity_value_name, &Z::entity_value_sep, &Z::entity_value_value,
                   &Z::entity_value_placeholder, &Z::enum_display, &Z::enum_next, &Z::enum_prev, &Z::enum_open,
                   &Z::hint, &Z::spell_catalog, &Z::spell_cast_words, &Z::spell_show_graphic,
                   &Z::spell_graphic_opacity) &&
           enumStatesEqual(a, b);
}

// Column widths, order, grouping and sorting are part of the definition here, so changing any of
// these settings makes the zone differ just as a colour does.
bool tableContentEqual(const Z& a, const Z& b) {
    return members(a, b, &Z::table_content_source, &Z::table_content_show_header, &Z::table_content_col_resize,
                   &Z::table_content_filter, &Z::table_content_filter_layout, &Z::table_content_match_ui,
                   &Z::table_content_match, &Z::table_content_autofit, &Z::table_content_max_lines,
                   &Z::table_content_col_min, &Z::table_content_col_max, &Z::table_content_column_order,
                   &Z::table_content_hidden, &Z::table_content_group, &Z::table_content_sort,
                   &Z::table_content_sort_dir, &Z::table_content_row_drag, &Z::horizontal_scroll,
                   &Z::column_width_clamp, &Z::table_content_header_row_height, &Z::table_content_col_widths,
                   &Z::table_content_header_bg, &Z::table_content_group_bg, &Z::table_content_header_text,
                   &Z::table_content_row_bg, &Z::table_content_row_alt_bg, &Z::table_content_grid_color);
}

// window and zones are both compared whatever inline_page says, so pages that agree in one and not
// in the other are different. The zones come last because they lead back into the full zone
// comparison, to whatever depth pages are nested.
bool pageEquals(const KivaUiTabPage& a, const KivaUiTabPage& b) {
    return a.inline_page == b.inline_page && a.window == b.window && a.fit == b.fit &&
           a.hide_graphic == b.hide_graphic && a.hide_close == b.hide_close && same(a.title, b.title) &&
           zonesEqual(a.zones, b.zones);
}

}  // namespace

// Compares the stored strings and the extra texts themselves, not the text the current language
// would show, so an edit to a language that is not on screen is noticed.
bool localizedTextEquals(const KivaLocalizedText& a, const KivaLocalizedText& b) {
    return a.ru == b.ru && a.en == b.en && a.extra == b.extra;
}

// align_set and align both count: two styles that leave align_set off but hold different align
// values are not equal.
bool textStyleEquals(const KivaUiTextStyle& a, const KivaUiTextStyle& b) {
    return a.font_id == b.font_id && a.font_px == b.font_px && same(a.text_color, b.text_color) && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline && a.align_set == b.align_set && a.align == b.align;
}

bool stateStyleEquals(const KivaUiToggleState& a, const KivaUiToggleState& b) {
    return stateLookEquals(a.style, b.style) && same(a.mark_fill, b.mark_fill) &&
           clickBindingsEqual(a.clicks, b.clicks);
}

// Takes whole zones but looks only at enum_states; the other enum members are compared by
// valueEnumHintSpellEqual, which calls this.
bool enumStatesEqual(const KivaUiZoneDefinition& a, const KivaUiZoneDefinition& b) {
    if (a.enum_states.size() != b.enum_states.size()) return false;
    // States are paired by position and need the same value and the same look, so reordering them
    // is a difference.
    for (std::size_t i = 0; i < a.enum_states.size(); ++i)
        if (a.enum_states[i].value != b.enum_states[i].value ||
            !stateLookEquals(a.enum_states[i].style, b.enum_states[i].style))
            return false;
    return true;
}

// The tab strip's own settings are checked first, so the pages with their nested zones are walked
// only when those agree.
bool tabHostEquals(const KivaUiZoneDefinition& a, const KivaUiZoneDefinition& b) {
    if (!members(a, b, &Z::tab_placement, &Z::tab_style, &Z::tab_rotate, &Z::tab_lines, &Z::tab_w, &Z::tab_h,
                 &Z::tab_gap, &Z::tab_auto_width, &Z::tab_separator, &Z::tab_graphic, &Z::tab_hover_graphic,
                 &Z::tab_active_graphic, &Z::tab_content_graphic, &Z::tab_active_bg, &Z::tab_active_text, &Z::tab_host,
                 &Z::tab_index))
        return false;
    // Guards the index into b.tab_pages below, and reports an added or removed page without
    // comparing any.
    if (a.tab_pages.size() != b.tab_pages.size()) return false;
    for (std::size_t i = 0; i < a.tab_pages.size(); ++i)
        if (!pageEquals(a.tab_pages[i], b.tab_pages[i])) return false;
    return true;
}

// The groups run in this order and stop at the first that fails: zones that differ only in x are
// settled in identityAndGeometryEqual. Tab pages come last, as they can hold whole zones that
// start this comparison again.
bool zoneDefEquals(const KivaUiZoneDefinition& a, const KivaUiZoneDefinition& b) {
    return identityAndGeometryEqual(a, b) && generalAndBindingEqual(a, b) && lookAndClicksEqual(a, b) &&
           itemsListsAndChatEqual(a, b) && statsAndPerksEqual(a, b) && valueEnumHintSpellEqual(a, b) &&
           tableContentEqual(a, b) && tabHostEquals(a, b);
}

// The zone list is a vector with no same overload, so zonesEqual handles it separately, after the
// window's own members. A change deep inside a tab page's zone therefore makes the whole window
// differ.
bool windowDefEquals(const KivaUiWindowDefinition& a, const KivaUiWindowDefinition& b) {
    return members(a, b, &W::system_name, &W::display_name, &W::display_name_texts, &W::type, &W::modal, &W::popup,
                   &W::transparent, &W::opacity, &W::chat_access, &W::game_access, &W::click_through_empty,
                   &W::draggable, &W::resizable, &W::remember_pos, &W::remember_pos_stored, &W::hotkey_policy,
                   &W::default_hotkey, &W::placement, &W::placement_full_window, &W::fixed_x, &W::fixed_y, &W::width,
                   &W::height, &W::min_w, &W::min_h, &W::max_w, &W::max_h, &W::content_inset, &W::resize_keep_aspect,
                   &W::graphic_scale_with_window, &W::interface_default, &W::band_allow_set, &W::band_allow_left,
                   &W::band_allow_top, &W::band_allow_right, &W::band_allow_bottom, &W::band_flow, &W::band_follow,
                   &W::band_gap, &W::autoresize, &W::autoresize_keep_aspect, &W::game_pad, &W::game_pad_mode,
                   &W::system_locked, &W::server_command, &W::focus_zone, &W::order, &W::archived, &W::reopen,
                   &W::max_copies, &W::preview_std_id, &W::preview_rarity, &W::show_borders, &W::graphic,
                   &W::graphic_transparent, &W::graphic_opacity, &W::holes_window, &W::bg_color) &&
           zonesEqual(a.zones, b.zones);
}
