/*
 * Holds a zone's settings, with their defaults in the member initialisers. The settings of all
 * kinds sit side by side in one struct, and kind decides which of them matter. Several int members
 * store a small code for a word; the readers and writers in zone_fields.cpp translate between the
 * two. Equality compares member by member, so a new member takes part without further work. The
 * free functions translate kinds, test click lists and set the chat defaults.
 */
#pragma once
// One zone of a window: a rectangle with a kind, its texts and looks, the
// game value it is bound to, its click bindings and the settings that only
// some kinds use. Held by value inside its window.

#include "base/localisation.hpp"
#include "ui/model/click_binding.hpp"
#include "ui/model/tab_page.hpp"
#include "ui/model/ui_color.hpp"
#include "ui/model/zone_anchor.hpp"
#include "ui/model/zone_styles.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// isAutoActionKind tests a range of these numbers, so the kinds from 41 to 47 must stay together,
// and no unrelated kind may be given a number between them.
enum class KivaUiZoneKind : std::int32_t {
    title = 0,
    button = 1,
    text_line = 2,
    text_area = 3,
    number = 4,
    label = 5,
    game_param = 6,
    value_change_step = 7,
    minimap = 8,
    full_map = 9,
    spell_slot = 10,
    table_content = 11,
    chat_macro_slots = 12,
    inventory_slot = 13,
    equip_slot = 14,
    item_slot = 15,
    progress_bar = 16,
    player_stats = 17,
    button_on_off = 18,
    ground_items = 19,
    network_status = 20,
    system_messages = 21,
    chat_all = 22,
    inventory_full = 23,
    inventory_quick = 24,
    item_creation_bench = 25,
    tattoo_slot = 26,
    item_graphic = 27,
    graphic = 28,
    punishment_rules_list = 29,
    string_list = 30,
    text_area_item_param = 31,
    entity_value = 32,
    npc_talk_answers = 33,
    forge_recipe_list = 34,
    forge_materials = 35,
    button_enum = 36,
    rarity_loot_list = 37,
    autoloot_item_table = 38,
    spell_panel_settings = 39,
    friends_list = 40,
    auto_fish_filter = 41,
    auto_fish_hotkeys = 42,
    auto_mine_metal = 43,
    auto_mine_crystal_color = 44,
    auto_mine_crystal_size = 45,
    auto_mine_hotkeys = 46,
    auto_action_hud = 47,
    interface_layout = 48,
    tabs = 49,
    perks = 50,
};

// The auto fishing and mining zones and their HUD.
inline bool isAutoActionKind(KivaUiZoneKind kind) {
    // auto_mine_metal is 43 and passes; interface_layout is 48 and does not.
    return kind >= KivaUiZoneKind::auto_fish_filter && kind <= KivaUiZoneKind::auto_action_hud;
}

// Chat channel order of the six per-channel settings.
enum KivaUiChatChannel : int {
    // Counting from 0 makes each channel an index into the chat arrays, and chat_channel_count
    // comes out as 6, their size.
    chat_tek_sa = 0,
    chat_area,
    chat_guild,
    chat_team,
    chat_private,
    chat_battle,
    chat_channel_count
};

// Item filter button order of `filter_graphic`.
constexpr int kFilterGraphicCount = 11;

struct KivaUiZoneDefinition {
    // Identity and geometry
    std::string system_name;
    std::string display_name;
    // Its row uses the same display_name key as the plain text above.
    KivaLocalizedText display_name_texts;
    int order = 0;
    bool archived = false;
    float x = 0, y = 0, w = 50, h = 50;
    // Each edge follows its own anchor. The default kind, none, leaves no line in the written
    // text.
    KivaUiZoneAnchor anchor_l, anchor_r, anchor_t, anchor_b;
    float zone_min_w = 0, zone_min_h = 0, zone_max_w = 0, zone_max_h = 0;
    // KivaUiAnchorEdge values kept as numbers: 0 start, 1 center, 2 end. 0 is not written.
    std::uint8_t limit_align_h = 0, limit_align_v = 0;
    bool keep_aspect = false;

    // Kind, text and font
    KivaUiZoneKind kind = KivaUiZoneKind::button;
    int max_chars = 0;
    bool text_scroll = false;
    bool text_allow_copy = false;
    std::string font_id;
    // A font_px key of 0 is read as 14, the same as this default.
    int font_px = 14;
    KivaUiColor text_color;
    bool text_bold = false, text_italic = false, text_underline = false;
    // The number that parseAnchorName returns and anchorName turns back into a word.
    int align = 4;
    std::string label;
    KivaLocalizedText label_texts;

