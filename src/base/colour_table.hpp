#pragma once
// The client's colours by name: item rarities, chat channels, sightings, and
// the style colours that menus, text fields, tables, hints, dialogs and
// playfield labels share. A name is looked up while the code compiles, so a
// misspelt one does not build. A colour drawn in one place only stays there.

#include <SFML/Graphics/Color.hpp>

#include <iterator>
#include <cstddef>
#include <cstdint>
#include <string_view>

struct KivaColourRow {
    std::string_view name;
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

inline constexpr KivaColourRow kKivaColours[] = {
    // Item rarities 0 to 9, then any other.
    {"rarity.useless", 127, 127, 127},
    {"rarity.bad", 127, 127, 127},
    {"rarity.standard", 0, 0, 0},
    {"rarity.unusual", 0, 195, 0},
    {"rarity.rare", 0, 0, 255},
    {"rarity.unique", 128, 0, 128},
    {"rarity.epic", 211, 190, 0},
    {"rarity.legendary", 255, 104, 32},
    {"rarity.relic", 255, 0, 0},
    {"rarity.mythical", 139, 0, 0},
    {"rarity.unknown", 127, 127, 127},
    // The default colour of each chat channel, then of any other.
    {"chat.all", 255, 0, 255},
    {"chat.global", 255, 255, 255},
    {"chat.guild", 100, 255, 100},
    {"chat.team", 100, 255, 100},
    {"chat.private", 0, 255, 0},
    {"chat.battle", 255, 100, 100},
    {"chat.other", 220, 220, 230},
    // A magic-eye sighting on the minimap.
    {"sighting.fill", 255, 90, 90},
    {"sighting.outline", 255, 255, 255, 220},
    // Context menus.
    {"popup.fill", 36, 40, 52, 250},
    {"popup.outline", 100, 120, 160},
    {"popup.text", 230, 225, 210},
    {"popup.disabled_text", 110, 110, 120},
    {"popup.hover", 70, 90, 130, 200},
    {"popup.checked", 55, 68, 95, 220},
    {"popup.separator", 55, 60, 75},
    // Text fields that draw their own box, and the text of editor fields.
    {"field.fill", 38, 42, 52},
    {"field.fill_focused", 55, 65, 90},
    {"field.outline", 120, 130, 160},
    {"field.selection", 70, 100, 160, 120},
    {"field.caret", 255, 255, 200},
    {"field.pending", 255, 250, 210},
    {"field.pending_line", 255, 230, 140},
    {"field.text", 140, 150, 165},
    // Table views.
    {"table.header_bg", 45, 52, 68},
    {"table.group_bg", 24, 28, 37},
    {"table.header_text", 210, 215, 225},
    {"table.row_bg", 40, 46, 58},
    {"table.row_alt_bg", 36, 42, 52},
    {"table.hover_bg", 70, 90, 130},
    {"table.selected_bg", 52, 64, 88},
    {"table.text", 230, 234, 245},
    {"table.grid", 60, 68, 82},
    {"table.frame", 90, 100, 120},
    {"table.shade", 18, 22, 29},
    {"table.accent", 70, 82, 105},
    // Hints (tooltips).
    {"hint.text", 230, 235, 245},
    {"hint.background", 20, 24, 34},
    // Zone style defaults.
    {"zone.text", 230, 235, 240},
    {"zone.value_text", 240, 235, 220},
    {"zone.style_text", 220, 220, 230},
    {"zone.frame", 100, 110, 130},
    {"zone.button_border", 120, 130, 150},
    {"zone.selected_band", 90, 120, 170},
    {"zone.title_text", 230, 225, 210},
    {"zone.title_bg", 50, 58, 72},
    // The editors' dialogs.
    {"dialog.dim", 0, 0, 0, 160},
    {"dialog.box", 36, 40, 52, 245},
    {"dialog.outline", 120, 140, 180},
    {"dialog.title", 240, 235, 220},
    {"dialog.label", 170, 180, 200},
    {"dialog.error", 255, 160, 140},
    {"dialog.confirm_fill", 60, 100, 70, 230},
    {"dialog.confirm_text", 240, 250, 235},
    {"dialog.confirm_idle_fill", 45, 52, 48, 180},
    {"dialog.confirm_idle_text", 120, 125, 130},
    {"dialog.cancel_fill", 55, 75, 110, 230},
    {"dialog.cancel_text", 240, 235, 225},
    // The window settings editor's small modal dialogs: box, title, number
    // or source box, and the OK and Cancel buttons.
    {"subdialog.box", 35, 40, 52, 250},
    {"subdialog.outline", 130, 150, 185},
    {"subdialog.title", 230, 235, 245},
    {"subdialog.field", 42, 48, 60, 230},
    {"subdialog.field_outline", 140, 170, 220},
    {"subdialog.ok", 60, 100, 70},
    {"subdialog.cancel", 90, 60, 60},
    // The window settings editor's sub-dialogs: shade, title, text boxes, buttons.
    {"subdialog.shade", 0, 0, 0, 120},
    {"subdialog.heading", 240, 235, 225},
    {"subdialog.box_fill", 42, 48, 60, 230},
    {"subdialog.box_outline", 90, 100, 120},
    {"subdialog.box_focused_outline", 140, 170, 220},
    {"subdialog.save_fill", 60, 100, 70},
    {"subdialog.cancel_fill", 55, 75, 110},
    // The zone inspector's small controls and its kind-specific rows.
    {"inspector.kind.mark_on_fill", 58, 78, 108, 240},
    {"inspector.kind.mark_on_outline", 140, 170, 220},
    {"inspector.kind.mark_off_fill", 42, 48, 60, 230},
    {"inspector.kind.mark_off_outline", 90, 100, 120},
    {"inspector.kind.border_mark_on", 200, 210, 225},
    {"inspector.kind.border_mark_off", 150, 160, 175},
    {"inspector.kind.label_mark_on", 170, 185, 210},
    {"inspector.kind.label_mark_off", 110, 120, 140},
    {"inspector.kind.label_mark_cross", 220, 90, 90},
    {"inspector.kind.label_mark_letter", 220, 225, 235},
    {"inspector.kind.arrow_fill", 50, 60, 78},
    {"inspector.kind.arrow_outline", 140, 160, 190},
    {"inspector.kind.arrow_glyph", 230, 235, 245},
    {"inspector.kind.arrow_off_fill", 40, 44, 52},
    {"inspector.kind.arrow_off_outline", 80, 90, 105},
    {"inspector.kind.arrow_off_glyph", 120, 125, 135},
    {"inspector.kind.negate_text", 220, 225, 235},
    {"inspector.kind.missing_link_label", 220, 80, 80},
    {"inspector.kind.missing_link_outline", 200, 70, 70},
    {"inspector.kind.grouping_button", 55, 60, 70},
    // The zone inspector's click rows: labels, ON/OFF fills, the enum list
    // buttons, "+ вариант", the binding cards and their side buttons.
    {"inspector.click.add", 60, 80, 100},
    {"inspector.click.card", 30, 34, 44, 200},
    {"inspector.click.card_outline", 95, 105, 135},
    {"inspector.click.card_edited", 120, 150, 200},
    {"inspector.click.remove", 120, 50, 50},
    {"inspector.click.remove_outline", 230, 170, 170},
    {"inspector.click.remove_glyph", 255, 245, 245},
    {"inspector.click.copy", 45, 75, 110},
    {"inspector.click.copy_outline", 150, 190, 230},
    {"inspector.click.copy_glyph", 235, 245, 255},
    // The buff panel: its edit-mode outline, empty cells, timer bar and text
    // (alphas other than the outline's come from the panel's opacities).
    {"buff.edit_outline", 255, 200, 80, 230},
    {"buff.empty_cell", 40, 42, 50},
    {"buff.empty_cell_outline", 90, 95, 110},
    {"buff.bar_back", 20, 16, 12},
    {"buff.bar", 220, 180, 60},
    {"buff.timer_text", 240, 230, 200},
    // The spell panel settings page.
    {"spell_settings.text", 200, 205, 215},
    {"spell_settings.on_text", 120, 220, 140},
    {"spell_settings.off_text", 160, 160, 170},
    {"spell_settings.button_fill", 45, 48, 58, 235},
    {"spell_settings.button_outline", 100, 105, 120},
    {"spell_settings.button_off_fill", 38, 40, 48, 200},
    {"spell_settings.button_off_outline", 70, 75, 85, 200},
    // Playfield texts: names over figures, speech bubbles, their shadow.
    {"playfield.name", 100, 255, 120},
    {"playfield.guild", 255, 250, 0},
    {"playfield.text_shadow", 0, 0, 0, 200},
    {"playfield.chat_bubble", 245, 245, 255},
    {"playfield.spell_words", 200, 200, 255},
    {"playfield.lamp_glow", 105, 105, 55},
    // The zone inspector's rows: labels, value boxes and the fills that carry
    // a button's state.
    {"inspector.label", 170, 180, 200},
    {"inspector.label_mixed", 110, 115, 125},
    {"inspector.label_inapplicable", 100, 105, 115},
    {"inspector.caption", 140, 150, 165},
    {"inspector.box_fill", 42, 48, 60, 230},
    {"inspector.box_fill_disabled", 35, 38, 45, 180},
    {"inspector.box_active", 140, 170, 220},
    {"inspector.box_idle", 90, 100, 120},
    {"inspector.on", 60, 100, 70},
    {"inspector.off", 70, 55, 55},
    {"inspector.mixed", 45, 48, 56},
    {"inspector.flag_off", 55, 60, 70},
    {"inspector.inapplicable", 50, 52, 58},
    {"inspector.action", 55, 75, 110},
    {"inspector.translation_missing", 120, 70, 55},
    {"inspector.hint_preview", 220, 225, 235}};

// Where a name stands in the table; a name it lacks stops the build.
consteval std::size_t kivaColourIndex(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kKivaColours); ++i)
        if (kKivaColours[i].name == name) return i;
    throw "no colour of this name in kKivaColours";
}

// A colour name checked while compiling: kivaColour("popup.fill").
struct KivaColourName {
    std::size_t index = 0;
    consteval KivaColourName(const char* name) : index(kivaColourIndex(name)) {}
};

sf::Color kivaColour(KivaColourName name);