    // Value binding
    std::string entity_id;
    std::string entity_max_id;
    std::string linked_zone;
    bool editable = false;
    // The character limit and the edit offsets below are written only while this is 0, editable is
    // set and entity_id is not empty.
    int entity_value_edit_mode = 0;
    int entity_value_dropdown_to_ref_at = 16;
    bool entity_value_show_name = true;
    bool entity_value_use_placeholder = true;
    bool entity_value_multiline = false;
    // Loaded by two keys, entity_value_max_chars and entity_value_max_digits. A negative number is
    // written as 0.
    int entity_value_max_chars = 0;
    float entity_value_edit_offset_x = 0, entity_value_edit_offset_y = 0;
    // 0 is written as increment, 1 as decrement.
    int step_direction = 0;
    int step_amount = 1;

    // Look
    std::string graphic;
    // Its row gives the bounds 0 and 7, and 0 is left out when writing.
    int graphic_figure_dir = 0;
    KivaUiColor bg_color;
    KivaUiColor fill_color;
    KivaUiColor answer_idle_bg, answer_hover_bg, answer_pressed_bg;
    KivaUiColor hover_bg, pressed_bg;
    KivaUiColor forge_craftable_color, forge_selected_color;
    // have_mats, leg, weapon, ring, armour, helm, amulet, gloves, shield, boot, other
    std::array<std::string, kFilterGraphicCount> filter_graphic;
    int answer_item_gap = 2;
    // 0 is plain, 1 is bullet.
    int answer_list_style = 0;
    bool interactive = true;
    bool fit_content = false;

    // Click bindings and toggle states
    KivaUiClickList clicks;
    // A toggle button uses this state and the next one in place of the general clicks list.
    KivaUiToggleState on;
    KivaUiToggleState off;

    // Items, inventory and punishment rules
    int inventory_cols = 6, inventory_rows = 1;
    int inventory_source = 0;
    int wear_slot = 0;
    // 0 is preview, 1 inventory, 2 ground. An unknown word is read as 1.
    int sprite_kind = 1;
    // Held in lower case, because its reader lowers the text.
    std::string punishment_mode;
    int punishment_text_header_gap = 4, punishment_text_wrap_gap = 0, punishment_text_paragraph_gap = 6;
    bool color_from_rarity = false;
    // Two keys load this member, show_durability and item_param_show_durability.
    bool show_durability = true;
    bool show_description = false;

    // Toggle buttons
    bool save_state = true;
    bool saved_on = false;
    std::string button_on_off_group;
    // 0 is a plain button, 1 a checkbox, 2 a radio. The mark settings below are written only when
    // this is not 0.
    int button_on_off_display = 0;
    // 0 is check, 1 cross, 2 empty. It is written only for a checkbox, and only when it is not 0.
    int button_on_off_checkbox_mark = 0;
    // 0 means that no size is set: the reader stores it for text without a number or a number
    // below 1, and it is not written.
    int button_on_off_mark_size = 0;
    // 4 is also what text without a number gives, and an offset of 4 is left out when writing.
    int button_on_off_mark_offset_x = 4;

    // Lists, team and friends
    std::string team_leader_prefix;
    KivaLocalizedText team_leader_prefix_texts;
    // The leader settings apply only when entity_id is Team.Members and the kind can show leader
    // rows.
    KivaUiTextStyle team_leader;
    int list_row_height = 0;
    KivaUiTextStyle friends_online;
    int friends_row_gap = 2;
    int friends_text_pad_x = 4;
    int friends_text_pad_y = 1;
    bool friends_row_hover = true;
    KivaUiColor friends_hover_row_color;
    bool friends_chat_click = false;

    // Borders and visibility
    bool show_borders = true;
    bool label_without_graphic = true;
    bool border_without_graphic = true;
    std::string depend_of_entity;
    bool depend_of_entity_invert = false;
    std::string depend_of_button_on_off;
    bool depend_of_button_on_off_invert = false;

    // Chat and system messages
    float system_message_duration_sec = 4.0f;
    int system_message_max_lines = 5;
    bool system_message_hide_empty = true;
    bool chat_allow_resize = false;
    bool chat_stretch_composer = true;
    bool chat_ctrl_enter = false;
    // This array and the next two are indexed by KivaUiChatChannel. applyChatZoneDefaults fills
    // the colours but does not touch the font ids and sizes.
    std::array<KivaUiColor, chat_channel_count> chat_color{};
    std::array<std::string, chat_channel_count> chat_font_id{};
    // 0 means that the channel has no size of its own, and no key is written for it.
    std::array<int, chat_channel_count> chat_font_px{};

    // Player stats
    float player_stats_row_gap = 2;
    float player_stats_section_gap = 8;
    float player_stats_name_value_gap = 24;
    float player_stats_name_bar_gap = 8;
    float player_stats_bar_value_gap = 8;
    float player_stats_value_bonus_gap = 4;
    float player_stats_value_btn_gap = 2;
    float player_stats_value_btn_w = 11;
    float player_stats_value_btn_h = 10;
    KivaUiColor player_stats_value_btn_color;
    std::string player_stats_dec_graphic;
    std::string player_stats_inc_graphic;
    float player_stats_bar_height = 12;
    KivaUiColor player_stats_bar_bg_color;
    KivaUiColor player_stats_skill_value_color;
    KivaUiColor player_stats_pending_color;
    KivaUiColor player_stats_selected_row_color;
    bool player_stats_row_hover = true;
    KivaUiColor player_stats_hover_row_color;

    // Perks
    float perks_pad = 4;
    float perks_sections_fraction = 0.42f;
    float perks_block_gap = 6;
    float perks_section_row_gap = 2;
    float perks_option_row_gap = 2;
    float perks_checkbox = 12;
    float perks_checkbox_gap = 6;
    bool perks_show_apply = false;
    bool perks_show_chosen = false;
    bool perks_hide_chosen_if_tight = true;
    float perks_apply_h = 22;
    bool perks_row_hover = true;
    KivaUiTextStyle perks_section, perks_level, perks_chosen, perks_option, perks_apply;
    KivaUiColor perks_section_locked_color;
    KivaUiColor perks_section_selected_color;
    KivaUiColor perks_section_selected_bg;
    KivaUiColor perks_level_locked_color;
    KivaUiColor perks_option_selected_color;
    KivaUiColor perks_option_selected_bg;
    KivaUiColor perks_hover_bg;
    KivaUiColor perks_checkbox_color;
    int perks_checkbox_mark = 0;
    KivaUiColor perks_checkbox_mark_color;
    KivaUiColor perks_apply_bg;
    std::string perks_checkbox_graphic;
    std::string perks_checkbox_on_graphic;
    std::string perks_section_selected_graphic;
    std::string perks_apply_graphic;

    // Entity value layout
    int entity_value_layout = 0;
    float entity_value_name_col_width = 120;
    float entity_value_value_col_width = 80;
    std::string entity_value_separator;
    KivaUiTextStyle entity_value_name, entity_value_sep, entity_value_value, entity_value_placeholder;

    // Enum button
    int enum_display = 0;
    // Written one after another in vector order, so that order is part of the data.
    std::vector<KivaUiEnumState> enum_states;
    // These lists are written only while enum_display is not 1.
    KivaUiClickList enum_next, enum_prev, enum_open;

    // Hover hint
    KivaUiZoneHint hint;

    // Spell slot
    int spell_catalog = -1;
    std::string spell_cast_words;
    bool spell_show_graphic = true;
    int spell_graphic_opacity = 255;

    // Table content
    int table_content_source = 0;
    bool table_content_show_header = true;
    bool table_content_col_resize = false;
    bool table_content_filter = false;
    int table_content_filter_layout = 0;
    int table_content_match_ui = 0;
    int table_content_match = 0;
    bool table_content_autofit = false;
    int table_content_max_lines = 0;
    float table_content_col_min = 32;
    float table_content_col_max = 280;
    std::string table_content_column_order;
    std::string table_content_hidden;
    std::string table_content_group;
    std::string table_content_sort;
    int table_content_sort_dir = 0;
    bool table_content_row_drag = true;
    bool horizontal_scroll = false;
    bool column_width_clamp = true;
    int table_content_header_row_height = 0;
    std::string table_content_col_widths;
    KivaUiColor table_content_header_bg;
    KivaUiColor table_content_group_bg;
    KivaUiColor table_content_header_text;
    KivaUiColor table_content_row_bg;
    KivaUiColor table_content_row_alt_bg;
    KivaUiColor table_content_grid_color;

    // Tab host
    KivaUiTabPlacement tab_placement = KivaUiTabPlacement::top;
    KivaUiTabStyle tab_style = KivaUiTabStyle::buttons;
    bool tab_rotate = false;
    int tab_lines = 1;
    float tab_w = 80;
    float tab_h = 22;
    float tab_gap = 2;
    bool tab_auto_width = true;
    bool tab_separator = false;
    std::string tab_graphic;
    std::string tab_hover_graphic;
    std::string tab_active_graphic;
    std::string tab_content_graphic;
    // This colour and the next have starting values of their own, while colours such as hover_bg
    // start as a default-constructed KivaUiColor.
    KivaUiColor tab_active_bg = makeUiColor(58, 78, 112);
    KivaUiColor tab_active_text = makeUiColor(240, 235, 225);
    std::vector<KivaUiTabPage> tab_pages;
    std::string tab_host;
    int tab_index = -1;

    bool operator==(const KivaUiZoneDefinition&) const = default;
};

// An unknown name gives button, so a caller cannot tell a misspelt kind from a real button by the
// result.
KivaUiZoneKind parseZoneKindName(std::string_view text);
const char* zoneKindName(KivaUiZoneKind kind);
bool zoneKindHasClickBindings(KivaUiZoneKind kind);
// True when at least one left-button entry has an action that does something; an empty list gives
// false.
bool clickListHasEffectiveLeftBinding(const KivaUiClickList& list);

// The chat zone defaults applied when a zone becomes `chat_all`.
void applyChatZoneDefaults(KivaUiZoneDefinition& zone);
// Takes a KivaUiChatChannel number. Guild and team share one light green, and a number outside the
// six channels gives a pale grey.
KivaUiColor defaultChatChannelColor(int channel);
